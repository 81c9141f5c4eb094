// The controls panel: the default layout of each screen shape, dragging in the lower half, Done and
// the stored strings, the off-screen repair, the once-only update reset and bad stored strings.
#include <gtest/gtest.h>

#include <charconv>
#include <locale>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/EngineTypes.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/GameRegistry.h"
#include "game/player/ConfigController.h"
#include "profile/ControlOptions.h"
#include "profile/Prefs.h"
#include "profile/SaveKeys.h"

namespace {

using game::ConfigController;
using game::Prefs;
using game::SaveKeys::CONFIG_CONTROLLER_DEFAULT_POS_NEW;
using game::SaveKeys::CONFIG_CONTROLLER_POS;
using game::SaveKeys::CONFIG_CONTROLLER_SIZE;
using nlohmann::json;

// The index order used throughout: real controls, copies, sliders, the arguments of the panel's
// calls, and the groups of the stored layout and size strings all run joystick, grenade, fire,
// jump.
const char* kNames[] = {"Joystick", "Grenade", "Fire", "Jump"};

json Rt(json anchor, json pos, json size) {
    // Both anchors are the same point, so the size is fixed and does not stretch with the parent.
    // The position counts from that point: -430 from the right edge of a 1280 wide canvas is x =
    // 850.
    return {{"type", "RectTransform"},
            {"anchorMin", anchor},
            {"anchorMax", anchor},
            {"anchoredPosition", pos},
            {"sizeDelta", size}};
}

json Call(const char* call, json arg = nullptr) {
    json c = {{"target", "@HUD/Panel"}, {"component", "ConfigController"}, {"call", call}};
    // A null argument leaves the key out. Index 0 is a number and not null, so the joystick's
    // calls keep their argument.
    if (!arg.is_null()) c["arg"] = arg;
    return c;
}

// A HUD like the level's: four real controls (joystick bottom-left, buttons bottom-right, in their
// scene places), and the panel with a copy and a slider for each.
json Scene() {
    // Each copy gets the same anchor, place and size as its real control, so both start on the
    // same spot.
    const json anchors[] = {{0, 0}, {1, 0}, {1, 0}, {1, 0}};
    const json places[] = {{180, 170}, {-430, 88}, {-270, 152}, {-104, 92}};
    const json sizes[] = {{320, 320}, {124, 124}, {176, 176}, {146, 146}};
    json real = json::array(), panel = json::array();
    json cfg = {{"type", "ConfigController"},
                {"realControl", json::array()},
                {"sliders", json::array()},
                {"joystickObj", "@HUD/Panel/JoystickCopy"},
                {"grenadeObj", "@HUD/Panel/GrenadeCopy"},
                {"fireObj", "@HUD/Panel/FireCopy"},
                {"jumpObj", "@HUD/Panel/JumpCopy"},
                {"pausePanel", "@HUD/Pause"}};
    // One pass makes the control, its copy and its slider and adds the references, which keeps
    // `realControl[i]` and `sliders[i]` on the same control.
    for (int i = 0; i < 4; ++i) {
        std::string n = kNames[i];
        real.push_back(
            {{"name", n}, {"components", {Rt(anchors[i], places[i], sizes[i]), {{"type", "Image"}}}}});
        panel.push_back({{"name", n + "Copy"},
                         {"components",
                          {Rt(anchors[i], places[i], sizes[i]),
                           {{"type", "Image"}},
                           {{"type", "HoldButton"},
                            {"onPress", json::array({Call("OnSelectedControl", i)})},
                            {"onRelease", json::array({Call("DeselectedControl")})}}}}});
        panel.push_back(
            {{"name", "Slider" + n},
             {"components",
              {Rt({0.5, 1}, {0, -100}, {400, 30}),
               {{"type", "Image"}},
               {{"type", "Slider"}, {"onValueChanged", json::array({Call("OnChangeControlSize", i)})}}}}});
        cfg["realControl"].push_back("@HUD/Controls/" + n);
        cfg["sliders"].push_back("@HUD/Panel/Slider" + n);
    }
    // Matching by height alone scales the HUD by screen height / 720: 1.5 on a 1080 high screen,
    // whatever its width. The panel starts active so that its controller runs; the pause panel
    // starts off.
    json hud = {
        {"name", "HUD"},
        {"components",
         {{{"type", "Canvas"}, {"referenceResolution", {1280, 720}}, {"matchWidthOrHeight", 1}},
          {{"type", "RectTransform"}}}},
        {"children",
         {{{"name", "Controls"},
           {"components",
            {{{"type", "RectTransform"},
              {"anchorMin", {0, 0}},
              {"anchorMax", {1, 1}},
              {"sizeDelta", {0, 0}}}}},
           {"children", real}},
          {{"name", "Pause"}, {"components", {{{"type", "RectTransform"}}}}, {"active", false}},
          {{"name", "Panel"},
           {"components",
            {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
             cfg}},
           {"children", panel}}}}};
    return {{"objects", {hud}}};
}

int BuildVersion() {
    std::string_view v = MC_VERSION;
    // Keeps what follows the last dot, so text of the form x.y.7 gives 7. Without a dot npos + 1
    // wraps to 0 and the whole text is used. If no number can be read, the result stays -1.
    v = v.substr(v.rfind('.') + 1);
    int n = -1;
    std::from_chars(v.data(), v.data() + v.size(), n);
    return n;
}

class ConfigControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        mc::RegisterEngineComponents();
        game::RegisterGameComponents();
        Prefs::DeleteAll();
        // The hook is a plain function pointer, so the lambda captures nothing and gets the list
        // through `user`. Lines of other levels are dropped.
        mc::Log::SetHook(
            [](mc::LogLevel level, std::string_view line, void* user) {
                if (level == mc::LogLevel::Warning)
                    static_cast<std::vector<std::string>*>(user)->emplace_back(line);
            },
            &warnings);
    }
    void TearDown() override {
        // Unhooked first, because the hook holds the address of a member that dies with this test,
        // and closing the scene may still log.
        mc::Log::SetHook(nullptr, nullptr);
        Close();
        Prefs::DeleteAll();
        mc::Camera::SetScreenSize(1280, 720);
        // Rectangles worked out for the last screen size must not reach the next test.
        mc::RectTransform::InvalidateAll();
    }
    /// The update check has run already unless a test asks for it.
    void Start(int w = 1280, int h = 720, bool skipUpdateCheck = true) {
        // A test may call this repeatedly to play the next level start: the old scene goes, while
        // the stored preferences stay unless the test clears them.
        Close();
        if (skipUpdateCheck) Prefs::SetInt("reconfig", 1);
        // The size is set and old rectangles are dropped before the scene is built, since the
        // default layout is computed from the screen.
        mc::Camera::SetScreenSize(w, h);
        mc::RectTransform::InvalidateAll();
        host = std::make_unique<mc::Host>();
        input = std::make_unique<mc::Input>(*host);
        ui = std::make_unique<mc::UiSystem>(*host);
        // Links the UI to the input; the injected touches of Touch depend on it to reach the
        // copies.
        ui->ConnectInput();
        std::string error;
        host->BeginBuild();
        bool ok = mc::SceneLoader::BuildScene(*host, Scene(), "scenes/ControlsPanel.json", error);
        auto roots = host->EndBuild();
        // A failed ASSERT leaves Start only, not the test that called it.
        ASSERT_TRUE(ok) << error;
        host->ActivateBuilt(roots);
        // `true` includes inactive objects, which is needed because the panel has switched itself
        // off by the time a level is running.
        panel = host->FindObjectOfType<ConfigController>(true);
        ASSERT_NE(panel, nullptr);
        Frames(2);
    }
    void Close() {
        if (!host) return;
        // The scene is destroyed while the UI and the input still exist, and the host goes last
        // because both were built on it. `panel` is not cleared, so it may be used only between a
        // Start and the next Close.
        host->DestroyAll();
        ui.reset();
        input.reset();
        host.reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) host->Frame(1.0 / 60);
    }
    mc::GameObject& Real(int i) { return *panel->realControl[i].get(); }
    mc::Rect RealRect(int i) { return Real(i).GetComponent<mc::RectTransform>()->screenRect(); }
    mc::Vec2 RealAt(int i) {
        mc::Vec3 p = Real(i).transform().position();
        return {p.x, p.y};
    }
    void Touch(mc::PointerAction a, mc::Vec2 at) {
        // An injected touch takes effect when a frame runs, so one follows at once. Down, Move and
        // Up share pointer 0 and form a single gesture.
        mc::Input::InjectTouch(0, a, at);
        Frames(1);
    }
    /// Each real control stands where the layout string puts it.
    void ExpectAt(const std::string& layout) {
        // Uses the game's own parser, so a test can pass the stored string straight in. Text that
        // does not parse ends the check with a failure before it is dereferenced.
        auto parsed = ConfigController::ParseLayout(layout);
        ASSERT_TRUE(parsed) << layout;
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(RealAt(i).x, (*parsed)[i].x, 0.01) << kNames[i];
            EXPECT_NEAR(RealAt(i).y, (*parsed)[i].y, 0.01) << kNames[i];
        }
    }

    std::unique_ptr<mc::Host> host;
    std::unique_ptr<mc::Input> input;
    std::unique_ptr<mc::UiSystem> ui;
    ConfigController* panel = nullptr;
    std::vector<std::string> warnings;
};

