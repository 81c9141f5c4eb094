#pragma once
// A breakable prop (crate, barrel, sandbags). Each hit flashes it red; the hit after its last hit
// point breaks it: the break effect and fragments come from the effect pool, fragments thrown away
// from the side the hit came from, its colliders go off and it is removed.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/AssetRef.h"
#include "engine/render/Sprite.h"

namespace mc {
class SpriteRenderer;
}

namespace game {

class Obstacle final : public mc::Component {
public:
    static constexpr float kFlashFrames = 10;
    static constexpr float kFragmentScale = 0.6f;
    static constexpr float kMinPush = 270.5f, kMaxPush = 310.5f;

    // Configuration.
    /// Template names of the fragments, taken from the effect pool.
    std::vector<std::string> fragmentsName;
    mc::AssetRef<mc::Sprite> damagedSprite;
    /// Hits taken before the breaking one.
    int Hp = 0;
    bool isDestroyImmediate = true;
    std::string effectName = "BreakBoxEffect";

    // Run time.
    mc::Handle<mc::SpriteRenderer> _spriteRen;
    /// Hit-flash counter in frames.
    float _currentDamageTime = 0;

    void Bind(mc::FieldIO& io) override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const mc::Collision2D& collision) override;

    /// One hit from something at `hitedForce` (its position).
    void Hit(int dmg, mc::Vec2 hitedForce);
    bool broken() const { return _broken; }

    /// Fragment angles in whole degrees: [0, 100) for a hit from the left, [100, 170) otherwise.
    static void AngleRange(bool hitFromLeft, int& lo, int& hi) {
        lo = hitFromLeft ? 0 : 100;
        hi = hitFromLeft ? 100 : 170;
    }

private:
    void Break(mc::Vec2 from);
    bool _broken = false;
};

}  // namespace game
