/*
 * Turns one pointer's movement into two axis values and moves the knob to match. A press claims
 * the pointer, Follow converts its positions into a limited offset, and SetValue sends changed
 * axes to a sink shared by all joysticks. Release ends the hold and restores the home positions
 * recorded in Awake.
 */
#include "engine/ui/Joystick.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"
#include "engine/ui/RectTransform.h"

namespace mc {
namespace {
Joystick::AxisSink& Sink() {
    static Joystick::AxisSink sink;
    return sink;
}
}  // namespace

void Joystick::SetAxisSink(AxisSink sink) {
    Sink() = std::move(sink);
}

float Joystick::Range() {
    if (movementRange > 0) return movementRange;
    RectTransform* base = background.get() ? background.get() : GetComponent<RectTransform>();
    if (!base) return 1;
    Vec2 s = base->size();
    float r = std::min(s.x, s.y) * 0.5f;
    // Follow divides by this result, so a rect with no extent falls back to 1.
    return r > 0 ? r : 1;
}

void Joystick::SetActivated(bool on) {
    if (!on) Release();
    _activated = on;
}

void Joystick::SetValue(Vec2 v) {
    if (v == _value) return;
    Vec2 old = _value;
    // Stored before the sink runs, so a sink that reads value() already sees the new one.
    _value = v;
    if (auto& sink = Sink()) {
        if (v.x != old.x) sink(horizontalAxis, v.x);
        if (v.y != old.y) sink(verticalAxis, v.y);
    }
}

void Joystick::Follow(Vec2 screen) {
    auto* area = GetComponent<RectTransform>();
    if (!area) return;
    // Centre and pointer in the touch area's local units.
    Vec2 centre{};
    if (RectTransform* bg = background.get()) {
        Rect b = bg->rect();
        Vec3 c = bg->localToScreen().Apply({b.x + b.w * 0.5f, b.y + b.h * 0.5f, 0});
        centre = area->ScreenToLocal(c.xy());
    } else {
        centre = area->rect().Center();
    }
    Vec2 offset = area->ScreenToLocal(screen) - centre;
    float range = Range();
    float len = offset.Length();
    // With a range of 50, an offset of (60, 80) has length 100, shrinks to (30, 40) and yields the
    // value (0.6, 0.8).
    if (len > range) offset = offset * (range / len);
    if (RectTransform* k = knob.get()) k->SetAnchoredPosition(_knobHome + offset);
    Vec2 v = offset / range;
    // The knob has already moved, so it still shows offsets inside the dead zone. Values beyond it
    // are not rescaled: with deadZone 0.2 the output jumps from 0 to about 0.2.
    if (v.Length() < deadZone) v = {};
    SetValue({Clamp(v.x, -1.0f, 1.0f), Clamp(v.y, -1.0f, 1.0f)});
}

void Joystick::OnUiPress(const UiPointer& p) {
    if (!_activated || _pointer != kNoPointer || !groupsAllowInteraction()) return;
    _pointer = p.id;
    if (floating)
        if (RectTransform* bg = background.get())
            if (auto* area = GetComponent<RectTransform>()) {
                // Local place = anchor point + anchored position: put the local place on the press.
                Vec2 anchorPoint = bg->transform().localPosition().xy() - bg->anchoredPosition();
                bg->SetAnchoredPosition(area->ScreenToLocal(p.position) - anchorPoint);
            }
    onTouched.Invoke();
    // An onTouched handler may release the stick; this check then keeps Follow from moving the
    // knob again with no pointer held.
    if (_pointer == p.id) Follow(p.position);
}

void Joystick::OnUiDrag(const UiPointer& p) {
    if (p.id == _pointer) Follow(p.position);
}

void Joystick::OnUiRelease(const UiPointer& p, bool) {
    if (p.id == _pointer) Release();
}

void Joystick::Release() {
    if (_pointer == kNoPointer) return;
    // Cleared before the sink and onReleased run, so a handler that calls Release again returns at
    // once.
    _pointer = kNoPointer;
    if (RectTransform* k = knob.get()) k->SetAnchoredPosition(_knobHome);
    if (RectTransform* bg = background.get()) bg->SetAnchoredPosition(_backgroundHome);
    SetValue({});
    onReleased.Invoke();
}

void Joystick::Bind(FieldIO& io) {
    io("knob", knob);
    io("background", background);
    io("movementRange", movementRange);
    io("deadZone", deadZone);
    io("floating", floating);
    io("horizontalAxis", horizontalAxis);
    io("verticalAxis", verticalAxis);
    io("activated", _activated);
    io("onTouched", onTouched);
    io("onReleased", onReleased);
}

void Joystick::Awake() {
    if (RectTransform* k = knob.get()) _knobHome = k->anchoredPosition();
    if (RectTransform* bg = background.get()) _backgroundHome = bg->anchoredPosition();
}

void Joystick::OnDisable() {
    Release();
    _activated = true;
}

}  // namespace mc
