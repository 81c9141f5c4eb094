#pragma once
// Charger: runs towards world left whatever its facing and strikes every 0.7 s while the player is
// within 3 units.
#include "game/enemies/BaseEnemy.h"

namespace game {

class Soldier05 : public BaseEnemy {
public:
    static constexpr float kStrikeDistance = 3;
    static constexpr float kStrikeRadius = 1.3f;

    // Run time.
    /// Seconds between strikes.
    float _attackTime = 0.7f;
    float _currentAttackTime = 0;
    bool _isAttacking = false;

    void Bind(mc::FieldIO& io) override;
    void OnEnableEnemy() override;
    void UpdateMoving() override;
    void UpdateAttack() override;
    void Kill() override;
    /// Landing on the ground starts the run again.
    void OnCollisionEnter2D(const mc::Collision2D& collision) override;
};

}  // namespace game