TEST_F(ConfigControllerTest, DefaultLayoutFollowsTheScreenShape) {
    struct Screen {
        int w, h;
    };
    // One wide, one nearly square and one very long screen: 16:9, 4:3 and about 19.5:9.
    for (Screen s : {Screen{1920, 1080}, Screen{1024, 768}, Screen{2340, 1080}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        // Wiped for each screen, or the default stored for the previous one would be found again.
        // Start then sets the update flag anew.
        Prefs::DeleteAll();
        Start(s.w, s.h);
        const float W = static_cast<float>(s.w), H = static_cast<float>(s.h);
        const float tol = 0.5f;
        mc::Rect joy = RealRect(0), gre = RealRect(1), fire = RealRect(2), jump = RealRect(3);
        // Margins are shares of the screen: at 1920 by 1080 the joystick starts 38.4 px from the
        // left and 21.6 px from the bottom, and the jump button ends at x = 1900.8.
        EXPECT_NEAR(joy.x, 0.02f * W, tol);
        EXPECT_NEAR(joy.y, 0.02f * H, tol);
        EXPECT_NEAR(jump.x + jump.w, W - 0.01f * W, tol);
        EXPECT_NEAR(jump.y, 0.005f * H, tol);
        EXPECT_NEAR(fire.x + fire.w, jump.x, tol);  // fire sits right against the jump button
        EXPECT_NEAR(fire.y, 0.05f * H, tol);
        EXPECT_NEAR(gre.x + gre.w, fire.x - 0.01f * W, tol);
        // Half the height is the limit because dragging is confined to the lower half too; the
        // default must be a layout the player could have made.
        for (int i = 0; i < 4; ++i) {
            mc::Rect r = RealRect(i);
            EXPECT_TRUE(r.x >= 0 && r.x + r.w <= W && r.y >= 0 && r.y + r.h <= H / 2 + tol) << kNames[i];
        }
        // The default is stored for this screen; no player layout exists until one is confirmed.
        ExpectAt(CONFIG_CONTROLLER_DEFAULT_POS_NEW.Get());
        EXPECT_FALSE(CONFIG_CONTROLLER_POS.Has());
        EXPECT_FALSE(panel->gameObject().activeSelf());
    }
}

TEST_F(ConfigControllerTest, LeftHandedLayoutMirrorsTheDefault) {
    Start();
    std::vector<mc::Vec2> right;
    // Positions are copied out, since the second Start destroys the controls they are read from.
    for (int i = 0; i < 4; ++i) right.push_back(RealAt(i));
    Prefs::DeleteAll();
    // Set after the wipe, so clearing the preferences cannot undo it. With no stored default left,
    // the layout is computed afresh for the left hand.
    game::ControlOptions::SetLeftHanded(true);
    Start();
    for (int i = 0; i < 4; ++i) {
        // Only x is mirrored about the middle. The 320 wide joystick starts at 25.6, so its centre
        // moves from 185.6 to 1094.4.
        EXPECT_NEAR(RealAt(i).x, 1280 - right[i].x, 0.01) << kNames[i];
        EXPECT_NEAR(RealAt(i).y, right[i].y, 0.01) << kNames[i];
    }
    EXPECT_GT(RealAt(0).x, 640);  // the joystick on the right
    EXPECT_LT(RealAt(2).x, 640);  // the fire button on the left
}

TEST_F(ConfigControllerTest, DragStaysInTheLowerHalfAndDoneStoresTheExactStrings) {
    Start();
    panel->Open();
    Frames(1);
    EXPECT_FALSE(Real(2).activeSelf());  // the real controls hide while the copies are edited

    // A hidden control still reports its position, and its copy stands on the same spot, so a
    // touch there lands on the fire copy.
    mc::Vec2 fire = RealAt(2);
    Touch(mc::PointerAction::Down, fire);
    EXPECT_TRUE(panel->_isSelected);
    Touch(mc::PointerAction::Move, {300, 200});
    // y = 500 is above the middle at 360, and the whole move is refused: x stays at 300 as well
    // and is not dragged along to 700.
    Touch(mc::PointerAction::Move, {700, 500});  // the upper half: the copy stays where it was
    mc::Vec3 copyAt = panel->fireObj->transform().position();
    EXPECT_FLOAT_EQ(copyAt.x, 300);
    EXPECT_FLOAT_EQ(copyAt.y, 200);
    Touch(mc::PointerAction::Up, {700, 500});
    EXPECT_FALSE(panel->_isSelected);

    // A slider value v is stored as 0.6 * v and shown as a scale of 0.7 plus the stored number. So
    // 1 gives 0.6 and 1.3, 0 gives 0 and 0.7, and the middle 0.5 gives 0.3 and 1.0.
    panel->sliders[2]->SetValue(1);  // the largest fire button
    panel->sliders[1]->SetValue(0);  // the smallest grenade button
    panel->Done();
    panel->Close();
    Frames(1);

    EXPECT_EQ(CONFIG_CONTROLLER_SIZE.Get(), "0.3/0/0.6/0.3");
    std::string pos = CONFIG_CONTROLLER_POS.Get();
    std::vector<std::string> groups;
    // Running while `at` is not past the end makes an empty piece after a closing slash count as a
    // group too, so the count of four below would catch one.
    for (size_t at = 0, next; at <= pos.size(); at = next + 1) {
        next = pos.find('/', at);
        if (next == std::string::npos) next = pos.size();
        groups.push_back(pos.substr(at, next - at));
    }
    ASSERT_EQ(groups.size(), 4u) << pos;
    EXPECT_EQ(groups[2], "300|200|-10");
    // The third number of a group is z, which stays at -10 for controls that were never dragged as
    // well.
    for (const std::string& g : groups) EXPECT_EQ(g.substr(g.size() - 4), "|-10") << g;
    EXPECT_TRUE(Real(2).activeSelf());
    EXPECT_FLOAT_EQ(RealAt(2).x, 300);
    EXPECT_FLOAT_EQ(Real(2).transform().localScale().x, 1.3f);
    EXPECT_FLOAT_EQ(Real(1).transform().localScale().x, 0.7f);

    // The next level start finds the layout and the sizes as they were left.
    std::vector<mc::Vec2> before;
    // Taken before Start replaces the controls, for comparison with what the new scene loads from
    // the preferences.
    for (int i = 0; i < 4; ++i) before.push_back(RealAt(i));
    Start();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(RealAt(i).x, before[i].x, 0.01) << kNames[i];
        EXPECT_NEAR(RealAt(i).y, before[i].y, 0.01) << kNames[i];
    }
    EXPECT_FLOAT_EQ(Real(2).transform().localScale().x, 1.3f);
    EXPECT_FLOAT_EQ(panel->sliders[2]->value(), 1);
}

