/*
 * Plays a flame alongside the base gun's shots and turns each hit that Target accepts into a burn.
 * Release does not stop the flame directly but starts a routine that waits out the current
 * cool-down.
 */
#include "arena/FireGun.h"

#include "arena/BurningHit.h"
#include "engine/render/ParticleSystem.h"

namespace NewMode {

void FireGun::Awake() {
    BaseGun::Awake();
    Flame = GetComponentInChildren<mc::ParticleSystem>(/*includeInactive=*/true);
    if (mc::ParticleSystem* flame = Flame.get()) flame->Stop(/*clear=*/true);
}

void FireGun::BeginAttack() {
    BaseGun::BeginAttack();
    // A switch-off still pending from the last release would otherwise put out the new flame.
    StopRoutine(OffFlame);
    if (mc::ParticleSystem* flame = Flame.get()) flame->Play();
}

void FireGun::EndAttack() {
    BaseGun::EndAttack();
    StopRoutine(OffFlame);
    if (gameObject().activeInHierarchy()) OffFlame = StartRoutine(SwitchOff());
}

mc::Routine FireGun::SwitchOff() {
    co_await mc::WaitUntil([this] { return !isAttacked; });
    if (mc::ParticleSystem* flame = Flame.get()) flame->Stop();
}

void FireGun::OnHitCharacter(mc::Collider2D& collider, float hitY) {
    if (CharacterHealthSlant* target = Target(collider, hitY)) Burn(*target, Damage);
}

}  // namespace NewMode
