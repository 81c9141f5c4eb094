#pragma once
// A list that scrolls by whole entries. Its object is the viewport (give it a raycast-target image
// and, to clip, a RectMask); `content` holds the entries, which the list lays out side by side,
// itemsVisibleAtOnce to a viewport. Page p shows entries p .. p + itemsVisibleAtOnce − 1, so there
// are (entries − itemsVisibleAtOnce + 1) pages. Dragging moves the content with the pointer; on
// release it snaps to the nearest page, or one page on when the drag went far enough. Snapping runs
// in unscaled time.
//
// onPageChanged(page) fires whenever the current page changes during a drag or at its end, and on
// every GoToPage call (also to the page it is on), so listeners always learn where the list went.
#include "engine/core/Handle.h"
#include "engine/ui/UiControl.h"
#include "engine/ui/UiLayoutDriver.h"
#include "engine/ui/ValueEvent.h"

namespace mc {

class RectTransform;

class SnapScrollList : public UiControl, public UiLayoutDriver {
public:
    // Configuration.
    /// The entries' parent; defaults to the first child.
    Handle<RectTransform> content;
    bool horizontal = true;
    int itemsVisibleAtOnce = 1;
    int startingPage = 0;
    /// Unscaled seconds to settle on a page.
    float snapTime = 0.15f;
    /// A drag of this fraction of an entry moves on one page even if the nearest page is the same.
    float swipeFraction = 0.2f;
    ValueEvent<int> onPageChanged;

    int itemCount();
    int pageCount();
    int currentPage() const { return _page; }
    bool isDragging() const { return _dragging; }
    /// Entry size along the scroll axis, in local units.
    float itemSize();
    /// Scroll offset along the axis, in local units (page × itemSize when settled).
    float scrollPosition() const { return _scroll; }

    void GoToPage(int page);
    /// Jumps at once instead of snapping over time.
    void GoToPageImmediate(int page);
    void NextPage() { GoToPage(_page + 1); }
    void PreviousPage() { GoToPage(_page - 1); }

    bool HandlesDrag() const override { return true; }
    void OnUiDragBegin(const UiPointer& p) override;
    void OnUiDrag(const UiPointer& p) override;
    void OnUiDragEnd(const UiPointer& p) override;
    void LayoutChildren() override;
    void Bind(FieldIO& io) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    MC_CALLS(Component, MC_CALL(SnapScrollList, NextPage), MC_CALL(SnapScrollList, PreviousPage),
             MC_CALL_ARG(SnapScrollList, GoToPage, int), MC_CALL_ARG(SnapScrollList, GoToPageImmediate, int))

private:
    RectTransform* Content();
    float DragOffset(const UiPointer& p);
    int NearestPage();
    void SetPage(int page, bool always);
    void PlaceContent();

    int _page = 0;
    float _scroll = 0;
    float _velocity = 0;
    bool _dragging = false;
    int _dragPointer = kNoPointer;
    int _dragStartPage = 0;
    float _dragStartScroll = 0;
};

}  // namespace mc
