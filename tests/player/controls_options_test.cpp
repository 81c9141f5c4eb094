// The player's control options: key and pad rebinding (a conflict swaps, reset, names, kept across a
// restart), the options panel's capture of a key, and the shake strength scaling the camera shake.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/Session.h"
#include "engine/EngineTypes.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/GameRegistry.h"
#include "game/level/Shake_Mobile.h"
#include "game/player/ControlsOptions.h"
#include "game/player/OnScreenControls.h"
#include "profile/ControlOptions.h"
#include "profile/InputBindings.h"
#include "profile/Prefs.h"
#include "tests/player/LevelFixture.h"

namespace {

using game::InputBindings;
using mc::Input;
using mc::Key;
using nlohmann::json;

// Finds an action's row by its button name, or -1 if there is none. The tests pass the result
// straight on to the bindings, so a name used here must exist in kActions.
int ActionIndex(std::string_view button) {
    for (int i = 0; i < InputBindings::kActionCount; ++i)
        if (InputBindings::kActions[static_cast<size_t>(i)].button == button) return i;
    return -1;
}

// Gives each test a live input on an empty set of preferences. The tests change bindings through
// InputBindings and read the effect back from Input, which shows that a change reaches the game's
// input and not only the stored text.
class Bindings : public ::testing::Test {
protected:
    void SetUp() override {
        game::Prefs::DeleteAll();
        input = std::make_unique<mc::Input>(host);
    }
    // The input is dropped by hand before the host member is destroyed, and the wipe keeps stored
    // bindings from reaching the next test.
    void TearDown() override {
        input.reset();
        game::Prefs::DeleteAll();
    }
    void Frame() { host.Frame(1.0 / 60); }
    // An injected key is seen by the button and axis queries after a frame, so each change is
    // followed by one.
    void Hold(Key k, bool down) {
        Input::InjectKey(k, down);
        Frame();
    }
    // Declared before the input that is built on it, so it is also destroyed after it.
    mc::Host host;
    std::unique_ptr<mc::Input> input;
};

TEST_F(Bindings, AKeyTakenFromAnotherActionIsSwappedNotDuplicated) {
    struct Case {
        const char* action;
        Key key;
        const char* other;  // the action that held the key
        std::vector<Key> otherAfter;
    };
    // The defaults behind these rows are Jump on K and Space, Fire on J, MoveLeft on Left and A,
    // Back on Escape and Grenade on L. The loser receives the first key of the action that took
    // its key, in the same position: Fire takes Left, so MoveLeft goes from Left, A to J, A.
    const Case cases[] = {
        {"Jump", Key::J, "Fire", {Key::K}},                   // Fire takes Jump's first key
        {"Fire", Key::Left, "MoveLeft", {Key::J, Key::A}},    // in its place, the other key stays
        {"Back", Key::Space, "Jump", {Key::K, Key::Escape}},  // K stays with Jump, Escape comes over
        {"Grenade", Key::P, "Fire", {Key::J}},                // a free key: nobody else changes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " <- " + std::string(mc::KeyName(c.key)));
        // Each case starts from the defaults, so the rows do not build on one another.
        InputBindings::Reset();
        InputBindings::BindKey(ActionIndex(c.action), c.key);
        // Binding replaces the whole list: Jump held K and Space, and after taking J it holds J
        // alone.
        EXPECT_EQ(Input::KeysOf(c.action), std::vector<Key>{c.key});
        EXPECT_EQ(Input::KeysOf(c.other), c.otherAfter);
        // Counts over all actions, and within each list too, so a key left behind with its old
        // owner or entered twice would both show up.
        int holders = 0;
        for (const auto& a : InputBindings::kActions) {
            auto keys = Input::KeysOf(a.button);
            holders += static_cast<int>(std::count(keys.begin(), keys.end(), c.key));
        }
        EXPECT_EQ(holders, 1) << "the key acts for one action only";
    }
}

TEST_F(Bindings, ReboundKeysDriveTheActionsAndTheMoveAxes) {
    InputBindings::BindKey(ActionIndex("MoveRight"), Key::L);  // the grenade's key
    // The swap works both ways: MoveRight gives its first key, Right, in return for L.
    EXPECT_EQ(Input::KeysOf("Grenade"), std::vector<Key>{Key::Right});
    Hold(Key::L, true);
    // The axis has to follow the rebound key, and the old owner of L must stay silent while it is
    // down.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1);
    EXPECT_FALSE(Input::GetButton("Grenade"));
    Hold(Key::L, false);
    Hold(Key::Right, true);
    // The reverse check: Right now throws the grenade and no longer moves the player.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_TRUE(Input::GetButton("Grenade"));
    Hold(Key::Right, false);

    // The pad: the jump moves to Y, and the grenade gets the jump's A.
    InputBindings::BindPadButton(ActionIndex("Jump"), mc::PadButtonFromName("y"));
    // Names are looked up in lower case and shown in upper case.
    EXPECT_EQ(InputBindings::PadNames(ActionIndex("Jump")), "Y");
    // A belonged to Jump before. Pressing it shows that the swap holds for real pad input, not
    // only for the names.
    Input::InjectPadButton(0, mc::PadButtonFromName("a"), true);
    Frame();
    EXPECT_TRUE(Input::GetButton("Grenade"));
    EXPECT_FALSE(Input::GetButton("Jump"));
    Input::InjectPadButton(0, mc::PadButtonFromName("a"), false);
    Frame();
}

TEST_F(Bindings, ResetBringsBackTheDefaultsAndForgetsTheStoredOnes) {
    // Taken before any change, so the test compares against the real defaults and need not spell
    // them all out.
    const std::string keys = InputBindings::FormatKeys(), pad = InputBindings::FormatPad();
    InputBindings::BindKey(ActionIndex("Jump"), Key::J);
    InputBindings::BindPadButton(ActionIndex("Fire"), mc::PadButtonFromName("b"));
    EXPECT_NE(InputBindings::FormatKeys(), keys);
    InputBindings::Reset();
    EXPECT_EQ(InputBindings::FormatKeys(), keys);
    EXPECT_EQ(InputBindings::FormatPad(), pad);
    // Reset removes the stored entry instead of writing the defaults into it.
    EXPECT_FALSE(game::Prefs::HasKey(InputBindings::kKeysKey));
    EXPECT_EQ(InputBindings::KeyNames(ActionIndex("Jump")), "K / SPACE");
}

TEST_F(Bindings, MalformedStoredEntriesKeepTheirDefaults) {
    const std::vector<Key> jump = Input::KeysOf("Jump");
    // Five entries, one of them good. Nope is no key, Nobody is no action, Grenade has an empty
    // list and the last entry has no equals sign, which makes the four warnings expected below.
    game::Prefs::SetString(InputBindings::kKeysKey, "Jump=Nope;Fire=P;Nobody=K;Grenade=;garbage");
    std::vector<std::string> warnings;
    // The lambda captures nothing, so the list is handed over as the user pointer. Filtering on
    // the word binding keeps unrelated log lines out of the count.
    mc::Log::SetHook(
        [](mc::LogLevel, std::string_view l, void* u) {
            if (l.find("binding") != std::string_view::npos)
                static_cast<std::vector<std::string>*>(u)->emplace_back(l);
        },
        &warnings);
    InputBindings::Apply();
    // The hook holds a pointer to a local, so it must be removed before the test returns.
    mc::Log::SetHook(nullptr, nullptr);
    EXPECT_EQ(Input::KeysOf("Jump"), jump);
    EXPECT_EQ(Input::KeysOf("Fire"), std::vector<Key>{Key::P});  // the good entry is taken
    // An empty list does not unbind the action; it keeps its default key.
    EXPECT_EQ(Input::KeysOf("Grenade"), std::vector<Key>{Key::L});
    EXPECT_EQ(warnings.size(), 4u) << "one line for each bad entry";
}

TEST(BindingsRestart, RebindingSurvivesARestart) {
    // The process id in the name keeps test runs at the same time from sharing a profile.
    const std::filesystem::path profile = std::filesystem::temp_directory_path() /
                                          ("marrowcrest_bindings_" + std::to_string(::getpid()) + ".db");
    // Clears a leftover file from an earlier run; a missing file is no error here.
    std::filesystem::remove(profile);
    app::SessionConfig config;
    config.profile = profile.string();
    config.loadSounds = false;
    {
        // The block ends this session before the next one opens the same profile.
        app::Session session(config);
        InputBindings::BindKey(ActionIndex("Jump"), Key::U);
        InputBindings::BindPadButton(ActionIndex("Grenade"), mc::PadButtonFromName("rightstick"));
    }
    {
        app::Session session(config);
        EXPECT_EQ(Input::KeysOf("Jump"), std::vector<Key>{Key::U});
        EXPECT_EQ(Input::PadButtonsOf("Grenade"), std::vector<int>{mc::PadButtonFromName("rightstick")});
        // An action that was not rebound still has its default after the restart.
        EXPECT_EQ(Input::KeysOf("Fire"), std::vector<Key>{Key::J});
        // Bindings are set through static calls, so they are put back for the tests that follow in
        // this process.
        InputBindings::Reset();
    }
    std::filesystem::remove(profile);
}

// The panel: a row waits for the next key and shows the new name.
TEST_F(Bindings, ThePanelBindsTheNextKeyAndShowsItsName) {
    mc::RegisterEngineComponents();
    game::RegisterGameComponents();
    json labels = json::array(), names = json::array(), children = json::array();
    // The labels are listed in action order, since the panel's rows go by action index: K3 and P3
    // belong to action 3.
    for (int i = 0; i < InputBindings::kActionCount; ++i) {
        children.push_back({{"name", "K" + std::to_string(i)}, {"components", {{{"type", "Text"}}}}});
        children.push_back({{"name", "P" + std::to_string(i)}, {"components", {{{"type", "Text"}}}}});
        labels.push_back("@Options/K" + std::to_string(i));
        names.push_back("@Options/P" + std::to_string(i));
    }
    children.push_back({{"name", "Shake"}, {"components", {{{"type", "Text"}}}}});
    // The explicit arrays matter: nested braces around a single element could otherwise be read as
    // a plain copy or as an object instead of a list.
    json scene = {{"objects", json::array({{{"name", "Options"},
                                            {"components", json::array({{{"type", "ControlsOptions"},
                                                                         {"keyLabels", labels},
                                                                         {"padLabels", names},
                                                                         {"shakeLabel", "@Options/Shake"}}})},
                                            {"children", children}}})}};
    std::string error;
    host.BeginBuild();
    ASSERT_TRUE(mc::SceneLoader::BuildScene(host, scene, "scenes/Options.json", error)) << error;
    // EndBuild hands over the built roots, and nothing in the scene is active before this call.
    // The panel then fills its labels.
    host.ActivateBuilt(host.EndBuild());
    auto* panel = host.FindObjectOfType<game::ControlsOptions>();
    ASSERT_NE(panel, nullptr);
    const int jump = ActionIndex("Jump");
    // Looks an object up by name and reads its text. There is no null check, so the name must
    // exist in the scene above.
    auto label = [&](const char* name) { return host.Find(name)->GetComponent<mc::Text>()->text(); };
    EXPECT_EQ(label(("K" + std::to_string(jump)).c_str()), "K / SPACE");

    // The click only starts the capture. A frame runs before the key goes down, so the press is a
    // new one for the waiting row.
    panel->OnClickKey(jump);
    Frame();
    EXPECT_EQ(panel->_capturing, jump);
    Hold(Key::P, true);
    Hold(Key::P, false);
    // Back to -1 means that no row is waiting. P was free, so Jump gives up both K and Space and
    // no other action changes.
    EXPECT_EQ(panel->_capturing, -1);
    EXPECT_EQ(Input::KeysOf("Jump"), std::vector<Key>{Key::P});
    EXPECT_EQ(label(("K" + std::to_string(jump)).c_str()), "P");

    panel->OnClickKey(jump);
    Frame();
    Hold(Key::Escape, true);  // cancels: nothing changes
    Hold(Key::Escape, false);
    EXPECT_EQ(Input::KeysOf("Jump"), std::vector<Key>{Key::P});
    // Escape is itself bound to Back, so a capture that took it would have swapped that key away
    // from Back. The check shows that cancelling left both sides alone.
    EXPECT_EQ(Input::KeysOf("Back"), std::vector<Key>{Key::Escape});

    // With nothing stored, a single click goes to Off, and the label follows at once without a
    // frame in between.
    panel->OnClickShake();
    EXPECT_EQ(game::ControlOptions::shakeStrength(), game::ShakeStrength::Off);
    EXPECT_EQ(label("Shake"), "SHAKE: OFF");
    // The objects go while the input still exists, since TearDown drops the input first.
    host.DestroyAll();
}

TEST(ShakeStrength, ScalesTheCameraShake) {
    struct Case {
        game::ShakeStrength strength;
        float scale;
    };
    // The scale is the factor expected on both the stored amount and the movement: Off 0, Half 0.5
    // and Full 1.
    for (Case c : {Case{game::ShakeStrength::Off, 0}, Case{game::ShakeStrength::Half, 0.5f},
                   Case{game::ShakeStrength::Full, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.strength));
        // The profile is emptied before the strength is set, or the setting would be wiped with
        // it.
        mctest::FreshProfile();
        game::ControlOptions::SetShakeStrength(c.strength);
        mctest::LevelOptions o;
        o.extraObjects = {
            {{"name", "Trial"}, {"components", {{{"type", "TryCharacter"}}, {{"type", "Shake_Mobile"}}}}}};
        mctest::LevelFixture f(o);
        f.Frame(3);
        // The follow component would move the camera too, so it is switched off and any movement
        // left comes from the shake.
        f.camera->GetComponent<mc::CameraFollow>()->SetEnabled(false);
        auto* shake = f.host.Find("Trial")->GetComponent<game::Shake_Mobile>();
        mc::Transform& cam = f.camera->transform();
        // A known resting place. The offsets below are measured from x 4 and y 1.
        cam.SetPosition({4, 1, -10});
        shake->ShakeCamera(0.4f, 0.5f);
        // The strength is applied when the shake starts, so the amount is already scaled: 0.4 at
        // Half gives 0.2.
        EXPECT_FLOAT_EQ(shake->shakeAmount, 0.4f * c.scale);
        float most = 0;
        for (int i = 0; i < 25; ++i) {
            f.Frame();
            mc::Vec3 p = cam.position();
            // Keeps the largest offset seen on either axis over the 25 frames. Depth is not looked
            // at.
            most = std::max({most, std::fabs(p.x - 4), std::fabs(p.y - 1)});
        }
        // At Half the camera may stray by 0.2 at most. At Off the limit is only the rounding
        // margin, so the camera has to stand still.
        EXPECT_LE(most, 0.4f * c.scale + 1e-5f);
        if (c.scale > 0) {
            // The upper limit alone would also pass for a camera that never moves, so a running
            // shake must reach at least 0.05 at Full and 0.025 at Half.
            EXPECT_GT(most, 0.05f * c.scale);
        }
    }
    // Leaves no stored strength behind for later tests.
    mctest::FreshProfile();
}

}  // namespace

