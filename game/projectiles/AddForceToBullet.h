#pragma once
// The parent of a weaving projectile: flies straight at a constant speed, ignoring physics.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class AddForceToBullet final : public mc::Component {
public:
    mc::Vec3 direction{};  // set by the firer
    float speed = 0.5f;    // set by the firer

    void Bind(mc::FieldIO& io) override;
    void Update() override;
};

}  // namespace game
