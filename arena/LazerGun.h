#pragma once
// A beam gun: the beam shows from muzzle to aim point while the trigger is held and goes off after
// the last cool-down; hits burn.
#include "arena/BaseGun.h"

namespace mc {
class LineRenderer;
}

namespace NewMode {

class LazerGun : public BaseGun {
public:
    static constexpr float kBeamWidth = 0.1f;

    // Run time.
    mc::Handle<mc::LineRenderer> _lineRen;
    mc::RoutineHandle OffFlame;

    void Awake() override;
    void BeginAttack() override;
    void EndAttack() override;
    void OnHitCharacter(mc::Collider2D& collider, float hitY) override;

    bool beamShown() const;

private:
    mc::Routine SwitchOff();
};

}  // namespace NewMode
