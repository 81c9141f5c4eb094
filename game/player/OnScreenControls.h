#pragma once
// The on-screen controls' companion on the HUD. While keys or a pad drive the game the joystick and
// buttons fade out (they keep taking presses, so the next touch lands on them and brings them back);
// the keyboard's and the pad's jump, fire, grenade and aim reach the level through the same bound
// calls the on-screen controls use. A test level may also let the number keys switch guns.
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/DataEvent.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/ValueEvent.h"

namespace game {

class OnScreenControls final : public mc::Component {
public:
    // Configuration.
    mc::Handle<mc::CanvasGroup> controls;  // the group holding the joystick and the buttons
    /// The on-screen buttons that shrink a little while held (the touch feedback option).
    std::vector<mc::Handle<mc::HoldButton>> buttons;
    float pressedScale = 0.88f;
    /// Fixed or floating as the player chose.
    mc::Handle<mc::Joystick> joystick;
    float fadeTime = 0.35f;  // unscaled seconds for a full fade either way
    float hiddenAlpha = 0;   // alpha while keys or a pad are in use
    mc::DataEvent onJumpDown, onJumpUp;
    mc::DataEvent onFireDown, onFireUp;
    mc::DataEvent onGrenadeDown, onGrenadeUp;
    /// Direction keys or a stick started / stopped pushing (the joystick's touch and release).
    mc::DataEvent onAimStart, onAimEnd;
    /// Keys 1..6 give guns 0, 1, 2, 4, 5, 6 (3 is the grenade, never held); 0 flips every gun between
    /// its own level and the top one. For test levels: shipped levels leave it off.
    bool debugGunKeys = false;
    mc::ValueEvent<int> onDebugGun;
    /// Debug builds of the program set this: the gun keys then work on every level.
    static inline bool debugKeysEverywhere = false;

    void Bind(mc::FieldIO& io) override;
    void OnEnable() override;
    void Update() override;

    /// Takes the stored touch options (feedback, floating stick) again.
    void RefreshOptions();

    bool aiming() const { return _aiming; }
    /// The group's alpha as this component last set it.
    float shownAlpha() const { return _alpha; }

private:
    void DebugKeys();
    void PressedFeedback();

    bool _aiming = false;
    float _alpha = 1;
    int _lastGun = 4;
    bool _feedback = true;
    std::vector<float> _releasedScale;  // per button while it shows the press; 0 when it does not
};

}  // namespace game
