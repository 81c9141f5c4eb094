/*
 * Decides clicks at release: the interactable check runs then, after onRelease has already fired.
 */
#include "engine/ui/Button.h"

#include "engine/data/Fields.h"

namespace mc {

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::Released(bool over) {
    if (over) Click();
}

void Button::Bind(FieldIO& io) {
    HoldButton::Bind(io);
    io("onClick", onClick);
}

}  // namespace mc
