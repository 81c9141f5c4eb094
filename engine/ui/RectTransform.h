#pragma once
// The rectangle of a UI element, placed in its parent's rectangle by anchors:
//   refMin = parentMin + anchorMin·parentSize      refMax = parentMin + anchorMax·parentSize
//   size   = (refMax − refMin) + sizeDelta
//   pivot point = lerp(refMin, refMax, pivot) + anchoredPosition
// The pivot point is the object's local position (x, y) in the parent's space, whose origin is the
// parent's pivot; the element's own rect is [−pivot·size, (1 − pivot)·size] around it. Rotation and
// scale stay the transform's own, so scaled and turned elements draw scaled and turned.
//
// The element writes its local x and y into the transform. When code moves the transform itself
// (a screen-pixel position on a screen-space canvas, a re-parenting), the next read takes that
// place as the new anchored position. Children of a screen-space root canvas anchor to the safe area.
// An element whose parent has no RectTransform (a world-space canvas under a level object) sits
// where its transform puts it; its anchored position reads and sets its local x and y.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiParts.h"

namespace mc {

class Canvas;

class RectTransform final : public Component {
public:
    // Configuration.
    /// Stretch over the whole canvas even where the safe area is smaller (backdrops, fades).
    bool ignoreSafeArea = false;

    Vec2 anchorMin() const { return _anchorMin; }
    Vec2 anchorMax() const { return _anchorMax; }
    Vec2 pivot() const { return _pivot; }
    Vec2 anchoredPosition();
    Vec2 sizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vec2 v) { SetAnchors(v, _anchorMax); }
    void SetAnchorMax(Vec2 v) { SetAnchors(_anchorMin, v); }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    /// Makes the rect this wide (axis 0) or high (axis 1) under the current anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    /// Own rect in local units, relative to the pivot.
    Rect rect();
    Vec2 size() { return {rect().w, rect().h}; }
    /// The parent's rect this element anchors in (the safe area under a screen-space canvas).
    Rect parentRect();
    /// Local units to screen pixels (through the canvas and, in the world, the camera).
    Affine localToScreen();
    /// Axis-aligned bounds of the rect on screen, in pixels.
    Rect screenRect();
    /// A screen point in local units (relative to the pivot).
    Vec2 ScreenToLocal(Vec2 screen);
    bool ContainsScreenPoint(Vec2 screen);
    /// The root canvas above (or on) this element, or null.
    Canvas* canvas() const;

    /// The UI components on this object (see UiParts).
    const UiParts& parts() {
        _parts.Refresh(gameObject());
        return _parts;
    }
    /// The RectTransform of a parent object, or null.
    RectTransform* parentRectTransform();

    /// Brings the transform up to date with the layout (the UI service does this every frame).
    void Apply();
    /// Applies this element and every element below it.
    void ApplyTree();
    /// Forgets every cached rect; the next query recomputes (screen size, canvas settings).
    static void InvalidateAll();

    void Bind(FieldIO& io) override;
    void Awake() override { Apply(); }
    void OnHierarchyActive(bool active) override {
        if (active) Apply();
    }

private:
    void EnsureRect();
    bool TransformLeads(Vec3 localPosition) const;
    void PullIfMoved();
    void Push();
    Canvas* DrivingCanvas() const;

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _anchoredPosition{};
    Vec2 _sizeDelta{100, 100};

    mutable UiParts _parts;
    RectTransform* _parentRt = nullptr;  // valid while the parent and its signature are as cached
    const Transform* _parentRtOf = nullptr;
    uint64_t _parentRtSignature = 0;

    const Transform* _rectParent = nullptr;  // parent _rect was computed under
    bool _hasParentRect = false;

    Rect _rect{};
    Rect _parentRect{};
    Vec2 _anchorRef{};    // the pivot point when anchoredPosition is zero
    uint32_t _stamp = 0;  // layout generation _rect belongs to
    Vec2 _written{};      // local x, y last written or taken from the transform
    bool _hasWritten = false;
    bool _anchoredFromData = false;
};

}  // namespace mc
