#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/Host.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "tests/render/Backends.h"

namespace {

using mc::Color;
using mc::Rect;

bool Same(Color a, Color b) {
    auto byte = [](float v) { return static_cast<int>(std::lround(v * 255)); };
    return std::abs(byte(a.r) - byte(b.r)) <= 2 && std::abs(byte(a.g) - byte(b.g)) <= 2 &&
           std::abs(byte(a.b) - byte(b.b)) <= 2;
}

constexpr Color kBlank{0.07f, 0.08f, 0.11f, 1};  // the clear colour without a camera
constexpr Color kRed{1, 0, 0, 1};

// One frame of UI painting on a 100 x 100 offscreen screen with no camera, on both drawing paths.
class Painter : public ::testing::TestWithParam<mctest::Backend> {
protected:
    void Paint(std::function<void(mc::UiPainter&)> f) {
        render.SetUiHook(std::move(f));
        render.DrawFrame();
    }
    bool Is(int x, int y, Color c) { return Same(render.ReadPixel(x, y), c); }
    mc::Host host;
    mctest::RenderRig rig{host, 100, 100, GetParam()};
    mc::RenderSystem& render = *rig.render;
};
INSTANTIATE_TEST_SUITE_P(Both, Painter, ::testing::Values(mctest::Backend::Software, mctest::Backend::Sdl),
                         mctest::BackendName);

TEST_P(Painter, RectsUseScreenPixelsFromTheBottomLeft) {
    Paint([](mc::UiPainter& p) { p.FillRect({10, 0, 20, 10}, kRed); });
    EXPECT_TRUE(Is(15, 5, kRed));
    EXPECT_TRUE(Is(15, 95, kBlank));
    EXPECT_TRUE(Is(31, 5, kBlank));
    EXPECT_TRUE(Is(15, 11, kBlank));
}

TEST_P(Painter, ClipsNestAndIntersect) {
    Paint([](mc::UiPainter& p) {
        p.PushClip({0, 0, 50, 100});
        p.PushClip({25, 0, 50, 50});  // intersected: x 25..50, y 0..50
        p.FillRect({0, 0, 100, 100}, kRed);
        p.PopClip();
        p.PopClip();
        p.FillRect({90, 90, 10, 10}, Color{0, 1, 0, 1});  // clips are gone again
    });
    EXPECT_TRUE(Is(30, 10, kRed));
    EXPECT_TRUE(Is(20, 10, kBlank));
    EXPECT_TRUE(Is(55, 10, kBlank));
    EXPECT_TRUE(Is(30, 60, kBlank));
    EXPECT_TRUE(Is(95, 95, Color(0, 1, 0)));
    // An empty clip hides everything.
    Paint([](mc::UiPainter& p) {
        p.PushClip({200, 200, 10, 10});
        p.FillRect({0, 0, 100, 100}, kRed);
        p.PopClip();
    });
    EXPECT_TRUE(Is(50, 50, kBlank));
}

TEST_P(Painter, ImageFillsCropOrSweep) {
    struct Case {
        mc::ImageFill fill;
        int inX, inY, outX, outY;  // a pixel that shows the image and one that does not
    };
    const Case cases[] = {
        {{mc::FillMethod::Horizontal, 0.5f, 0, true}, 20, 50, 80, 50},
        {{mc::FillMethod::Horizontal, 0.5f, 1, true}, 80, 50, 20, 50},
        {{mc::FillMethod::Vertical, 0.25f, 0, true}, 50, 10, 50, 40},
        {{mc::FillMethod::Vertical, 0.25f, 1, true}, 50, 90, 50, 60},
        // A quarter sweep clockwise from the top fills the upper right quarter.
        {{mc::FillMethod::Radial360, 0.25f, 2, true}, 75, 75, 25, 75},
        {{mc::FillMethod::Radial360, 0.25f, 2, false}, 25, 75, 75, 75},
        {{mc::FillMethod::Radial360, 0.75f, 0, true}, 25, 75, 75, 25},
        {{mc::FillMethod::Radial90, 0.5f, 0, true}, 20, 70, 70, 20},
        {{mc::FillMethod::Radial180, 0.5f, 0, true}, 20, 40, 80, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fill.method) * 100 + static_cast<int>(c.fill.amount * 100) +
                     c.fill.origin);
        Paint([&](mc::UiPainter& p) {
            p.DrawSprite(mc::BuiltinSprites::Square(), {0, 0, 100, 100}, kRed, 0, &c.fill);
        });
        EXPECT_TRUE(Is(c.inX, c.inY, kRed));
        EXPECT_TRUE(Is(c.outX, c.outY, kBlank));
    }
    // Amount 0 draws nothing; amount above 1 counts as 1.
    mc::ImageFill none{mc::FillMethod::Radial360, 0, 0, true}, over{mc::FillMethod::Horizontal, 3, 0, true};
    Paint([&](mc::UiPainter& p) {
        p.DrawSprite(mc::BuiltinSprites::Square(), {0, 0, 100, 100}, kRed, 0, &none);
    });
    EXPECT_TRUE(Is(50, 50, kBlank));
    Paint([&](mc::UiPainter& p) {
        p.DrawSprite(mc::BuiltinSprites::Square(), {0, 0, 100, 100}, kRed, 0, &over);
    });
    EXPECT_TRUE(Is(95, 50, kRed));
}

