/*
 * Lets one pointer at a time hold a control and eases the target graphic's tint towards the colour
 * of the current state. Subclasses take and give back the pointer from their press and release
 * handlers. Update polls TargetTint, so a change in the flag, the hold or a canvas group is picked
 * up without any notification.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"

namespace mc {

bool Selectable::IsInteractable() const {
    return _interactable && isActiveAndEnabled() && groupsAllowInteraction();
}

// A second finger is refused while the first one holds, and the first keeps its hold.
bool Selectable::TakePointer(const UiPointer& p) {
    if (_pointer != kNoPointer || !IsInteractable()) return false;
    _pointer = p.id;
    return true;
}

// Interactability is not checked here, so a control switched off in mid-press still frees its
// pointer.
bool Selectable::GivePointer(const UiPointer& p) {
    if (_pointer == kNoPointer || p.id != _pointer) return false;
    _pointer = kNoPointer;
    return true;
}

Color Selectable::TargetTint() const {
    if (!IsInteractable()) return disabledColor;
    return isHeld() ? pressedColor : normalColor;
}

void Selectable::Bind(FieldIO& io) {
    io.Enum("transition", transition, {"None", "ColorTint"});
    io("targetGraphic", targetGraphic);
    io("normalColor", normalColor);
    io("pressedColor", pressedColor);
    io("disabledColor", disabledColor);
    io("fadeDuration", fadeDuration);
    io("interactable", _interactable);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::SnapTint() {
    _fadeFrom = _fadeTo = TargetTint();
    _fadeT = 1;
    if (Graphic* g = targetGraphic.get(); g && transition == SelectableTransition::ColorTint)
        g->SetTransitionTint(_fadeTo);
}

void Selectable::OnEnable() {
    SnapTint();
}

void Selectable::Update() {
    Graphic* g = targetGraphic.get();
    if (!g || transition != SelectableTransition::ColorTint) return;
    Color want = TargetTint();
    if (!(want == _fadeTo)) {
        // A new state: fade from wherever the tint is now, over the whole duration.
        _fadeFrom = g->transitionTint();
        _fadeTo = want;
        _fadeT = 0;
    }
    if (_fadeT >= 1) return;
    // With fadeDuration 0.1 and a frame of 0.025 s, _fadeT grows by 0.25; a duration of 0 or less
    // finishes the fade in this frame.
    _fadeT = fadeDuration > 0 ? std::min(1.0f, _fadeT + Time::unscaledDeltaTime() / fadeDuration) : 1.0f;
    g->SetTransitionTint(Color::Lerp(_fadeFrom, _fadeTo, _fadeT));
}

void Selectable::OnDisable() {
    if (_pointer != kNoPointer) {
        // Cleared before OnHoldLost runs, so a subclass already sees isHeld() as false.
        _pointer = kNoPointer;
        OnHoldLost();
    }
    if (Graphic* g = targetGraphic.get(); g && transition == SelectableTransition::ColorTint)
        g->SetTransitionTint(normalColor);
}

}  // namespace mc
