// Keyboard and gamepad focus: arrows and the d-pad move it to the nearest reachable button that
// way, Enter and the pad's A press it, buttons covered by a dialog or outside every scope are
// never reached, and the ring is drawn only while keys or a pad were used last.
#include <gtest/gtest.h>

#include <SDL_gamecontroller.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiNavigationScope.h"
#include "tests/ui/UiFixture.h"

namespace {

using mc::Vec2;

class UiNavigation : public mctest::UiTest {
protected:
    mc::Input input{host};

    mc::Button& MakeButton(mc::GameObject& parent, const std::string& name, Vec2 centre) {
        mc::GameObject& o = MakeBox(parent, name, centre, {120, 60});
        o.AddComponent<mc::Image>();
        auto& b = o.AddComponent<mc::Button>();
        b.onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    /// A key pressed and released over two frames.
    void Tap(mc::Key key) {
        mc::Input::InjectKey(key, true);
        Frames(1);
        mc::Input::InjectKey(key, false);
        Frames(1);
    }
    void PadTap(int button) {
        mc::Input::InjectPadButton(0, button, true);
        Frames(1);
        mc::Input::InjectPadButton(0, button, false);
        Frames(1);
    }
    mc::Button* focused() { return ui.navigator().focused(); }

    std::vector<std::string> clicks;
};

// A grid of buttons:   Top
//                 Left Mid Right
TEST_F(UiNavigation, ArrowsMoveToTheNearestButtonThatWayAndEnterPressesIt) {
    mc::GameObject& canvas = MakeCanvas();
    mc::Button& left = MakeButton(canvas, "Left", {-300, 0});
    mc::Button& mid = MakeButton(canvas, "Mid", {0, 0});
    mc::Button& right = MakeButton(canvas, "Right", {300, 20});
    mc::Button& top = MakeButton(canvas, "Top", {40, 200});
    auto& scope = canvas.AddComponent<mc::UiNavigationScope>();
    scope.firstSelected = &mid;

    Tap(mc::Key::Right);  // the first key only takes the focus
    EXPECT_EQ(focused(), &mid);
    EXPECT_TRUE(clicks.empty());
    Tap(mc::Key::Right);
    EXPECT_EQ(focused(), &right);
    Tap(mc::Key::Right);  // nothing further: the focus stays
    EXPECT_EQ(focused(), &right);
    Tap(mc::Key::Left);
    Tap(mc::Key::Left);
    EXPECT_EQ(focused(), &left);
    Tap(mc::Key::Up);
    EXPECT_EQ(focused(), &top);
    Tap(mc::Key::Return);
    EXPECT_EQ(clicks, std::vector<std::string>{"Top"});
    // The pad: d-pad down, then A.
    PadTap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(focused(), &mid);
    PadTap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Top", "Mid"}));
}

TEST_F(UiNavigation, CoveredDisabledAndUnscopedButtonsAreNeverReached) {
    mc::GameObject& canvas = MakeCanvas();
    mc::Button& a = MakeButton(canvas, "A", {-200, 0});
    mc::Button& b = MakeButton(canvas, "B", {0, 0});
    mc::Button& c = MakeButton(canvas, "C", {200, 0});
    canvas.AddComponent<mc::UiNavigationScope>().firstSelected = &a;
    b.SetInteractable(false);
    mc::GameObject& other = MakeCanvas("Other", 1);
    mc::Button& outside = MakeButton(other, "Outside", {400, 0});

    Tap(mc::Key::Right);
    ASSERT_EQ(focused(), &a);
    Tap(mc::Key::Right);
    EXPECT_EQ(focused(), &c) << "a disabled button is passed over";
    Tap(mc::Key::Right);
    EXPECT_EQ(focused(), &c) << "a button outside every scope is left to pointers";
    (void)outside;

    // A dialog on a higher canvas: its backdrop covers the menu, so only its own button is reached.
    mc::GameObject& dialog = MakeCanvas("Dialog", 5);
    mc::GameObject& backdrop =
        MakeElement(dialog, "Backdrop", {{0, 0}, {0, 0}, {0, 0}, {1, 1}, {0.5f, 0.5f}});
    backdrop.AddComponent<mc::Image>();
    mc::Button& ok = MakeButton(dialog, "Ok", {0, -200});
    dialog.AddComponent<mc::UiNavigationScope>();
    Tap(mc::Key::Left);  // the focus was covered: this key moves it into the dialog
    EXPECT_EQ(focused(), &ok);
    Tap(mc::Key::Left);
    Tap(mc::Key::Up);
    EXPECT_EQ(focused(), &ok);
    Tap(mc::Key::Return);
    EXPECT_EQ(clicks, std::vector<std::string>{"Ok"});

    dialog.SetActive(false);
    Tap(mc::Key::Up);
    EXPECT_EQ(focused(), &a) << "back on the menu's first button once the dialog is gone";
}

TEST_F(UiNavigation, TheRingShowsOnlyAfterKeysAndNothingHappensWithoutAScope) {
    mc::GameObject& canvas = MakeCanvas();
    mc::Button& a = MakeButton(canvas, "A", {0, 0});
    Tap(mc::Key::Return);
    EXPECT_EQ(focused(), nullptr);
    EXPECT_TRUE(clicks.empty());

    canvas.AddComponent<mc::UiNavigationScope>();
    Tap(mc::Key::Down);
    ASSERT_EQ(focused(), &a);
    auto ringFills = [&] {
        mctest::RecordingPainter painter;
        ui.Draw(painter);
        int fills = 0;
        for (const auto& call : painter.calls)
            if (call.kind == mctest::PaintCall::Kind::Fill) ++fills;
        return fills;
    };
    EXPECT_EQ(ringFills(), 4);
    // A mouse press makes the pointer the last device: the ring goes.
    mc::Input::InjectMouse(mc::PointerAction::Down, {5, 5});
    Frames(1);
    mc::Input::InjectMouse(mc::PointerAction::Up, {5, 5});
    Frames(1);
    EXPECT_EQ(ringFills(), 0);
}

}  // namespace
