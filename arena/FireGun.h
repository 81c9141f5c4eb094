#pragma once
// A flamethrower: the flame plays while the trigger is held and goes out after the last cool-down;
// hits burn.
#include "arena/BaseGun.h"

namespace mc {
class ParticleSystem;
}

namespace NewMode {

class FireGun : public BaseGun {
public:
    // Run time.
    mc::Handle<mc::ParticleSystem> Flame;
    mc::RoutineHandle OffFlame;

    void Awake() override;
    void BeginAttack() override;
    void EndAttack() override;
    void OnHitCharacter(mc::Collider2D& collider, float hitY) override;

private:
    mc::Routine SwitchOff();
};

}  // namespace NewMode
