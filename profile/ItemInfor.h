#pragma once
// One step of the controls tutorial: which element it points at and how it is shown.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/FieldIO.h"

namespace game {

struct ItemInfor {
    /// The interface element the step highlights.
    mc::Handle<mc::GameObject> ItemStep;
    std::string TextShow;
    /// Rotation of the pointing hand on the element, degrees.
    float Zpos = 0;
    /// Seconds before the step is shown.
    float DelayTime = 0;
    /// The wait falls after the element is chosen (true) or before anything is set up (false).
    bool isSetParentFirst = true;
    /// The element is lifted within its own parent's drawing order (true) or moved under the dimming.
    bool isIndexNotFather = false;

    void Bind(mc::FieldIO& io);
};

}  // namespace game