TEST_F(ConfigControllerTest, ResetDefaultSavesTheDefaultLayoutAsThePlayers) {
    Start();
    panel->Open();
    panel->fireObj->transform().SetPosition({400, 100, -10});
    panel->sliders[0]->SetValue(1);
    // The altered layout is saved first, so the checks below prove that the reset overwrites
    // stored values and not just the copies on the screen.
    panel->Done();
    panel->ResetDefault();
    EXPECT_EQ(CONFIG_CONTROLLER_POS.Get(), CONFIG_CONTROLLER_DEFAULT_POS_NEW.Get());
    EXPECT_EQ(CONFIG_CONTROLLER_SIZE.Get(), "0.3/0.3/0.3/0.3");
    // The default size 0.3 is half of the largest, 0.6, so the slider returns to the middle.
    EXPECT_FLOAT_EQ(panel->sliders[0]->value(), 0.5f);
    ExpectAt(CONFIG_CONTROLLER_DEFAULT_POS_NEW.Get());
}

TEST_F(ConfigControllerTest, AControlOffScreenBringsBackTheDefaultLayout) {
    // Saved on a wider screen: the jump button lies beyond this one's right edge.
    CONFIG_CONTROLLER_POS.Set("200|180|-10/900|80|-10/1100|150|-10/1900|80|-10");
    Start(1280, 720);
    // Only the fourth group is out of reach, at 1900 on a screen 1280 wide, yet all four controls
    // go back. The stored string is replaced too, so the next start finds a valid layout.
    ExpectAt(CONFIG_CONTROLLER_DEFAULT_POS_NEW.Get());
    EXPECT_EQ(CONFIG_CONTROLLER_POS.Get(), CONFIG_CONTROLLER_DEFAULT_POS_NEW.Get());
}

