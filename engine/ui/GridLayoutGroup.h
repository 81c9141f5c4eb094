#pragma once
// Places the active children in a grid of equal cells, row by row from the upper left, in sibling
// order. Switched off it leaves the children where they are, so code can move and scale them freely.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiLayoutDriver.h"
#include "engine/ui/UiPainter.h"

namespace mc {

class GridLayoutGroup : public Component, public UiLayoutDriver {
public:
    // Configuration.
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    /// Columns; 0 fits as many as the width allows.
    int constraintCount = 0;
    /// Where the block of cells sits when it is smaller than the rect.
    TextAlign childAlignment = TextAlign::UpperLeft;

    /// Columns the grid uses for `children` cells in its current rect.
    int ColumnsFor(int children);
    void LayoutChildren() override;
    void Bind(FieldIO& io) override;
    void OnEnable() override { LayoutChildren(); }
};

}  // namespace mc
