#pragma once
// Base of components that take pointers from the UI service. A press finds, from the graphic hit
// upwards, the first live control that handles presses and the first that handles drags. Both get
// the pointer for its whole life, identified by its id, so several fingers work side by side.
// When a drag starts on a control other than the pressed one (a list under a button), the press is
// released without a click. A control that handles both gets drags from the first move.
#include <climits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mc {

/// One pointer as a control sees it, in screen pixels. Transient: valid for the call only.
struct UiPointer {
    int id = 0;
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;  // since the previous event of this pointer
};

inline constexpr int kNoPointer = INT_MIN;

class UiControl : public Component {
public:
    virtual bool HandlesPress() const { return false; }
    virtual bool HandlesDrag() const { return false; }
    virtual void OnUiPress(const UiPointer& p) { (void)p; }
    /// `over`: the pointer came up over this control; false when it slid off, a drag took it, or it
    /// was cancelled.
    virtual void OnUiRelease(const UiPointer& p, bool over) { (void)p, (void)over; }
    virtual void OnUiDragBegin(const UiPointer& p) { (void)p; }
    virtual void OnUiDrag(const UiPointer& p) { (void)p; }
    virtual void OnUiDragEnd(const UiPointer& p) { (void)p; }

    /// Every canvas group on and above this object lets controls work.
    bool groupsAllowInteraction() const;
};

}  // namespace mc
