/*
 * Lets UI tests build a layout in code, send pointer events and inspect what would be drawn,
 * without a real renderer. A test derives from UiTest, creates a canvas and then elements under
 * it, and drives them through the pointer helpers or by stepping frames. RecordingPainter stands
 * in for the drawing side and turns each call into a PaintCall, kept in drawing order for the test
 * to compare.
 */
#pragma once
// Test fixture for the UI: a host with the UI service, a painter that records every call, and
// helpers that build canvases and elements in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiSystem.h"

namespace mctest {

// One record type serves all kinds of call. Fields that a kind does not use keep their defaults,
// so check kind before reading the others.
struct PaintCall {
    enum class Kind { Clip, Unclip, Sprite, Text, Fill } kind = Kind::Fill;
    mc::Rect rect;
    mc::Color color;
    float degrees = 0;
    bool hasFill = false;
    mc::ImageFill fill;
    std::string text;
    mc::TextStyle style;
};

class RecordingPainter : public mc::UiPainter {
public:
    static PaintCall Call(PaintCall::Kind kind, mc::Rect r = {}, mc::Color c = {}) {
        PaintCall p;
        p.kind = kind;
        p.rect = r;
        p.color = c;
        return p;
    }
    std::vector<PaintCall> calls;
    void PushClip(const mc::Rect& r) override { calls.push_back(Call(PaintCall::Kind::Clip, r)); }
    void PopClip() override { calls.push_back(Call(PaintCall::Kind::Unclip)); }
    void FillRect(const mc::Rect& r, mc::Color c) override {
        calls.push_back(Call(PaintCall::Kind::Fill, r, c));
    }
    // The sprite itself is not recorded. The fill is copied out of its pointer, so the record does
    // not depend on the caller's data after the call, and hasFill tells a missing fill from a
    // default one.
    void DrawSprite(const mc::Sprite*, const mc::Rect& r, mc::Color tint, float degrees,
                    const mc::ImageFill* fill) override {
        PaintCall c = Call(PaintCall::Kind::Sprite, r, tint);
        c.degrees = degrees;
        c.hasFill = fill != nullptr;
        if (fill) c.fill = *fill;
        calls.push_back(c);
    }
    void DrawText(std::string_view utf8, const mc::Rect& r, const mc::TextStyle& style) override {
        PaintCall c = Call(PaintCall::Kind::Text, r, style.color);
        // The view is copied into a string, because the text behind it may be gone by the time a
        // test looks.
        c.text = std::string(utf8);
        c.style = style;
        calls.push_back(c);
    }
    mc::Vec2 MeasureText(std::string_view utf8, const mc::TextStyle& style, float) override {
        // A made-up but predictable measure: half the font size per byte, one line high, with the
        // wrap width ignored. "abcd" at size 20 measures 40 by 20. A character of several UTF-8
        // bytes counts once for each byte.
        return {static_cast<float>(utf8.size()) * style.fontSize * 0.5f, style.fontSize};
    }
};

class UiTest : public ::testing::Test {
protected:
    mc::Host host;
    mc::UiSystem ui{host};

    // Screen size, safe area and time scale are static and outlive a test, so each test starts by
    // putting them back to known values.
    void SetUp() override {
        mc::Camera::SetScreenSize(1280, 720);
        mc::Canvas::SetSafeArea({});
        mc::Time::SetTimeScale(1);
    }
    void TearDown() override {
        mc::Canvas::SetSafeArea({});
        mc::Camera::SetScreenSize(1280, 720);
    }

    mc::GameObject& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        mc::GameObject& o = host.CreateObject(name);
        o.AddComponent<mc::RectTransform>();
        auto& c = o.AddComponent<mc::Canvas>();
        c.sortingOrder = sortingOrder;
        // Lays out at once, so the canvas has its rectangle before any frame has run.
        ui.Layout();
        return o;
    }

    // The order of the fields is relied on: MakeBox fills in position and size by place and leaves
    // anchors and pivot centred.
    struct Placement {
        mc::Vec2 position{};
        mc::Vec2 size{100, 100};
        mc::Vec2 anchorMin{0.5f, 0.5f};
        mc::Vec2 anchorMax{0.5f, 0.5f};
        mc::Vec2 pivot{0.5f, 0.5f};
    };
    // Adds the element under the parent given, but unlike MakeCanvas runs no layout pass itself.
    mc::GameObject& MakeElement(mc::GameObject& parent, const std::string& name, const Placement& p) {
        mc::GameObject& o = host.CreateObject(name, &parent.transform());
        auto& rt = o.AddComponent<mc::RectTransform>();
        rt.SetAnchors(p.anchorMin, p.anchorMax);
        rt.SetPivot(p.pivot);
        rt.SetSizeDelta(p.size);
        rt.SetAnchoredPosition(p.position);
        return o;
    }
    /// An element centred on the canvas at `centre` (canvas units from the canvas centre).
    mc::GameObject& MakeBox(mc::GameObject& parent, const std::string& name, mc::Vec2 centre, mc::Vec2 size) {
        return MakeElement(parent, name, {centre, size});
    }

    // The object must have a RectTransform, as those from MakeCanvas and MakeElement do; the
    // pointer is not checked.
    static mc::RectTransform& Rt(mc::GameObject& o) { return *o.GetComponent<mc::RectTransform>(); }

    bool Down(int id, mc::Vec2 p) { return ui.HandlePointer(id, mc::UiPointerPhase::Down, p); }
    bool Move(int id, mc::Vec2 p) { return ui.HandlePointer(id, mc::UiPointerPhase::Move, p); }
    bool Up(int id, mc::Vec2 p) { return ui.HandlePointer(id, mc::UiPointerPhase::Up, p); }
    bool Cancel(int id, mc::Vec2 p) { return ui.HandlePointer(id, mc::UiPointerPhase::Cancel, p); }
    // The default step of 1/64 is exact in binary, so 64 frames make exactly one second.
    void Frames(int n, double dt = 1.0 / 64) {
        for (int i = 0; i < n; ++i) host.Frame(dt);
    }
};

inline void ExpectRectNear(const mc::Rect& got, const mc::Rect& want, const std::string& what,
                           float tol = 1e-3f) {
    // These checks do not stop at the first failure, so a wrong rectangle reports every side that
    // is off, each labelled with what.
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.w, want.w, tol) << what;
    EXPECT_NEAR(got.h, want.h, tol) << what;
}

}  // namespace mctest