TEST_F(ConfigControllerTest, UpdateResetRunsOnceForOlderFirstPlays) {
    const std::string custom = "250|200|-10/800|90|-10/1000|160|-10/1150|90|-10";
    struct Case {
        const char* what;
        bool storeFirstPlay;
        int firstPlay;
        bool reset;
    };
    // A first play older than this build is reset, the same build is not. An unknown first play is
    // reset as long as the build number could be read.
    const Case cases[] = {
        {"first play unknown", false, 0, BuildVersion() >= 0},
        {"first play older", true, BuildVersion() - 1, true},
        {"first play this version", true, BuildVersion(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Also removes the "reconfig" flag, so the check really runs in each case.
        Prefs::DeleteAll();
        if (c.storeFirstPlay) game::SaveKeys::NEW_USER.Set(c.firstPlay);
        CONFIG_CONTROLLER_POS.Set(custom);
        CONFIG_CONTROLLER_SIZE.Set("0.5/0.5/0.5/0.5");
        Start(1280, 720, /*skipUpdateCheck=*/false);
        // The flag is set whether or not the layout was reset, which is what makes the check a
        // single event.
        EXPECT_EQ(Prefs::GetInt("reconfig", 0), 1);
        if (c.reset) {
            ExpectAt(CONFIG_CONTROLLER_DEFAULT_POS_NEW.Get());
            EXPECT_EQ(CONFIG_CONTROLLER_SIZE.Get(), "0.3/0.3/0.3/0.3");
        } else {
            ExpectAt(custom);
            // The stored 0.5 is kept and gives a scale of 0.7 + 0.5 = 1.2, while a reset would
            // have shown 1.0.
            EXPECT_FLOAT_EQ(Real(0).transform().localScale().x, 1.2f);
        }
        // Never again: a layout set after the check survives the next start.
        CONFIG_CONTROLLER_POS.Set(custom);
        // The preferences are not wiped here, so the flag from the first start is still set and
        // holds the check back.
        Start(1280, 720, /*skipUpdateCheck=*/false);
        ExpectAt(custom);
    }
}

TEST_F(ConfigControllerTest, BadStoredStringsFallBackToTheDefaultLayoutAndAreLogged) {
    struct Case {
        const char* pos;
        const char* sizes;
        bool posBad, sizesBad;
    };
    // The broken layouts are text without numbers, a group too few, a letter for a number, "nan"
    // and a group with just one number. The broken size strings have a word among the numbers or
    // one number too few.
    const Case cases[] = {
        {"garbage", "0.3/0.3/0.3/0.3", true, false},
        {"200|180|-10/900|80|-10/1100|150|-10", "0.3/0.3/0.3/0.3", true, false},  // three groups
        {"200|180|-10/900|x|-10/1100|150|-10/1200|80|-10", "0.3/0.3/0.3/0.3", true, false},
        {"200|180|-10/900|80|-10/1100|150|-10/nan|80|-10", "0.3/0.3/0.3/0.3", true, false},
        {"200|180|-10/900|80|-10/1100|150|-10/1200", "0.3/0.3/0.3/0.3", true, false},
        {"", "0.3/abc/0.3/0.3", false, true},
        {"", "0.3/0.3/0.3", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pos) + " / " + c.sizes);
        Prefs::DeleteAll();
        // Emptied per case, or a warning from an earlier one would count for this case.
        warnings.clear();
        CONFIG_CONTROLLER_POS.Set(c.pos);
        CONFIG_CONTROLLER_SIZE.Set(c.sizes);
        Start();
        ExpectAt(CONFIG_CONTROLLER_DEFAULT_POS_NEW.Get());
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Real(i).transform().localScale().x, 1.0f);
        bool posLogged = false, sizesLogged = false;
        for (const std::string& w : warnings) {
            // Matching relies on the wording of the log lines: "layout '" and "sizes '" must stay
            // in them. The comparison below works both ways, so a good string must not be
            // reported.
            posLogged |= w.find("layout '") != std::string::npos;
            sizesLogged |= w.find("sizes '") != std::string::npos;
        }
        EXPECT_EQ(posLogged, c.posBad);
        EXPECT_EQ(sizesLogged, c.sizesBad);
    }
}

