/*
 * Checks what the UI hands to a painter: which elements are drawn, in what order, and with which
 * rect, colour, fill and clip. Tests build a tree with the fixture's helpers, call ui.Draw with a
 * RecordingPainter and inspect the recorded calls, so no pixels are involved. Each image carries
 * its id in its red channel, which lets DrawnIds turn a list of calls back into a draw order. One
 * test at the end covers how a Text shows numbers and reads them back, without a canvas.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animations.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Host.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"

namespace {

using mc::Color;
using mc::Rect;
using mc::Vec2;
using mctest::ExpectRectNear;
using mctest::PaintCall;
using mctest::RecordingPainter;

class UiDraw : public mctest::UiTest {
protected:
    /// An image whose red channel carries an id, so the recorded calls say which image drew.
    mc::Image& MakeImage(mc::GameObject& parent, const std::string& name, int id, Vec2 centre = {},
                         Vec2 size = {100, 100}) {
        mc::GameObject& o = MakeBox(parent, name, centre, size);
        auto& img = o.AddComponent<mc::Image>();
        // The id is stored in hundredths, so id 3 becomes red 0.03. DrawnIds multiplies by 100 and
        // adds 0.5 before truncating, which absorbs the float error; ids up to 100 keep the
        // channel within 0 to 1.
        img.SetColor({static_cast<float>(id) / 100.0f, 0, 0, 1});
        return img;
    }
    // Draws one pass and returns the ids of its sprite calls in paint order, back to front.
    // Earlier calls are cleared first, and text and clip calls are skipped.
    std::vector<int> DrawnIds() {
        painter.calls.clear();
        ui.Draw(painter);
        std::vector<int> ids;
        for (const PaintCall& c : painter.calls)
            if (c.kind == PaintCall::Kind::Sprite) ids.push_back(static_cast<int>(c.color.r * 100.0f + 0.5f));
        return ids;
    }
    // Draws one pass and returns its sprite call, or null if none was drawn. The pointer refers
    // into painter.calls, so it is valid only until the next draw clears that vector; callers
    // fetch it again after each change.
    const PaintCall* OnlySprite() {
        painter.calls.clear();
        ui.Draw(painter);
        const PaintCall* found = nullptr;
        for (const PaintCall& c : painter.calls)
            if (c.kind == PaintCall::Kind::Sprite) {
                EXPECT_EQ(found, nullptr) << "more than one sprite drawn";
                found = &c;
            }
        return found;
    }
    RecordingPainter painter;
};

TEST_F(UiDraw, DepthFirstInSiblingOrderAndCanvasesBySortOrder) {
    mc::GameObject& top = MakeCanvas("Top", 10);
    mc::GameObject& canvas = MakeCanvas("Main", 0);
    mc::Image& a = MakeImage(canvas, "A", 1);
    MakeImage(a.gameObject(), "A1", 2);
    MakeImage(a.gameObject(), "A2", 3);
    MakeImage(canvas, "B", 4);
    MakeImage(top, "T", 9);
    // A parent is drawn before its children and a whole subtree before the next sibling. T comes
    // last because its canvas has the higher sort order, although that canvas was created first.
    EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 2, 3, 4, 9}));
    a.transform().SetAsLastSibling();  // brings A and its children to the front
    EXPECT_EQ(DrawnIds(), (std::vector<int>{4, 1, 2, 3, 9}));
    host.Find("A2")->transform().SetAsFirstSibling();
    EXPECT_EQ(DrawnIds(), (std::vector<int>{4, 1, 3, 2, 9}));
    // Three changes are checked in one draw: T's canvas now sorts below Main, A1 is gone with its
    // inactive object, and A's own image is off. B still precedes A's subtree, of which only A2 is
    // left, giving 9, 4, 3.
    top.GetComponent<mc::Canvas>()->sortingOrder = -1;
    host.Find("A1")->SetActive(false);
    a.SetEnabled(false);  // the image off, its children still drawn
    EXPECT_EQ(DrawnIds(), (std::vector<int>{9, 4, 3}));
}

TEST_F(UiDraw, WorldCanvasesDrawBelowScreenCanvases) {
    // The negative sort order would put this canvas below the world one if the two kinds were
    // sorted together.
    mc::GameObject& screen = MakeCanvas("Hud", -5);
    MakeImage(screen, "H", 1);
    mc::GameObject& world = host.CreateObject("Label");
    auto& wrt = world.AddComponent<mc::RectTransform>();
    world.AddComponent<mc::Canvas>().renderMode = mc::CanvasRenderMode::WorldSpace;
    wrt.SetSizeDelta({200, 100});
    world.transform().SetLocalScale(0.01f);  // 100 units to a world unit
    MakeImage(world, "W", 2, {0, 0}, {200, 100});
    EXPECT_EQ(DrawnIds(), (std::vector<int>{2, 1}));
}

TEST_F(UiDraw, GroupAlphaMultipliesDownTheChain) {
    struct Case {
        const char* what;
        float outer, inner;
        bool innerIgnoresParents;
        float colorAlpha;
        float drawn;  // -1: not drawn
    };
    // Alphas multiply from the image up through its groups, as in 0.5 × 0.5 = 0.25, and the walk
    // ends at a group that ignores its parents: 0.8 stays 0.8 under an outer 0.1. A product of 0
    // means no call is recorded at all.
    const Case cases[] = {
        {"no groups in effect", 1, 1, false, 1, 1},
        {"two halves", 0.5f, 0.5f, false, 1, 0.25f},
        {"with the image's own alpha", 0.5f, 1, false, 0.5f, 0.25f},
        {"chain stops at ignore-parents", 0.1f, 0.8f, true, 1, 0.8f},
        {"alpha 0 hides", 0, 1, false, 1, -1},
        {"ignore-parents shows under a hidden parent", 0, 0.5f, true, 1, 0.5f},
    };
    for (const Case& c : cases) {
        mc::GameObject& canvas = MakeCanvas(c.what);
        mc::GameObject& outer = MakeBox(canvas, "Outer", {}, {300, 300});
        outer.AddComponent<mc::CanvasGroup>().alpha = c.outer;
        mc::GameObject& inner = MakeBox(outer, "Inner", {}, {200, 200});
        auto& g = inner.AddComponent<mc::CanvasGroup>();
        g.alpha = c.inner;
        g.ignoreParentGroups = c.innerIgnoresParents;
        mc::Image& img = MakeImage(inner, "Img", 1);
        img.SetColor({0.01f, 0, 0, c.colorAlpha});
        const PaintCall* call = OnlySprite();
        if (c.drawn < 0) {
            EXPECT_EQ(call, nullptr) << c.what;
        } else {
            ASSERT_NE(call, nullptr) << c.what;
            EXPECT_NEAR(call->color.a, c.drawn, 1e-5f) << c.what;
        }
        // Canvases stay alive until the test ends, so each one is switched off to keep its image
        // out of the next row's draw.
        canvas.SetActive(false);
    }
}

TEST_F(UiDraw, FillAmountIsClampedAndOnlyFilledImagesFill) {
    mc::GameObject& canvas = MakeCanvas();
    mc::Image& img = MakeImage(canvas, "Star", 1);
    const PaintCall* call = OnlySprite();
    ASSERT_NE(call, nullptr);
    // A new image is not of the Filled type, so the painter receives no fill data.
    EXPECT_FALSE(call->hasFill);

    img.imageType = mc::ImageType::Filled;
    img.fillMethod = mc::FillMethod::Radial360;
    img.fillOrigin = 2;
    img.fillClockwise = false;
    // The values run past both ends to show the clamping. The last one shows that an amount of 0
    // is still passed on as a fill call instead of dropping the image.
    const std::pair<float, float> amounts[] = {{0.4f, 0.4f}, {1.5f, 1}, {-0.3f, 0}, {1, 1}, {0, 0}};
    for (auto [set, want] : amounts) {
        img.SetFillAmount(set);
        EXPECT_FLOAT_EQ(img.fillAmount(), want) << set;
        call = OnlySprite();
        ASSERT_NE(call, nullptr);
        ASSERT_TRUE(call->hasFill);
        EXPECT_FLOAT_EQ(call->fill.amount, want) << set;
        EXPECT_EQ(call->fill.method, mc::FillMethod::Radial360);
        EXPECT_EQ(call->fill.origin, 2);
        EXPECT_FALSE(call->fill.clockwise);
        // The rect is never squashed: cropping is the painter's job.
        ExpectRectNear(call->rect, {590, 310, 100, 100}, "filled rect");
    }
}

TEST_F(UiDraw, ElementScaleAndTurnReachThePainter) {
    mc::GameObject& canvas = MakeCanvas();
    mc::Image& img = MakeImage(canvas, "Control", 1, {100, 0}, {100, 60});
    img.transform().SetLocalScale(1.3f);
    const PaintCall* call = OnlySprite();
    ASSERT_NE(call, nullptr);
    ExpectRectNear(call->rect, {740 - 65, 360 - 39, 130, 78}, "scaled about the pivot");
    EXPECT_FLOAT_EQ(call->degrees, 0);
    img.transform().SetLocalScale(1);
    img.transform().SetLocalRotation(30);
    call = OnlySprite();
    ASSERT_NE(call, nullptr);
    // The rect arrives as if unturned, 100×60 about (740, 360), and the angle travels separately
    // in degrees, so the painter has to apply the rotation.
    ExpectRectNear(call->rect, {690, 330, 100, 60}, "turned about its centre");
    EXPECT_NEAR(call->degrees, 30, 1e-4f);
}

TEST_F(UiDraw, TextScalesWithCanvasAndElement) {
    mc::Camera::SetScreenSize(2560, 1440);  // canvas scale 2
    mc::GameObject& canvas = MakeCanvas();
    mc::GameObject& o = MakeBox(canvas, "Coins", {0, 0}, {200, 50});
    auto& label = o.AddComponent<mc::Text>();
    label.SetNumber(int64_t{1250});
    label.fontSize = 24;
    label.alignment = mc::TextAlign::MiddleRight;
    label.SetColor({1, 0.9f, 0.2f, 1});
    o.AddComponent<mc::CanvasGroup>().alpha = 0.5f;
    o.transform().SetLocalScale(1.5f);  // a coin pulse
    painter.calls.clear();
    ui.Draw(painter);
    ASSERT_EQ(painter.calls.size(), 1u);
    const PaintCall& c = painter.calls[0];
    EXPECT_EQ(c.kind, PaintCall::Kind::Text);
    EXPECT_EQ(c.text, "1250");
    // The font size takes both scales: 24 × 2 for the canvas × 1.5 for the element = 72. The rect
    // grows by the same factor of 3, from 200×50 to 600×150.
    EXPECT_NEAR(c.style.fontSize, 72, 1e-4f);
    EXPECT_EQ(c.style.align, mc::TextAlign::MiddleRight);
    EXPECT_NEAR(c.style.color.a, 0.5f, 1e-6f);
    EXPECT_NEAR(c.style.color.g, 0.9f, 1e-6f);
    ExpectRectNear(c.rect, {1280 - 300, 720 - 75, 600, 150}, "text rect");
}

TEST_F(UiDraw, RectMaskClipsWhatLiesBelow) {
    mc::GameObject& canvas = MakeCanvas();
    mc::Image& view = MakeImage(canvas, "View", 1, {0, 0}, {300, 100});
    view.gameObject().AddComponent<mc::RectMask>();
    // The entry covers x 790 to 890 while the view ends at 790, so it lies wholly outside. It is
    // still sent to the painter, which is left to cut it off.
    MakeImage(view.gameObject(), "Entry", 2, {200, 0}, {100, 100});
    MakeImage(canvas, "After", 3);
    painter.calls.clear();
    ui.Draw(painter);
    using K = PaintCall::Kind;
    std::vector<K> kinds;
    for (auto& c : painter.calls) kinds.push_back(c.kind);
    // The masked element's own sprite is drawn before the clip starts, so the mask affects its
    // children alone. The clip is closed again before the next sibling is drawn.
    EXPECT_EQ(kinds, (std::vector<K>{K::Sprite, K::Clip, K::Sprite, K::Unclip, K::Sprite}));
    ExpectRectNear(painter.calls[1].rect, {490, 310, 300, 100}, "clip rect");
}

TEST_F(UiDraw, SkeletonViewPaintsAtItsElementInOrderAndFaded) {
    mc::Animations animations(host);
    std::string error;
    const mc::SkeletonData* data = mc::SkeletonData::LoadAsset("humanoid", error);
    ASSERT_NE(data, nullptr) << error;
    mc::Camera::SetScreenSize(2560, 1440);  // canvas scale 2
    mc::GameObject& canvas = MakeCanvas();
    MakeImage(canvas, "Before", 1);
    mc::GameObject& preview = MakeBox(canvas, "Preview", {100, -50}, {200, 200});
    preview.AddComponent<mc::CanvasGroup>().alpha = 0.5f;
    preview.transform().SetLocalScale(2.1f);
    auto& view = preview.AddComponent<mc::SkeletonGraphic>();
    view.unitsToCanvas = 10;
    view.SetSkeletonData(data);
    MakeImage(canvas, "After", 3);

    mctest::RecordingPainter direct;
    // Paints the view directly to get a reference. The position is the element's canvas offset
    // (100, -50) times the canvas scale of 2, measured from the screen centre at (1280, 720).
    view.Paint(direct, {1280 + 200, 720 - 100}, 2);
    ASSERT_FALSE(direct.calls.empty());
    painter.calls.clear();
    ui.Draw(painter);
    // The two extra calls are the plain images, one before and one after the skeleton, which shows
    // that its parts stay together at its place among the siblings.
    ASSERT_EQ(painter.calls.size(), direct.calls.size() + 2);
    EXPECT_NEAR(painter.calls.front().color.r, 0.01f, 1e-6f);
    EXPECT_NEAR(painter.calls.back().color.r, 0.03f, 1e-6f);
    for (size_t i = 0; i < direct.calls.size(); ++i) {
        const PaintCall& got = painter.calls[i + 1];
        ExpectRectNear(got.rect, direct.calls[i].rect, "attachment " + std::to_string(i), 1e-2f);
        // The direct paint does not include the group's alpha, so the drawn one has to be exactly
        // half of it.
        EXPECT_NEAR(got.color.a, direct.calls[i].color.a * 0.5f, 1e-5f);
    }
}

TEST(UiText, NumberDisplayAndReadBack) {
    mc::Text t;
    t.SetNumber(int64_t{-42});
    EXPECT_EQ(t.text(), "-42");
    EXPECT_EQ(t.GetInt(), -42);
    t.SetNumber(3.14159, 2);
    EXPECT_EQ(t.text(), "3.14");
    double v = 0;
    EXPECT_TRUE(t.TryGetNumber(v));
    // The number is read back from the displayed text, so the digits lost to rounding stay lost.
    EXPECT_DOUBLE_EQ(v, 3.14);
    // Surrounding spaces and a leading plus are accepted, but the rest of the text has to be a
    // number. No readable input equals -1, so GetInt(-1) returns -1 exactly when reading fails.
    const std::pair<const char*, bool> reads[] = {{" 120 ", true}, {"+7", true},        {"x12", false},
                                                  {"", false},     {"12 coins", false}, {"\u221e", false}};
    for (auto [s, ok] : reads) {
        t.SetText(s);
        double got = -1;
        EXPECT_EQ(t.TryGetNumber(got), ok) << s;
        EXPECT_EQ(t.GetInt(-1) != -1, ok) << s;
    }
}

}  // namespace
