#pragma once
// The on-screen stick. Its object is the touch area (give it a raycast-target image); the knob
// follows the holding pointer within movementRange of the centre, and the offset, divided by the
// range, is written to the "Horizontal" and "Vertical" axes (−1..1, exactly 0 when idle). On
// release the knob returns to the centre and the axes to 0. Other pointers never disturb the one
// holding it. Switching the component or its object off releases it and makes it active again.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/data/DataEvent.h"
#include "engine/ui/UiControl.h"

namespace mc {

class RectTransform;

class Joystick : public UiControl {
public:
    // Configuration.
    /// A child of the touch area or of the background, unscaled relative to them.
    Handle<RectTransform> knob;
    /// Its centre is the stick's centre; without it, the touch area's centre.
    Handle<RectTransform> background;
    /// Knob travel in the touch area's local units; 0 means half the smaller side of the background.
    float movementRange = 0;
    /// Offsets shorter than this fraction of the range read as 0.
    float deadZone = 0;
    /// The background moves to where the press lands (within the touch area) and back on release.
    bool floating = false;
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    DataEvent onTouched;
    DataEvent onReleased;

    /// Where the axes go; the program points this at the input service. Unset: values stay here.
    using AxisSink = std::function<void(std::string_view axis, float value)>;
    static void SetAxisSink(AxisSink sink);

    /// Off: presses are ignored and a current hold is released.
    bool activated() const { return _activated; }
    void SetActivated(bool on);
    Vec2 value() const { return _value; }
    bool isHeld() const { return _pointer != kNoPointer; }
    int heldPointer() const { return _pointer; }
    /// Ends a hold as a release would (knob home, axes 0, onReleased); nothing when not held.
    void Release();

    bool HandlesPress() const override { return true; }
    bool HandlesDrag() const override { return true; }
    void OnUiPress(const UiPointer& p) override;
    void OnUiDrag(const UiPointer& p) override;
    void OnUiRelease(const UiPointer& p, bool over) override;
    void Bind(FieldIO& io) override;
    void Awake() override;
    void OnDisable() override;

    MC_CALLS(Component, MC_CALL_ARG(Joystick, SetActivated, bool), MC_CALL(Joystick, Release))

private:
    void Follow(Vec2 screen);
    void SetValue(Vec2 v);
    float Range();

    bool _activated = true;
    int _pointer = kNoPointer;
    Vec2 _value{};
    Vec2 _knobHome{};
    Vec2 _backgroundHome{};
};

}  // namespace mc