TEST_P(Painter, SpritesStretchOverTheRectAndRotate) {
    Paint([](mc::UiPainter& p) {
        p.DrawSprite(mc::BuiltinSprites::Circle(), {0, 0, 100, 50}, kRed);
        p.DrawSprite(nullptr, {40, 60, 20, 20}, Color{0, 1, 0, 1}, 45);  // no sprite: a tinted box
    });
    EXPECT_TRUE(Is(50, 25, kRed));
    EXPECT_TRUE(Is(10, 25, kRed));            // stretched: the ellipse reaches the sides
    EXPECT_TRUE(Is(2, 2, kBlank));            // but not the corners
    EXPECT_TRUE(Is(50, 78, Color(0, 1, 0)));  // a diamond: its top tip rises above the box
    EXPECT_TRUE(Is(42, 62, kBlank));          // and its box corner is empty
}

TEST_P(Painter, BorderedSpritesKeepTheirCornersWhenStretched) {
    // A 30 x 30 design with a 10-unit red frame round a green middle. On a 720-pixel-high screen a
    // design unit is a pixel, so the frame stays 10 pixels wide however wide the rect is.
    std::string error;
    auto doc = nlohmann::json::parse(R"({"canvas": [30, 30], "border": [10, 10, 10, 10], "shapes": [
        {"type": "rect", "rect": [0, 0, 30, 30], "fill": "#FF0000"},
        {"type": "rect", "rect": [10, 10, 10, 10], "fill": "#00FF00"}]})");
    const mc::Sprite* panel = mc::Sprite::Add(mc::Sprite::Parse(doc, "test/panel", error));
    ASSERT_NE(panel, nullptr) << error;
    mc::Host tall;
    mctest::RenderRig big(tall, 200, 720, GetParam());
    big->SetUiHook([&](mc::UiPainter& p) { p.DrawSprite(panel, {0, 0, 200, 100}, Color::White()); });
    big->DrawFrame();
    auto is = [&](int x, int y, Color c) { return Same(big->ReadPixel(x, y), c); };
    EXPECT_TRUE(is(5, 50, kRed));
    EXPECT_TRUE(is(195, 50, kRed));
    EXPECT_TRUE(is(100, 5, kRed));
    EXPECT_TRUE(is(100, 95, kRed));
    EXPECT_TRUE(is(40, 50, Color(0, 1, 0)));  // stretched whole, the frame would be 66 pixels wide here
    EXPECT_TRUE(is(100, 50, Color(0, 1, 0)));
}