namespace {

// The stick's two kinds: fixed stays put, floating centres itself where the thumb lands.
TEST(FloatingStick, TheBaseGoesWhereTheThumbLandsAndBackOnRelease) {
    mc::RegisterEngineComponents();
    game::RegisterGameComponents();
    game::Prefs::DeleteAll();
    mc::Camera::SetScreenSize(1280, 720);
    mc::RectTransform::InvalidateAll();
    // Both kinds run the same press on a host of their own. The option is stored before the scene
    // is built.
    for (bool floating : {false, true}) {
        SCOPED_TRACE(floating ? "floating" : "fixed");
        game::ControlOptions::SetFloatingJoystick(floating);
        mc::Host host;
        mc::Input input(host);
        mc::UiSystem ui(host);
        ui.ConnectInput();
        // The touch area is 320 wide and the base inside it 200, so a thumb can land off the
        // base's centre and still be on the stick.
        json stick = {
            {"name", "Stick"},
            {"components",
             {{{"type", "RectTransform"},
               {"anchorMin", {0, 0}},
               {"anchorMax", {0, 0}},
               {"anchoredPosition", {200, 200}},
               {"sizeDelta", {320, 320}}},
              {{"type", "Image"}},
              {{"type", "Joystick"},
               {"background", "@HUD/Stick/Base"},
               {"knob", "@HUD/Stick/Base/Knob"},
               {"movementRange", 70}}}},
            {"children",
             json::array({{{"name", "Base"},
                           {"components", {{{"type", "RectTransform"}, {"sizeDelta", {200, 200}}}}},
                           {"children",
                            json::array({{{"name", "Knob"},
                                          {"components",
                                           {{{"type", "RectTransform"}, {"sizeDelta", {90, 90}}}}}}})}}})}};
        // OnScreenControls is given the stick here, next to the canvas, as the joystick it looks
        // after.
        json hud = {{"name", "HUD"},
                    {"components",
                     {{{"type", "Canvas"}, {"referenceResolution", {1280, 720}}},
                      {{"type", "RectTransform"}},
                      {{"type", "OnScreenControls"}, {"joystick", "@HUD/Stick"}}}},
                    {"children", json::array({stick})}};
        std::string error;
        host.BeginBuild();
        ASSERT_TRUE(mc::SceneLoader::BuildScene(host, json{{"objects", json::array({hud})}},
                                                "scenes/Stick.json", error))
            << error;
        host.ActivateBuilt(host.EndBuild());
        // One frame runs before the resting position is read, so the layout has been placed.
        host.Frame(1.0 / 60);
        mc::Transform& base = host.Find("Base")->transform();
        // A copy, because the base itself may move during the press.
        const mc::Vec3 home = base.position();
        // The press is 60 to the side of the centre. Against a movement range of 70 that is well
        // past the half deflection the fixed stick is asked for, and far enough to tell a moved
        // base from one that stayed.
        const mc::Vec2 press{home.x + 60, home.y - 50};
        Input::InjectTouch(0, mc::PointerAction::Down, press);
        host.Frame(1.0 / 60);
        if (floating) {
            EXPECT_NEAR(base.position().x, press.x, 0.5);
            EXPECT_NEAR(base.position().y, press.y, 0.5);
            EXPECT_EQ(Input::GetAxis("Horizontal"), 0) << "the stick starts centred under the thumb";
        } else {
            EXPECT_NEAR(base.position().x, home.x, 0.5);
            EXPECT_GT(Input::GetAxis("Horizontal"), 0.5f);
        }
        Input::InjectTouch(0, mc::PointerAction::Up, press);
        host.Frame(1.0 / 60);
        // Checked for both kinds: the floating base has to return, and the fixed one must not have
        // moved at all.
        EXPECT_NEAR(base.position().x, home.x, 0.5);
        EXPECT_NEAR(base.position().y, home.y, 0.5);
        // The objects go first, while the input and UI they use still exist; those two and the
        // host end with the loop body.
        host.DestroyAll();
    }
    // The choice of stick is a stored option, so it is wiped for the tests that follow.
    game::Prefs::DeleteAll();
}

}  // namespace
