#pragma once
// The controls options panel, opened from the pause panel and the main menu's settings: key and pad
// bindings of every action (press a row, then the key or pad button to bind; Escape cancels), their
// reset, and the comfort options: left-handed layout, shake strength, reduced flash, touch feedback
// and a fixed or floating stick. Every change is stored and applied at once.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace game {

class ControlsOptions final : public mc::Component {
public:
    // Configuration.
    /// One per bindable action, in InputBindings order.
    std::vector<mc::Handle<mc::Text>> keyLabels;
    std::vector<mc::Handle<mc::Text>> padLabels;
    mc::Handle<mc::Text> leftHandedLabel, shakeLabel, flashLabel, feedbackLabel, stickLabel;
    /// Says what a press binds now; empty otherwise.
    mc::Handle<mc::Text> promptLabel;
    /// Hidden while the panel is open and shown again when it closes (the pause panel).
    mc::Handle<mc::GameObject> hideWhileOpen;

    // Run time.
    /// The action waiting for a key or pad button, or -1.
    int _capturing = -1;
    bool _capturePad = false;

    void Bind(mc::FieldIO& io) override;
    void OnEnable() override;
    void Update() override;

    void Open();
    void Close();
    void OnClickKey(int action);
    void OnClickPad(int action);
    void OnClickResetBindings();
    void OnClickLeftHanded();
    void OnClickShake();
    void OnClickFlash();
    void OnClickFeedback();
    void OnClickStick();
    /// Shows every binding and option as stored.
    void Refresh();

    MC_CALLS(mc::Component, MC_CALL(ControlsOptions, Open), MC_CALL(ControlsOptions, Close),
             MC_CALL_ARG(ControlsOptions, OnClickKey, int), MC_CALL_ARG(ControlsOptions, OnClickPad, int),
             MC_CALL(ControlsOptions, OnClickResetBindings), MC_CALL(ControlsOptions, OnClickLeftHanded),
             MC_CALL(ControlsOptions, OnClickShake), MC_CALL(ControlsOptions, OnClickFlash),
             MC_CALL(ControlsOptions, OnClickFeedback), MC_CALL(ControlsOptions, OnClickStick))

private:
    void StartCapture(int action, bool pad);
    void ApplyTouchOptions();

    uint64_t _captureFrame = 0;  // presses of the frame the capture began belong to its button
};

}  // namespace game
