/*
 * Turns key and pad input into the same kind of events the touch controls raise, and fades the
 * touch controls according to the device last used. Each Update moves the alpha, fires the button
 * and aim events, then handles debug keys and the pressed look of the buttons. Options are read in
 * RefreshOptions, on enabling and whenever the options panel changes them, not every frame.
 */
#include "game/player/OnScreenControls.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/input/Input.h"
#include "profile/ControlOptions.h"
#include "profile/Prefs.h"

namespace game {

namespace {
// Ties an input name to two event members, so one loop in Update serves every button.
struct Pair {
    const char* button;
    mc::DataEvent OnScreenControls::*down;
    mc::DataEvent OnScreenControls::*up;
};
constexpr Pair kButtons[] = {
    {"Jump", &OnScreenControls::onJumpDown, &OnScreenControls::onJumpUp},
    {"Fire", &OnScreenControls::onFireDown, &OnScreenControls::onFireUp},
    {"Grenade", &OnScreenControls::onGrenadeDown, &OnScreenControls::onGrenadeUp},
};
}  // namespace

void OnScreenControls::Bind(mc::FieldIO& io) {
    io("controls", controls);
    io("buttons", buttons);
    io("pressedScale", pressedScale);
    io("joystick", joystick);
    io("fadeTime", fadeTime);
    io("hiddenAlpha", hiddenAlpha);
    io("onJumpDown", onJumpDown);
    io("onJumpUp", onJumpUp);
    io("onFireDown", onFireDown);
    io("onFireUp", onFireUp);
    io("onGrenadeDown", onGrenadeDown);
    io("onGrenadeUp", onGrenadeUp);
    io("onAimStart", onAimStart);
    io("onAimEnd", onAimEnd);
    io("debugGunKeys", debugGunKeys);
    io("onDebugGun", onDebugGun);
    if (io.reading()) {
        if (fadeTime < 0) throw mc::DataError("field 'fadeTime': must not be negative");
        if (hiddenAlpha < 0 || hiddenAlpha > 1) throw mc::DataError("field 'hiddenAlpha': expected 0..1");
    }
}

void OnScreenControls::OnEnable() {
    _aiming = false;
    // Zero marks a button that is not shown as pressed; any other value is the scale to give back
    // on release.
    _releasedScale.assign(buttons.size(), 0.0f);
    RefreshOptions();
    if (mc::CanvasGroup* g = controls.get()) _alpha = g->alpha;
}

void OnScreenControls::Update() {
    using mc::Input;
    const bool keys = Input::lastDevice() == mc::InputDevice::Buttons;

    float target = keys ? hiddenAlpha : 1.0f;
    if (_alpha != target) {
        // With fadeTime 0.5 and a frame of 0.1 s the step is 0.2, so going from 1 to 0 takes five
        // frames. The min and max stop exactly on the target, and unscaled time keeps the fade
        // going while the game is paused.
        float step = fadeTime > 0 ? mc::Time::unscaledDeltaTime() / fadeTime : 1.0f;
        _alpha = _alpha < target ? std::min(target, _alpha + step) : std::max(target, _alpha - step);
    }
    if (mc::CanvasGroup* g = controls.get()) g->alpha = _alpha;

    for (const Pair& b : kButtons) {
        if (Input::GetButtonDown(b.button)) (this->*b.down).Invoke();
        if (Input::GetButtonUp(b.button)) (this->*b.up).Invoke();
    }

    // Aim like the joystick: held while the direction keys or a stick push, released when they let go.
    // A push while the last device is a pointer is the on-screen joystick's own, which reports itself.
    const bool pushed = Input::GetAxis("Horizontal") != 0 || Input::GetAxis("Vertical") != 0;
    if (!_aiming && pushed && keys) {
        _aiming = true;
        onAimStart.Invoke();
    } else if (_aiming && !pushed) {
        _aiming = false;
        onAimEnd.Invoke();
    }

    if (debugGunKeys || debugKeysEverywhere) DebugKeys();
    PressedFeedback();
}

void OnScreenControls::RefreshOptions() {
    _feedback = ControlOptions::pressedFeedback();
    if (mc::Joystick* j = joystick.get()) j->floating = ControlOptions::floatingJoystick();
}

void OnScreenControls::PressedFeedback() {
    for (size_t i = 0; i < buttons.size() && i < _releasedScale.size(); ++i) {
        mc::HoldButton* b = buttons[i].get();
        if (!b) continue;
        mc::Transform& t = b->transform();
        const bool show = _feedback && b->isHeld();
        // The scale is remembered once, before shrinking or growing: 0.3 with a pressedScale of
        // 0.9 becomes 0.27 and returns to 0.3. Without the zero test it would be multiplied again
        // each frame. Only x is read, so buttons are expected to be scaled evenly.
        if (show && _releasedScale[i] == 0) {
            _releasedScale[i] = t.localScale().x;
            // Switching the feedback off during a press also leads to the branch below, which
            // restores the button.
            t.SetLocalScale(_releasedScale[i] * pressedScale);
        } else if (!show && _releasedScale[i] != 0) {
            t.SetLocalScale(_releasedScale[i]);
            _releasedScale[i] = 0;
        }
    }
}

void OnScreenControls::DebugKeys() {
    using mc::Input;
    using mc::Key;
    constexpr Key kKeys[] = {Key::Num1, Key::Num2, Key::Num3, Key::Num4, Key::Num5, Key::Num6};
    // Gun numbers skip 3: the key Num3 gives gun 2 and Num4 gives gun 4. The two arrays must stay
    // the same length as the loop.
    constexpr int kGuns[] = {0, 1, 2, 4, 5, 6};
    for (int i = 0; i < 6; ++i)
        if (Input::GetKeyDown(kKeys[i])) {
            _lastGun = kGuns[i];
            onDebugGun.Invoke(_lastGun);
        }
    if (Input::GetKeyDown(Key::Num0)) {
        // "max" = 1 holds every gun at its top level; the gun is taken again to apply it.
        Prefs::SetInt("max", Prefs::GetInt("max", 0) == 1 ? 0 : 1);
        Prefs::Save();
        onDebugGun.Invoke(_lastGun);
    }
}

}  // namespace game
