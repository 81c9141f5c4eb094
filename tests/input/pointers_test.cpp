/*
 * Feeds touches, mouse events and SDL events to mc::Input, steps an InputFixture frame by frame
 * and checks the pointer state each step leaves. The order matters: events go in first, Frame()
 * processes them, and the static Input queries are read afterwards. The middle tests add a UI
 * handler and a world picker, and follow a press from the UI to the object under it, with each
 * probe writing what it hears to a shared log. The last test lets Frame() take events from SDL's
 * own queue through an attached window.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "tests/input/InputFixture.h"

using mc::Input;
using mc::Pointer;
using mc::PointerAction;
using mc::PointerPhase;
using mc::Vec2;
using mctest::InputFixture;
using mctest::InputProbe;

namespace {

// Ids of the pointers still pressed, in Input's list order rather than sorted. A lifted or
// canceled pointer can still be listed, so counting entries would not be enough and the phase has
// to be checked.
std::vector<int> HeldIds() {
    std::vector<int> ids;
    for (int i = 0; i < Input::pointerCount(); ++i) {
        const Pointer& p = Input::GetPointer(i);
        if (p.phase != PointerPhase::Ended && p.phase != PointerPhase::Canceled) ids.push_back(p.id);
    }
    return ids;
}

TEST(InputPointers, ThreeFingersDownLiftingOneKeepsTheOthers) {
    InputFixture f;
    // The platform's finger ids 101, 102 and 103 become pointer ids 0, 1 and 2 in the order of the
    // presses. FindPointer takes these small ids.
    Input::InjectTouch(101, PointerAction::Down, {100, 100});
    f.Frame();
    Input::InjectTouch(102, PointerAction::Down, {200, 100});
    f.Frame();
    Input::InjectTouch(103, PointerAction::Down, {300, 100});
    f.Frame();
    ASSERT_EQ(HeldIds(), (std::vector<int>{0, 1, 2})) << "a third finger releases nobody";
    EXPECT_EQ(Input::FindPointer(0)->phase, PointerPhase::Stationary);
    EXPECT_EQ(Input::FindPointer(1)->phase, PointerPhase::Stationary);
    EXPECT_EQ(Input::FindPointer(2)->phase, PointerPhase::Began);
    EXPECT_TRUE(Input::FindPointer(0)->primary);
    EXPECT_FALSE(Input::FindPointer(2)->primary);

    // Both events fall in one frame. Finger 103 goes from (300, 100) to (320, 140), so its delta
    // is (20, 40), while pressPosition keeps the point where it landed.
    Input::InjectTouch(102, PointerAction::Up, {210, 100});
    Input::InjectTouch(103, PointerAction::Move, {320, 140});
    f.Frame();
    EXPECT_EQ(HeldIds(), (std::vector<int>{0, 2}));
    EXPECT_EQ(Input::FindPointer(1)->phase, PointerPhase::Ended) << "readable in the frame it lifted";
    EXPECT_EQ(Input::FindPointer(1)->position, Vec2(210, 100));
    const Pointer* third = Input::FindPointer(2);
    EXPECT_EQ(third->phase, PointerPhase::Moved);
    EXPECT_EQ(third->delta, Vec2(20, 40));
    EXPECT_EQ(third->pressPosition, Vec2(300, 100));
    EXPECT_TRUE(Input::GetPrimaryPointer()) << "the first finger is still down";

    // A frame without events drops the pointer that ended in the frame before, which frees id 1.
    f.Frame();
    EXPECT_EQ(Input::FindPointer(1), nullptr);
    EXPECT_EQ(Input::pointerCount(), 2);
    Input::InjectTouch(104, PointerAction::Down, {50, 50});
    f.Frame();
    // The new finger gets id 1 back but joins the end of the list, hence 0, 2, 1.
    EXPECT_EQ(HeldIds(), (std::vector<int>{0, 2, 1})) << "a new finger takes the lowest free id";

    // Lifting the primary leaves no primary until the next press, even with fingers down.
    Input::InjectTouch(101, PointerAction::Up, {100, 100});
    f.Frame();
    EXPECT_TRUE(Input::GetPrimaryPointerUp());
    EXPECT_FALSE(Input::GetPrimaryPointer());
    EXPECT_EQ(Input::primaryPointerPosition(), Vec2(100, 100));
    // Fingers 103 and 104 are still down and neither was promoted; the fresh press of 105 is what
    // becomes primary.
    Input::InjectTouch(105, PointerAction::Down, {60, 70});
    f.Frame();
    EXPECT_TRUE(Input::GetPrimaryPointerDown());
    EXPECT_EQ(Input::primaryPointerPosition(), Vec2(60, 70));
}

TEST(InputPointers, PrimaryEdgesAndPhasesOverFrames) {
    // One scripted run: each inner list holds the events injected before one frame, and an empty
    // list is a frame in which nothing arrives.
    struct Case {
        const char* name;
        std::vector<std::vector<mc::InputEvent>> frames;
        const char* expect;  // per frame: held, down, up of the primary pointer
    };
    using mc::InputEvent;
    auto down = [](float x) { return InputEvent::Mouse(PointerAction::Down, {x, 10}); };
    auto up = [](float x) { return InputEvent::Mouse(PointerAction::Up, {x, 10}); };
    // In the expected strings 110 is a press, 100 a hold, 001 a release and 000 nothing. A press
    // and release within one frame must not cancel out, so the release edge shows one frame later:
    // 110 001. The second finger gives 100 and not 110 in its frame, because it adds no new down
    // edge to the primary.
    const Case cases[] = {
        {"click over frames", {{down(1)}, {}, {up(1)}, {}}, "110 100 001 000"},
        {"click inside one frame: held for that frame, released in the next",
         {{down(1), up(1)}, {}, {}},
         "110 001 000"},
        {"a tap inside one frame",
         {{InputEvent::Touch(3, PointerAction::Down, {2, 2}),
           InputEvent::Touch(3, PointerAction::Up, {2, 2})},
          {}},
         "110 001"},
        {"a second finger is not primary",
         {{down(1)}, {InputEvent::Touch(5, PointerAction::Down, {2, 2})}, {up(1)}},
         "110 100 001"},
        {"a release without a press", {{up(1)}}, "000"},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, so that a pointer left down by one case cannot count in the
        // next.
        InputFixture f;
        std::string got;
        for (const auto& events : c.frames) {
            for (const auto& e : events) Input::Inject(e);
            f.Frame();
            // The space goes between frames and not after the last one, so the result matches the
            // expected string exactly.
            if (!got.empty()) got += ' ';
            got += Input::GetPrimaryPointer() ? '1' : '0';
            got += Input::GetPrimaryPointerDown() ? '1' : '0';
            got += Input::GetPrimaryPointerUp() ? '1' : '0';
        }
        EXPECT_EQ(got, c.expect) << c.name;
    }
}

TEST(InputPointers, PlatformCoordinatesAreBottomLeftDrawablePixels) {
    InputFixture f;
    // A window of 640x360 units drawn with 1280x720 pixels.
    f.input.SetWindowMetrics(640, 360, 1280, 720);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = 100;
    e.button.y = 60;
    f.input.HandleSdlEvent(e);
    f.Frame();
    ASSERT_TRUE(Input::GetPrimaryPointerDown());
    // SDL counts y from the top in window units: x is 100 * 2 = 200 and y is 720 - 60 * 2 = 600.
    EXPECT_EQ(Input::primaryPointerPosition(), Vec2(200, 600));
    EXPECT_EQ(Input::FindPointer(Pointer::kMouseId)->position, Vec2(200, 600));

    SDL_Event t{};
    t.type = SDL_FINGERDOWN;
    t.tfinger.touchId = 3;
    t.tfinger.fingerId = 77;
    t.tfinger.x = 0.25f;
    t.tfinger.y = 0.75f;
    f.input.HandleSdlEvent(t);
    f.Frame();
    ASSERT_NE(Input::FindPointer(0), nullptr);
    // SDL gives finger positions as fractions of the window, so x is 0.25 * 1280 = 320 and y is (1
    // - 0.75) * 720 = 180. The held mouse has its own id, which leaves 0 for the first finger.
    EXPECT_EQ(Input::FindPointer(0)->position, Vec2(320, 180));

    // Mouse events the platform made from touches, and touches made from the mouse, are dropped.
    SDL_Event fakeMouse = e;
    fakeMouse.button.which = SDL_TOUCH_MOUSEID;
    // A release, not a press: if it were accepted, the mouse held since the first event would no
    // longer be down at the check below.
    fakeMouse.type = SDL_MOUSEBUTTONUP;
    f.input.HandleSdlEvent(fakeMouse);
    SDL_Event fakeTouch = t;
    fakeTouch.tfinger.touchId = SDL_MOUSE_TOUCHID;
    // A finger id not used before, so an accepted event would add a third pointer to the count.
    fakeTouch.tfinger.fingerId = 78;
    f.input.HandleSdlEvent(fakeTouch);
    // Other mouse buttons are not pointers.
    SDL_Event right = e;
    right.button.button = SDL_BUTTON_RIGHT;
    // Also a release, so mistaking the right button for the left one would end the held press.
    right.type = SDL_MOUSEBUTTONUP;
    f.input.HandleSdlEvent(right);
    f.Frame();
    // The two are the mouse and finger 77.
    EXPECT_EQ(Input::pointerCount(), 2);
    EXPECT_TRUE(Input::GetPrimaryPointer()) << "the mouse is still down";

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 320;
    motion.motion.y = 0;
    f.input.HandleSdlEvent(motion);
    f.Frame();
    // y 0 is the top edge in SDL and becomes 720 here. The mouse was last at (200, 600), so the
    // delta is (440, 120).
    EXPECT_EQ(Input::mousePosition(), Vec2(640, 720));
    EXPECT_EQ(Input::FindPointer(Pointer::kMouseId)->delta, Vec2(440, 120));
}

// A UI with one widget on the left 100 pixels of the screen; it logs what it hears.
struct FakeUi {
    std::vector<std::string> heard;
    void Install() {
        // The handler keeps a pointer to this object, so it must not be called once the FakeUi is
        // gone.
        Input::SetUiPointerHandler([this](const mc::PointerEvent& e) {
            // Indexed by the numeric value of the phase, so the strings have to stay in the order
            // of the PointerPhase enumerators.
            static const char* names[] = {"began", "moved", "stationary", "ended", "canceled"};
            heard.push_back(std::to_string(e.id) + " " + names[static_cast<int>(e.phase)]);
            // True claims the pointer for the UI, which keeps a press here from reaching the
            // world.
            return e.position.x < 100;
        });
    }
};

// The world: any object whose box of half size 1 around its position holds the point.
void PickBoxes(mc::Host& host) {
    // The picker refers to the host and does not own it, so the host has to outlive its use.
    Input::SetWorldPicker([&host](Vec2 p) -> mc::GameObject* {
        mc::GameObject* found = nullptr;
        host.Walk([&](mc::GameObject& o) {
            mc::Vec3 c = o.transform().position();
            // The walk goes on after a hit, so the test of found makes the first match win. The
            // camera is skipped by name because its own box could otherwise be picked, and z plays
            // no part.
            if (!found && o.name() != "Camera" && std::abs(p.x - c.x) <= 1 && std::abs(p.y - c.y) <= 1)
                found = &o;
        });
        return found;
    });
}

TEST(InputPointers, TheUiTakesAPressBeforeTheWorld) {
    InputFixture f;
    f.MakeCamera();
    std::vector<std::string> log;
    InputProbe& left = f.MakeProbe("left", log);
    left.transform().SetPosition({-6, 0, 0});  // screen x 40: under the widget
    InputProbe& right = f.MakeProbe("right", log);
    right.transform().SetPosition({2, 0, 0});  // screen x 520
    PickBoxes(f.host);
    FakeUi ui;
    ui.Install();

    // Both fingers land in the same frame, one at x 40 on the widget and one at x 520 on the right
    // probe, so one frame shows both routes.
    Input::InjectTouch(1, PointerAction::Down, {40, 300});
    Input::InjectTouch(2, PointerAction::Down, {520, 300});
    f.Frame();
    EXPECT_TRUE(Input::FindPointer(0)->overUi);
    EXPECT_FALSE(Input::FindPointer(1)->overUi);
    EXPECT_EQ(log, (std::vector<std::string>{"right.down"})) << "the widget kept its press from the world";
    EXPECT_TRUE(Input::FindPointer(0)->primary) << "pointer state is the same under the UI";

    Input::InjectTouch(1, PointerAction::Move, {45, 300});
    Input::InjectTouch(1, PointerAction::Up, {45, 300});
    Input::InjectTouch(2, PointerAction::Up, {530, 300});
    f.Frame();
    // The left probe gets no release either, since its press never reached it.
    EXPECT_EQ(log, (std::vector<std::string>{"right.down", "right.up"}));
    // The list covers both frames. Finger 2 lifts at 530 after landing at 520, so its release
    // alone yields a move and then an end. Finger 1 had already moved to 45 and lifts there, so it
    // moves once.
    EXPECT_EQ(ui.heard,
              (std::vector<std::string>{"0 began", "1 began", "0 moved", "0 ended", "1 moved", "1 ended"}))
        << "every pointer event goes to the UI, in order";
    EXPECT_TRUE(Input::GetPrimaryPointerUp());
}

TEST(InputPointers, PressAndReleaseReachThePressedObject) {
    InputFixture f;
    f.MakeCamera();
    std::vector<std::string> log;
    InputProbe& crate = f.MakeProbe("crate", log);
    crate.transform().SetPosition({1, 1, 0});  // screen (460, 360)
    // A second probe on the same object, added by hand and disabled. It shows that pointer
    // messages go to each of the object's probes, enabled or not.
    auto& sleeping = crate.gameObject().AddComponent<InputProbe>();
    sleeping.id = "crate(disabled)";
    sleeping.log = &log;
    sleeping.SetEnabled(false);
    InputProbe& barrel = f.MakeProbe("barrel", log);
    barrel.transform().SetPosition({-3, 0, 0});  // screen (220, 300)
    PickBoxes(f.host);
    f.Frame();

    // The positions noted above work out to 60 pixels per world unit, so a box reaches 60 pixels
    // from its centre and (470, 350) is well inside the crate's.
    Input::InjectMouse(PointerAction::Down, {470, 350});
    f.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"crate.down", "crate(disabled).down"}));
    // Released over the barrel: the crate that was pressed hears it.
    Input::InjectMouse(PointerAction::Move, {220, 300});
    f.Frame();
    Input::InjectMouse(PointerAction::Up, {220, 300});
    f.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"crate.down", "crate(disabled).down", "crate.up",
                                             "crate(disabled).up"}));

    log.clear();
    // Three events in one frame: a whole mouse click where no box lies, and a finger 5 pixels off
    // the barrel's centre on each axis. The click must neither log anything nor hold back the
    // finger's press.
    Input::InjectMouse(PointerAction::Down, {100, 100});  // empty world
    Input::InjectMouse(PointerAction::Up, {100, 100});
    Input::InjectTouch(9, PointerAction::Down, {225, 305});
    f.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"barrel.down"}));

    // The pressed object dies before the release: nothing to deliver, nothing breaks.
    f.host.Destroy(&barrel.gameObject());
    f.Frame();
    Input::InjectTouch(9, PointerAction::Up, {225, 305});
    f.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"barrel.down"}));
    EXPECT_FALSE(Input::GetPrimaryPointer());
}

TEST(InputPointers, WithoutACameraOrPickerNoWorldPress) {
    InputFixture f;
    std::vector<std::string> log;
    f.MakeProbe("thing", log);
    int asked = 0;
    // Ignores the point and returns the object whenever it is asked, so the count depends on
    // Input's decision to ask and not on where the press lands.
    Input::SetWorldPicker([&](Vec2) -> mc::GameObject* {
        ++asked;
        return f.host.Find("thing");
    });
    Input::InjectMouse(PointerAction::Down, {400, 300});
    f.Frame();
    EXPECT_EQ(asked, 0) << "no camera to turn the point into the world";
    EXPECT_TRUE(log.empty());
    // Ends the first press, so that the next Down is a new one. The camera exists by the time this
    // release is processed, yet the final count of 1 shows that a release does not ask the picker.
    Input::InjectMouse(PointerAction::Up, {400, 300});
    f.MakeCamera();
    f.Frame();
    Input::InjectMouse(PointerAction::Down, {400, 300});
    f.Frame();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"thing.down"}));
}

}  // namespace

namespace {

TEST(InputWindow, TheWindowLoopDrainsPlatformEvents) {
    // The last argument 0 keeps a video driver the environment has already chosen.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("input", 0, 0, 320, 200, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        // The inner scope destroys the fixture before the window it was attached to and before SDL
        // shuts down.
        InputFixture f;
        f.input.AttachWindow(window);
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = SDL_SCANCODE_MENU;
        // SDL copies the event into its queue, so e can be cleared and reused at once.
        SDL_PushEvent(&e);
        e = {};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 30;
        e.button.y = 50;
        SDL_PushEvent(&e);
        f.Frame();
        EXPECT_TRUE(Input::GetKeyDown(mc::Key::Menu));
        EXPECT_TRUE(Input::GetPrimaryPointerDown());
        // The window is 200 units high and the press is 50 from the top, so y is 200 - 50 = 150.
        EXPECT_EQ(Input::primaryPointerPosition(), Vec2(30, 150)) << "window metrics come from the window";
        e = {};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
        f.Frame();
        EXPECT_TRUE(f.host.quitRequested());
        // With no window attached Frame() stops polling, so the quit event pushed next must still
        // be in the queue for SDL_PollEvent.
        f.input.AttachWindow(nullptr);
        SDL_PushEvent(&e);
        f.Frame();
        SDL_Event left{};
        EXPECT_EQ(SDL_PollEvent(&left), 1) << "detached, the queue is left alone";
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace
