#pragma once
// A row of star images showing the gold-chest stars earned in the level: each time it is switched
// on, the first "CurrentStar" children are shown and the others cleared, so the empty outlines
// drawn under the row show where a star was not earned.
#include "engine/core/Component.h"

namespace game {

class EarnedStars final : public mc::Component {
public:
    void OnEnable() override { Refresh(); }
    void Refresh() { Paint(transform()); }
    /// Shows the first "CurrentStar" star images among `row`'s children (white), clears the rest.
    static void Paint(mc::Transform& row);

    MC_CALLS(mc::Component, MC_CALL(EarnedStars, Refresh))
};

}  // namespace game
