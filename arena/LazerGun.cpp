/*
 * Shows a beam while the base gun fires and turns each hit that Target accepts into a burn. The
 * beam is only a picture: the rays come from BaseGun, and the line is switched on at the press and
 * off by a routine after release.
 */
#include "arena/LazerGun.h"

#include "arena/BurningHit.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

namespace NewMode {

void LazerGun::Awake() {
    BaseGun::Awake();
    _lineRen = GetComponentInChildren<mc::LineRenderer>(/*includeInactive=*/true);
    if (mc::LineRenderer* line = _lineRen.get()) {
        line->SetWidth(kBeamWidth, kBeamWidth);
        line->SetEnabled(false);
    }
}

void LazerGun::BeginAttack() {
    BaseGun::BeginAttack();
    StopRoutine(OffFlame);
    mc::LineRenderer* line = _lineRen.get();
    // The base class has already started the attack, so a gun without a line renderer still fires,
    // unseen.
    if (!line || !_StartPos || !EndPos) return;
    line->SetPositionCount(2);
    // Both ends are copied once per press.
    line->SetPosition(0, _StartPos->transform().localPosition());
    line->SetPosition(1, EndPos->transform().localPosition());
    line->SetEnabled(true);
}

void LazerGun::EndAttack() {
    BaseGun::EndAttack();
    StopRoutine(OffFlame);
    if (gameObject().activeInHierarchy()) OffFlame = StartRoutine(SwitchOff());
}

mc::Routine LazerGun::SwitchOff() {
    // Released 0.05 s after a shot with AttackRate 0.2, the beam stays about 0.15 s longer.
    co_await mc::WaitUntil([this] { return !isAttacked; });
    if (mc::LineRenderer* line = _lineRen.get()) line->SetEnabled(false);
}

bool LazerGun::beamShown() const {
    const mc::LineRenderer* line = _lineRen.get();
    return line && line->enabled();
}

void LazerGun::OnHitCharacter(mc::Collider2D& collider, float hitY) {
    if (CharacterHealthSlant* target = Target(collider, hitY)) Burn(*target, Damage);
}

}  // namespace NewMode
