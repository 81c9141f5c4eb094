// The controls tutorial: steps completed by holding and by taps under the per-step rules, the stick
// off during the fire step, where a saved tutorial resumes, skipping, and the last step shown once
// on the loss panel after the first death.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/EngineTypes.h"
#include "engine/core/Host.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/GameRegistry.h"
#include "game/player/ControllerTutorial.h"
#include "profile/Prefs.h"
#include "profile/SaveKeys.h"

namespace {

using game::ControllerTutorial;
using game::Prefs;
namespace keys = game::SaveKeys;
using nlohmann::json;

// Scene() lists this many step paths, and its loop reads them by index, so the count and that list
// must change together.
constexpr int kSteps = 11;
// Steps count from 0, so this is 10, the restart button. The loops that run to step < kLast leave
// it out because it belongs to the loss panel.
constexpr int kLast = kSteps - 1;
// Seconds() turns time into frames with a factor of 60, so this step and that factor must agree.
constexpr double kDt = 1.0 / 60;

// Builds one 100 by 100 element that a touch can hit. The entries of extra are appended after the
// RectTransform and the Image, so extra must be a JSON array of component objects; a bare object
// would be walked value by value.
json Element(const std::string& name, json pos, json extra = json::array()) {
    json comps = {{{"type", "RectTransform"}, {"anchoredPosition", pos}, {"sizeDelta", {100, 100}}},
                  {{"type", "Image"}}};
    for (auto& e : extra) comps.push_back(e);
    return {{"name", name}, {"components", comps}};
}

// Eleven steps as the first zone has them: the stick, three buttons, six pictures, and the loss
// panel's restart button last. Elements stand apart so a finger lands on one only.
json Scene() {
    // The three buttons are 150 apart and 100 wide, which leaves 50 free between neighbours. The
    // explicit json::array keeps a list of one component from being read as something other than
    // an array.
    json controls = json::array({Element("Stick", {-500, -250}, json::array({{{"type", "Joystick"}}})),
                                 Element("Fire", {300, -250}, json::array({{{"type", "HoldButton"}}})),
                                 Element("Jump", {450, -250}, json::array({{{"type", "HoldButton"}}})),
                                 Element("Grenade", {150, -250}, json::array({{{"type", "HoldButton"}}}))});
    json info = json::array();
    for (int i = 0; i < 6; ++i) info.push_back(Element("Info" + std::to_string(i), {-500 + 160 * i, 250}));
    json steps = json::array();
    // The order here is the step number: 0 is the stick, 1 fire, 2 jump, 3 grenade, 4 to 9 the
    // pictures and 10 the restart button. The tests rely on these numbers.
    const char* paths[] = {"@HUD/Controls/Stick",   "@HUD/Controls/Fire", "@HUD/Controls/Jump",
                           "@HUD/Controls/Grenade", "@HUD/Info/Info0",    "@HUD/Info/Info1",
                           "@HUD/Info/Info2",       "@HUD/Info/Info3",    "@HUD/Info/Info4",
                           "@HUD/Info/Info5",       "@HUD/Lose/Restart"};
    for (int i = 0; i < kSteps; ++i)
        steps.push_back({{"ItemStep", paths[i]}, {"TextShow", "step " + std::to_string(i)}});
    // Bg stretches over its whole parent, and elements are moved under it while their step is
    // shown. The hand sits on the current element, so its image is no raycast target; otherwise it
    // could take the touch meant for the element's centre.
    json tutorial = {
        {"name", "Tutorial"},
        {"components",
         {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
          {{"type", "ControllerTutorial"},
           {"Bg", "@HUD/Tutorial/Bg"},
           {"hand", "@HUD/Tutorial/Hand"},
           {"HandColor", "@HUD/Tutorial/Hand"},
           {"Content", "@HUD/Tutorial/Content"},
           {"TutoObj", "@HUD/Controls/Stick"},
           {"_losePanel", "@HUD/Lose"},
           {"_ItemInfor", steps}}}},
        {"children",
         {{{"name", "Bg"},
           {"components",
            {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
             {{"type", "Image"}}}}},
          {{"name", "Content"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}}}}},
          {{"name", "Hand"},
           {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}, {"raycastTarget", false}}}}}}}};
    // The reference resolution equals the screen size that SetUp sets. Lose starts inactive, as it
    // does in a level before a death, yet the last step still refers to its Restart child.
    json hud = {
        {"name", "HUD"},
        {"components",
         {{{"type", "Canvas"}, {"referenceResolution", {1280, 720}}}, {{"type", "RectTransform"}}}},
        {"children",
         {{{"name", "Controls"}, {"components", {{{"type", "RectTransform"}}}}, {"children", controls}},
          {{"name", "Info"}, {"components", {{{"type", "RectTransform"}}}}, {"children", info}},
          {{"name", "Lose"},
           {"components", {{{"type", "RectTransform"}}}},
           {"children", json::array({Element("Restart", {0, 0})})},
           {"active", false}},
          tutorial}}};
    return {{"objects", json::array({hud})}};
}

