#pragma once
// Rifleman or grenadier on foot: walks towards its facing side until the player is in range, then
// stands and fires two-shot volleys (or throws grenades) every attackSpeed seconds.
#include "game/enemies/BaseEnemy.h"

namespace game {

class Soldier01 : public BaseEnemy {
public:
    static constexpr float kShotForce = 1000;

    // Configuration.
    bool isThrowGrenade = false;
    /// Seconds between attack starts.
    float attackSpeed = 1;
    float throwForce = 300;
    float throwUpForce = 250;
    /// Shot or grenade template; the child "Bullet" when unset.
    mc::Handle<mc::GameObject> bullet;

    // Run time.
    float _currentAttackTime = 0;
    /// An attack routine is running.
    bool isAttacking = false;

    void Bind(mc::FieldIO& io) override;
    void Start() override;
    void OnEnableEnemy() override;
    void UpdateMoving() override;
    void UpdateAttack() override;
    void Kill() override;

private:
    mc::Routine FireRoutine();
    mc::Routine ThrowRoutine();
};

}  // namespace game
