#pragma once
// A button: click when the pointer that pressed it comes up over it while it is interactable; press
// and release events as on a hold button.
#include "engine/ui/HoldButton.h"

namespace mc {

class Button : public HoldButton {
public:
    // Configuration.
    DataEvent onClick;

    /// Clicks as a tap would (tests, the autoplay, keyboard shortcuts); nothing when not interactable.
    void Click();
    void Bind(FieldIO& io) override;

    MC_CALLS(Selectable, MC_CALL(Button, Click))

protected:
    void Released(bool over) override;
};

}  // namespace mc
