#pragma once
// Homing flyer: flies straight at a point just above the player and bursts on touching it, hurting
// the player once and dying in the same frame. It passes harmlessly through an immune player.
#include "game/enemies/BaseEnemy.h"

namespace game {

class FlyWorm : public BaseEnemy {
public:
    static constexpr float kAimAbove = 1;
    static constexpr float kTouchRadius = 0.5f;

    // Configuration.
    float chasingVelocity = 1;

    void Bind(mc::FieldIO& io) override;
    void UpdateMoving() override;
    void UpdateAttack() override;
};

}  // namespace game
