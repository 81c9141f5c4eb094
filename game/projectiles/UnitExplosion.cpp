#include "game/projectiles/UnitExplosion.h"

#include "engine/core/Host.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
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
    mc::Random& random = host().random();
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
        piece->SetMass(random.Range(kMinMass, kMaxMass));
        // A reused burst starts from rest, not with the last burst's flight.
        piece->SetVelocity({0, 0});
        piece->SetAngularVelocity(0);
        piece->AddForce({random.Range(-kSideKick, kSideKick), kUpKick}, mc::ForceMode2D::Impulse);
    }
}

}  // namespace game
