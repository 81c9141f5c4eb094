/*
 * Turns pointer positions and numbers set by code into one cleaned value, and shows it through the
 * anchors of the fill and handle rects. Presses and drags go through ValueAtScreenPoint to
 * SetValue; Set then cleans, stores, moves the rects and notifies, in that order. Loading writes
 * the value directly, so Awake has to place the rects.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"
#include "engine/ui/RectTransform.h"

namespace mc {

// The bounds are sorted first, so a reversed range such as 10..0 still clamps. With wholeNumbers,
// 3.6 in 0..10 becomes 4.
float Slider::Clean(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    v = Clean(v);
    // Compared after cleaning, so dragging within one whole step fires nothing.
    if (v == _value) return;
    _value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(_value);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Clamped because the public bounds can change after _value was stored.
    return Clamp01((_value - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Lerp(minValue, maxValue, Clamp01(t)));
}

RectTransform* Slider::DragArea() {
    // The handle (or fill) moves inside its parent; without them, the slider's own rect.
    for (RectTransform* r : {handleRect.get(), fillRect.get()})
        if (r)
            if (Transform* p = r->transform().parent())
                if (auto* area = p->gameObject().GetComponent<RectTransform>()) return area;
    return GetComponent<RectTransform>();
}

float Slider::ValueAtScreenPoint(Vec2 screen) {
    RectTransform* area = DragArea();
    if (!area) return _value;
    Rect r = area->rect();
    Vec2 local = area->ScreenToLocal(screen);
    // In an area with x -100 and width 200, local x 50 gives t 0.75, which is 7.5 in 0..10, or 2.5
    // when reversed. An area without size gives t 0 instead of dividing by zero.
    float t = horizontal() ? (r.w > 0 ? (local.x - r.x) / r.w : 0) : (r.h > 0 ? (local.y - r.y) / r.h : 0);
    t = Clamp01(t);
    if (reversed()) t = 1 - t;
    return Clean(Lerp(minValue, maxValue, t));
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    int axis = horizontal() ? 0 : 1;
    auto along = [axis](Vec2 v, float x) {
        if (axis == 0)
            v.x = x;
        else
            v.y = x;
        return v;
    };
    if (RectTransform* f = fillRect.get()) {
        Vec2 mn{0, 0}, mx{1, 1};
        // Reversed at t 0.25, the fill spans anchors 0.75 to 1 and the handle sits at 0.75.
        if (reversed())
            mn = along(mn, 1 - t);
        else
            mx = along(mx, t);
        f->SetAnchors(mn, mx);
    }
    if (RectTransform* h = handleRect.get()) {
        float at = reversed() ? 1 - t : t;
        h->SetAnchors(along({0, 0}, at), along({1, 1}, at));
    }
}

void Slider::OnUiPress(const UiPointer& p) {
    if (TakePointer(p)) SetValue(ValueAtScreenPoint(p.position));
}

void Slider::OnUiDrag(const UiPointer& p) {
    // If TakePointer refused the press, the ids differ and that finger's drags change nothing.
    if (heldPointer() == p.id && IsInteractable()) SetValue(ValueAtScreenPoint(p.position));
}

void Slider::OnUiRelease(const UiPointer& p, bool) {
    GivePointer(p);
}

void Slider::Bind(FieldIO& io) {
    Selectable::Bind(io);
    io.Enum("direction", direction, {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"});
    io("minValue", minValue);
    io("maxValue", maxValue);
    io("wholeNumbers", wholeNumbers);
    io("fillRect", fillRect);
    io("handleRect", handleRect);
    io("value", _value);
    io("onValueChanged", onValueChanged);
    // Done last, since cleaning needs the range and wholeNumbers already read.
    if (io.reading()) _value = Clean(_value);
}

void Slider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

}  // namespace mc
