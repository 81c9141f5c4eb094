/*
 * Scrolls a content rect by whole entries, keeping the current page apart from the scroll offset.
 * During a drag the pointer sets the offset and the page is derived from it; otherwise the page is
 * the goal and Update eases the offset towards it. PlaceContent turns the offset into the
 * content's position, so it has to follow every change of _scroll. Page limits and target offsets
 * are worked out afresh from the children and the viewport size.
 */
#include "engine/ui/SnapScrollList.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/ui/RectTransform.h"

namespace mc {
namespace {
// Closer than this (local units, far below a pixel at any sane scale) the list sits on the page.
constexpr float kSettled = 0.05f;
}  // namespace

RectTransform* SnapScrollList::Content() {
    if (RectTransform* c = content.get()) return c;
    Transform& t = transform();
    return t.childCount() > 0 ? t.GetChild(0)->gameObject().GetComponent<RectTransform>() : nullptr;
}

// Must count the same children that LayoutChildren places: inactive ones and those without a
// RectTransform take no slot.
int SnapScrollList::itemCount() {
    RectTransform* c = Content();
    if (!c) return 0;
    int n = 0;
    Transform& t = c->transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& e = t.GetChild(i)->gameObject();
        if (e.activeSelf() && e.GetComponent<RectTransform>()) ++n;
    }
    return n;
}

// Five entries with three visible give 3 pages; an empty or short list still gives 1, so clamping
// a page always has a valid range.
int SnapScrollList::pageCount() {
    return std::max(1, itemCount() - std::max(1, itemsVisibleAtOnce) + 1);
}

float SnapScrollList::itemSize() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return 0;
    Rect r = rt->rect();
    return (horizontal ? r.w : r.h) / static_cast<float>(std::max(1, itemsVisibleAtOnce));
}

int SnapScrollList::NearestPage() {
    float size = itemSize();
    // With entries of 100, a scroll of 130 rounds to page 1 and 150 to page 2; a viewport without
    // size gives page 0.
    int p = size > 0 ? static_cast<int>(std::lround(_scroll / size)) : 0;
    return Clamp(p, 0, pageCount() - 1);
}

void SnapScrollList::SetPage(int page, bool always) {
    page = Clamp(page, 0, pageCount() - 1);
    if (page == _page && !always) return;
    _page = page;
    onPageChanged.Invoke(page);
}

void SnapScrollList::GoToPage(int page) {
    // Drops the speed left over from an earlier snap, so the new one starts from rest.
    _velocity = 0;
    SetPage(page, true);
}

void SnapScrollList::GoToPageImmediate(int page) {
    GoToPage(page);
    // Uses _page, not the argument, because SetPage has clamped it; listeners have already run by
    // this point.
    _scroll = static_cast<float>(_page) * itemSize();
    PlaceContent();
}

void SnapScrollList::PlaceContent() {
    RectTransform* c = Content();
    if (!c) return;
    c->SetAnchoredPosition(horizontal ? Vec2{-_scroll, 0} : Vec2{0, _scroll});
}

void SnapScrollList::LayoutChildren() {
    RectTransform* c = Content();
    if (!c) return;
    float size = itemSize();
    int n = itemCount();
    if (horizontal) {
        c->SetAnchors({0, 0}, {0, 1});
        c->SetPivot({0, 0.5f});
        c->SetSizeDelta({size * static_cast<float>(n), 0});
    } else {
        c->SetAnchors({0, 1}, {1, 1});
        c->SetPivot({0.5f, 1});
        c->SetSizeDelta({0, size * static_cast<float>(n)});
    }
    PlaceContent();
    Transform& t = c->transform();
    int k = 0;
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& e = t.GetChild(i)->gameObject();
        auto* ert = e.GetComponent<RectTransform>();
        if (!e.activeSelf() || !ert) continue;
        // With size 100 the second entry has its middle at 150. A pivot x of 0.5 is then placed at
        // 150 and a pivot x of 0 at 100, so the entry covers 100 to 200 whatever its pivot.
        float mid = (static_cast<float>(k) + 0.5f) * size;
        ++k;
        if (horizontal) {
            ert->SetAnchors({0, 0}, {0, 1});
            ert->SetSizeDelta({size, 0});
            ert->SetAnchoredPosition({mid - (0.5f - ert->pivot().x) * size, 0});
        } else {
            ert->SetAnchors({0, 1}, {1, 1});
            ert->SetSizeDelta({0, size});
            ert->SetAnchoredPosition({0, -mid - (0.5f - ert->pivot().y) * size});
        }
    }
}

float SnapScrollList::DragOffset(const UiPointer& p) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return 0;
    // Measured from the press point, not the previous event, so clamping at either end builds up
    // no drift.
    Vec2 d = rt->ScreenToLocal(p.position) - rt->ScreenToLocal(p.pressPosition);
    // Content follows the finger: dragging left (or up) scrolls forward.
    return horizontal ? -d.x : d.y;
}

void SnapScrollList::OnUiDragBegin(const UiPointer& p) {
    if (_dragging || !groupsAllowInteraction()) return;
    _dragging = true;
    _dragPointer = p.id;
    _dragStartPage = _page;
    _dragStartScroll = _scroll;
    _velocity = 0;
}

void SnapScrollList::OnUiDrag(const UiPointer& p) {
    if (!_dragging || p.id != _dragPointer) return;
    float maxScroll = static_cast<float>(pageCount() - 1) * itemSize();
    _scroll = Clamp(_dragStartScroll + DragOffset(p), 0.0f, maxScroll);
    PlaceContent();
    SetPage(NearestPage(), false);
}

void SnapScrollList::OnUiDragEnd(const UiPointer& p) {
    if (!_dragging || p.id != _dragPointer) return;
    // Applies the release position first, so NearestPage judges the final scroll.
    OnUiDrag(p);
    _dragging = false;
    _dragPointer = kNoPointer;
    int target = NearestPage();
    float moved = DragOffset(p);
    // With entries of 100 and swipeFraction 0.2, a drag of 25 from page 1 still rounds to page 1
    // but passes 20, so it goes on to page 2. At either end SetPage clamps the extra step away and
    // fires nothing.
    if (target == _dragStartPage && std::fabs(moved) >= swipeFraction * itemSize())
        target += moved > 0 ? 1 : -1;
    SetPage(target, false);
}

void SnapScrollList::Start() {
    _page = Clamp(startingPage, 0, pageCount() - 1);
    _scroll = static_cast<float>(_page) * itemSize();
    PlaceContent();
}

void SnapScrollList::Update() {
    if (_dragging) return;
    // Worked out on every update, so after a viewport resize the list eases to the page's new
    // offset.
    float target = static_cast<float>(_page) * itemSize();
    if (_scroll == target) return;
    float dt = Time::unscaledDeltaTime();
    // Landing exactly on the target lets the equality test above end the work on later frames.
    if (snapTime <= 0 || std::fabs(target - _scroll) < kSettled) {
        _scroll = target;
        _velocity = 0;
    } else {
        _scroll = SmoothDamp(_scroll, target, _velocity, snapTime, dt);
    }
    PlaceContent();
}

// The page reached by the drag is kept, so Update settles on it once the list is enabled again.
void SnapScrollList::OnDisable() {
    _dragging = false;
    _dragPointer = kNoPointer;
}

void SnapScrollList::Bind(FieldIO& io) {
    io("content", content);
    io("horizontal", horizontal);
    io("itemsVisibleAtOnce", itemsVisibleAtOnce);
    io("startingPage", startingPage);
    io("snapTime", snapTime);
    io("swipeFraction", swipeFraction);
    io("onPageChanged", onPageChanged);
    if (io.reading() && itemsVisibleAtOnce < 1)
        throw DataError("field 'itemsVisibleAtOnce': must be 1 or more");
}

}  // namespace mc
