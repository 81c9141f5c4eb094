#pragma once
// A row of star images showing the gold-chest stars earned in the level: each time it is switched
// on, the first "CurrentStar" children are coloured white and the others black.
#include "engine/core/Component.h"

namespace game {

class EarnedStars final : public mc::Component {
public:
    void OnEnable() override { Refresh(); }
    void Refresh() { Paint(transform()); }
    /// Colours the first "CurrentStar" star images among `row`'s children white, the rest black.
    static void Paint(mc::Transform& row);

    MC_CALLS(mc::Component, MC_CALL(EarnedStars, Refresh))
};

}  // namespace game