// Runs one level at a time. Start() builds the scene and finds the tutorial, then Touch, Hold and
// Tap move a single finger over whatever element the tutorial shows at that moment. Stored
// preferences outlive Close(), so a second Start() in a test acts as the next level with the same
// save.
class ControllerTutorialTest : public ::testing::Test {
protected:
    // Preferences and the screen size are reached through static calls and so are shared between
    // tests. Each test sets its own state, and the rectangles are invalidated after the size is
    // set.
    void SetUp() override {
        mc::RegisterEngineComponents();
        game::RegisterGameComponents();
        Prefs::DeleteAll();
        mc::Camera::SetScreenSize(1280, 720);
        mc::RectTransform::InvalidateAll();
    }
    // The level goes before the preferences are wiped, because a running tutorial saves its step
    // and could leave it behind for the next test.
    void TearDown() override {
        Close();
        Prefs::DeleteAll();
    }
    // Closes the previous level first, so it can be called again within a test. It leaves the
    // preferences alone: whatever a test stored beforehand is what the tutorial reads. A failed
    // ASSERT in here leaves only this helper, not the calling test.
    void Start() {
        Close();
        host = std::make_unique<mc::Host>();
        input = std::make_unique<mc::Input>(*host);
        ui = std::make_unique<mc::UiSystem>(*host);
        ui->ConnectInput();
        std::string error;
        host->BeginBuild();
        bool ok = mc::SceneLoader::BuildScene(*host, Scene(), "scenes/Tutorial.json", error);
        // The build is ended before its result is checked, so a failed scene does not leave the
        // host in the middle of a build.
        auto roots = host->EndBuild();
        ASSERT_TRUE(ok) << error;
        host->ActivateBuilt(roots);
        // The argument makes the search include inactive objects. A skipped or finished tutorial
        // turns its own object off, and the tests still need to look at it.
        tutorial = host->FindObjectOfType<ControllerTutorial>(true);
        ASSERT_NE(tutorial, nullptr);
        Frames(1);
    }
    void Close() {
        if (!host) return;
        // The finger is lifted while the host still exists, since Touch() runs a frame. This also
        // clears the flag for the next level.
        if (finger) Touch(mc::PointerAction::Up);
        host->DestroyAll();
        // Input and UI were both built on the host, so they go before it.
        ui.reset();
        input.reset();
        host.reset();
        tutorial = nullptr;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) host->Frame(kDt);
    }
    // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number
    // does not lose one: 0.3 seconds gives 18 frames and 2.1 gives 126.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    mc::Vec2 CentreOf(mc::GameObject& o) {
        return o.GetComponent<mc::RectTransform>()->screenRect().Center();
    }
    // The position is taken on the press only. The release reuses it, because the tutorial may
    // have moved on to another element while the finger was down. Every call runs one frame so
    // that the event is handled before the next one.
    void Touch(mc::PointerAction a) {
        if (a == mc::PointerAction::Down) at = CentreOf(*tutorial->currentElement());
        mc::Input::InjectTouch(3, a, at);
        finger = a != mc::PointerAction::Up;
        Frames(1);
    }
    // The press itself runs a frame, so the finger is down slightly longer than s: Hold(0.9) is 54
    // frames plus that one, still under a second.
    void Hold(double s) {
        Touch(mc::PointerAction::Down);
        Seconds(s);
        Touch(mc::PointerAction::Up);
    }
    void Tap() {
        Touch(mc::PointerAction::Down);
        Touch(mc::PointerAction::Up);
    }
    /// Straight to a step, as if the ones before were done.
    void GoTo(int step) {
        // Steps() acts on indexStep, so the index is set first. The steps in between are not
        // played, only jumped over.
        tutorial->indexStep = step;
        tutorial->Steps();
        Frames(1);
    }
    // A step's element is lifted while its parent is Bg. An element with no parent counts as not
    // lifted.
    bool Lifted(int step) {
        mc::Transform* p = tutorial->_ItemInfor[step].ItemStep->transform().parent();
        return p && &p->gameObject() == tutorial->Bg.get();
    }

    std::unique_ptr<mc::Host> host;
    std::unique_ptr<mc::Input> input;
    std::unique_ptr<mc::UiSystem> ui;
    ControllerTutorial* tutorial = nullptr;
    // Where the finger went down last, kept for the release.
    mc::Vec2 at{};
    bool finger = false;
};