// A user locale with a decimal comma for the whole process.
struct CommaDecimal : std::numpunct<char> {
    // The one thing changed against the classic locale; digit grouping stays off.
    char do_decimal_point() const override { return ','; }
};

TEST_F(ConfigControllerTest, NumbersReadAndWriteTheSameWhateverTheLocale) {
    // The new locale takes ownership of the facet, so there is no delete. `global` returns the
    // previous locale, which is kept to be put back.
    std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    Start();
    panel->Open();
    // Both fractions are exact in binary, so the expected text has no rounding tail.
    panel->jumpObj->transform().SetPosition({1150.5f, 90.25f, -10});
    panel->sliders[3]->SetValue(1);
    panel->Done();
    std::string sizes = CONFIG_CONTROLLER_SIZE.Get(), pos = CONFIG_CONTROLLER_POS.Get();
    // Put back once the strings are in hand, so the later checks and other tests run under the
    // usual locale.
    std::locale::global(before);
    EXPECT_EQ(sizes, "0.3/0.3/0.3/0.6");
    EXPECT_NE(pos.find("/1150.5|90.25|-10"), std::string::npos) << pos;

    // Strings an earlier build wrote under a decimal-comma locale still read as numbers.
    CONFIG_CONTROLLER_POS.Set("250,5|200|-10/800|90|-10/1000|160,75|-10/1150|90|-10");
    CONFIG_CONTROLLER_SIZE.Set("0,45/0,3/0,3/0,3");
    warnings.clear();
    Start();
    EXPECT_FLOAT_EQ(RealAt(0).x, 250.5f);
    EXPECT_FLOAT_EQ(RealAt(2).y, 160.75f);
    // "0,45" is read as 0.45 and gives 0.7 + 0.45 = 1.15. Reading it as 0 would show 0.7.
    EXPECT_FLOAT_EQ(Real(0).transform().localScale().x, 1.15f);
    // The comma form counts as valid input, so it is accepted without a warning.
    EXPECT_TRUE(warnings.empty());
}

TEST_F(ConfigControllerTest, SelectingAControlShowsOnlyItsSlider) {
    Start();
    panel->Open();
    for (int i = 0; i < 4; ++i) {
        panel->OnSelectedControl(i);
        // All four sliders are checked after each selection, so one left visible from the previous
        // control would fail the test.
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(panel->sliders[j]->gameObject().activeSelf(), i == j) << kNames[i] << " " << kNames[j];
    }
}

}  // namespace
