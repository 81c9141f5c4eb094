/*
 * Drives the UI with pointer events and checks which element takes them and what it reports. Most
 * tests send Down, Move and Up with a pointer id, and the widgets' listeners append to a log or a
 * vector that is compared with the expected sequence. An element that takes a press keeps that
 * pointer until it comes up or is cancelled, and most of the cases turn on that rule. Later tests
 * cover the snapping list, tints at time scale 0, a world-space canvas seen through a camera, and
 * the path through the input service.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SnapScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/ui/UiFixture.h"

namespace {

using mc::Vec2;

// Adds a shared event log to the base fixture. The order of entries matters, since the tests
// compare the whole vector; tests with several steps clear it in between.
class UiInput : public mctest::UiTest {
protected:
    /// A button with an image, counting its events into `log` as "<name>.press" etc.
    mc::Button& MakeButton(mc::GameObject& parent, const std::string& name, Vec2 centre,
                           Vec2 size = {100, 100}) {
        mc::GameObject& o = MakeBox(parent, name, centre, size);
        o.AddComponent<mc::Image>();
        auto& b = o.AddComponent<mc::Button>();
        // The name is captured by value because the parameter is gone by the time the event fires.
        // The listeners also hold the fixture pointer, so they must not fire after the fixture
        // ends.
        b.onPress.AddListener([this, name] { log.push_back(name + ".press"); });
        b.onRelease.AddListener([this, name] { log.push_back(name + ".release"); });
        b.onClick.AddListener([this, name] { log.push_back(name + ".click"); });
        return b;
    }
    std::vector<std::string> log;
};

// Screen centre of a box placed at `centre` canvas units on a 1280×720 canvas of scale 1.
Vec2 At(Vec2 centre) {
    return {640 + centre.x, 360 + centre.y};
}

TEST_F(UiInput, LaterSiblingsTakePressesFirst) {
    mc::GameObject& canvas = MakeCanvas();
    mc::GameObject& a = MakeBox(canvas, "A", {0, 0}, {200, 200});
    mc::GameObject& b = MakeBox(canvas, "B", {50, 0}, {200, 200});
    a.AddComponent<mc::Image>();
    b.AddComponent<mc::Image>();
    // A covers x 540 to 740 and B covers 590 to 790. At 660 they overlap and B, the later sibling,
    // wins; at 560 there is only A.
    EXPECT_EQ(ui.Raycast(At({20, 0})), &b);
    EXPECT_EQ(ui.Raycast(At({-80, 0})), &a);  // only A there
    EXPECT_EQ(ui.Raycast(At({400, 0})), nullptr);
    a.transform().SetAsLastSibling();
    EXPECT_EQ(ui.Raycast(At({20, 0})), &a);
    // A child draws over its parent and is hit first.
    mc::GameObject& child = MakeBox(b, "Child", {100, 0}, {40, 40});
    child.AddComponent<mc::Image>();
    EXPECT_EQ(ui.Raycast(At({150, 0})), &child);
    // Not a target, switched off, or inactive: the press goes through.
    child.GetComponent<mc::Image>()->raycastTarget = false;
    // This point is x = 790, exactly on B's right edge, so the edge counts as inside.
    EXPECT_EQ(ui.Raycast(At({150, 0})), &b);
    b.GetComponent<mc::Image>()->SetEnabled(false);
    // A disabled image takes no presses, and a child that is not a raycast target does not step in
    // for it. A ends at 740, so nothing is left at 760.
    EXPECT_EQ(ui.Raycast(At({120, 0})), nullptr);
    a.SetActive(false);
    EXPECT_EQ(ui.Raycast(At({20, 0})), nullptr);
}

TEST_F(UiInput, CanvasSortOrderDecidesAcrossCanvases) {
    mc::GameObject& front = MakeCanvas("Front", 5);
    mc::GameObject& back = MakeCanvas("Back", 0);  // switched on later but sorted below
    mc::GameObject& f = MakeBox(front, "F", {0, 0}, {100, 100});
    mc::GameObject& k = MakeBox(back, "K", {0, 0}, {300, 300});
    f.AddComponent<mc::Image>();
    k.AddComponent<mc::Image>();
    EXPECT_EQ(ui.Raycast(At({0, 0})), &f);
    EXPECT_EQ(ui.Raycast(At({120, 0})), &k);
    // The sort order is read at the next raycast, so changing the field takes effect without any
    // rebuild or frame.
    front.GetComponent<mc::Canvas>()->sortingOrder = -1;
    EXPECT_EQ(ui.Raycast(At({0, 0})), &k);
}

TEST_F(UiInput, CanvasGroupsDecideWhoTakesThePress) {
    struct Case {
        const char* what;
        float alpha;
        bool interactable, blocksRaycasts;
        bool childIgnoresParents;
        bool taken;  // HandlePointer's answer
        std::vector<std::string> events;
    };
    // An alpha of 0 hides a group but does not stop it from taking presses. Blocking and
    // interactable act separately: without blocking, the press reaches the button below, while a
    // blocking group that is not interactable swallows the press and fires nothing.
    const Case cases[] = {
        {"plain", 1, true, true, false, true, {"Top.press", "Top.release", "Top.click"}},
        {"alpha 0 still blocks", 0, true, true, false, true, {"Top.press", "Top.release", "Top.click"}},
        {"not blocking: the one below",
         1,
         true,
         false,
         false,
         true,
         {"Below.press", "Below.release", "Below.click"}},
        {"not interactable: taken, no action", 1, false, true, false, true, {}},
        {"child group ignores parents",
         1,
         false,
         false,
         true,
         true,
         {"Top.press", "Top.release", "Top.click"}},
    };
    for (const Case& c : cases) {
        log.clear();
        mc::GameObject& canvas = MakeCanvas(c.what);
        MakeButton(canvas, "Below", {0, 0}, {300, 300});
        mc::GameObject& panel = MakeBox(canvas, "Panel", {0, 0}, {200, 200});
        auto& group = panel.AddComponent<mc::CanvasGroup>();
        group.alpha = c.alpha;
        group.interactable = c.interactable;
        group.blocksRaycasts = c.blocksRaycasts;
        mc::Button& top = MakeButton(panel, "Top", {0, 0}, {100, 100});
        // The extra group sits on the button itself and cuts it off from the panel's settings, so
        // it can be pressed although the panel neither blocks nor interacts.
        if (c.childIgnoresParents) top.gameObject().AddComponent<mc::CanvasGroup>().ignoreParentGroups = true;
        EXPECT_EQ(Down(1, At({0, 0})), c.taken) << c.what;
        Up(1, At({0, 0}));
        EXPECT_EQ(log, c.events) << c.what;
        // Switched off so that this row's buttons do not lie under or over those of the next
        // canvas.
        canvas.SetActive(false);
    }
}

TEST_F(UiInput, ClickNeedsTheSamePointerToComeUpOverTheButton) {
    struct Step {
        int id;
        mc::UiPointerPhase phase;
        Vec2 at;
    };
    using P = mc::UiPointerPhase;
    // The button covers x 590 to 690, so the second point, at x = 940, is well clear of it.
    const Vec2 on = At({0, 0}), off = At({300, 0});
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> events;
    };
    // A release follows each accepted press, wherever the pointer comes up, but a click needs the
    // pressing pointer to lift over the button. A second pointer on a held button adds no events,
    // and a cancel gives the release without the click even while over the button.
    const Case cases[] = {
        {"tap", {{1, P::Down, on}, {1, P::Up, on}}, {"B.press", "B.release", "B.click"}},
        {"slides off", {{1, P::Down, on}, {1, P::Move, off}, {1, P::Up, off}}, {"B.press", "B.release"}},
        {"slides off and back",
         {{1, P::Down, on}, {1, P::Move, off}, {1, P::Move, on}, {1, P::Up, on}},
         {"B.press", "B.release", "B.click"}},
        {"pressed elsewhere, released on it", {{1, P::Down, off}, {1, P::Move, on}, {1, P::Up, on}}, {}},
        {"another pointer comes up on it",
         {{1, P::Down, on}, {2, P::Down, off}, {2, P::Up, on}, {1, P::Up, off}},
         {"B.press", "B.release"}},
        {"second finger on a held button is ignored",
         {{1, P::Down, on}, {2, P::Down, on}, {2, P::Up, on}, {1, P::Up, on}},
         {"B.press", "B.release", "B.click"}},
        {"cancelled", {{1, P::Down, on}, {1, P::Cancel, on}}, {"B.press", "B.release"}},
    };
    mc::GameObject& canvas = MakeCanvas();
    MakeButton(canvas, "B", {0, 0});
    for (const Case& c : cases) {
        log.clear();
        for (const Step& s : c.steps) ui.HandlePointer(s.id, s.phase, s.at);
        EXPECT_EQ(log, c.events) << c.what;
        // The rows share one button, so a pointer still held after one sequence would spoil the
        // next.
        EXPECT_FALSE(ui.IsPointerOverUi(1)) << c.what;
    }
}

TEST_F(UiInput, DownReportsWhetherTheUiTookThePress) {
    mc::GameObject& canvas = MakeCanvas();
    mc::GameObject& backdrop = MakeElement(canvas, "Backdrop", {{0, 0}, {0, 0}, {0, 0}, {1, 1}});
    auto& dim = backdrop.AddComponent<mc::Image>();
    dim.SetEnabled(false);
    EXPECT_FALSE(Down(1, At({0, 0})));  // nothing there: the world gets it
    EXPECT_FALSE(ui.IsPointerOverUi(1));
    // The Up is refused because its Down was not taken; the UI answers for a pointer only if it
    // owns the press.
    EXPECT_FALSE(Up(1, At({0, 0})));
    dim.SetEnabled(true);
    EXPECT_TRUE(Down(2, At({0, 0})));  // the dimming backdrop swallows it
    EXPECT_TRUE(ui.IsPointerOverUi(2));
    EXPECT_TRUE(Up(2, At({0, 0})));
}

TEST_F(UiInput, InteractableAndDisableDuringAHold) {
    mc::GameObject& canvas = MakeCanvas();
    mc::Button& b = MakeButton(canvas, "B", {0, 0});
    // Made non-interactable while held: the release still comes, the click does not.
    Down(1, At({0, 0}));
    // The release is still sent so that whoever started something on the press can end it.
    b.SetInteractable(false);
    Up(1, At({0, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"B.press", "B.release"}));
    // Switched off while held: released at once; the later lift does nothing more.
    log.clear();
    b.SetInteractable(true);
    Down(1, At({0, 0}));
    b.gameObject().SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"B.press", "B.release"}));
    Up(1, At({0, 0}));
    EXPECT_EQ(log.size(), 2u);
    // Destroyed while held: the lift is harmless.
    b.gameObject().SetActive(true);
    Down(1, At({0, 0}));
    host.Destroy(&b.gameObject());
    Frames(1);
    // The UI still owns the pointer after its target is gone, so the lift is reported as taken and
    // does not fall through to the world.
    EXPECT_TRUE(Up(1, At({0, 0})));
}

TEST_F(UiInput, JoystickAndButtonsWithSeveralFingers) {
    std::vector<std::pair<std::string, float>> axes;
    // The sink is static and this one writes to a local vector by reference, so it has to be
    // cleared before the test returns.
    mc::Joystick::SetAxisSink(
        [&](std::string_view name, float v) { axes.emplace_back(std::string(name), v); });
    mc::GameObject& canvas = MakeCanvas();
    mc::GameObject& area = MakeBox(canvas, "Stick", {-400, -150}, {300, 300});
    area.AddComponent<mc::Image>();
    mc::GameObject& knob = MakeBox(area, "Knob", {0, 0}, {60, 60});
    // The knob lies over the middle of the stick. If it were a raycast target, a press at the
    // centre would land on it and not on the area that has the Joystick.
    knob.AddComponent<mc::Image>().raycastTarget = false;
    auto& stick = area.AddComponent<mc::Joystick>();
    stick.knob = knob.GetComponent<mc::RectTransform>();
    stick.movementRange = 100;
    stick.onTouched.AddListener([this] { log.push_back("stick.touched"); });
    stick.onReleased.AddListener([this] { log.push_back("stick.released"); });
    MakeButton(canvas, "Fire", {450, -150});
    // Built in a lambda that is called at once, which keeps the helper object local and binds the
    // reference to the component itself.
    mc::HoldButton& jump = [&]() -> mc::HoldButton& {
        mc::GameObject& o = MakeBox(canvas, "Jump", {450, 50}, {100, 100});
        o.AddComponent<mc::Image>();
        auto& h = o.AddComponent<mc::HoldButton>();
        h.onPress.AddListener([this] { log.push_back("Jump.press"); });
        h.onRelease.AddListener([this] { log.push_back("Jump.release"); });
        return h;
    }();

    const Vec2 centre = At({-400, -150});
    EXPECT_TRUE(Down(0, centre));
    Move(0, centre + Vec2{50, 0});
    // 50 units of the 100-unit range give 0.5.
    EXPECT_EQ(stick.value(), (Vec2{0.5f, 0}));
    EXPECT_TRUE(Down(1, At({450, -150})));  // fire held by a second finger
    Move(0, centre + Vec2{0, 200});         // beyond the range: clamped to the rim
    EXPECT_EQ(stick.value(), (Vec2{0, 1}));
    EXPECT_EQ(Rt(knob).anchoredPosition(), (Vec2{0, 100}));
    EXPECT_TRUE(Down(2, centre + Vec2{-30, 0}));  // a third finger on the stick does not take it
    Move(2, centre + Vec2{-90, -90});
    EXPECT_EQ(stick.value(), (Vec2{0, 1}));
    // Pointer 0 is an ordinary id here, not a sign that nobody holds the stick.
    EXPECT_EQ(stick.heldPointer(), 0);
    Up(2, centre);
    EXPECT_TRUE(stick.isHeld());
    EXPECT_TRUE(Down(3, At({450, 50})));
    EXPECT_TRUE(jump.isHeld());
    Up(1, At({450, -150}));  // fire released and clicked; the stick keeps its value
    EXPECT_EQ(stick.value(), (Vec2{0, 1}));
    Up(0, centre + Vec2{0, 200});
    EXPECT_EQ(stick.value(), (Vec2{0, 0}));
    EXPECT_EQ(Rt(knob).anchoredPosition(), (Vec2{0, 0}));
    EXPECT_TRUE(jump.isHeld());
    Up(3, At({450, 50}));
    // Events of the three fingers interleave without disturbing each other: the jump button,
    // pressed by finger 3, outlasts both the fire button and the stick.
    EXPECT_EQ(log, (std::vector<std::string>{"stick.touched", "Fire.press", "Jump.press", "Fire.release",
                                             "Fire.click", "stick.released", "Jump.release"}));
    // Axes written on change only, and back to exactly 0 on release.
    using A = std::pair<std::string, float>;
    // The first move writes Horizontal 0.5. The move to the rim changes both axes, so Horizontal
    // goes to 0 and Vertical to 1. On release only Vertical is written, because Horizontal is
    // already 0.
    EXPECT_EQ(axes,
              (std::vector<A>{{"Horizontal", 0.5f}, {"Horizontal", 0}, {"Vertical", 1}, {"Vertical", 0}}));
    mc::Joystick::SetAxisSink(nullptr);
}

TEST_F(UiInput, JoystickActivationAndReset) {
    mc::GameObject& canvas = MakeCanvas();
    mc::GameObject& area = MakeBox(canvas, "Stick", {0, 0}, {200, 200});
    area.AddComponent<mc::Image>();
    auto& stick = area.AddComponent<mc::Joystick>();  // range: half the area
    int released = 0;
    stick.onReleased.AddListener([&] { ++released; });
    Down(0, At({0, 0}));
    Move(0, At({-50, 0}));
    // The area is 200 wide, so the range is 100, and 50 to the left gives -0.5.
    EXPECT_EQ(stick.value(), (Vec2{-0.5f, 0}));
    stick.SetActivated(false);  // stops taking input and lets go
    EXPECT_EQ(stick.value(), (Vec2{0, 0}));
    EXPECT_EQ(released, 1);
    // The old finger is still down when the stick lets go. Neither its further movement nor a new
    // press may bring the stick back to life while it is deactivated.
    Move(0, At({-100, 0}));
    Up(0, At({0, 0}));
    Down(1, At({50, 0}));
    Move(1, At({60, 0}));
    EXPECT_FALSE(stick.isHeld());
    Up(1, At({60, 0}));
    // Switching the object off and on resets it and lets it take input again.
    area.SetActive(false);
    area.SetActive(true);
    EXPECT_TRUE(stick.activated());
    Down(1, At({0, 0}));
    Move(1, At({0, -100}));
    EXPECT_EQ(stick.value(), (Vec2{0, -1}));
    area.SetActive(false);
    // Switching the object off during a hold counts as a release, so listeners see a matching end:
    // one from SetActivated and one from here.
    EXPECT_EQ(released, 2);
    EXPECT_EQ(stick.value(), (Vec2{0, 0}));
}

TEST_F(UiInput, SliderFollowsTheDrag) {
    struct Case {
        mc::SliderDirection direction;
        float minValue, maxValue;
        bool whole;
        std::vector<float> xs;  // press at the first, then drag through the rest
        std::vector<float> values;
    };
    using D = mc::SliderDirection;
    // The slider covers x 540 to 740, so 590 gives 50 / 200 = 0.25, or 0.75 when it runs right to
    // left. Points at 900 and 500 lie outside and clamp to the ends. With whole numbers from 0 to
    // 10, x = 593 gives 2.65, which rounds to 3.
    const Case cases[] = {
        {D::LeftToRight, 0, 1, false, {590, 690, 900, 500}, {0.25f, 0.75f, 1, 0}},
        {D::RightToLeft, 0, 1, false, {590, 690}, {0.75f, 0.25f}},
        {D::LeftToRight, 0, 10, true, {593, 700}, {3, 8}},
    };
    for (const Case& c : cases) {
        mc::GameObject& canvas = MakeCanvas();
        mc::GameObject& o = MakeBox(canvas, "Size slider joystick", {0, 0}, {200, 40});
        o.AddComponent<mc::Image>();
        mc::GameObject& fill = MakeElement(o, "Fill", {{0, 0}, {0, 0}, {0, 0}, {1, 1}});
        auto& s = o.AddComponent<mc::Slider>();
        s.direction = c.direction;
        s.minValue = c.minValue;
        s.maxValue = c.maxValue;
        s.wholeNumbers = c.whole;
        s.fillRect = fill.GetComponent<mc::RectTransform>();
        std::vector<float> seen;
        s.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
        Down(4, {c.xs[0], 360});
        for (size_t i = 1; i < c.xs.size(); ++i) Move(4, {c.xs[i], 365});
        Up(4, {c.xs.back(), 365});
        // Each pointer position in a row gives a new value, so there is one event for the press
        // and one for each move. The Up adds none.
        ASSERT_EQ(seen.size(), c.values.size());
        for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.values[i], 1e-4f) << i;
        EXPECT_NEAR(s.value(), c.values.back(), 1e-4f);
        // The fill grows from the end where the value is lowest: left to right moves its right
        // anchor to t, and right to left moves its left anchor to 1 - t.
        float t = s.normalizedValue();
        if (c.direction == D::LeftToRight)
            EXPECT_NEAR(Rt(fill).anchorMax().x, t, 1e-5f);
        else
            EXPECT_NEAR(Rt(fill).anchorMin().x, 1 - t, 1e-5f);
        canvas.SetActive(false);
    }
}

TEST_F(UiInput, SliderValueFromCodeIsClampedAndNotifies) {
    mc::GameObject& canvas = MakeCanvas();
    mc::GameObject& o = MakeBox(canvas, "Slider", {0, 0}, {200, 40});
    auto& s = o.AddComponent<mc::Slider>();
    std::vector<float> seen;
    s.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    s.SetValue(0.4f);
    s.SetValue(0.4f);  // unchanged: no event
    s.SetValue(7);
    s.SetValueWithoutNotify(0.1f);
    // The default range ends at 1, so setting 7 reports 1, the stored value and not the one asked
    // for. The silent setter changes the value without adding an entry.
    EXPECT_EQ(seen, (std::vector<float>{0.4f, 1}));
    EXPECT_FLOAT_EQ(s.value(), 0.1f);
}

TEST_F(UiInput, TogglesAndTabs) {
    mc::GameObject& canvas = MakeCanvas();
    mc::GameObject& tabs = MakeBox(canvas, "Tabs", {0, 0}, {600, 100});
    auto& group = tabs.AddComponent<mc::ToggleGroup>();
    std::vector<mc::Toggle*> t;
    for (int i = 0; i < 3; ++i) {
        mc::GameObject& o = MakeBox(tabs, "Tab" + std::to_string(i),
                                    {-200.0f + 200.0f * static_cast<float>(i), 0}, {150, 80});
        o.AddComponent<mc::Image>();
        auto& tg = o.AddComponent<mc::Toggle>();
        tg.group = &group;
        // The starting tab is set before the listener is added and without an event, so the log
        // begins empty.
        tg.SetIsOnWithoutNotify(i == 0);
        tg.onValueChanged.AddListener(
            [this, i](bool on) { log.push_back(std::to_string(i) + (on ? "on" : "off")); });
        // The group learns of toggles as they are switched on.
        o.SetActive(false);
        o.SetActive(true);
        t.push_back(&tg);
    }
    Down(1, At({200, 0}));
    Up(1, At({200, 0}));
    // The tab that was on is turned off first, so listeners do not see two tabs on at once.
    EXPECT_EQ(log, (std::vector<std::string>{"0off", "2on"}));
    // With allowSwitchOff left false, a tap on the active tab is ignored and one tab stays on.
    Down(1, At({200, 0}));  // the tab that is on stays on
    Up(1, At({200, 0}));
    EXPECT_TRUE(t[2]->isOn());
    log.clear();
    t[1]->SetIsOn(true);  // from code: fires too
    EXPECT_EQ(log, (std::vector<std::string>{"2off", "1on"}));
    group.allowSwitchOff = true;
    log.clear();
    Down(1, At({0, 0}));
    Up(1, At({0, 0}));
    // Once the group allows it, tapping the active tab turns it off and leaves none on.
    EXPECT_EQ(log, (std::vector<std::string>{"1off"}));
    EXPECT_FALSE(group.AnyTogglesOn());
}

// Adds a ready-made snapping list to the input fixture. Entries get their size from the list,
// which divides the 300-unit viewport by three visible items, so the 10×10 boxes made here end up
// 100 wide.
class UiSnapList : public UiInput {
protected:
    // A 300×100 viewport at the canvas centre showing three entries of 100; seven entries, five pages.
    void SetUp() override {
        UiInput::SetUp();
        mc::GameObject& canvas = MakeCanvas();
        mc::GameObject& view = MakeBox(canvas, "List", {0, 0}, {300, 100});
        view.AddComponent<mc::Image>();
        view.AddComponent<mc::RectMask>();
        mc::GameObject& content = MakeBox(view, "Content", {0, 0}, {0, 0});
        for (int i = 0; i < 7; ++i) {
            mc::GameObject& e = MakeBox(content, "Entry" + std::to_string(i), {0, 0}, {10, 10});
            e.AddComponent<mc::Image>();
            // Entry 3 alone is a button; the others are plain images, so a test can choose to
            // start a drag on either kind.
            if (i == 3) {
                auto& b = e.AddComponent<mc::Button>();
                b.onClick.AddListener([this] { log.push_back("entry.click"); });
            }
        }
        list = &view.AddComponent<mc::SnapScrollList>();
        list->itemsVisibleAtOnce = 3;
        list->onPageChanged.AddListener([this](int p) { pages.push_back(p); });
        // One frame lets the list find and place its entries before a test reads any positions.
        Frames(1);
    }
    // Runs enough frames for the scrolling to reach its page; scrollPosition moves over time,
    // whereas currentPage changes at once.
    void Settle() { Frames(60); }
    // Owned by its game object; the pointer is only borrowed for the test.
    mc::SnapScrollList* list = nullptr;
    std::vector<int> pages;
};

TEST_F(UiSnapList, PagesAndGoTo) {
    EXPECT_EQ(list->itemCount(), 7);
    // Pages advance by one entry, so the count is 7 - 3 + 1 = 5.
    EXPECT_EQ(list->pageCount(), 5);
    EXPECT_EQ(list->currentPage(), 0);
    EXPECT_FLOAT_EQ(list->itemSize(), 100);
    // Entry 1 sits in the middle of page 0.
    EXPECT_NEAR(Rt(*host.Find("Entry1")).screenRect().Center().x, 640, 1e-3f);
    list->GoToPage(2);
    Settle();
    // A page is one entry wide, so page 2 sits at 2 × 100 = 200. Page p shows entries p to p + 2,
    // which puts entry 3 in the middle.
    EXPECT_NEAR(list->scrollPosition(), 200, 1e-3f);
    EXPECT_NEAR(Rt(*host.Find("Entry3")).screenRect().Center().x, 640, 1e-2f);
    list->NextPage();
    list->NextPage();
    list->NextPage();  // already on the last page: clamped, still reported
    list->PreviousPage();
    // Starting from 2, the three NextPage calls report 3, 4 and the clamped 4, and PreviousPage
    // then reports 3.
    EXPECT_EQ(pages, (std::vector<int>{2, 3, 4, 4, 3}));
    list->GoToPageImmediate(0);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 0);
}

TEST_F(UiSnapList, DragSnapsToThePageItEndsNear) {
    struct Case {
        const char* what;
        float dragPixels;  // negative: the finger moves left, the list goes forward
        int endPage;
        std::vector<int> events;
    };
    // Each drag starts at page 1, position 100. Moving 180 left ends at 280, nearest to page 3,
    // after passing nearest to page 2 at the halfway move, hence two events. Moving 30 left ends
    // at 130, still nearest to page 1, but it counts as a swipe and advances one page; 15 is too
    // short for that.
    const Case cases[] = {
        {"drag 1.8 entries left", -180, 3, {2, 3}},        {"drag 1.2 entries left", -120, 2, {2}},
        {"short swipe moves one page", -30, 2, {2}},       {"under the swipe distance stays", -15, 1, {}},
        {"drag right past the start clamps", 400, 0, {0}},
    };
    for (const Case& c : cases) {
        list->GoToPageImmediate(1);
        Settle();
        // Cleared after the reset, so that only reports caused by the drag are compared.
        pages.clear();
        Vec2 start = At({-100, 0});  // on entry 1, a plain image
        Down(1, start);
        // The drag is sent in two steps, which lets the list report a page it passes on the way as
        // well as the one it ends on.
        Move(1, start + Vec2{c.dragPixels * 0.5f, 0});
        Move(1, start + Vec2{c.dragPixels, 0});
        EXPECT_TRUE(list->isDragging()) << c.what;
        Up(1, start + Vec2{c.dragPixels, 0});
        Settle();
        EXPECT_EQ(list->currentPage(), c.endPage) << c.what;
        EXPECT_NEAR(list->scrollPosition(), 100.0f * static_cast<float>(c.endPage), 1e-2f) << c.what;
        EXPECT_EQ(pages, c.events) << c.what;
    }
}

TEST_F(UiSnapList, DraggingFromAButtonScrollsInsteadOfClicking) {
    list->GoToPageImmediate(2);  // entry 3, the button, in the middle
    Vec2 start = At({0, 0});
    Down(1, start);
    Up(1, start);
    EXPECT_EQ(log, (std::vector<std::string>{"entry.click"}));
    log.clear();
    Down(1, start);
    Move(1, start + Vec2{-5, 0});  // under the drag threshold: still a press
    EXPECT_FALSE(list->isDragging());
    Move(1, start + Vec2{-60, 0});
    EXPECT_TRUE(list->isDragging());
    Up(1, start + Vec2{-60, 0});
    // The list took the pointer over from the button once the drag began, so lifting it no longer
    // clicks, although the finger went down on the button.
    EXPECT_TRUE(log.empty());
    // From position 200 the list moves 60 forward to 260, which is nearest to page 3.
    EXPECT_EQ(list->currentPage(), 3);
}

TEST_F(UiSnapList, WorksWhileTheGameIsPaused) {
    mc::Time::SetTimeScale(0);
    Frames(1);
    list->GoToPage(3);
    Settle();
    EXPECT_NEAR(list->scrollPosition(), 300, 1e-2f);
    // Taps still click at time scale 0.
    list->GoToPageImmediate(2);
    Down(1, At({0, 0}));
    // Frames pass between press and lift, so the tap has to survive updates whose game time does
    // not advance.
    Frames(2);
    Up(1, At({0, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"entry.click"}));
    // Confirms that the game clock really stood still, so the scrolling above must have run on
    // unscaled time.
    EXPECT_EQ(host.clock().deltaTime, 0);
}

TEST_F(UiInput, PressTintMovesInUnscaledTime) {
    mc::GameObject& canvas = MakeCanvas();
    mc::Button& b = MakeButton(canvas, "B", {0, 0});
    // Twice the frame step used below, so one frame covers exactly half of the fade.
    b.fadeDuration = 0.25f;
    auto* img = b.GetComponent<mc::Image>();
    mc::Time::SetTimeScale(0);
    Frames(1, 0.125);
    Down(1, At({0, 0}));
    Frames(1, 0.125);  // half way to the pressed tint
    // Halfway from 1 to the pressed red p is 1 - 0.5 × (1 - p); with p = 0.8, for example, that
    // would be 0.9.
    EXPECT_NEAR(img->transitionTint().r, 1 - 0.5f * (1 - b.pressedColor.r), 1e-4f);
    // These two frames last as long as the whole fade while only half remained, so the tint has to
    // stop at its target and not run past it.
    Frames(2, 0.125);
    EXPECT_EQ(img->transitionTint(), b.pressedColor);
    EXPECT_EQ(img->color(), mc::Color::White());  // the image's own colour is untouched
    Up(1, At({0, 0}));
    Frames(4, 0.125);
    EXPECT_EQ(img->transitionTint(), b.normalColor);
}

// Shaped like the input service's event, which this branch does not see.
enum class FakePhase { Began, Moved, Stationary, Ended, Canceled };
// HandlePointerEvent accepts this type because its members and phase names match what it reads,
// not because of any shared base. Renaming a member or a phase here would break that match.
struct FakePointerEvent {
    int id = 0;
    FakePhase phase = FakePhase::Began;
    Vec2 position;
    bool primary = false;
};

TEST_F(UiInput, PointerEventsOfTheInputServiceMapOntoPhases) {
    mc::GameObject& canvas = MakeCanvas();
    MakeButton(canvas, "B", {0, 0});
    const Vec2 on = At({0, 0});
    EXPECT_TRUE(ui.HandlePointerEvent(FakePointerEvent{-1, FakePhase::Began, on}));
    // Stationary changes nothing but still answers whether the UI owns the pointer: true while it
    // is held, and false for the same event after Ended.
    EXPECT_TRUE(ui.HandlePointerEvent(FakePointerEvent{-1, FakePhase::Stationary, on}));
    EXPECT_TRUE(ui.HandlePointerEvent(FakePointerEvent{-1, FakePhase::Moved, on + Vec2{400, 0}}));
    EXPECT_TRUE(ui.HandlePointerEvent(FakePointerEvent{-1, FakePhase::Moved, on}));
    EXPECT_TRUE(ui.HandlePointerEvent(FakePointerEvent{-1, FakePhase::Ended, on}));
    EXPECT_FALSE(ui.HandlePointerEvent(FakePointerEvent{-1, FakePhase::Stationary, on}));
    ui.HandlePointerEvent(FakePointerEvent{3, FakePhase::Began, on});
    ui.HandlePointerEvent(FakePointerEvent{3, FakePhase::Canceled, on});
    // Moving off and back between the first press and its end still gives a click, while the
    // cancelled press of pointer 3 ends with the release.
    EXPECT_EQ(log, (std::vector<std::string>{"B.press", "B.release", "B.click", "B.press", "B.release"}));
}

TEST_F(UiInput, WorldSpaceLabelsAreHitThroughTheCamera) {
    mc::GameObject& camObj = host.CreateObject("Main Camera");
    camObj.AddComponent<mc::Camera>().orthographicSize = 5;  // 72 pixels a unit on 720 lines
    camObj.transform().SetPosition({10, 0, -10});
    mc::GameObject& world = host.CreateObject("Sign");
    world.AddComponent<mc::RectTransform>().SetSizeDelta({200, 100});
    world.AddComponent<mc::Canvas>().renderMode = mc::CanvasRenderMode::WorldSpace;
    world.transform().SetPosition({12, 1, 0});
    // The 200×100 canvas becomes 2×1 world units, which at 72 pixels a unit is 144×72 pixels on
    // screen.
    world.transform().SetLocalScale(0.01f);
    mc::GameObject& label = MakeBox(world, "Label", {0, 0}, {200, 100});
    label.AddComponent<mc::Image>();
    // Centre (12, 1) is 2 units right of the camera and 1 up; the rect is 2 by 1 units.
    const Vec2 centre{640 + 144, 360 + 72};
    EXPECT_EQ(ui.Raycast(centre), &label);
    // The half extents are 72 and 36 pixels, so an offset of (70, 34) is just inside the corner
    // and 76 to the right is just outside.
    EXPECT_EQ(ui.Raycast(centre + Vec2{70, 34}), &label);
    EXPECT_EQ(ui.Raycast(centre + Vec2{76, 0}), nullptr);
    mctest::ExpectRectNear(Rt(label).screenRect(), {centre.x - 72, centre.y - 36, 144, 72}, "on screen",
                           1e-2f);
    // The camera is now centred on the sign, so the label has to be found at the middle of the
    // screen without having moved itself.
    camObj.transform().SetPosition({12, 1, -10});  // the label follows the camera's view
    EXPECT_EQ(ui.Raycast({640, 360}), &label);
}

TEST_F(UiInput, ThroughTheInputService) {
    mc::Input input(host);
    // Needs the input service created just above; from here on its events are passed to the UI
    // during a frame and are no longer sent by the test.
    ui.ConnectInput();
    mc::GameObject& canvas = MakeCanvas();
    MakeButton(canvas, "B", {0, 0});
    mc::GameObject& area = MakeBox(canvas, "Stick", {-400, -150}, {300, 300});
    area.AddComponent<mc::Image>();
    area.AddComponent<mc::Joystick>().movementRange = 100;

    mc::Input::InjectMouse(mc::PointerAction::Down, At({0, 0}));
    // Injected events wait for the next frame, so each group of injections is followed by one
    // before anything is checked.
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"B.press"}));
    const mc::Pointer* mouse = mc::Input::FindPointer(mc::Pointer::kMouseId);
    ASSERT_NE(mouse, nullptr);
    EXPECT_TRUE(mouse->overUi);
    const Vec2 stick = At({-400, -150});
    mc::Input::InjectTouch(7, mc::PointerAction::Down, stick);
    mc::Input::InjectTouch(7, mc::PointerAction::Move, stick + Vec2{0, -50});
    mc::Input::InjectMouse(mc::PointerAction::Up, At({0, 0}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"B.press", "B.release", "B.click"}));
    // The finger moved 50 down with a range of 100, so the stick's value reaches the input axis as
    // -0.5.
    EXPECT_FLOAT_EQ(mc::Input::GetAxis("Vertical"), -0.5f);
    EXPECT_FLOAT_EQ(mc::Input::GetAxis("Horizontal"), 0);
    mc::Input::InjectTouch(7, mc::PointerAction::Up, stick);
    Frames(1);
    EXPECT_EQ(mc::Input::GetAxis("Vertical"), 0);
    // A press beside every element is the world's.
    mc::Input::InjectMouse(mc::PointerAction::Down, At({300, 300}));
    Frames(1);
    mouse = mc::Input::FindPointer(mc::Pointer::kMouseId);
    ASSERT_NE(mouse, nullptr);
    EXPECT_FALSE(mouse->overUi);
    // The service is a local object and is destroyed when the test returns, while the UI belongs
    // to the fixture and lives on, so the link is cut first.
    ui.DisconnectInput();
}

}  // namespace
