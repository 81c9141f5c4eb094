#pragma once
// Keyboard and gamepad focus for the buttons of live navigation scopes (UiNavigationScope).
//
// Each input phase: arrows, WASD, the d-pad or the left stick pushed past half way (the "Horizontal"
// and "Vertical" axes) move the focus to the nearest reachable button that way; Enter or the pad's A
// presses the focused button as a tap would. A button is reachable when it is interactable, inside a
// live scope, and a press at its centre would land on it (so a dialog's backdrop hides the buttons
// behind it). When the focus is lost (its button went, or a dialog covered it) the next key takes
// the newest scope's first-selected button, else the reachable button nearest the top left; that key
// does nothing else. Escape stays the back key, for the scenes to handle.
//
// The focus ring is drawn over every canvas while the last input came from keys or a pad.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"

namespace mc {

class UiPainter;
class UiSystem;

class UiNavigator {
public:
    explicit UiNavigator(UiSystem& ui) : _ui(ui) {}

    /// Reads this frame's keys and moves or presses; call after layout, in the input phase.
    void Step();
    /// The ring around the focused button, in screen pixels.
    void Draw(UiPainter& painter);

    Button* focused() const { return _focused.get(); }
    /// Moves the focus there (tests, scenes that pick a default); null clears it.
    void SetFocus(Button* button) { _focused = button; }
    /// Reachable buttons as of the last Step.
    const std::vector<Handle<Button>>& candidates() const { return _candidates; }

    /// Half the stick's travel counts as a push.
    static constexpr float kPush = 0.5f;

private:
    void Collect();
    bool Reachable(Button& button) const;
    void Move(Vec2 direction);
    void FocusDefault();
    void BindInput();

    UiSystem& _ui;
    Handle<Button> _focused;
    std::vector<Handle<Button>> _candidates;
    std::vector<Button*> _scratch;
    Vec2 _lastAxes{};
    const void* _boundInput = nullptr;
};

}  // namespace mc
