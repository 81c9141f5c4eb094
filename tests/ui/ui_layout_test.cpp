/*
 * Checks how UI rects come out on screen: a scale factor turns screen pixels into canvas units,
 * anchors, pivot and size place each element inside its parent's rect, and the result is read back
 * as a screen rect with y pointing up. The first two tests call the scale function alone. The
 * others build a small tree through the fixture, change the screen, an element or a component, and
 * compare with numbers worked out by hand. Where a pass is needed, ui.Layout() runs before the
 * rects are read; some tests leave it out to show that a change takes effect at once.
 */
#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/UiFixture.h"

namespace {

using mc::Rect;
using mc::Vec2;
using mctest::ExpectRectNear;

class UiLayout : public mctest::UiTest {};

// A match of 0 takes the width ratio and 1 the height ratio. Values between blend the ratios as
// powers, not as a plain average: at 0.5, ratios of 0.75 and 4/3 give sqrt(0.75 * 4/3) = 1, where
// an average would give about 1.04.
TEST(CanvasScale, ReferenceResolutionMatchTable) {
    struct Case {
        Vec2 screen, reference;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{480, 640}, {640, 480}, 0.0f, 0.75f},
        {{480, 640}, {640, 480}, 0.5f, 1.0f},
        {{480, 640}, {640, 480}, 1.0f, 4.0f / 3.0f},
        {{2340, 1080}, {1280, 720}, 1.0f, 1.5f},  // a 19.5:9 phone scales by height
        {{1280, 720}, {1280, 720}, 0.3f, 1.0f},
        {{640, 360}, {1280, 720}, 0.0f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(mc::Canvas::ScaleFactorFor(c.screen, c.reference, c.match), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " m=" << c.match;
}

// Expand keeps the whole reference rect on screen whatever the shape: the canvas is never narrower
// or lower than the reference.
TEST(CanvasScale, ExpandFitsTheReferenceOnEveryShape) {
    struct Case {
        Vec2 screen;
        float scale;
    };
    const Vec2 reference{1280, 720};
    // The expected scale is the smaller of the two ratios. For 2520x1080 these are about 1.97 and
    // 1.5, so 1.5; for 720x1280 they are 0.5625 and about 1.78, so 0.5625.
    const Case cases[] = {
        {{1280, 720}, 1.0f},     // 16:9
        {{960, 720}, 0.75f},     // 4:3: by width, the canvas is 1280 x 960
        {{1560, 720}, 1.0f},     // 19.5:9: by height, 1560 x 720
        {{2520, 1080}, 1.5f},    // 21:9
        {{720, 1280}, 0.5625f},  // upright
    };
    for (const Case& c : cases) {
        // The match of 1 would pick the height ratio in the other mode; Expand must give 0.75 at
        // 960x720 in spite of it.
        float s = mc::Canvas::ScaleFactorFor(c.screen, reference, 1, mc::CanvasScaleMode::Expand);
        EXPECT_NEAR(s, c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
        // Screen size divided by scale is the canvas size. The small slack absorbs float rounding
        // when a side equals the reference exactly.
        EXPECT_GE(c.screen.x / s, reference.x - 1e-3f);
        EXPECT_GE(c.screen.y / s, reference.y - 1e-3f);
    }
    // The contrast case: matching by height at 960x720 gives 1, which leaves a canvas only 960
    // units wide, narrower than the reference.
    EXPECT_NEAR(mc::Canvas::ScaleFactorFor({960, 720}, reference, 1, mc::CanvasScaleMode::MatchWidthOrHeight),
                1.0f, 1e-5f);
}

TEST_F(UiLayout, CanvasCoversTheScreenInCanvasUnits) {
    mc::Camera::SetScreenSize(2340, 1080);
    mc::GameObject& canvas = MakeCanvas();
    ui.Layout();
    auto* c = canvas.GetComponent<mc::Canvas>();
    // The height ratio decides: 1080 / 720 = 1.5, and the spare width shows up as a wider canvas,
    // 2340 / 1.5 = 1560.
    EXPECT_NEAR(c->scaleFactor(), 1.5f, 1e-5f);
    EXPECT_NEAR(c->size().x, 1560, 1e-3f);
    EXPECT_NEAR(c->size().y, 720, 1e-3f);
    ExpectRectNear(Rt(canvas).screenRect(), {0, 0, 2340, 1080}, "canvas");
    // World coordinates under a screen canvas are screen pixels.
    EXPECT_EQ(canvas.transform().position(), (mc::Vec3{1170, 540, 0}));
}

// The anchor rules, checked against rects worked out by hand: a 400×200 parent centred on a
// 1280×720 canvas spans (440, 260)–(840, 460) on screen.
TEST_F(UiLayout, AnchorTable) {
    struct Case {
        const char* what;
        // Initialised in the order position, size delta, anchor min, anchor max, pivot. Rows that
        // leave out the last three get centred anchors and pivot.
        Placement p;
        Rect screen;
        // The pivot's offset from the parent's pivot, here its centre at (640, 360). The
        // bottom-left case has its pivot at (450, 280), hence (-190, -80).
        Vec2 localPosition;
    };
    // With stretched anchors the size delta is added to the parent's size: 400 - 20 = 380 by 200 -
    // 40 = 160. With point anchors it is the size itself. The pivot then sets the corner: in the
    // last row it lies at (670, 350), so the left edge is 670 - 0.25 * 80 = 650 and the bottom 350
    // - 0.75 * 40 = 320.
    const Case cases[] = {
        {"centred", {{0, 0}, {100, 50}}, {590, 335, 100, 50}, {0, 0}},
        {"bottom-left corner",
         {{10, 20}, {100, 50}, {0, 0}, {0, 0}, {0, 0}},
         {450, 280, 100, 50},
         {-190, -80}},
        {"stretched with inset",
         {{0, 0}, {-20, -40}, {0, 0}, {1, 1}, {0.5f, 0.5f}},
         {450, 280, 380, 160},
         {0, 0}},
        {"top-right corner", {{-5, -5}, {60, 30}, {1, 1}, {1, 1}, {1, 1}}, {775, 425, 60, 30}, {195, 95}},
        {"horizontal stretch",
         {{0, 10}, {0, 40}, {0, 0.5f}, {1, 0.5f}, {0.5f, 0}},
         {440, 370, 400, 40},
         {0, 10}},
        {"off-centre pivot",
         {{30, -10}, {80, 40}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}},
         {650, 320, 80, 40},
         {30, -10}},
    };
    mc::GameObject& canvas = MakeCanvas();
    mc::GameObject& parent = MakeBox(canvas, "Parent", {0, 0}, {400, 200});
    ExpectRectNear(Rt(parent).screenRect(), {440, 260, 400, 200}, "parent");
    for (const Case& c : cases) {
        // Elements from earlier rows stay under the same parent, so this also relies on siblings
        // not affecting each other.
        mc::GameObject& e = MakeElement(parent, c.what, c.p);
        ui.Layout();
        ExpectRectNear(Rt(e).screenRect(), c.screen, c.what);
        EXPECT_NEAR(e.transform().localPosition().x, c.localPosition.x, 1e-3f) << c.what;
        EXPECT_NEAR(e.transform().localPosition().y, c.localPosition.y, 1e-3f) << c.what;
        // Compared exactly, since layout must read the anchored position and not write a rounded
        // value back.
        EXPECT_EQ(Rt(e).anchoredPosition(), c.p.position) << c.what;
    }
}

TEST_F(UiLayout, ResizingTheScreenKeepsAnchoredOffsets) {
    mc::GameObject& canvas = MakeCanvas();
    // Anchor and pivot both sit at the bottom-right, so the right edge is 20 units in from the
    // screen edge: 1280 - 20 - 100 = 1160.
    mc::GameObject& corner = MakeElement(canvas, "Corner", {{-20, 10}, {100, 50}, {1, 0}, {1, 0}, {1, 0}});
    ExpectRectNear(Rt(corner).screenRect(), {1160, 10, 100, 50}, "1280x720");
    mc::Camera::SetScreenSize(2560, 1440);  // scale 2
    ui.Layout();
    ExpectRectNear(Rt(corner).screenRect(), {2320, 20, 200, 100}, "2560x1440");
    mc::Camera::SetScreenSize(2340, 1080);  // scale 1.5, canvas 1560 wide
    ui.Layout();
    // Offset and size both scale by 1.5: 20 units become 30 pixels and 100 become 150.
    ExpectRectNear(Rt(corner).screenRect(), {2340 - 30 - 150, 15, 150, 75}, "2340x1080");
    EXPECT_EQ(Rt(corner).anchoredPosition(), (Vec2{-20, 10}));
}

TEST_F(UiLayout, SafeAreaInsetsTheAnchorsExceptForBackdrops) {
    mc::Camera::SetScreenSize(2340, 1080);
    // Insets in screen pixels, in the order left, bottom, right, top. They are not multiplied by
    // the canvas scale: the joystick starts at 90, and the pause button ends at 2340 - 60 = 2280
    // and 1080 - 30 = 1050.
    mc::Canvas::SetSafeArea({90, 0, 60, 30});
    mc::GameObject& canvas = MakeCanvas();
    mc::GameObject& joystick = MakeElement(canvas, "Joystick", {{0, 0}, {100, 100}, {0, 0}, {0, 0}, {0, 0}});
    mc::GameObject& pause = MakeElement(canvas, "Pause", {{0, 0}, {100, 100}, {1, 1}, {1, 1}, {1, 1}});
    mc::GameObject& fade = MakeElement(canvas, "Fade", {{0, 0}, {0, 0}, {0, 0}, {1, 1}});
    Rt(fade).ignoreSafeArea = true;
    ui.Layout();
    ExpectRectNear(Rt(joystick).screenRect(), {90, 0, 150, 150}, "bottom-left control");
    ExpectRectNear(Rt(pause).screenRect(), {2280 - 150, 1050 - 150, 150, 150}, "top-right control");
    ExpectRectNear(Rt(fade).screenRect(), {0, 0, 2340, 1080}, "backdrop");

    // Switching it off on the live canvas must move existing elements back to the real screen edge
    // at the next layout.
    canvas.GetComponent<mc::Canvas>()->useSafeArea = false;
    ui.Layout();
    ExpectRectNear(Rt(joystick).screenRect(), {0, 0, 150, 150}, "safe area off");
}

TEST_F(UiLayout, ScreenPixelPositionsAndAnchoredPositionsAgree) {
    mc::Camera::SetScreenSize(2340, 1080);
    mc::GameObject& canvas = MakeCanvas();
    mc::GameObject& control = MakeElement(canvas, "Fire", {{-200, 150}, {100, 100}, {1, 0}, {1, 0}});
    ui.Layout();
    // Anchor point is the canvas' bottom-right corner: (1560/2, -720/2) in canvas units.
    mc::Vec3 pos = control.transform().position();
    EXPECT_NEAR(pos.x, 1170 + 1.5f * (780 - 200), 1e-2f);
    EXPECT_NEAR(pos.y, 540 + 1.5f * (-360 + 150), 1e-2f);

    // A stored layout puts the control at a screen pixel position; the layout keeps it there.
    control.transform().SetPosition({2000, 300, -10});
    // Read before any layout: setting the transform must already have updated the anchored
    // position, to about (-226.67, 200). Otherwise the next pass would pull the control back to
    // its old place.
    Vec2 anchored = Rt(control).anchoredPosition();
    EXPECT_NEAR(anchored.x, (2000 - 1170) / 1.5f - 780, 1e-2f);
    EXPECT_NEAR(anchored.y, (300 - 540) / 1.5f + 360, 1e-2f);
    ui.Layout();
    EXPECT_NEAR(control.transform().position().x, 2000, 1e-2f);
    EXPECT_NEAR(control.transform().position().y, 300, 1e-2f);
    // Layout works in x and y only, so the depth set through the transform has to survive.
    EXPECT_NEAR(control.transform().position().z, -10, 1e-6f);

    Rt(control).SetAnchoredPosition({-100, 100});
    EXPECT_NEAR(control.transform().position().x, 1170 + 1.5f * 680, 1e-2f);
    EXPECT_NEAR(control.transform().position().y, 540 + 1.5f * -260, 1e-2f);
}

TEST_F(UiLayout, ParentSizeChangeMovesAnchoredChildren) {
    mc::GameObject& canvas = MakeCanvas();
    mc::GameObject& panel = MakeBox(canvas, "Panel", {0, 0}, {400, 200});
    // The pivot is its own top-right corner, so its position is the panel's corner: (840, 460)
    // now, and (640 + 300, 360 + 150) = (940, 510) after the resize.
    mc::GameObject& close = MakeElement(panel, "Close", {{0, 0}, {40, 40}, {1, 1}, {1, 1}, {1, 1}});
    ExpectRectNear(Rt(close).screenRect(), {800, 420, 40, 40}, "before");
    Rt(panel).SetSizeDelta({600, 300});
    // Read straight from the transform: the change reached the child without a layout pass.
    EXPECT_NEAR(close.transform().position().x, 940, 1e-3f);
    EXPECT_NEAR(close.transform().position().y, 510, 1e-3f);
    EXPECT_NEAR(Rt(panel).size().x, 600, 1e-4f);
}

TEST_F(UiLayout, ReparentingKeepsTheScreenPlaceAndPlainParentsLeaveTheTransformAlone) {
    mc::GameObject& canvas = MakeCanvas();
    mc::GameObject& panel = MakeElement(canvas, "Dim", {{0, 0}, {0, 0}, {0, 0}, {1, 1}});
    mc::GameObject& hand = MakeElement(canvas, "Jump", {{-100, 50}, {80, 80}, {1, 0}, {1, 0}});
    ui.Layout();
    mc::Vec3 before = hand.transform().position();
    // The true keeps the world position. The panel fills the canvas, so the same anchors give the
    // same offset under the new parent.
    hand.transform().SetParent(&panel.transform(), true);  // under the dimming, same screen place
    ui.Layout();
    EXPECT_NEAR(hand.transform().position().x, before.x, 1e-3f);
    EXPECT_NEAR(hand.transform().position().y, before.y, 1e-3f);
    // Relative to the full-screen panel's pivot (its centre) now.
    EXPECT_NEAR(Rt(hand).anchoredPosition().x, -100, 1e-3f);
    EXPECT_NEAR(Rt(hand).parentRect().w, 1280, 1e-3f);

    // A world label under a plain object: the transform from data places it.
    mc::GameObject& enemy = host.CreateObject("Enemy");
    mc::GameObject& label = host.CreateObject("Label", &enemy.transform());
    label.transform().SetLocalPosition({0, 1.5f, 0});
    // Added after the local position is set, so the component has to adopt (0, 1.5) as its
    // anchored position and not reset it. Under a parent without a rect the two values are the
    // same, and the write further down goes the other way.
    auto& rt = label.AddComponent<mc::RectTransform>();
    label.AddComponent<mc::Canvas>().renderMode = mc::CanvasRenderMode::WorldSpace;
    ui.Layout();
    EXPECT_EQ(label.transform().localPosition(), (mc::Vec3{0, 1.5f, 0}));
    EXPECT_EQ(rt.anchoredPosition(), (Vec2{0, 1.5f}));
    rt.SetAnchoredPosition({0.5f, 2});
    ui.Layout();
    EXPECT_EQ(label.transform().localPosition(), (mc::Vec3{0.5f, 2, 0}));
}

TEST_F(UiLayout, ScaledAndTurnedElementsMapPointsThroughTheirTransform) {
    mc::GameObject& canvas = MakeCanvas();
    mc::GameObject& box = MakeBox(canvas, "Box", {100, 0}, {100, 50});
    box.transform().SetLocalScale(2);
    ExpectRectNear(Rt(box).screenRect(), {640, 310, 200, 100}, "scaled");
    // Inside only because of the scale: the box now spans 640 to 840 across, while unscaled it
    // would end at 790.
    EXPECT_TRUE(Rt(box).ContainsScreenPoint({835, 405}));
    EXPECT_FALSE(Rt(box).ContainsScreenPoint({845, 360}));
    // Scale goes back to 1 so the next checks see the rotation alone.
    box.transform().SetLocalScale(1);
    box.transform().SetLocalRotation(90);
    ExpectRectNear(Rt(box).screenRect(), {715, 310, 50, 100}, "turned");
    EXPECT_TRUE(Rt(box).ContainsScreenPoint({740, 405}));
    // This point lies within the unturned box, 690 to 790 across, but outside the turned one,
    // which ends at 765. The point tested before it is the reverse case.
    EXPECT_FALSE(Rt(box).ContainsScreenPoint({780, 360}));
}

TEST_F(UiLayout, GridPlacesActiveChildrenAndLetsGoWhenOff) {
    mc::GameObject& canvas = MakeCanvas();
    mc::GameObject& gridObj = MakeElement(canvas, "Grid", {{0, 0}, {330, 400}, {0, 1}, {0, 1}, {0, 1}});
    auto& grid = gridObj.AddComponent<mc::GridLayoutGroup>();
    grid.cellSize = {100, 50};
    grid.spacing = {10, 5};
    grid.paddingLeft = 4;
    grid.paddingTop = 6;
    std::vector<mc::GameObject*> cells;
    // The 10x10 size is deliberately unlike the cell size, to show that the grid sets the size of
    // its children as well as their place.
    for (int i = 0; i < 6; ++i)
        cells.push_back(&MakeBox(gridObj, "Cell" + std::to_string(i), {0, 0}, {10, 10}));
    cells[1]->SetActive(false);  // skipped: the others close up
    ui.Layout();
    // Width 330 - 4 fits three 100-wide cells with 10 between them.
    EXPECT_EQ(grid.ColumnsFor(5), 3);
    // Grid's top-left corner on screen is (0, 720).
    struct Want {
        int cell;
        Rect screen;
    };
    // Rows run down from the top: the second one's bottom edge is 6 + 50 + 5 + 50 = 111 below 720.
    // Cell 2 takes the second slot because cell 1 is inactive.
    const Want wants[] = {
        {0, {4, 720 - 6 - 50, 100, 50}},    {2, {114, 720 - 6 - 50, 100, 50}},
        {3, {224, 720 - 6 - 50, 100, 50}},  {4, {4, 720 - 6 - 105, 100, 50}},
        {5, {114, 720 - 6 - 105, 100, 50}},
    };
    for (const Want& w : wants)
        ExpectRectNear(Rt(*cells[w.cell]).screenRect(), w.screen, "cell " + std::to_string(w.cell));

    // Fixes two columns although three would fit, so cell 3, the third active child, starts the
    // second row.
    grid.constraintCount = 2;
    ui.Layout();
    ExpectRectNear(Rt(*cells[3]).screenRect(), {4, 720 - 6 - 105, 100, 50}, "two columns");

    // Off: children keep their place while code scales and moves them.
    grid.SetEnabled(false);
    cells[0]->transform().SetLocalScale(1.5f);
    Rt(*cells[2]).SetAnchoredPosition({500, -500});
    ui.Layout();
    // Scaling about the centred pivot leaves the centre at 4 + 50 = 54, so this holds only if the
    // disabled grid has not moved the cell.
    EXPECT_NEAR(Rt(*cells[0]).screenRect().Center().x, 54, 1e-3f);
    EXPECT_EQ(Rt(*cells[2]).anchoredPosition(), (Vec2{500, -500}));
    // Once enabled again, the grid overwrites the position set by hand and cell 2 returns to its
    // slot.
    grid.SetEnabled(true);
    ui.Layout();
    ExpectRectNear(Rt(*cells[2]).screenRect(), {114, 720 - 6 - 50, 100, 50}, "back on");
}

}  // namespace