TEST_P(Painter, WorldRenderersDrawInScreenSpaceDuringTheUiPass) {
    // A sprite renderer's own Draw, given screen pixels: a 20-pixel square centred at (30, 70).
    mc::GameObject& o = host.CreateObject("InPanel");
    o.SetActive(false);  // not part of the world pass
    o.transform().SetPosition({30, 70, 0});
    o.transform().SetLocalScale(20);
    auto& r = o.AddComponent<mc::SpriteRenderer>();
    r.SetSprite(mc::BuiltinSprites::Square());
    r.SetColor(kRed);
    Paint([&](mc::UiPainter&) {
        mc::ScreenSpaceScope screen(render);
        r.Draw(render);
    });
    EXPECT_TRUE(Is(30, 70, kRed));
    EXPECT_TRUE(Is(39, 79, kRed));
    EXPECT_TRUE(Is(42, 70, kBlank));
    EXPECT_TRUE(Is(30, 50, kBlank));
}

TEST_P(Painter, RichTextColoursItsRun) {
    mc::TextStyle style;
    style.fontSize = 40;
    style.color = Color::White();
    style.align = mc::TextAlign::MiddleCenter;
    // Two full blocks: the first red by tag, the second in the style's colour.
    Paint([&](mc::UiPainter& p) {
        p.DrawText("<color=#FF0000>\u2588</color>\u2588", {0, 0, 100, 100}, style);
    });
    mc::Vec2 size = render.MeasureText("\u2588\u2588", style);
    ASSERT_GT(size.x, 20);
    int leftX = static_cast<int>(50 - size.x / 4), rightX = static_cast<int>(50 + size.x / 4);
    EXPECT_TRUE(Is(leftX, 50, kRed));
    EXPECT_TRUE(Is(rightX, 50, Color::White()));
}

TEST(Text, FontHasTheGlyphsTheGameShows) {
    mc::TextRenderer text(nullptr);
    ASSERT_TRUE(text.ok()) << text.error();
    for (bool bold : {false, true}) {
        EXPECT_TRUE(text.HasGlyph(U'\u221E', bold));  // infinity
        EXPECT_TRUE(text.HasGlyph(U'A', bold));
    }
}

TEST(Text, MeasuresLinesTagsAndWrapping) {
    mc::TextRenderer text(nullptr);
    ASSERT_TRUE(text.ok());
    mc::TextStyle s;
    s.fontSize = 20;
    mc::Vec2 one = text.Measure("a", s), two = text.Measure("ab", s);
    EXPECT_GT(two.x, one.x);
    EXPECT_GT(one.y, 15);
    EXPECT_EQ(text.Measure("<color=#F6E91BFF>ab</color>", s), two);  // tags take no room
    EXPECT_NEAR(text.Measure("<b>ab</b>", s).y, two.y, 1);
    EXPECT_GT(text.Measure("<blink>ab", s).x, two.x);  // unknown tags are text
    s.richText = false;
    EXPECT_GT(text.Measure("<color=#F6E91BFF>ab</color>", s).x, two.x);  // off: shown as they are
    s.richText = true;
    mc::Vec2 lines = text.Measure("ab\nab", s);
    EXPECT_EQ(lines.x, two.x);
    EXPECT_NEAR(lines.y, 2 * two.y, 1);
    // Wrapping breaks between words, never beyond the width while a word fits.
    mc::Vec2 wide = text.Measure("one two three four", s);
    mc::Vec2 wrapped = text.Measure("one two three four", s, wide.x * 0.6f);
    EXPECT_LE(wrapped.x, wide.x * 0.6f);
    EXPECT_NEAR(wrapped.y, 2 * two.y, 1);
    s.wrap = false;
    EXPECT_EQ(text.Measure("one two three four", s, wide.x * 0.6f), wide);
    EXPECT_GT(text.Measure("<size=40>a</size>", s).y, one.y * 1.5f);
    // Broken UTF-8 does not stop the layout.
    EXPECT_GT(text.Measure("a\xC3", s).x, one.x);
}

}  // namespace
