/*
 * Passes input to the PlayerCtrl each frame and switches between the guns held under its body. A
 * gun is a direct child with a BaseWeapon, and its place among those is its index, so GunCount and
 * SelectGun must count alike. Start selects the first gun and NextGun goes round the list.
 */
#include "arena/ArenaControls.h"

#include "arena/BaseWeapon.h"
#include "arena/PlayerCtrl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace NewMode {

void ArenaControls::Bind(mc::FieldIO& io) {
    Component::Bind(io);
    io("player", player);
    io("gunLabel", gunLabel);
}

void ArenaControls::Start() {
    SelectGun(0);
}

void ArenaControls::Update() {
    PlayerCtrl* p = player.get();
    if (!p) return;
    p->Direction = {mc::Input::GetAxis("Horizontal"), mc::Input::GetAxis("Vertical")};
    // _buttonHeld and the Fire button are joined, so letting go of one while the other is held
    // keeps the trigger down.
    p->SetTrigger(_buttonHeld || mc::Input::GetButton("Fire"));
    if (mc::Input::GetKeyDown(mc::Key::Q) || mc::Input::GetButtonDown("Grenade")) NextGun();
}

int ArenaControls::GunCount() const {
    const PlayerCtrl* p = player.get();
    const mc::GameObject* body = p ? p->body.get() : nullptr;
    if (!body) return 0;
    int n = 0;
    for (int i = 0; i < body->transform().childCount(); ++i)
        if (body->transform().GetChild(i)->gameObject().GetComponent<BaseWeapon>()) ++n;
    return n;
}

void ArenaControls::NextGun() {
    int n = GunCount();
    // Wraps round: with 3 guns, index 2 goes to 0.
    if (n > 0) SelectGun((_gunIndex + 1) % n);
}

void ArenaControls::SelectGun(int index) {
    PlayerCtrl* p = player.get();
    mc::GameObject* body = p ? p->body.get() : nullptr;
    if (!body) return;
    BaseWeapon* chosen = nullptr;
    int k = 0;
    // The body's children that carry a weapon are the guns, in order; other children are left alone.
    for (int i = 0; i < body->transform().childCount(); ++i) {
        mc::GameObject& child = body->transform().GetChild(i)->gameObject();
        BaseWeapon* weapon = child.GetComponent<BaseWeapon>();
        if (!weapon) continue;
        bool in = k == index;
        child.SetActive(in);
        if (in) chosen = weapon;
        ++k;
    }
    // An index with no gun ends here with the guns switched off and _gunIndex unchanged, so a
    // caller must keep it below GunCount().
    if (!chosen) return;
    _gunIndex = index;
    p->UseWeapon(chosen);
    if (mc::Text* label = gunLabel.get()) label->SetText(chosen->gameObject().name());
}

}  // namespace NewMode
