#pragma once
// Base of a scene's controller that takes the device back key: the open boxes get the key first,
// the scene only when no box took it. Derived controllers override OnPressEscape and OnPressMenu;
// one that overrides Update, OnApplicationPause or OnApplicationFocus calls the base first.
#include "engine/core/Component.h"

namespace game {

class BaseScene : public mc::Component {
public:
    // Run time.
    /// True while the app has lost focus or is in the background.
    bool isPaused = false;

    /// Back key: the current box closes; with no box, or when closing found none, OnPressEscape.
    /// Menu key: OnPressMenu. A back press the popup layer or a box already took this frame is left.
    void Update() override;
    void OnApplicationPause(bool paused) override { isPaused = paused; }
    void OnApplicationFocus(bool focused) override { isPaused = !focused; }

    /// The scene's own back action; here it closes the character trial's panels.
    virtual void OnPressEscape();
    /// The menu key; nothing here.
    virtual void OnPressMenu() {}
};

}  // namespace game
