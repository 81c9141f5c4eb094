// The HUD's companion of the on-screen controls: keys and pads reach the level through the bound
// calls, and the controls fade while they are used and come back with a touch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/EngineTypes.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Host.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "game/GameRegistry.h"
#include "game/player/OnScreenControls.h"
#include "profile/Prefs.h"
#include "tests/support/ShippedScene.h"

namespace {

using nlohmann::json;

// Set to the fixture's list in SetUp and back to null in TearDown. The relay is built from scene
// data, so no test hands it a list; this pointer is how its calls reach the running test.
std::vector<std::string>* g_calls = nullptr;

// Stands in for the level controller: records the relays it is asked for.
class Relay : public mc::Component {
public:
    void OnJumpPlayer() { Log("jump"); }
    void OnUpJumpButton() { Log("jump up"); }
    void OnPlayerFire(bool on) { Log(on ? "fire" : "fire up"); }
    void OnThrowGrenade() { Log("grenade"); }
    void OnUpGrenadeButton() { Log("grenade up"); }
    void SetRotateHand(bool on) { Log(on ? "aim" : "aim off"); }
    void ResetHandRotation() { Log("reset hand"); }
    void PlayerChangeGun(int gun) { Log("gun " + std::to_string(gun)); }
    // The scene binds calls by these names, so a method missing here cannot be a target in kScene.
    // The bool calls take their value from the binding's "arg"; PlayerChangeGun has no "arg" there
    // and gets the gun number from the component at the press.
    MC_CALLS(mc::Component, MC_CALL(Relay, OnJumpPlayer), MC_CALL(Relay, OnUpJumpButton),
             MC_CALL_ARG(Relay, OnPlayerFire, bool), MC_CALL(Relay, OnThrowGrenade),
             MC_CALL(Relay, OnUpGrenadeButton), MC_CALL_ARG(Relay, SetRotateHand, bool),
             MC_CALL(Relay, ResetHandRotation), MC_CALL_ARG(Relay, PlayerChangeGun, int))

private:
    static void Log(std::string s) {
        if (g_calls) g_calls->push_back(std::move(s));
    }
};

// One HUD with every event bound to the relay, and a child with the CanvasGroup that is faded.
// onAimEnd has two bindings, and their order here is the order the aim test expects in the log.
const char* kScene = R"({"objects": [
  {"name": "Level", "components": [{"type": "Relay"}]},
  {"name": "HUD", "components": [
     {"type": "OnScreenControls", "controls": "@HUD/Controls", "fadeTime": 0.25, "hiddenAlpha": 0,
      "onJumpDown": [{"target": "@Level", "call": "OnJumpPlayer"}],
      "onJumpUp": [{"target": "@Level", "call": "OnUpJumpButton"}],
      "onFireDown": [{"target": "@Level", "call": "OnPlayerFire", "arg": true}],
      "onFireUp": [{"target": "@Level", "call": "OnPlayerFire", "arg": false}],
      "onGrenadeDown": [{"target": "@Level", "call": "OnThrowGrenade"}],
      "onGrenadeUp": [{"target": "@Level", "call": "OnUpGrenadeButton"}],
      "onAimStart": [{"target": "@Level", "call": "SetRotateHand", "arg": true}],
      "onAimEnd": [{"target": "@Level", "call": "SetRotateHand", "arg": false},
                   {"target": "@Level", "call": "ResetHandRotation"}],
      "debugGunKeys": true, "onDebugGun": [{"target": "@Level", "call": "PlayerChangeGun"}]}],
   "children": [{"name": "Controls", "components": [{"type": "CanvasGroup"}]}]}
]})";

// A power of two, so the step is exact in floating point and the 0.25 s fade takes exactly 16
// frames.
constexpr double kDt = 1.0 / 64;

class OnScreenControlsTest : public ::testing::Test {
protected:
    // Component types are registered before the build because the document names them by string.
    // The log is connected before activation, so a call made as early as that would be recorded
    // too.
    void SetUp() override {
        mc::RegisterEngineComponents();
        game::RegisterGameComponents();
        mc::ComponentTypes::Register<Relay>("Relay");
        g_calls = &calls;
        mc::Camera::SetScreenSize(800, 600);
        std::string error;
        host.BeginBuild();
        bool ok = mc::SceneLoader::BuildScene(host, json::parse(kScene), "scenes/Controls.json", error);
        // The build is closed before its result is checked, so a failed document does not leave
        // the host in the middle of a build.
        auto roots = host.EndBuild();
        ASSERT_TRUE(ok) << error;
        host.ActivateBuilt(roots);
        controls = host.Find("HUD")->GetComponent<game::OnScreenControls>();
        group = host.Find("Controls")->GetComponent<mc::CanvasGroup>();
        ASSERT_NE(controls, nullptr);
        ASSERT_NE(group, nullptr);
        Frame();
    }
    void TearDown() override {
        // Cleared before the objects go: a relay called during destruction records nothing, and
        // the pointer never outlives the list it points to.
        g_calls = nullptr;
        host.DestroyAll();
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) host.Frame(kDt);
    }
    // Each key change runs one frame of its own. Tests that count frames, such as the fade test,
    // have to include it.
    void Key(mc::Key k, bool down) {
        mc::Input::InjectKey(k, down);
        Frame();
    }
    // Press and release get a frame each, so the controls see the finger down before it lifts. The
    // point is the middle of the 800 by 600 screen set in SetUp.
    void Tap() {
        mc::Input::InjectTouch(0, mc::PointerAction::Down, {400, 300});
        Frame();
        mc::Input::InjectTouch(0, mc::PointerAction::Up, {400, 300});
        Frame();
    }

    // Declared before the input, which is constructed from it and therefore has to be destroyed
    // first.
    mc::Host host;
    mc::Input input{host};
    std::vector<std::string> calls;
    // Both pointers belong to objects the host owns and are dangling once TearDown has destroyed
    // them.
    game::OnScreenControls* controls = nullptr;
    mc::CanvasGroup* group = nullptr;
};

