#pragma once
// A control the player presses: interactable flag, colour tint of a target graphic by state, and
// the pointer that holds it. Tints move in unscaled time, so they work while the game is paused.
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiControl.h"

namespace mc {

enum class SelectableTransition { None, ColorTint };

class Selectable : public UiControl {
public:
    // Configuration.
    SelectableTransition transition = SelectableTransition::ColorTint;
    /// Tinted by state; defaults to the graphic on the same object.
    Handle<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.1f;  // unscaled seconds

    bool interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    /// Interactable, live, and allowed by every canvas group above.
    bool IsInteractable() const;
    /// The pointer holding the control, or kNoPointer.
    int heldPointer() const { return _pointer; }
    bool isHeld() const { return _pointer != kNoPointer; }

    bool HandlesPress() const override { return true; }
    void Bind(FieldIO& io) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    MC_CALLS(Component, MC_CALL_ARG(Selectable, SetInteractable, bool))

protected:
    /// Takes the pointer when free and interactable; false when the press is ignored.
    bool TakePointer(const UiPointer& p);
    /// Gives the pointer back; false when `p` is not the holding pointer.
    bool GivePointer(const UiPointer& p);
    /// The hold ended without a release event (disabled, cancelled); subclasses report it.
    virtual void OnHoldLost() {}
    Color TargetTint() const;

private:
    void SnapTint();
    bool _interactable = true;
    int _pointer = kNoPointer;
    Color _fadeFrom = Color::White();
    Color _fadeTo = Color::White();
    float _fadeT = 1;
};

}  // namespace mc