TEST_F(ControllerTutorialTest, APlayerIsWalkedThroughEveryStepToTheGoSign) {
    Start();
    std::vector<std::string> parents;
    // Each pass starts with the step already shown, checks it, then completes it, so the index
    // check of the next pass proves that exactly one step was gained.
    for (int step = 0; step < kLast; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        ASSERT_EQ(tutorial->indexStep, step);
        EXPECT_TRUE(Lifted(step));
        EXPECT_EQ(tutorial->hand->transform().parent(), &tutorial->currentElement()->transform());
        EXPECT_EQ(tutorial->Content->text(), "step " + std::to_string(step));
        if (step > 0) {
            EXPECT_FALSE(Lifted(step - 1));  // the one before is back in its place
        }
        // The tutorial's own type decides between holding and tapping. Steps 0 to 3 need about two
        // seconds or two taps, later ones one second or one tap; 2.1 and 1.1 go just past the
        // limits.
        if (tutorial->_Type == game::TypeTuTo::Move) {
            Hold(step < 4 ? 2.1 : 1.1);
        } else {
            // A tap right after a step shows is too close to the step's own reset of the touch.
            for (int i = 0; i < (step < 4 ? 2 : 1); ++i) {
                Seconds(0.8);
                Tap();
            }
        }
    }
    EXPECT_EQ(tutorial->indexStep, kLast);
    // Completing step 9 moves the index to 10 and ends the first part at once: the background and
    // the hand are hidden and the elements are all back under their own parents.
    EXPECT_TRUE(tutorial->DoneFirstTutorial);
    EXPECT_FALSE(tutorial->Bg->activeSelf());
    EXPECT_FALSE(tutorial->hand->activeSelf());
    for (int step = 0; step < kLast; ++step) EXPECT_FALSE(Lifted(step)) << step;
    EXPECT_EQ(keys::IndexStep.Get(), kLast);
    EXPECT_FALSE(keys::FirstTime.Get());  // that waits for the first death
}

TEST_F(ControllerTutorialTest, HoldingTimeAddsUpOverSeveralPresses) {
    Start();
    // The sums are 1.5, then 1.8, then 2.1 seconds, so only the third press passes the two seconds
    // that step 0 asks for. The extra frame of each press is too short to change this.
    Hold(1.5);
    EXPECT_EQ(tutorial->indexStep, 0);
    Hold(0.3);
    EXPECT_EQ(tutorial->indexStep, 0);
    Hold(0.3);
    EXPECT_EQ(tutorial->indexStep, 1);
    // Past step 3 a second is enough.
    GoTo(6);
    // 0.9 stays under the one second and 0.2 more passes it, so time adds up here as well.
    Hold(0.9);
    EXPECT_EQ(tutorial->indexStep, 6);
    Hold(0.2);
    EXPECT_EQ(tutorial->indexStep, 7);
}

TEST_F(ControllerTutorialTest, TapsCloserThanTheGapCountOnceBelowStepSix) {
    struct Case {
        int step;
        double gap;  // seconds between the two taps
        int after;   // the step after the two taps
    };
    const Case cases[] = {
        {2, 0.3, 2},  // two quick taps count once: two are needed
        {2, 0.9, 3},
        {3, 0.3, 3},
        {4, 0.3, 5},  // one tap is enough from step 4; the second lands on step 5 too soon
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step) + " gap " + std::to_string(c.gap));
        // Closing comes before the wipe, so the level of the previous case cannot save its step
        // into the clean preferences.
        Close();
        Prefs::DeleteAll();
        Start();
        GoTo(2);  // the tap steps from here on
        GoTo(c.step);
        // Keeps the first tap clear of the reset that comes with a new step, so the gap between
        // the taps is the only thing that varies.
        Seconds(1);
        Tap();
        Seconds(c.gap);
        Tap();
        EXPECT_EQ(tutorial->indexStep, c.after);
    }
}

