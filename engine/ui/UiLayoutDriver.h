#pragma once
// A component that places its children's rects (grids, lists). The UI service calls it in every
// layout pass, after its own rect is current and before the children are applied.
namespace mc {

class UiLayoutDriver {
public:
    virtual ~UiLayoutDriver() = default;
    virtual void LayoutChildren() = 0;
};

}  // namespace mc
