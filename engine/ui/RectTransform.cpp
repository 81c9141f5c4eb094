/*
 * Keeps each element's layout rect and its transform's local x and y in agreement. EnsureRect
 * computes the rect from the parent's, recursing upward, and caches it under a global stamp that a
 * screen change or InvalidateAll advances. Push writes anchor reference plus anchored position
 * into the transform and remembers it; PullIfMoved compares against that and, if other code moved
 * the transform, recomputes the anchored position instead. Setters of anchors, pivot and size pull
 * first, then store, invalidate and reapply the subtree. On a root overlay canvas's own object the
 * canvas drives the transform instead.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace mc {
namespace {
// Starts at 1 because an element's stamp of 0 means its rect must be computed.
uint32_t g_stamp = 1;
Vec2 g_screen{};

// Polls the screen size on each query, so a resize makes all cached rects stale without anyone
// having to announce it.
uint32_t CurrentStamp() {
    Vec2 s = Canvas::screenSize();
    if (!(s == g_screen)) {
        g_screen = s;
        ++g_stamp;
    }
    return g_stamp;
}

bool Differs(Vec3 lp, Vec2 v) {
    return lp.x != v.x || lp.y != v.y;
}
constexpr float kUnset = -3.4e38f;  // marks "no anchoredPosition in the data" while reading
}  // namespace

void RectTransform::InvalidateAll() {
    ++g_stamp;
}

RectTransform* RectTransform::parentRectTransform() {
    const Transform* p = transform().parent();
    if (!p) return nullptr;
    uint64_t sig = UiParts::SignatureOf(p->gameObject());
    if (p != _parentRtOf || sig != _parentRtSignature) {
        _parentRtOf = p;
        _parentRtSignature = sig;
        _parentRt = p->gameObject().GetComponent<RectTransform>();
    }
    return _parentRt;
}

Canvas* RectTransform::DrivingCanvas() const {
    _parts.Refresh(gameObject());
    Canvas* c = _parts.canvas;
    if (c && c->renderMode == CanvasRenderMode::ScreenSpaceOverlay && c->isRootCanvas()) return c;
    return nullptr;
}

// Does not stop at the first canvas found: the topmost one wins over nested ones.
Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

void RectTransform::EnsureRect() {
    uint32_t stamp = CurrentStamp();
    const Transform* parentNow = transform().parent();
    if (_stamp == stamp && _rectParent == parentNow) return;
    _rectParent = parentNow;
    _hasParentRect = false;
    // The canvas fills its own rect, centred on the origin; anchors, pivot and size delta play no
    // part here.
    if (Canvas* c = DrivingCanvas()) {
        Vec2 s = c->size();
        _rect = {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
        _parentRect = _rect;
        _anchorRef = {};
        _stamp = stamp;
        return;
    }
    // Stays all zero without a parent RectTransform, so the size becomes the size delta and the
    // anchored position equals the local position.
    Rect parent{};
    if (RectTransform* prt = parentRectTransform()) {
        _hasParentRect = true;
        Canvas* pc = prt->DrivingCanvas();
        if (pc && !ignoreSafeArea)
            parent = pc->safeRect();
        else
            parent = prt->rect();
    }
    Vec2 pmin{parent.x, parent.y};
    Vec2 psize{parent.w, parent.h};
    Vec2 refMin{pmin.x + _anchorMin.x * psize.x, pmin.y + _anchorMin.y * psize.y};
    Vec2 refMax{pmin.x + _anchorMax.x * psize.x, pmin.y + _anchorMax.y * psize.y};
    // Example: parent rect (-100, -50, 200, 100), anchors (0, 0) to (1, 1), size delta (-20, -10)
    // and a centred pivot give size 180x90, anchor reference (0, 0) and rect (-90, -45, 180, 90).
    Vec2 size = refMax - refMin + _sizeDelta;
    _anchorRef = {Lerp(refMin.x, refMax.x, _pivot.x), Lerp(refMin.y, refMax.y, _pivot.y)};
    _rect = {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    _parentRect = parent;
    // Computing the parent may have advanced the stamp (screen change seen there).
    _stamp = g_stamp;
}

bool RectTransform::TransformLeads(Vec3 lp) const {
    if (_hasWritten && Differs(lp, _written)) return true;  // code moved it
    // Without a parent rect the transform places the element, unless data gave an anchored position
    // that was never applied yet (a template's root).
    return !_hasParentRect && (_hasWritten || !_anchoredFromData);
}

void RectTransform::PullIfMoved() {
    if (DrivingCanvas()) return;
    // Must come before TransformLeads and the subtraction, which use the _hasParentRect and
    // _anchorRef it refreshes.
    EnsureRect();
    Vec3 lp = transform().localPosition();
    if (TransformLeads(lp)) {
        _anchoredPosition = lp.xy() - _anchorRef;
        _written = lp.xy();
        _hasWritten = true;
    }
}

void RectTransform::Push() {
    Vec2 want = _anchorRef + _anchoredPosition;
    Vec3 lp = transform().localPosition();
    // Written only when x or y differs, and z keeps whatever value the transform has.
    if (Differs(lp, want)) transform().SetLocalPosition({want.x, want.y, lp.z});
    // Recording the written place is what lets TransformLeads tell a later move by other code from
    // this write.
    _written = want;
    _hasWritten = true;
}

void RectTransform::Apply() {
    if (Canvas* c = DrivingCanvas()) {
        EnsureRect();
        c->DriveTransform();
        return;
    }
    EnsureRect();
    Vec3 lp = transform().localPosition();
    if (TransformLeads(lp)) {
        PullIfMoved();
        return;
    }
    Push();
}

void RectTransform::ApplyTree() {
    Apply();
    Transform& t = transform();
    // The walk goes parent first and does not pass through a child without a RectTransform, so
    // elements below such a child are not reached from here.
    for (int i = 0; i < t.childCount(); ++i)
        if (auto* rt = t.GetChild(i)->gameObject().GetComponent<RectTransform>()) rt->ApplyTree();
}

Vec2 RectTransform::anchoredPosition() {
    PullIfMoved();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    // No pull is needed, as the new value replaces any move made through the transform.
    EnsureRect();
    _anchoredPosition = v;
    if (!DrivingCanvas()) Push();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (min == _anchorMin && max == _anchorMax) return;
    // Takes in a pending move while the old anchor reference still holds; measured after the
    // change, the same place would give a different anchored position.
    PullIfMoved();
    _anchorMin = min;
    _anchorMax = max;
    // Rects below depend on this one, so their cached copies must go stale before ApplyTree
    // repositions them.
    InvalidateAll();
    ApplyTree();
}

void RectTransform::SetPivot(Vec2 v) {
    if (v == _pivot) return;
    PullIfMoved();
    _pivot = v;
    InvalidateAll();
    ApplyTree();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    if (v == _sizeDelta) return;
    PullIfMoved();
    _sizeDelta = v;
    InvalidateAll();
    ApplyTree();
}

// Solves size = anchor span + size delta for the delta: in a parent 400 wide with anchors 0.25 to
// 0.75 the span is 200, so a width of 300 needs a delta of 100. An axis other than 0 means height.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    EnsureRect();
    Vec2 d = _sizeDelta;
    if (axis == 0)
        d.x = size - _parentRect.w * (_anchorMax.x - _anchorMin.x);
    else
        d.y = size - _parentRect.h * (_anchorMax.y - _anchorMin.y);
    SetSizeDelta(d);
}

Rect RectTransform::rect() {
    EnsureRect();
    return _rect;
}

Rect RectTransform::parentRect() {
    EnsureRect();
    return _parentRect;
}

Affine RectTransform::localToScreen() {
    Affine world = transform().localToWorld();
    Canvas* c = canvas();
    return c ? c->worldToScreen() * world : world;
}

Rect RectTransform::screenRect() {
    return BoundsOf(localToScreen(), rect());
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) {
    return localToScreen().Inverse().Apply({screen.x, screen.y, 0}).xy();
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) {
    return rect().Contains(ScreenToLocal(screen));
}

void RectTransform::Bind(FieldIO& io) {
    if (io.mode() == FieldIO::Mode::Gather) PullIfMoved();  // a copy takes where the original is now
    io("anchorMin", _anchorMin);
    io("anchorMax", _anchorMax);
    io("pivot", _pivot);
    if (io.reading()) {
        Vec2 before = _anchoredPosition;
        // The marker shows whether the data held the field; if it did not, the previous position
        // is put back.
        _anchoredPosition = {kUnset, kUnset};
        io("anchoredPosition", _anchoredPosition);
        _anchoredFromData = _anchoredPosition.x != kUnset;
        if (!_anchoredFromData) _anchoredPosition = before;
    } else {
        io("anchoredPosition", _anchoredPosition);
    }
    io("sizeDelta", _sizeDelta);
    io("ignoreSafeArea", ignoreSafeArea);
    if (!io.reading()) {
        // Lets a copy tell a placement given to it from the original's own position.
        io("_written", _written);
        io("_hasWritten", _hasWritten);
        io("_anchoredFromData", _anchoredFromData);
    } else {
        // Forces the next query to recompute, since the anchors, pivot or size may just have
        // changed.
        _stamp = 0;
    }
}

}  // namespace mc
