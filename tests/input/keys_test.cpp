/*
 * Plays scripted keyboard, gamepad and touch input into mc::Input and checks what game code reads
 * back: holds and edges, named buttons, axes and the last device used. Events go in through the
 * static Inject calls, or as SDL events through HandleSdlEvent where the key mapping is tested,
 * and a frame is then run so that the queries see them. The tests are mostly tables, and the table
 * loops build a new InputFixture for each case so that nothing held carries over. Within one case
 * the state does carry over from step to step, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "tests/input/InputFixture.h"

using mc::Input;
using mc::InputEvent;
using mc::Key;
using mctest::InputFixture;

namespace {

// One frame of a script: the events injected before it, then "held down up" as three 0/1 digits.
struct Step {
    // May be empty: the frame still runs, which is how a script shows that a hold lasts or that an
    // edge ends.
    std::vector<InputEvent> events;
    // "110" is a new press, "100" a hold and "001" a release. "111" is a release and a new press
    // falling in the same frame.
    const char* expect;
};

// Runs all steps on one fixture, so each expectation builds on the steps before it. The query is
// passed in so that the same scripts serve single keys and named buttons; it is called after the
// frame, once the injected events have been taken in.
template <class Query>
void RunSteps(InputFixture& f, const std::vector<Step>& steps, Query query, const std::string& name) {
    for (size_t i = 0; i < steps.size(); ++i) {
        for (const InputEvent& e : steps[i].events) Input::Inject(e);
        f.Frame();
        EXPECT_EQ(query(), steps[i].expect) << name << ", frame " << i;
    }
}

InputEvent Down(Key k) {
    return InputEvent::KeyEvent(k, true);
}
InputEvent Up(Key k) {
    return InputEvent::KeyEvent(k, false);
}

// The digits stand in the order held, down, up, which must stay the same as in Step::expect and
// ButtonState.
std::string KeyState(Key k) {
    return std::string{Input::GetKey(k) ? '1' : '0', Input::GetKeyDown(k) ? '1' : '0',
                       Input::GetKeyUp(k) ? '1' : '0'};
}
std::string ButtonState(const char* b) {
    return std::string{Input::GetButton(b) ? '1' : '0', Input::GetButtonDown(b) ? '1' : '0',
                       Input::GetButtonUp(b) ? '1' : '0'};
}

// A tap shorter than a frame must not be lost, so a release that arrives in the same frame as its
// press is put off to the next one. With two taps in one frame, the first frame shows only the
// first press ("110"), the second shows its release together with the second press ("111"), and
// the third shows the last release ("001").
TEST(InputKeys, EdgesAndHoldsOverFrames) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"press, hold, release", {{{Down(Key::X)}, "110"}, {{}, "100"}, {{Up(Key::X)}, "001"}, {{}, "000"}}},
        {"press and release inside one frame: held for that frame, released in the next",
         {{{Down(Key::X), Up(Key::X)}, "110"}, {{}, "001"}, {{}, "000"}}},
        {"two taps inside one frame are two presses",
         {{{Down(Key::X), Up(Key::X), Down(Key::X), Up(Key::X)}, "110"},
          {{}, "111"},
          {{}, "001"},
          {{}, "000"}}},
        {"release and press again inside one frame",
         {{{Down(Key::X)}, "110"}, {{Up(Key::X), Down(Key::X)}, "111"}, {{}, "100"}}},
        {"a second press while held is no new edge", {{{Down(Key::X)}, "110"}, {{Down(Key::X)}, "100"}}},
        {"release of a key never pressed", {{{Up(Key::X)}, "000"}}},
        {"another key leaves it alone", {{{Down(Key::Z)}, "000"}, {{Up(Key::Z)}, "000"}}},
    };
    for (const Case& c : cases) {
        // A new fixture has to start with no key held: the "held" case ends with X still down, and
        // the next one expects its release to read "000".
        InputFixture f;
        RunSteps(
            f, c.steps, [] { return KeyState(Key::X); }, c.name);
    }
}

// A named button is held while any of its sources is held, so its edges come from the first press
// and the last release. In the "Jump" case K goes down, Space joins it and K is let go, which
// reads "110", "100", "100"; only letting go of Space gives "001".
TEST(InputKeys, NamedButtonsAndTheBackKey) {
    using mc::kPadRightTriggerButton;
    struct Case {
        const char* name;
        const char* button;
        std::vector<Step> steps;
    };
    // These are button 1 on pad 0. The two events are shared by the rows that test a hold, a mix
    // with Escape and a quick tap.
    const InputEvent padB = InputEvent::PadButton(0, 1, true), padBUp = InputEvent::PadButton(0, 1, false);
    // Trigger rows move axis 5, whose full pull is 32767: 9000 is about 27% and does not fire,
    // 20000 is about 61% and does, and 30000 is only a deeper pull, so it gives no second edge. A
    // pull and return inside one frame is kept as a tap, just as with keys.
    const Case cases[] = {
        {"two keys on one button: edges at the first press and the last release",
         "Jump",
         {{{Down(Key::K)}, "110"},
          {{Down(Key::Space)}, "100"},
          {{Up(Key::K)}, "100"},
          {{Up(Key::Space)}, "001"}}},
        {"Escape is the back key", "Back", {{{Down(Key::Escape)}, "110"}, {{Up(Key::Escape)}, "001"}}},
        {"pad B is the back key too", "Back", {{{padB}, "110"}, {{}, "100"}, {{padBUp}, "001"}}},
        {"a key and a pad button on one button",
         "Back",
         {{{Down(Key::Escape), padB}, "110"}, {{Up(Key::Escape)}, "100"}, {{padBUp}, "001"}}},
        {"the right trigger past half way fires",
         "Fire",
         {{{InputEvent::PadAxis(0, 5, 9000)}, "000"},
          {{InputEvent::PadAxis(0, 5, 20000)}, "110"},
          {{InputEvent::PadAxis(0, 5, 30000)}, "100"},
          {{InputEvent::PadAxis(0, 5, 100)}, "001"}}},
        {"the trigger's own button number binds like any button",
         "Fire",
         {{{InputEvent::PadButton(1, kPadRightTriggerButton, true)}, "110"}}},
        {"grenade from the left shoulder", "Grenade", {{{InputEvent::PadButton(2, 9, true)}, "110"}}},
        {"an unknown button reads false", "Nope", {{{Down(Key::J)}, "000"}}},
        {"a quick tap of Escape is a back press",
         "Back",
         {{{Down(Key::Escape), Up(Key::Escape)}, "110"}, {{}, "001"}}},
        {"a quick tap of pad B", "Back", {{{padB, padBUp}, "110"}, {{}, "001"}}},
        {"a quick pull of the trigger",
         "Fire",
         {{{InputEvent::PadAxis(0, 5, 30000), InputEvent::PadAxis(0, 5, 0)}, "110"}, {{}, "001"}}},
    };
    for (const Case& c : cases) {
        InputFixture f;
        RunSteps(
            f, c.steps, [&] { return ButtonState(c.button); }, c.name);
    }
    // The dedicated back key queries must agree with the "Back" button tested above: held and
    // down, but not up, in the frame of the press.
    InputFixture f;
    Input::Inject(Down(Key::Escape));
    f.Frame();
    EXPECT_TRUE(Input::GetBackKey() && Input::GetBackKeyDown() && !Input::GetBackKeyUp());
}

// Bindings can change while their sources are held. The button must then follow what is held now,
// without making up a press.
TEST(InputKeys, BindingsMadeByCode) {
    InputFixture f;
    Input::BindKey("Dash", Key::LeftShift);
    Input::BindPadButton("Dash", 8);
    Input::InjectKey(Key::LeftShift, true);
    f.Frame();
    EXPECT_EQ(ButtonState("Dash"), "110");
    // Binding a source that is already held counts it without a new edge.
    Input::InjectKey(Key::RightShift, true);
    f.Frame();
    // Right shift went down a frame earlier, so binding it adds a held source and no down edge.
    // Left shift is released in the same frame, yet the button reads "100" because one source
    // still holds it.
    Input::BindKey("Dash", Key::RightShift);
    Input::InjectKey(Key::LeftShift, false);
    f.Frame();
    EXPECT_EQ(ButtonState("Dash"), "100") << "the right shift still holds it";
    Input::UnbindAll("Dash");
    // Read without running a frame: unbinding drops the hold at once and reports no release,
    // although right shift is still down.
    EXPECT_EQ(ButtonState("Dash"), "000");
    // Pad button 8 was bound to "Dash" above, so this shows that UnbindAll removes pad buttons as
    // well as keys.
    Input::InjectPadButton(0, 8, true);
    f.Frame();
    EXPECT_EQ(ButtonState("Dash"), "000") << "unbound sources no longer feed it";
}

// One rendered frame can run several physics steps, and an edge must read true in each of them.
// Code in FixedUpdate that acts on a press therefore has to expect to see it more than once.
TEST(InputKeys, EdgesReadTheSameInEveryPhysicsTick) {
    struct Reader : mc::Component {
        int ticks = 0, downsSeen = 0, jumpsSeen = 0;
        void FixedUpdate() override {
            ++ticks;
            // Adds 1 for each tick in which the edge reads true, so the sum can be compared with
            // the number of ticks.
            downsSeen += Input::GetKeyDown(Key::Z);
            jumpsSeen += Input::GetButtonDown("Jump");
        }
    };
    InputFixture f;
    Reader& r = f.host.CreateObject("reader").AddComponent<Reader>();
    f.Frame();  // start pass
    // Drops any tick counted during the start frame, so that only the steps of the long frame
    // below are counted.
    r.ticks = 0;
    Input::InjectKey(Key::Z, true);
    Input::InjectKey(Key::Space, true);
    f.host.Frame(0.0625);  // three physics steps
    EXPECT_EQ(r.ticks, 3);
    EXPECT_EQ(r.downsSeen, 3);
    EXPECT_EQ(r.jumpsSeen, 3);
    // Z and Space are still held here, so an unchanged count shows that the edge ended with its
    // frame and not with a release.
    f.host.Frame(0.0625);
    EXPECT_EQ(r.downsSeen, 3) << "the edge lasts one frame";
}

// Several platform keys may land on one of ours, such as Escape and the phone's back key. Each
// case sends a press, a repeat and a release through the same SDL event, changing only the fields
// that differ.
TEST(InputKeys, PlatformKeysMapToOurKeys) {
    struct Case {
        SDL_Scancode code;
        Key key;
    };
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_AC_BACK, Key::Escape},
        {SDL_SCANCODE_HOME, Key::Home},
        {SDL_SCANCODE_AC_HOME, Key::Home},
        {SDL_SCANCODE_MENU, Key::Menu},
        {SDL_SCANCODE_APPLICATION, Key::Menu},
        {SDL_SCANCODE_X, Key::X},
        {SDL_SCANCODE_Z, Key::Z},
        {SDL_SCANCODE_0, Key::Num0},
        {SDL_SCANCODE_9, Key::Num9},
        {SDL_SCANCODE_KP_ENTER, Key::Return},
        {SDL_SCANCODE_F12, Key::F12},
    };
    for (const Case& c : cases) {
        InputFixture f;
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = c.code;
        f.input.HandleSdlEvent(e);
        f.Frame();
        EXPECT_TRUE(Input::GetKeyDown(c.key)) << SDL_GetScancodeName(c.code);
        EXPECT_TRUE(Input::anyKeyDown());
        e.key.repeat = 1;  // the platform's key repeat is no press
        f.input.HandleSdlEvent(e);
        f.Frame();
        EXPECT_FALSE(Input::GetKeyDown(c.key)) << SDL_GetScancodeName(c.code);
        e.type = SDL_KEYUP;
        // Cleared again so that the release goes in as an ordinary event and not as a key repeat.
        e.key.repeat = 0;
        f.input.HandleSdlEvent(e);
        f.Frame();
        EXPECT_TRUE(Input::GetKeyUp(c.key)) << SDL_GetScancodeName(c.code);
    }
    // The phone's back button reaches the back key.
    InputFixture f;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    f.input.HandleSdlEvent(e);
    e.key.keysym.scancode = SDL_SCANCODE_F13;  // not one we track
    f.input.HandleSdlEvent(e);
    f.Frame();
    EXPECT_TRUE(Input::GetBackKeyDown());
    // Checks the whole key table, not just Escape: the back key must set Escape and nothing else,
    // and the untracked F13 must not end up on some other key. The loop starts at 1, so key value
    // 0 is not looked at.
    for (int k = 1; k < mc::kKeyCount; ++k)
        EXPECT_EQ(Input::GetKey(static_cast<Key>(k)), static_cast<Key>(k) == Key::Escape)
            << mc::KeyName(static_cast<Key>(k));
}

// Opposite keys cancel to 0, and two keys for the same direction still give 1, not 2. Values are
// compared exactly because keys push an axis fully or not at all, with no easing in or out.
TEST(InputAxes, KeyboardArrowsAndLetters) {
    struct Case {
        std::vector<Key> held;
        float h, v;
    };
    const Case cases[] = {
        {{}, 0, 0},
        {{Key::Right}, 1, 0},
        {{Key::A}, -1, 0},
        {{Key::Left, Key::Right}, 0, 0},
        {{Key::D, Key::Right}, 1, 0},
        {{Key::W}, 0, 1},
        {{Key::Down}, 0, -1},
        {{Key::Up, Key::S}, 0, 0},
        {{Key::Left, Key::Up}, -1, 1},
    };
    for (const Case& c : cases) {
        InputFixture f;
        for (Key k : c.held) Input::InjectKey(k, true);
        f.Frame();
        EXPECT_EQ(Input::GetAxis("Horizontal"), c.h) << c.held.size();
        EXPECT_EQ(Input::GetAxis("Vertical"), c.v) << c.held.size();
        for (Key k : c.held) Input::InjectKey(k, false);
        f.Frame();
        EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f) << "exactly 0 once released";
        EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    }
}

// Past the dead zone the stick is rescaled so that it starts from 0 at the edge: 19660 of 32767 is
// 0.6, and (0.6 - 0.2) / (1 - 0.2) gives 0.5. With a dead zone of 0.5, a push of 13107 (0.4) reads
// 0.
TEST(InputAxes, PadStickWithDeadZoneAndDpad) {
    struct Case {
        const char* name;
        int16_t x, y;
        std::vector<int> dpad;  // held d-pad buttons
        float deadZone;
        float h, v;
    };
    const float dz = Input::kDefaultDeadZone;
    // By the expected values, d-pad buttons 11 to 14 are up, down, left and right. A held d-pad
    // replaces the stick on both axes: with the stick fully left and only up held, the horizontal
    // axis reads 0, not -1.
    const Case cases[] = {
        {"centred", 0, 0, {}, dz, 0, 0},
        {"inside the dead zone", 5000, -3000, {}, dz, 0, 0},
        {"right to the end", 32767, 0, {}, dz, 1, 0},
        {"left to the end", -32768, 0, {}, dz, -1, 0},
        {"the stick's y grows downwards", 0, 32767, {}, dz, 0, -1},
        {"60% reads half way past a 0.2 dead zone", 19660, 0, {}, dz, 0.5f, 0},
        {"a wider dead zone swallows the same push", 13107, 0, {}, 0.5f, 0, 0},
        {"the d-pad wins over the stick", -32768, 0, {11}, dz, 0, 1},
        {"d-pad diagonal", 0, 0, {12, 14}, dz, 1, -1},
        {"opposite d-pad buttons cancel", 0, 0, {13, 14}, dz, 0, 0},
    };
    for (const Case& c : cases) {
        InputFixture f;
        Input::SetStickDeadZone(c.deadZone);
        Input::InjectPadAxis(1, 0, c.x);
        Input::InjectPadAxis(1, 1, c.y);
        for (int b : c.dpad) Input::InjectPadButton(1, b, true);
        f.Frame();
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.h, 1e-4) << c.name;
        EXPECT_NEAR(Input::GetAxis("Vertical"), c.v, 1e-4) << c.name;
        // The tolerance above would let a tiny drift through, and code that compares an idle axis
        // with 0 would then see movement.
        if (c.h == 0) {
            EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f) << c.name << ": idle reads exactly 0";
        }
        // The stick and d-pad are still pushed at this point and no release follows, so removing
        // the pad has to clear its state by itself.
        Input::Inject(InputEvent::PadRemoved(1));
        f.Frame();
        EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f) << c.name << ": a removed pad pushes nothing";
        EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f) << c.name;
    }
}

// The sources are neither added up nor ranked; the one with the largest absolute value wins and
// keeps its sign. In the last row the stick's -19660 becomes -0.5 after the dead zone, which beats
// the code's 0.2.
TEST(InputAxes, TheSourceFarthestFromZeroWins) {
    struct Case {
        const char* name;
        float code;  // the on-screen joystick's value
        std::vector<Key> keys;
        int16_t padX;
        float expect;
    };
    const Case cases[] = {
        {"code alone", 0.3f, {}, 0, 0.3f},
        {"code is clamped", 3.0f, {}, 0, 1.0f},
        {"keyboard beats a small push", 0.3f, {Key::Left}, 0, -1.0f},
        {"code beats a smaller stick", -0.8f, {}, 19660, -0.8f},
        {"stick beats smaller code", 0.2f, {}, -19660, -0.5f},
    };
    for (const Case& c : cases) {
        InputFixture f;
        Input::SetVirtualAxis("Horizontal", c.code);
        for (Key k : c.keys) Input::InjectKey(k, true);
        // Rows without a stick push send 0, which must not override the other sources.
        Input::InjectPadAxis(0, 0, c.padX);
        f.Frame();
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.expect, 1e-4) << c.name;
    }
    InputFixture f;
    // An axis name that only code uses can be read back straight away, without a frame in between.
    Input::SetVirtualAxis("Zoom", 0.25f);
    EXPECT_EQ(Input::GetAxis("Zoom"), 0.25f) << "other names are code's own axes";
    EXPECT_EQ(Input::GetAxis("Nothing"), 0.0f);
}

// Keys and pads both count as Buttons, and touches as Pointer. After the first check, each input
// is chosen to switch the answer, so a stale value would fail.
TEST(InputAxes, LastDeviceFollowsWhatWasUsed) {
    InputFixture f;
    // About 9% of full travel. A resting stick that drifts this far must not take over from the
    // pointer.
    Input::InjectPadAxis(0, 0, 3000);  // inside the dead zone: not a use
    f.Frame();
    EXPECT_EQ(Input::lastDevice(), mc::InputDevice::Pointer);
    Input::InjectPadAxis(0, 0, 30000);
    f.Frame();
    EXPECT_EQ(Input::lastDevice(), mc::InputDevice::Buttons);
    Input::InjectTouch(7, mc::PointerAction::Down, {10, 10});
    f.Frame();
    EXPECT_EQ(Input::lastDevice(), mc::InputDevice::Pointer);
    Input::InjectKey(Key::J, true);
    f.Frame();
    EXPECT_EQ(Input::lastDevice(), mc::InputDevice::Buttons);
}

}  // namespace
