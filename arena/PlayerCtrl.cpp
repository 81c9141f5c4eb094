/*
 * Moves the player and works its weapon once per physics step. Pointer and key presses merge into
 * one held state, and only a change in that state reaches the weapon. Awake sets up health before
 * the weapon, because a gun's muzzle height is measured from the health component's ground.
 */
#include "arena/PlayerCtrl.h"

#include "arena/ArenaTypes.h"
#include "arena/BaseGun.h"
#include "arena/CharacterHealthSlant.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/input/Input.h"
#include "profile/Prefs.h"

namespace NewMode {

void PlayerCtrl::Bind(mc::FieldIO& io) {
    Component::Bind(io);
    io("speed", speed);
    io("body", body);
    io("floorMin", floorMin);
    io("floorMax", floorMax);
}

void PlayerCtrl::Awake() {
    CharacterHealthSlant* health = GetComponent<CharacterHealthSlant>();
    if (!health) health = &gameObject().AddComponent<CharacterHealthSlant>();
    _playerCharacter = health;
    // Activation reaches the children after this object wakes, so look past their active flags.
    BaseWeapon* weapon = body ? body->GetComponentInChildren<BaseWeapon>(/*includeInactive=*/true) : nullptr;
    UseWeapon(weapon);
    // MaxHealth changes while the component is disabled, so whatever it does on being enabled
    // already sees the stored value.
    health->SetEnabled(false);
    health->MaxHealth = game::Prefs::GetInt(kHealthKey, Utils::DefaultHealth);
    health->SetEnabled(true);
}

void PlayerCtrl::UseWeapon(BaseWeapon* weapon) {
    if (BaseWeapon* old = UsingWeapon.get(); old && old != weapon && old->isAttacking) old->EndAttack();
    UsingWeapon = weapon;
    if (auto* gun = dynamic_cast<BaseGun*>(weapon); gun && _playerCharacter)
        gun->UpdateDelta(_playerCharacter->GetGround());
    // Forgetting the held state makes a trigger still pressed count as a new press, so the next
    // FixedUpdate starts the new weapon's attack.
    _triggerHeld = false;
}

void PlayerCtrl::SetTrigger(bool held) {
    // Only recorded here; the weapon hears of it in the next FixedUpdate.
    _keyHeld = held;
}

bool PlayerCtrl::PointerHeld() const {
    // Any finger on the floor fires, so a thumb on the stick and one on the floor work together;
    // presses the UI took (the stick, the buttons) never do.
    for (int i = 0; i < mc::Input::pointerCount(); ++i) {
        const mc::Pointer& p = mc::Input::GetPointer(i);
        if (!p.overUi && p.phase != mc::PointerPhase::Ended && p.phase != mc::PointerPhase::Canceled)
            return true;
    }
    return false;
}

void PlayerCtrl::FixedUpdate() {
    mc::Vec3 p = transform().position();
    float step = speed * mc::Time::fixedDeltaTime();
    p.x += Direction.x * step;
    p.y += Direction.y * step;
    // Both axes need a positive extent, otherwise neither is clamped.
    if (floorMax.x > floorMin.x && floorMax.y > floorMin.y) {
        p.x = mc::Clamp(p.x, floorMin.x, floorMax.x);
        p.y = mc::Clamp(p.y, floorMin.y, floorMax.y);
    }
    transform().SetPosition(p);

    bool held = PointerHeld() || _keyHeld;
    // Acts on changes only: holding for ten steps gives one BeginAttack, and letting go gives one
    // EndAttack.
    if (BaseWeapon* weapon = UsingWeapon.get(); weapon && held != _triggerHeld) {
        if (held)
            weapon->BeginAttack();
        else
            weapon->EndAttack();
    }
    _triggerHeld = held;
    Facing();
}

void PlayerCtrl::Facing() {
    mc::GameObject* b = body.get();
    if (!b) return;
    mc::Vec3 s = b->transform().localScale();
    // Mirrors the body by negating its x scale, and only when the flag and the sign agree, so it
    // cannot flip twice for one turn. A zero Direction.x keeps the last facing.
    if (isFacingRight && s.x > 0 && Direction.x < 0) {
        b->transform().SetLocalScale({-s.x, s.y, s.z});
        isFacingRight = false;
    } else if (!isFacingRight && s.x < 0 && Direction.x > 0) {
        b->transform().SetLocalScale({-s.x, s.y, s.z});
        isFacingRight = true;
    }
}

}  // namespace NewMode
