#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"

namespace mc {

bool Selectable::IsInteractable() const { return _interactable && isActiveAndEnabled() && groupsAllowInteraction(); }

bool Selectable::TakePointer(const UiPointer& p) {
    if (_pointer != kNoPointer || !IsInteractable()) return false;
    _pointer = p.id;
    return true;
}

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

void Selectable::OnEnable() {
    if (Graphic* g = targetGraphic.get(); g && transition == SelectableTransition::ColorTint)
        g->SetTransitionTint(TargetTint());
}

void Selectable::Update() {
    Graphic* g = targetGraphic.get();
    if (!g || transition != SelectableTransition::ColorTint) return;
    Color want = TargetTint();
    Color now = g->transitionTint();
    if (now == want) return;
    float step = fadeDuration > 0 ? Time::unscaledDeltaTime() / fadeDuration : 1.0f;
    g->SetTransitionTint({MoveTowards(now.r, want.r, step), MoveTowards(now.g, want.g, step),
                          MoveTowards(now.b, want.b, step), MoveTowards(now.a, want.a, step)});
}

void Selectable::OnDisable() {
    if (_pointer != kNoPointer) {
        _pointer = kNoPointer;
        OnHoldLost();
    }
    if (Graphic* g = targetGraphic.get(); g && transition == SelectableTransition::ColorTint)
        g->SetTransitionTint(normalColor);
}

}  // namespace mc
