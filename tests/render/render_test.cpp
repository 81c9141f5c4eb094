/*
 * Builds small scenes of tinted squares and checks draw order, drawn pixels, sprite bounds, screen
 * values and texture reuse. The fixture owns the host and puts a camera in it; a test adds
 * objects, then either asks for the sorted draw list or draws through a render system attached to
 * that host and reads pixels back. Tests on the parameterised fixture run once for each backend
 * and hold both to the same expected values. Pixel positions follow from the camera size: a view
 * 10 units tall on a 90-pixel frame gives 9 pixels a unit.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/Runner.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/render/Backends.h"
#include "tests/render/PngFile.h"

namespace {

using mc::Color;
using mc::Vec3;

// Colours compared as bytes: within two steps of 255.
::testing::AssertionResult Near(Color got, Color want) {
    // Rounds to the nearest byte, halves away from zero: 0.5 gives 127.5, so 128.
    auto byte = [](float v) { return static_cast<int>(std::lround(v * 255)); };
    // The worst channel decides, so errors are not averaged out. Alpha is not compared.
    int worst = std::max({std::abs(byte(got.r) - byte(want.r)), std::abs(byte(got.g) - byte(want.g)),
                          std::abs(byte(got.b) - byte(want.b))});
    if (worst <= 2) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << byte(got.r) << ", " << byte(got.g) << ", " << byte(got.b) << ") want ("
           << byte(want.r) << ", " << byte(want.g) << ", " << byte(want.b) << ")";
}

// The channels lie 16 steps apart, well beyond the tolerance of Near, so a swapped channel order
// would show.
constexpr Color kBackground{16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 1};

class RenderTest : public ::testing::Test {
protected:
    // Expects an empty host. NegativeScaleMirrorsAboutThePivot also calls this by hand after
    // clearing the host.
    void SetUp() override {
        mc::GameObject& cam = host.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 0, -10});
        auto& c = cam.AddComponent<mc::Camera>();
        c.orthographicSize = 5;
        c.backgroundColor = kBackground;
    }
    // Runs after the test body has returned, so a render system local to the body is gone before
    // the objects are.
    void TearDown() override { host.DestroyAll(); }

    // The built-in square is one world unit wide about its centre, so scale is also its width in
    // units: scale 2 at x = 1 spans 0 to 2. The layer name is stored as given, without a check
    // here.
    mc::SpriteRenderer& Square(const char* name, Vec3 pos, float scale, Color tint,
                               const char* layer = "Default", int order = 0) {
        mc::GameObject& o = host.CreateObject(name);
        o.transform().SetPosition(pos);
        o.transform().SetLocalScale(scale);
        auto& r = o.AddComponent<mc::SpriteRenderer>();
        r.SetSprite(mc::BuiltinSprites::Square());
        r.SetColor(tint);
        r.sortingLayer = layer;
        r.sortingOrder = order;
        return r;
    }

    // Names in drawing order, first drawn first, so a later name covers an earlier one. Needs no
    // render system.
    std::vector<std::string> DrawOrder() {
        std::vector<mc::DrawItem> items;
        mc::GatherRenderers(host, items);
        std::vector<std::string> names;
        for (auto& i : items) names.push_back(i.renderer->gameObject().name());
        return names;
    }

    mc::Host host;
};

TEST_F(RenderTest, SortsByLayerThenOrderThenDepth) {
    Square("A", {0, 0, 0}, 1, Color::White());
    Square("B", {0, 0, 0}, 1, Color::White(), "Background", 5);
    Square("C", {0, 0, 5}, 1, Color::White());                    // further back than A
    Square("D", {0, 0, 10}, 1, Color::White(), "Default", 2);     // order beats depth
    Square("E", {0, 0, 0}, 1, Color::White(), "Characters", -3);  // layer beats order
    Square("F", {0, 0, 0}, 1, Color::White());                    // ties keep hierarchy order
    Square("G", {0, 0, 0}, 1, Color::White(), "Nowhere", 1);      // unknown names draw on Default
    // Hidden, Disabled and Inactive leave the list in three different ways: by the visible flag,
    // the component and the object.
    Square("Hidden", {0, 0, 0}, 1, Color::White()).visible = false;
    Square("Disabled", {0, 0, 0}, 1, Color::White()).SetEnabled(false);
    Square("Inactive", {0, 0, 0}, 1, Color::White()).gameObject().SetActive(false);
    mc::GameObject& parent = host.CreateObject("Parent");
    Square("Child", {0, 0, 0}, 1, Color::White()).transform().SetParent(&parent.transform());
    // Child itself stays active; it must drop out through its parent alone.
    parent.SetActive(false);
    // B is alone on Background, so it comes first despite order 5, and E on Characters comes last
    // despite -3. On Default, order 0 holds C at depth 5, then A and F at depth 0; G with order 1
    // and D with order 2 follow.
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"B", "C", "A", "F", "G", "D", "E"}));
}

// The same frames through both drawing paths.
class RenderPaths : public RenderTest, public ::testing::WithParamInterface<mctest::Backend> {};
INSTANTIATE_TEST_SUITE_P(Both, RenderPaths,
                         ::testing::Values(mctest::Backend::Software, mctest::Backend::Sdl),
                         mctest::BackendName);

TEST_P(RenderPaths, HeadlessScreenshotIsAPngOfTheFrame) {
    // 160 x 90 pixels, camera size 5: 9 pixels a world unit, the origin at pixel (80, 45).
    mctest::RenderRig rig(host, 160, 90, GetParam());
    mc::RenderSystem& render = *rig.render;
    ASSERT_TRUE(render.ok()) << render.error();
    Square("Red", {-4, 0, 0}, 2, Color::Red());
    Square("Under", {4, 0, 0}, 2, Color{0, 1, 0, 1}, "Background");
    Square("Over", {4, 0, 0}, 1, Color{1, 1, 0, 1}, "Foreground");
    Square("Faded", {0, 3, 0}, 2, Color{1, 1, 1, 0.5f});
    // Half the side is 0.8 units, or 7.2 pixels; turned by 45 degrees the tips reach 0.8 x 1.414 =
    // 1.13 units, about 10 pixels. The probe 6 pixels across and 6 up would be blue without the
    // turn, but 6 + 6 = 12 lies outside the diamond.
    mc::SpriteRenderer& turned = Square("Turned", {0, -3, 0}, 1.6f, Color{0, 0, 1, 1});
    turned.transform().SetRotation(45);
    render.SetUiHook([](mc::UiPainter& p) { p.FillRect({0, 0, 20, 10}, Color::White()); });

    auto path = std::filesystem::temp_directory_path() / ("mc_shot_" + std::to_string(::getpid()) + ".png");
    // Both backends use this same path within one process, so a leftover file would fail the check
    // after the first frame.
    std::filesystem::remove(path);
    // The file is due on the second frame, so the runner steps one frame at a time to see it
    // absent, then present.
    render.RequestScreenshot(path.string(), 2);
    mc::Runner runner(host);
    runner.RunFrames(1);
    EXPECT_FALSE(std::filesystem::exists(path));
    runner.RunFrames(1);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(render.screenshotPending());
    EXPECT_TRUE(render.FinishScreenshot());

    mctest::Image img = mctest::LoadPng(path.string());
    ASSERT_TRUE(img.ok());
    EXPECT_EQ(img.width, 160);
    EXPECT_EQ(img.height, 90);
    // (x, y) with y up from the bottom, as the screen counts.
    auto at = [&](int x, int y) { return Color::FromRGBA8((img.Rgb(x, img.height - 1 - y) << 8) | 0xFF); };
    EXPECT_TRUE(Near(at(80 - 36, 45), Color::Red()));        // world (-4, 0)
    // The red square is 18 pixels wide, so 12 pixels from its centre is past the 9-pixel half
    // width.
    EXPECT_TRUE(Near(at(80 - 36 + 12, 45), kBackground));    // beyond its right edge at x = -3
    EXPECT_TRUE(Near(at(80 + 36, 45), Color(1, 1, 0)));      // the front layer wins
    EXPECT_TRUE(Near(at(80 + 36 + 7, 45), Color(0, 1, 0)));  // the back one shows around it
    // Three units up is 27 pixels. Half white over (16, 32, 48) gives about (136, 144, 152).
    EXPECT_TRUE(Near(at(80, 45 + 27), Color::Lerp(kBackground, Color::White(), 0.5f)));  // half alpha
    EXPECT_TRUE(Near(at(80, 45 - 27), Color(0, 0, 1)));       // rotated square's centre
    EXPECT_TRUE(Near(at(80 + 6, 45 - 27 + 6), kBackground));  // its box corner, outside the diamond
    EXPECT_TRUE(Near(at(80 + 7, 45 - 27), Color(0, 0, 1)));   // its tip reaches 1.13 units out
    EXPECT_TRUE(Near(at(3, 3), Color::White()));              // UI over the world, bottom left
    EXPECT_TRUE(Near(at(3, 12), kBackground));
    EXPECT_TRUE(Near(render.ReadPixel(80 - 36, 45), Color::Red()));
    std::filesystem::remove(path);
}

TEST_P(RenderPaths, NegativeScaleMirrorsAboutThePivot) {
    mctest::RenderRig rig(host, 160, 90, GetParam());
    mc::RenderSystem& render = *rig.render;
    mc::SpriteShape left, right;
    left.type = right.type = mc::SpriteShape::Type::Rect;
    left.rect = {0, 0, 50, 100};
    right.rect = {50, 0, 50, 100};
    left.fill = Color::Red();
    right.fill = Color{0, 0, 1, 1};
    // 100 design units span 2 world units, so each half is 9 pixels wide on either side of the
    // pivot, and the probes 5 pixels out land well inside one colour.
    const mc::Sprite* split =
        mc::Sprite::Add(mc::Sprite::Make("test/split", {2, 2}, {0.5f, 0.5f}, {left, right}, {100, 100}));
    for (float sx : {1.0f, -1.0f}) {
        SCOPED_TRACE(sx);
        mc::GameObject& o = host.CreateObject("Split");
        o.transform().SetLocalScale({sx, 1, 1});
        o.AddComponent<mc::SpriteRenderer>().SetSprite(split);
        render.DrawFrame();
        Color leftSide = render.ReadPixel(80 - 5, 45), rightSide = render.ReadPixel(80 + 5, 45);
        EXPECT_TRUE(Near(leftSide, sx > 0 ? Color::Red() : Color(0, 0, 1)));
        EXPECT_TRUE(Near(rightSide, sx > 0 ? Color(0, 0, 1) : Color::Red()));
        // flipX undoes the negative scale.
        o.GetComponent<mc::SpriteRenderer>()->flipX = true;
        render.DrawFrame();
        EXPECT_TRUE(Near(render.ReadPixel(80 - 5, 45), sx > 0 ? Color(0, 0, 1) : Color::Red()));
        host.DestroyAll();
        // DestroyAll took the camera too, and the next pass needs one to draw.
        SetUp();
    }
}

TEST_F(RenderTest, BoundsSpanTheSpritesOfAnObjectAndItsChildren) {
    mc::SpriteRenderer& root = Square("Root", {1, 1, 0}, 2, Color::White());  // x 0..2, y 0..2
    mc::SpriteRenderer& child = Square("Child", {0, 0, 0}, 1, Color::White());
    // With false the child keeps its local scale of 1, so the parent's 2 applies on top and its
    // world size becomes 2.
    child.transform().SetParent(&root.transform(), false);
    child.transform().SetLocalPosition({3, 0, 0});  // world (7, 1), size 2: x 6..8
    EXPECT_EQ(root.worldBounds(), (mc::Rect{0, 0, 2, 2}));
    EXPECT_EQ(child.size(), (mc::Vec2{2, 2}));
    mc::Rect all;
    ASSERT_TRUE(mc::SpriteBoundsInChildren(root.gameObject(), all));
    // The union covers the empty gap from x = 2 to 6 as well.
    EXPECT_EQ(all, (mc::Rect{0, 0, 8, 2}));
    child.gameObject().SetActive(false);
    ASSERT_TRUE(mc::SpriteBoundsInChildren(root.gameObject(), all));
    EXPECT_EQ(all, (mc::Rect{0, 0, 2, 2}));
    mc::GameObject& empty = host.CreateObject("Empty");
    // With no sprite to measure the result is false, which tells this apart from real bounds.
    EXPECT_FALSE(mc::SpriteBoundsInChildren(empty, all));
}

TEST_F(RenderTest, ScreenFollowsTheDrawableAndTheSafeArea) {
    mc::RenderSettings settings;
    // Taken off all four sides: 2340 - 60 = 2280 and 1080 - 60 = 1020.
    settings.safeAreaInset = 30;
    mc::RenderSystem render(host, 2340, 1080, settings);  // a 19.5:9 phone
    render.DrawFrame();
    EXPECT_EQ(mc::Screen::width(), 2340);
    EXPECT_EQ(mc::Screen::height(), 1080);
    EXPECT_EQ(mc::Screen::safeArea(), (mc::Rect{30, 30, 2280, 1020}));
    mc::Camera* cam = mc::Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_NEAR(cam->halfWidth(), 5 * 2340.0f / 1080.0f, 1e-4f);  // no letterbox: the view widens
    EXPECT_NEAR(cam->pixelsPerUnit(), 108.0f, 1e-4f);
}

TEST_P(RenderPaths, SteadyFramesMakeNoNewTextures) {
    mctest::RenderRig rig(host, 320, 180, GetParam());
    mc::RenderSystem& render = *rig.render;
    for (int i = 0; i < 50; ++i)
        Square("S", {static_cast<float>(i % 10) - 5, static_cast<float>(i / 10) - 2, 0}, 0.5f,
               Color::White());
    Square("Big", {0, 0, 0}, 3, Color::Red());
    render.DrawFrame();
    int made = render.textures().rasterisations();
    // The fifty small squares share one texture and the big one has its own.
    EXPECT_EQ(made, 2);  // one texture per sprite scale in view
    for (int i = 0; i < 5; ++i) render.DrawFrame();
    EXPECT_EQ(render.textures().rasterisations(), made);
    // Counts are for the last frame alone: 50 + 1 after six frames, not a running total.
    EXPECT_EQ(render.stats().spriteDraws, 51);
    // Far off screen: culled, not drawn.
    Square("Away", {100, 0, 0}, 1, Color::White());
    // Half the view is 5 x 320 / 180, about 8.9 units wide, so x = 100 is far outside while the
    // other squares stay in view.
    render.DrawFrame();
    EXPECT_EQ(render.stats().culled, 1);
}

}  // namespace
