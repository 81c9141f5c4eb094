#pragma once
// What drives the arena player: the stick, arrows/WASD or a pad move it; the fire key or pad button
// holds its trigger; Q, the pad's Y or the on-screen gun button swap to the next gun it carries.
#include <string>

#include "engine/core/Component.h"

namespace mc {
class Text;
}

namespace NewMode {

class PlayerCtrl;

class ArenaControls final : public mc::Component {
public:
    // Configuration.
    mc::Handle<PlayerCtrl> player;
    /// Shows the gun in hand.
    mc::Handle<mc::Text> gunLabel;

    void Bind(mc::FieldIO& io) override;
    void Start() override;
    void Update() override;

    /// Puts the next carried gun in hand (wrapping round).
    void NextGun();
    /// Puts carried gun `index` (0 = the first child of the body) in hand.
    void SelectGun(int index);
    int gunIndex() const { return _gunIndex; }
    /// The on-screen fire button.
    void FireDown() { _buttonHeld = true; }
    void FireUp() { _buttonHeld = false; }

    MC_CALLS(mc::Component, MC_CALL(ArenaControls, NextGun), MC_CALL(ArenaControls, FireDown),
             MC_CALL(ArenaControls, FireUp))

private:
    int GunCount() const;
    int _gunIndex = 0;
    bool _buttonHeld = false;
};

}  // namespace NewMode
