#pragma once
// Timing shared by the arena's weapons: a held trigger fires its first shot InitTime seconds after
// the press, then one every AttackRate seconds while it stays held.
#include "engine/core/Component.h"

namespace NewMode {

class BaseWeapon : public mc::Component {
public:
    // Configuration.
    int Damage = 1;
    float AttackRate = 0.2f;
    float InitTime = 0;

    // Run time.
    bool isAttacking = false;
    bool isAttacked = false;
    bool _isInited = false;
    float timeStartInit = 0;

    void Bind(mc::FieldIO& io) override;
    void Update() override;
    /// A cool-down cut short by deactivation would otherwise leave the weapon jammed.
    void OnDisable() override;

    /// Trigger pressed / released.
    virtual void BeginAttack();
    virtual void EndAttack();
    /// Ends the warm-up when due, then starts a shot's cool-down; does nothing before that.
    virtual void Attack();

private:
    mc::Routine CoolDown();
};

}  // namespace NewMode
