/*
 * Shows the bindings and comfort options and changes them. A click on a binding row only starts a
 * capture; Update then waits, over as many frames as needed, for the key or pad button and hands
 * it to InputBindings. Option clicks write to ControlOptions straight away, and those that touch
 * live controls are also pushed to the objects in the scene. Each change ends in Refresh, which
 * redraws every label from the stored values, so the panel keeps no copy of its own.
 */
#include "game/player/ControlsOptions.h"

#include <string>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"
#include "game/player/ConfigController.h"
#include "game/player/OnScreenControls.h"
#include "profile/ControlOptions.h"
#include "profile/InputBindings.h"
#include "profile/Prefs.h"
#include "profile/SaveKeys.h"
#include "profile/Texts.h"

namespace game {
namespace {

void Show(const mc::Handle<mc::Text>& label, std::string_view text) {
    if (mc::Text* t = label.get()) t->SetText(text);
}

}  // namespace

void ControlsOptions::Bind(mc::FieldIO& io) {
    io("keyLabels", keyLabels);
    io("padLabels", padLabels);
    io("leftHandedLabel", leftHandedLabel);
    io("shakeLabel", shakeLabel);
    io("flashLabel", flashLabel);
    io("feedbackLabel", feedbackLabel);
    io("stickLabel", stickLabel);
    io("promptLabel", promptLabel);
    io("hideWhileOpen", hideWhileOpen);
}

void ControlsOptions::OnEnable() {
    // A capture left pending when the panel was last hidden must not take the first key pressed
    // after it is shown again.
    _capturing = -1;
    Refresh();
}

void ControlsOptions::Update() {
    using mc::Input;
    if (_capturing < 0) return;
    // The press that chose the row, such as a confirm key, is still reported as down in this frame
    // and would otherwise be bound at once.
    if (mc::Time::frameCount() == _captureFrame) return;
    if (Input::GetKeyDown(mc::Key::Escape)) {
        _capturing = -1;  // Escape cancels; it stays the pause key unless another is chosen
        Refresh();
        return;
    }
    if (_capturePad) {
        int b = Input::PadButtonDownThisFrame();
        // Nothing pressed yet keeps the capture open, so the wait has no time limit.
        if (b < 0) return;
        InputBindings::BindPadButton(_capturing, b);
    } else {
        mc::Key k = Input::KeyDownThisFrame();
        if (k == mc::Key::None) return;
        InputBindings::BindKey(_capturing, k);
    }
    _capturing = -1;
    Refresh();
}

void ControlsOptions::Open() {
    gameObject().SetActive(true);
    if (mc::GameObject* o = hideWhileOpen.get()) o->SetActive(false);
}

void ControlsOptions::Close() {
    _capturing = -1;
    if (mc::GameObject* o = hideWhileOpen.get()) o->SetActive(true);
    gameObject().SetActive(false);
}

void ControlsOptions::OnClickKey(int action) {
    StartCapture(action, false);
}

void ControlsOptions::OnClickPad(int action) {
    StartCapture(action, true);
}

// Clicking another row while one is waiting simply moves the capture there. The range check
// matters because Refresh later uses _capturing as an index into kActions.
void ControlsOptions::StartCapture(int action, bool pad) {
    if (action < 0 || action >= InputBindings::kActionCount) return;
    _capturing = action;
    _capturePad = pad;
    _captureFrame = mc::Time::frameCount();
    Refresh();
}

void ControlsOptions::OnClickResetBindings() {
    InputBindings::Reset();
    _capturing = -1;
    Refresh();
}

void ControlsOptions::OnClickLeftHanded() {
    // The side is switched first because the default layout computed below is mirrored according
    // to it. Deleting the stored positions covers the case where no ConfigController exists here,
    // as in a menu.
    ControlOptions::SetLeftHanded(!ControlOptions::leftHanded());
    // The new side's default layout replaces the player's: here at once, in a later level at its start.
    Prefs::DeleteKey(SaveKeys::CONFIG_CONTROLLER_POS.name);
    Prefs::Save();
    // Inactive objects are included because ConfigController hides itself at the end of its Start.
    if (auto* config = host().FindObjectOfType<ConfigController>(/*includeInactive=*/true)) {
        config->CalculateAndSaveDefaultConfig();
        config->ResetDefault();
    }
    Refresh();
}

void ControlsOptions::OnClickShake() {
    ControlOptions::CycleShakeStrength();
    Refresh();
}

void ControlsOptions::OnClickFlash() {
    ControlOptions::SetReducedFlash(!ControlOptions::reducedFlash());
    Refresh();
}

void ControlsOptions::OnClickFeedback() {
    ControlOptions::SetPressedFeedback(!ControlOptions::pressedFeedback());
    ApplyTouchOptions();
    Refresh();
}

void ControlsOptions::OnClickStick() {
    ControlOptions::SetFloatingJoystick(!ControlOptions::floatingJoystick());
    ApplyTouchOptions();
    Refresh();
}

// Each OnScreenControls keeps its own copy of the feedback option and sets the stick's mode
// itself, so a changed option reaches a running level through this call. Hidden ones are included.
void ControlsOptions::ApplyTouchOptions() {
    std::vector<OnScreenControls*> huds;
    host().FindObjectsOfType(huds, /*includeInactive=*/true);
    for (OnScreenControls* h : huds) h->RefreshOptions();
}

void ControlsOptions::Refresh() {
    for (int i = 0; i < InputBindings::kActionCount; ++i) {
        const bool waiting = _capturing == i;
        // The label lists come from the scene and may be shorter than the action list; actions
        // without a label are skipped. After OnClickPad(1), padLabels[1] shows the dots while
        // keyLabels[1] still shows its key names.
        if (static_cast<size_t>(i) < keyLabels.size())
            Show(keyLabels[static_cast<size_t>(i)],
                 waiting && !_capturePad ? "..." : InputBindings::KeyNames(i));
        if (static_cast<size_t>(i) < padLabels.size())
            Show(padLabels[static_cast<size_t>(i)],
                 waiting && _capturePad ? "..." : InputBindings::PadNames(i));
    }
    std::string prompt;
    if (_capturing >= 0)
        prompt = Texts::Format(_capturePad ? "options.press_pad" : "options.press_key",
                               {InputBindings::kActions[static_cast<size_t>(_capturing)].label});
    Show(promptLabel, prompt);
    Show(leftHandedLabel, Texts::Get(ControlOptions::leftHanded() ? "options.left_on" : "options.left_off"));
    // Indexed by the numeric value of the shake strength, so the order here must stay that of the
    // enum: off, half, full.
    const char* shake[] = {"options.shake_off", "options.shake_half", "options.shake_full"};
    Show(shakeLabel, Texts::Get(shake[static_cast<int>(ControlOptions::shakeStrength())]));
    Show(flashLabel, Texts::Get(ControlOptions::reducedFlash() ? "options.flash_on" : "options.flash_off"));
    Show(feedbackLabel,
         Texts::Get(ControlOptions::pressedFeedback() ? "options.feedback_on" : "options.feedback_off"));
    Show(stickLabel,
         Texts::Get(ControlOptions::floatingJoystick() ? "options.stick_floating" : "options.stick_fixed"));
}

}  // namespace game
