/*
 * Feeds the input service changes of application state and checks what game code, the UI handler
 * and component handlers get from them. Input is injected first, a Frame then applies it, and the
 * static Input queries, the probe's log and the UI list are read after that frame. Each case of a
 * table builds its own InputFixture, so held keys and logs start afresh. One test also puts a
 * store behind the host to see that a pause writes it out, and the last one starts from raw SDL
 * events instead of injected ones.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "tests/input/InputFixture.h"

using mc::Input;
using mc::InputEvent;
using mc::Key;
using mc::PointerAction;
using mc::PointerPhase;
using mctest::InputFixture;
using mctest::InputProbe;

namespace {

// Holds a key for each of two purposes, a pad button, a stick, a touch and a code axis at once,
// then sends a single event. None of them is released by its own device, so each up edge seen
// afterwards comes from the change of state alone.
TEST(InputAppLife, EachChangeClearsHeldInputAndGivesUpEdges) {
    struct Case {
        InputEvent event;
        const char* heard;  // what every live component hears
    };
    const Case cases[] = {
        {InputEvent::Focus(false), "world.blur"},
        {InputEvent::Pause(true), "world.pause"},
    };
    for (const Case& c : cases) {
        InputFixture f;
        f.MakeCamera();
        std::vector<std::string> log;
        f.MakeProbe("world", log);
        // The picker ignores the point and returns the probe's object, so the press reaches
        // "world" wherever it lands.
        Input::SetWorldPicker([&](mc::Vec2) { return f.host.Find("world"); });
        std::vector<std::string> ui;
        // Returns false so that the UI does not claim the touch; otherwise the world would not
        // hear the press.
        Input::SetUiPointerHandler([&](const mc::PointerEvent& e) {
            if (e.phase == PointerPhase::Canceled) ui.push_back("canceled " + std::to_string(e.id));
            return false;
        });
        Input::InjectKey(Key::Right, true);
        Input::InjectKey(Key::K, true);
        Input::InjectPadButton(0, 2, true);  // pad X: fire
        Input::InjectPadAxis(0, 1, -30000);  // stick up
        Input::InjectTouch(4, PointerAction::Down, {400, 300});
        f.Frame();
        // Set after the frame and read without another one. The stick at -30000 is about 0.92 of
        // full travel, and past the 0.2 dead zone that reads (0.92 - 0.2) / 0.8, about 0.89, which
        // is farther from zero than 0.7.
        Input::SetVirtualAxis("Vertical", 0.7f);
        ASSERT_TRUE(Input::GetKey(Key::Right) && Input::GetButton("Jump") && Input::GetButton("Fire"));
        ASSERT_GT(Input::GetAxis("Vertical"), 0.8f) << "the stick beats code's 0.7";
        ASSERT_EQ(log, (std::vector<std::string>{"world.down"}));

        Input::Inject(c.event);
        f.Frame();
        EXPECT_FALSE(Input::GetKey(Key::Right));
        EXPECT_TRUE(Input::GetKeyUp(Key::Right)) << c.heard;
        EXPECT_TRUE(Input::GetButtonUp("Jump") && !Input::GetButton("Jump")) << c.heard;
        EXPECT_TRUE(Input::GetButtonUp("Fire") && !Input::GetButton("Fire")) << c.heard;
        EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f) << c.heard;
        EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f)
            << c.heard << ": code's value and the stick are both cleared";
        // The canceled pointer can still be found in the frame that cancels it. The assert stops
        // the test before the next line would follow a null pointer.
        ASSERT_NE(Input::FindPointer(0), nullptr);
        EXPECT_EQ(Input::FindPointer(0)->phase, PointerPhase::Canceled);
        EXPECT_TRUE(Input::GetPrimaryPointerUp());
        EXPECT_FALSE(Input::GetPrimaryPointer());
        EXPECT_EQ(ui, (std::vector<std::string>{"canceled 0"}));
        EXPECT_EQ(log, (std::vector<std::string>{"world.down", "world.up", c.heard}))
            << "input is cleared before the handlers hear of the change";

        // The platform's late releases find nothing held: no second edge.
        Input::InjectKey(Key::Right, false);
        Input::InjectTouch(4, PointerAction::Up, {400, 300});
        f.Frame();
        EXPECT_FALSE(Input::GetKeyUp(Key::Right)) << c.heard;
        EXPECT_FALSE(Input::GetPrimaryPointerUp()) << c.heard;
        // The canceled touch is gone one frame later, and the late Up for it does not create a new
        // pointer.
        EXPECT_EQ(Input::pointerCount(), 0);
        EXPECT_EQ(log.size(), 3u);
    }
}

TEST(InputAppLife, ComingBackClearsToo) {
    struct Case {
        InputEvent away, back;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {InputEvent::Focus(false), InputEvent::Focus(true), {"p.blur", "p.focus"}},
        {InputEvent::Pause(true), InputEvent::Pause(false), {"p.pause", "p.resume"}},
    };
    for (const Case& c : cases) {
        InputFixture f;
        std::vector<std::string> log;
        f.MakeProbe("p", log);
        Input::Inject(c.away);
        Input::Inject(c.away);  // a repeat is no change
        f.Frame();
        // A key that went down while away, and is still held when the app comes back.
        Input::InjectKey(Key::Left, true);
        f.Frame();
        Input::Inject(c.back);
        f.Frame();
        EXPECT_EQ(log, c.heard);
        // No release was injected for this key, so the up edge shows that the return itself let go
        // of it.
        EXPECT_TRUE(Input::GetKeyUp(Key::Left));
        EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f) << "no direction sticks after coming back";
    }
}

TEST(InputAppLife, GoingToTheBackgroundFlushesTheSave) {
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char dir[] = "/tmp/mc-input-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string path = std::string(dir) + "/save.db";
    {
        InputFixture f;
        mc::KeyValueStore store;
        ASSERT_TRUE(store.Open(path));
        f.host.SetStore(&store);
        store.SetInt("coins", 41);
        // Without unsaved data here, the clean state checked after the pause would prove nothing.
        ASSERT_TRUE(store.dirty());
        Input::InjectPause(true);
        f.Frame();
        EXPECT_FALSE(store.dirty());
        // The store is declared after the fixture and is therefore destroyed first, so the host
        // must let go of it before the block ends.
        f.host.SetStore(nullptr);
    }
    std::filesystem::remove_all(dir);
}

TEST(InputAppLife, PlatformEventsReachTheHandlers) {
    struct Case {
        uint32_t type;
        uint8_t windowEvent;
        const char* heard;  // null: no handler
        bool quits;
    };
    const Case cases[] = {
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, "p.blur", false},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, "p.pause", false},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, nullptr, false},  // not paused: nothing changes
        {SDL_APP_WILLENTERBACKGROUND, 0, "p.pause", false},
        {SDL_QUIT, 0, nullptr, true},
        {SDL_APP_TERMINATING, 0, nullptr, true},
    };
    for (const Case& c : cases) {
        InputFixture f;
        std::vector<std::string> log;
        f.MakeProbe("p", log);
        SDL_Event e{};
        e.type = c.type;
        // SDL_Event is a union. The zero written here for the types that are not window events
        // leaves the cleared event as it was.
        e.window.event = c.windowEvent;
        f.input.HandleSdlEvent(e);
        f.Frame();
        EXPECT_EQ(log, c.heard ? std::vector<std::string>{c.heard} : std::vector<std::string>{}) << c.type;
        EXPECT_EQ(f.host.quitRequested(), c.quits) << c.type;
    }
    // Minimise then restore, and the phone's background then foreground.
    InputFixture f;
    std::vector<std::string> log;
    f.MakeProbe("p", log);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    f.input.HandleSdlEvent(e);
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    // All four events arrive before a single Frame, yet each change is heard in order and not just
    // the final state.
    f.input.HandleSdlEvent(e);
    e = {};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    f.input.HandleSdlEvent(e);
    e.type = SDL_APP_DIDENTERFOREGROUND;
    f.input.HandleSdlEvent(e);
    f.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"p.pause", "p.resume", "p.pause", "p.resume"}));
}

}  // namespace
