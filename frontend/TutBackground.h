#pragma once
// A tutorial backdrop that is also a button: four quick taps (each within 2 s of the one before)
// flash its hint label, which then fades out over 2 s.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace game {

class TutBackground final : public mc::Component {
public:
    static constexpr float kTapWindow = 2;
    static constexpr float kFadePerSecond = 0.5f;
    static constexpr int kQuickTaps = 3;  // taps counted before the one that shows the label

    // Run time.
    /// The text of the first child, made transparent at creation.
    mc::Handle<mc::Text> Label;
    mc::RoutineHandle showLabel;
    int counter = 0;

    void Awake() override;
    void Update() override;
    /// The backdrop's press.
    void OnTap();
    void ResetCounter() { counter = 0; }

    MC_CALLS(mc::Component, MC_CALL(TutBackground, OnTap), MC_CALL(TutBackground, ResetCounter))

private:
    mc::Routine ShowLabel();
};

}  // namespace game
