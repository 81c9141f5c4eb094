/*
 * Gives each active child that has a RectTransform a cell, written through the child's anchors,
 * size and anchored position. LayoutChildren counts those children, asks ColumnsFor how many
 * columns to use, measures the whole block of cells and shifts it by the share of free space the
 * alignment asks for. A second pass then places the cells. No layout result is kept between calls,
 * so a changed setting shows only after the next LayoutChildren.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"
#include "engine/ui/RectTransform.h"

namespace mc {

int GridLayoutGroup::ColumnsFor(int children) {
    if (constraintCount > 0) return constraintCount;
    auto* rt = GetComponent<RectTransform>();
    float width = rt ? rt->rect().w - paddingLeft - paddingRight : 0;
    float step = cellSize.x + spacing.x;
    // The last column needs no gap after it, so one spacing is added to the width: 320 wide with
    // cells of 100 and spacing 10 gives 330 / 110 = 3. The small addend keeps rounding from
    // flooring an exact fit to one column less.
    int fit = step > 0 ? static_cast<int>(std::floor((width + spacing.x) / step + 1e-4f)) : children;
    return std::max(1, std::min(fit, std::max(children, 1)));
}

void GridLayoutGroup::LayoutChildren() {
    if (!isActiveAndEnabled()) return;
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Transform& t = transform();
    int n = 0;
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& c = t.GetChild(i)->gameObject();
        if (c.activeSelf() && c.GetComponent<RectTransform>()) ++n;
    }
    if (n == 0) return;
    int cols = ColumnsFor(n);
    int usedCols = std::min(cols, n);
    int rows = (n + cols - 1) / cols;
    Rect r = rt->rect();
    float blockW = static_cast<float>(usedCols) * cellSize.x + static_cast<float>(usedCols - 1) * spacing.x;
    float blockH = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    float freeW = r.w - paddingLeft - paddingRight - blockW;
    float freeH = r.h - paddingTop - paddingBottom - blockH;
    int a = static_cast<int>(childAlignment);
    float ax = static_cast<float>(a % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
    float ay = static_cast<float>(a / 3) * 0.5f;  // 0 upper, 0.5 middle, 1 lower
    float startX = paddingLeft + freeW * ax;
    float startY = paddingTop + freeH * ay;  // measured down from the top edge
    int k = 0;
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& c = t.GetChild(i)->gameObject();
        auto* crt = c.GetComponent<RectTransform>();
        // Must skip the same children as the counting loop; k advances only for placed ones, so
        // skipped children leave no gap.
        if (!c.activeSelf() || !crt) continue;
        int col = k % cols, row = k / cols;
        ++k;
        float x = startX + static_cast<float>(col) * (cellSize.x + spacing.x);
        float y = startY + static_cast<float>(row) * (cellSize.y + spacing.y);
        Vec2 pv = crt->pivot();
        crt->SetAnchors({0, 1}, {0, 1});
        crt->SetSizeDelta(cellSize);
        // Local y grows upward while y counts down from the top, hence the minus: a cell 100 high
        // at y = 0 with pivot 0.5 lands at -50.
        crt->SetAnchoredPosition({x + pv.x * cellSize.x, -(y + (1 - pv.y) * cellSize.y)});
    }
}

void GridLayoutGroup::Bind(FieldIO& io) {
    io("cellSize", cellSize);
    io("spacing", spacing);
    io("paddingLeft", paddingLeft);
    io("paddingRight", paddingRight);
    io("paddingTop", paddingTop);
    io("paddingBottom", paddingBottom);
    io("constraintCount", constraintCount);
    io.Enum("childAlignment", childAlignment,
            {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
             "LowerLeft", "LowerCenter", "LowerRight"});
    if (io.reading() && constraintCount < 0) throw DataError("field 'constraintCount': must be 0 or more");
}

}  // namespace mc