// Two keys share the jump, so the table checks each separately. The log is cleared per key but not
// between press and release: the second check therefore also proves that the release adds exactly
// one call.
TEST_F(OnScreenControlsTest, KeysAndPadButtonsReachTheLevelAsTheOnScreenButtonsDo) {
    struct Case {
        mc::Key key;
        const char* down;
        const char* up;
    };
    const Case cases[] = {{mc::Key::K, "jump", "jump up"},
                          {mc::Key::Space, "jump", "jump up"},
                          {mc::Key::J, "fire", "fire up"},
                          {mc::Key::L, "grenade", "grenade up"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(mc::KeyName(c.key));
        calls.clear();
        Key(c.key, true);
        Frame(3);  // held: no repeats
        EXPECT_EQ(calls, (std::vector<std::string>{c.down}));
        Key(c.key, false);
        EXPECT_EQ(calls, (std::vector<std::string>{c.down, c.up}));
    }
    calls.clear();
    mc::Input::InjectPadButton(0, 0, true);  // pad A: jump
    Frame();
    mc::Input::InjectPadButton(0, 0, false);
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"jump", "jump up"}));
}

// All direction keys form one hold: it starts with the first key down and ends when the last is
// let go. Right down logs "aim", Up down and Right up log nothing, and Up up logs the two end
// calls.
TEST_F(OnScreenControlsTest, DirectionKeysAimWhileHeldLikeTheJoystick) {
    Key(mc::Key::Right, true);
    EXPECT_TRUE(controls->aiming());
    Key(mc::Key::Up, true);  // a second direction keeps the same hold
    Frame(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"aim"}));
    Key(mc::Key::Right, false);
    EXPECT_EQ(calls, (std::vector<std::string>{"aim"})) << "up still pushes";
    Key(mc::Key::Up, false);
    EXPECT_FALSE(controls->aiming());
    EXPECT_EQ(calls, (std::vector<std::string>{"aim", "aim off", "reset hand"}));
}

// The on-screen joystick drives the same axes as the direction keys, so a pushed axis alone must
// not start a keyboard aim. The tap comes first because the last used device decides; without it
// the test would not set up the case it is about.
TEST_F(OnScreenControlsTest, TheJoystickPushingTheAxesIsLeftToTheJoystick) {
    Tap();  // the last device is a pointer
    mc::Input::SetVirtualAxis("Horizontal", 1);
    Frame(3);
    EXPECT_FALSE(controls->aiming());
    mc::Input::SetVirtualAxis("Horizontal", 0);
    Frame();
    EXPECT_TRUE(calls.empty());
}

// The alpha moves by frame time over fade time, 0.015625 / 0.25 = 0.0625 a frame. From 1 it is
// 0.9375 after the key's own frame, 0.5 after seven more and 0 after sixteen in all; the frames
// beyond that check that it stops there.
TEST_F(OnScreenControlsTest, ControlsFadeOutWhileKeysAreUsedAndComeBackOnTheNextTouch) {
    EXPECT_FLOAT_EQ(group->alpha, 1);
    Key(mc::Key::K, true);  // the frame that sees the key takes the first step
    EXPECT_NEAR(group->alpha, 1 - (1.0 / 64) / 0.25, 1e-4);
    Frame(7);
    EXPECT_NEAR(group->alpha, 0.5, 1e-4) << "8 frames of a 16-frame fade";
    Frame(20);
    EXPECT_FLOAT_EQ(group->alpha, 0) << "holds at the hidden alpha";
    EXPECT_TRUE(group->blocksRaycasts) << "still takes the touch that brings it back";
    // Letting the key go does not start the return. The release runs a frame too, yet the alpha
    // after the touch's first frame is a single step of 0.0625, so it was still 0 before.
    Key(mc::Key::K, false);
    mc::Input::InjectTouch(0, mc::PointerAction::Down, {400, 300});
    Frame();
    EXPECT_NEAR(group->alpha, (1.0 / 64) / 0.25, 1e-4);
    // Fifteen steps are left to reach 1, so thirty frames also check the upper stop.
    Frame(30);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    mc::Input::InjectTouch(0, mc::PointerAction::Up, {400, 300});
    Frame();
    // Lifting the finger does not hide the controls again; only the use of keys did that.
    EXPECT_FLOAT_EQ(controls->shownAlpha(), 1);
}

