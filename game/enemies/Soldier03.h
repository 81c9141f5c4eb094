#pragma once
// Knife soldier (or a rifleman when _isMelee is off). It walks until the player is in range, then
// stands and strikes (or shoots) every attackSpeed seconds, and walks on when the player leaves.
#include "game/enemies/BaseEnemy.h"

namespace game {

class Soldier03 : public BaseEnemy {
public:
    static constexpr float kStrikeRadius = 0.7f;
    static constexpr float kShotForce = 150;

    // Configuration.
    float attackSpeed = 1;
    bool _isMelee = true;
    /// Shot template; the child "Bullet" when unset and not melee.
    mc::Handle<mc::GameObject> bullet;

    // Run time.
    float _currentAttackTime = 0;
    bool isAttacking = false;

    void Bind(mc::FieldIO& io) override;
    void Start() override;
    void OnEnableEnemy() override;
    void UpdateMoving() override;
    void UpdateAttack() override;
    /// Strike or shot, as the kind is.
    mc::Routine Attack() override;
    void Kill() override;

private:
    mc::RoutineHandle _attack;
};

}  // namespace game
