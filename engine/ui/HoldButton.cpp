/*
 * Turns pointer presses and releases into events, gated by TakePointer and GivePointer; onRelease
 * fires before the Released hook that subclasses override.
 */
#include "engine/ui/HoldButton.h"

#include "engine/data/Fields.h"

namespace mc {

void HoldButton::OnUiPress(const UiPointer& p) {
    if (TakePointer(p)) onPress.Invoke();
}

void HoldButton::OnUiRelease(const UiPointer& p, bool over) {
    if (!GivePointer(p)) return;
    onRelease.Invoke();
    Released(over);
}

void HoldButton::Bind(FieldIO& io) {
    Selectable::Bind(io);
    io("onPress", onPress);
    io("onRelease", onRelease);
}

}  // namespace mc