// The toggle is kept in the preferences under "max", which is deleted at both ends so that neither
// an earlier value nor this test's own leaks into a result.
TEST_F(OnScreenControlsTest, NumberKeysSwitchGunsAndZeroTogglesTheTopLevel) {
    game::Prefs::DeleteKey("max");
    struct Case {
        mc::Key key;
        const char* call;
    };
    // The first three keys pick their number minus one, the next three their own number, so gun 3
    // has no key. Num7 picks nothing.
    const Case cases[] = {{mc::Key::Num1, "gun 0"}, {mc::Key::Num2, "gun 1"}, {mc::Key::Num3, "gun 2"},
                          {mc::Key::Num4, "gun 4"}, {mc::Key::Num5, "gun 5"}, {mc::Key::Num6, "gun 6"},
                          {mc::Key::Num7, nullptr}};
    for (const Case& c : cases) {
        calls.clear();
        Key(c.key, true);
        Key(c.key, false);
        if (c.call)
            EXPECT_EQ(calls, (std::vector<std::string>{c.call}));
        else
            EXPECT_TRUE(calls.empty());
    }
    // Num7 left the choice alone, so gun 6 is still the last one picked and is the one sent again.
    calls.clear();
    Key(mc::Key::Num0, true);
    EXPECT_EQ(game::Prefs::GetInt("max", 0), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"gun 6"})) << "the gun is taken again at its new level";
    // The toggle acts on the press, so the key has to be let go before a second press can switch
    // it back.
    Key(mc::Key::Num0, false);
    Key(mc::Key::Num0, true);
    EXPECT_EQ(game::Prefs::GetInt("max", 0), 0);
    game::Prefs::DeleteKey("max");
}

// Either switch is enough. The check counts calls only, since which gun a key picks is covered by
// the test above.
TEST_F(OnScreenControlsTest, GunKeysNeedTheLevelsSwitchOrADebugBuild) {
    struct Row {
        bool levelSwitch, debugBuild, switches;
    };
    const Row rows[] = {{false, false, false}, {true, false, true}, {false, true, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "switch " << r.levelSwitch << ", debug build " << r.debugBuild);
        controls->debugGunKeys = r.levelSwitch;
        game::OnScreenControls::debugKeysEverywhere = r.debugBuild;
        calls.clear();
        Key(mc::Key::Num2, true);
        Key(mc::Key::Num2, false);
        EXPECT_EQ(calls.size(), r.switches ? 1u : 0u);
    }
    // This flag is static and outlives the fixture, so it would otherwise stay on for later tests.
    game::OnScreenControls::debugKeysEverywhere = false;
}

// Reads the shipped scenes, so a level edited to have the wrong switch fails here. Exactly one
// component is required per level, otherwise looking at the first would not settle the matter.
TEST(OnScreenControlsData, OnlyTheTestLevelTurnsTheGunKeysOn) {
    for (auto [scene, on] : {std::pair{"MainGame", false}, std::pair{"TestLevel", true}}) {
        SCOPED_TRACE(scene);
        mctest::ShippedScene level;
        ASSERT_TRUE(level.LoadScene(scene, 1));
        auto found = level.All<game::OnScreenControls>();
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0]->debugGunKeys, on);
        level.CloseScene();
    }
}

// Each case breaks one field: a negative time, an alpha above 1, a reference to no object, and a
// number where a list of bindings belongs. The message has to name both the document and that
// field.
TEST(OnScreenControlsData, BrokenValuesAreRefusedByField) {
    mc::RegisterEngineComponents();
    game::RegisterGameComponents();
    struct Case {
        // Pasted as it stands into the component's braces, so it must be a complete JSON member.
        const char* fields;
        const char* field;
    };
    const Case cases[] = {{R"("fadeTime": -1)", "fadeTime"},
                          {R"("hiddenAlpha": 1.5)", "hiddenAlpha"},
                          {R"("controls": "@Nowhere")", "controls"},
                          {R"("onJumpDown": 3)", "onJumpDown"}};
    for (const Case& c : cases) {
        mc::Host host;
        std::string doc =
            std::string(R"({"objects": [{"name": "HUD", "components": [{"type": "OnScreenControls", )") +
            c.fields + "}]}]}";
        std::string error;
        host.BeginBuild();
        bool ok = mc::SceneLoader::BuildScene(host, json::parse(doc), "scenes/Bad.json", error);
        // The objects built before the refusal are thrown away and never activated.
        host.DiscardBuild(host.EndBuild());
        EXPECT_FALSE(ok) << c.fields;
        EXPECT_NE(error.find("scenes/Bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
}

}  // namespace
