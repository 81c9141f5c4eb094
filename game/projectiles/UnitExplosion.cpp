#include "game/projectiles/UnitExplosion.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void UnitExplosion::Bind(mc::FieldIO& io) {
    io("Fragment", Fragment);
    io("_imageItem", _imageItem);
}

void UnitExplosion::OnEnable() {
    for (auto& handle : Fragment)
        if (mc::Rigidbody2D* piece = handle.get()) piece->transform().SetLocalPosition({0, 0, 0});
    // The pieces are only seen (their own layer touches nothing that plays): the effects' stream.
    mc::Random& random = mc::Random::Cosmetic();
    for (auto& handle : Fragment) {
        mc::Rigidbody2D* piece = handle.get();
        if (!piece) continue;
        if (!_imageItem.empty())
            if (auto* sprite = piece->GetComponent<mc::SpriteRenderer>()) {
                const mc::AssetRef<mc::Sprite>& picture =
                    _imageItem[static_cast<size_t>(random.Range(0, static_cast<int>(_imageItem.size())))];
                sprite->sprite = picture;
                sprite->sortingOrder = kSortingOrder;
            }
        float mass = random.Range(kMinMass, kMaxMass);
        piece->SetMass(mass);
        // The kick as an impulse on a piece at rest (a reused burst does not keep the last flight),
        // given as the velocity it makes: the pieces may not be in the world yet while their parent
        // is being switched on.
        mc::Vec2 impulse{random.Range(-kSideKick, kSideKick), kUpKick};
        piece->SetVelocity(impulse * (1 / mass));
        piece->SetAngularVelocity(0);
    }
}

}  // namespace game
