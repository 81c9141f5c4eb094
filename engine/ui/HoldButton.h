#pragma once
// An on-screen button that reports press and release (fire, jump, grenade). The release comes
// wherever the holding pointer lifts, and also when the hold is lost (cancelled input, the button
// switched off), so a hold never stays pushed.
#include "engine/data/DataEvent.h"
#include "engine/ui/Selectable.h"

namespace mc {

class HoldButton : public Selectable {
public:
    // Configuration.
    DataEvent onPress;
    DataEvent onRelease;

    void OnUiPress(const UiPointer& p) override;
    void OnUiRelease(const UiPointer& p, bool over) override;
    void Bind(FieldIO& io) override;

protected:
    void OnHoldLost() override { onRelease.Invoke(); }
    /// After onRelease of a pointer that pressed this button.
    virtual void Released(bool over) { (void)over; }
};

}  // namespace mc