TEST_F(ControllerTutorialTest, TheStickTakesNoInputDuringTheFireStepOnly) {
    Start();
    // Valid for this level only; the object goes with the host in Close().
    auto* stick = tutorial->TutoObj.get();
    EXPECT_TRUE(stick->activated());
    Hold(2.1);
    ASSERT_EQ(tutorial->indexStep, 1);
    EXPECT_FALSE(stick->activated());
    // The fire step is completed by holding as well, and leaving it switches the stick back on.
    Hold(2.1);
    ASSERT_EQ(tutorial->indexStep, 2);
    EXPECT_TRUE(stick->activated());
}

TEST_F(ControllerTutorialTest, KeysCompleteTheStepsToo) {
    Start();
    // No finger is involved: holding the key for 2.1 seconds has to fill the same two seconds as
    // holding the stick.
    mc::Input::InjectKey(mc::Key::Right, true);
    Seconds(2.1);
    mc::Input::InjectKey(mc::Key::Right, false);
    Frames(1);
    EXPECT_EQ(tutorial->indexStep, 1);
}

TEST_F(ControllerTutorialTest, WhereASavedTutorialStarts) {
    struct Case {
        const char* what;
        int savedStep;  // -1: none
        bool skip, firstTime;
        bool done;
        int step;
    };
    // Only a saved last step counts as done. A save at step 3 starts over at 0, while the skipped
    // and finished cases are done with the index still at 0.
    const Case cases[] = {
        {"fresh", -1, false, false, false, 0},
        {"stopped at step 3", 3, false, false, false, 0},
        {"stopped at the last step", kLast, false, false, true, kLast},
        {"skipped", -1, true, false, true, 0},
        {"over for good", -1, false, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Close();  // the last level saves its step as it goes
        Prefs::DeleteAll();
        if (c.savedStep >= 0) keys::IndexStep.Set(c.savedStep);
        if (c.skip) keys::TutorialShow.Set(1);
        if (c.firstTime) keys::FirstTime.Set();
        Start();
        EXPECT_EQ(tutorial->DoneFirstTutorial, c.done);
        EXPECT_EQ(tutorial->indexStep, c.step);
        // With the last step saved the object stays active although the tutorial is done, because
        // it still has the loss panel step to show. Only skipping or the finished flag turns it
        // off.
        EXPECT_EQ(tutorial->gameObject().activeSelf(), !(c.skip || c.firstTime));
        if (!c.done) {
            EXPECT_TRUE(Lifted(c.step));
        }
    }
}

TEST_F(ControllerTutorialTest, TheLastStepComesBackOnceAfterTheFirstDeath) {
    // Stored before Start(), which reads it, so the level opens with the walk already done.
    keys::IndexStep.Set(kLast);
    Start();
    ASSERT_TRUE(tutorial->DoneFirstTutorial);
    mc::GameObject& lose = *tutorial->_losePanel.get();
    lose.SetActive(true);
    keys::IsFirstDie.Set();  // as the loss panel does before it calls
    // The finished flag is stored and the background shown within this call, before any frame
    // runs. The lifted button and the hand are checked only after 1.1 seconds.
    tutorial->OnFirstDie();
    EXPECT_TRUE(keys::FirstTime.Get());
    EXPECT_TRUE(tutorial->Bg->activeSelf());
    Seconds(1.1);
    EXPECT_TRUE(Lifted(kLast));
    EXPECT_EQ(tutorial->hand->transform().parent(), &tutorial->currentElement()->transform());
    // Touches on the last step change nothing.
    Tap();
    EXPECT_EQ(tutorial->indexStep, kLast);

    // The preferences are kept, so the flag stored by OnFirstDie() now keeps the tutorial off and
    // the button in its panel.
    Start();  // the next level
    EXPECT_TRUE(tutorial->DoneFirstTutorial);
    EXPECT_FALSE(tutorial->gameObject().activeSelf());
    EXPECT_FALSE(Lifted(kLast));
}

}  // namespace
