/*
 * Checks the confirm, settings and waiting boxes made from the game's real templates: how they
 * stack, grow in, answer buttons and take the back key. Callers reach the confirm and waiting
 * boxes through Context, while Setup creates a box on first use and returns the same one later.
 * Confirm and settings share one stack, in which opening a box hides the one below and closing it
 * brings that one back. The back key goes to the top box first and reaches the scene only when the
 * stack is empty. The waiting box stays outside that stack.
 */
#include <any>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/BaseBox.h"
#include "frontend/BaseScene.h"
#include "frontend/ConfirmBox.h"
#include "frontend/SettingBox.h"
#include "frontend/WaitingBox.h"
#include "shop/TryCharacter.h"
#include "tests/frontend/BoxFixture.h"

namespace {

using game::BaseBox;
using game::ConfirmBox;
using game::Context;
using game::SettingBox;
using game::WaitingBox;

/// A scene controller that writes down its back and menu actions; it may open a box on back.
class RecordingScene : public game::BaseScene {
public:
    // Must be set before the first key arrives, since the handlers use it unchecked; MakeScene
    // does so.
    std::vector<std::string>* log = nullptr;
    bool askOnEscape = false;
    void OnPressEscape() override {
        // The base action runs first, as it is what closes open trial panels.
        BaseScene::OnPressEscape();
        log->push_back("escape");
        if (askOnEscape)
            Context::Confirm().AddMessageYesNo("Do you want to quit?", {}, {}, {}, {}, "Yes", "No");
    }
    void OnPressMenu() override { log->push_back("menu"); }
};

class Boxes : public mctest::BoxTest {
protected:
    std::vector<std::string> log;

    RecordingScene& MakeScene() {
        auto& scene = host.CreateObject("StartScene").AddComponent<RecordingScene>();
        scene.log = &log;
        return scene;
    }
    // The x scale stands for the whole grow-in, which runs from 0 to 1.
    static float PanelScale(BaseBox& box) { return box.mainPanel->transform().localScale().x; }
    static bool Shown(const mc::Handle<mc::GameObject>& o) { return o && o->activeInHierarchy(); }
    static std::string TextOf(const mc::Handle<mc::GameObject>& o) {
        return o->GetComponent<mc::Text>()->text();
    }
    // Calls the button directly, without a pointer or a hit test, so even the button of a closed
    // box can be pressed.
    static void Click(const mc::Handle<mc::GameObject>& o) { o->GetComponent<mc::Button>()->Click(); }
    // Counts only handles that still point to a box, so entries of destroyed boxes do not add to
    // the size.
    static size_t StackSize() {
        size_t n = 0;
        for (auto& h : BaseBox::StackBox())
            if (h) ++n;
        return n;
    }
};

TEST_F(Boxes, TheSharedBoxesComeFromTheirTemplatesOnceAndOutliveScenes) {
    ConfirmBox* confirm = ConfirmBox::Setup();
    ASSERT_NE(confirm, nullptr);
    for (auto* h : {&confirm->yesButton, &confirm->noButton, &confirm->closeButton, &confirm->yesLabel,
                    &confirm->noLabel, &confirm->messageLabel, &confirm->blackGround})
        EXPECT_TRUE(*h) << "every confirm box part is bound in the template";
    EXPECT_TRUE(confirm->mainPanel);
    EXPECT_EQ(&Context::Confirm(), static_cast<game::IConfirmBox*>(confirm))
        << "Context hands out the real box";
    EXPECT_TRUE(confirm->gameObject().persistent());

    WaitingBox* waiting = WaitingBox::Setup();
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(waiting->icon && waiting->background);
    EXPECT_EQ(&Context::Waiting(), static_cast<game::IWaitingBox*>(waiting));

    SettingBox* settings = SettingBox::Setup();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->musicImage && settings->soundImage && settings->mainPanel);
    // Entry 1 is the picture for off, matching the sprite index that the audio manager gives for a
    // switch that is off.
    EXPECT_EQ(settings->musicBtnSprites[1].name, "UI/MusicOff");

    EXPECT_EQ(ConfirmBox::Setup(), confirm);
    EXPECT_EQ(WaitingBox::Setup(), waiting);
    EXPECT_EQ(SettingBox::Setup(), settings);
    std::vector<ConfirmBox*> all;
    // The flag includes inactive objects, so a hidden second copy would be found as well.
    host.FindObjectsOfType(all, true);
    EXPECT_EQ(all.size(), 1u) << "one confirm box for the whole run";
}

TEST_F(Boxes, WithoutATemplateTheLoggingBoxesStandIn) {
    // Replaces the loader before any box is made, so every template lookup comes back empty. Setup
    // then returns null and Context falls back to the boxes that only log.
    host.templates().SetLoader(
        [](mc::Host&, std::string_view, std::string&) { return std::unique_ptr<mc::GameObject>(); });
    EXPECT_EQ(ConfirmBox::Setup(), nullptr);
    EXPECT_EQ(&Context::Confirm(), static_cast<game::IConfirmBox*>(&Context::LogConfirm()));
    EXPECT_EQ(&Context::Waiting(), static_cast<game::IWaitingBox*>(&Context::LogWaiting()));
    EXPECT_EQ(SettingBox::Setup(), nullptr);
}

TEST_F(Boxes, ConfirmOverSettingsHidesItAndClosingShowsItAgain) {
    SettingBox* settings = SettingBox::Setup();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(Context::isShowingPopUp);
    EXPECT_FLOAT_EQ(PanelScale(*settings), 0) << "grows in from nothing";
    // A quarter second catches the panel partway; after 0.55 s in all it must have reached full
    // size.
    Seconds(0.25);
    EXPECT_GT(PanelScale(*settings), 0.1f);
    EXPECT_LT(PanelScale(*settings), 1);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(PanelScale(*settings), 1);

    int yes = 0;
    Context::Confirm().AddMessageYes(
        "Not enough coin!", [&](const std::any&) { ++yes; }, {}, "OK");
    ConfirmBox& confirm = *ConfirmBox::instance;
    EXPECT_EQ(BaseBox::currentBaseBox(), &confirm);
    EXPECT_FALSE(settings->gameObject().activeSelf()) << "the box below is hidden";
    EXPECT_EQ(StackSize(), 2u);

    // 40 frames are 0.625 s, enough for the confirm box to finish growing before it is pressed.
    Frames(40);
    // One click does three things in a row: it runs the callback, closes the confirm box and shows
    // the settings box again.
    Click(confirm.yesButton);
    EXPECT_EQ(yes, 1);
    EXPECT_FALSE(confirm.gameObject().activeSelf());
    EXPECT_TRUE(settings->gameObject().activeSelf()) << "shown again";
    EXPECT_FLOAT_EQ(PanelScale(*settings), 0) << "and grows in once more";
    EXPECT_TRUE(Context::isShowingPopUp);
    EXPECT_EQ(BaseBox::currentBaseBox(), settings);
    EXPECT_EQ(StackSize(), 1u) << "a box shown again stands in the stack once";

    settings->OnClickCloseButton();
    EXPECT_EQ(BaseBox::currentBaseBox(), nullptr);
    EXPECT_FALSE(settings->gameObject().activeSelf());
    EXPECT_FALSE(Context::isShowingPopUp);
    EXPECT_FALSE(BaseBox::CloseCurrentBox(nullptr)) << "nothing left to close";

    // Open, close and reopen many times: the stack never holds hidden leftovers.
    for (int i = 0; i < 3; ++i) {
        // Setup on a closed box also opens it again, so each round puts both boxes on the stack
        // and takes both off.
        SettingBox::Setup();
        Context::Confirm().AddMessageYes("again", {}, {}, "OK");
        Click(confirm.yesButton);
        settings->OnClickCloseButton();
    }
    EXPECT_EQ(StackSize(), 0u);
    // The rounds above pass no callback, so the first one must not have been kept from the earlier
    // message.
    EXPECT_EQ(yes, 1);
}

TEST_F(Boxes, BackKeyClosesTheTopBoxBeforeTheSceneActs) {
    RecordingScene& scene = MakeScene();
    Frames(1);
    SettingBox::Setup();
    int no = 0;
    Context::Confirm().AddMessageYesNo(
        "Buy it?", {}, {}, [&](const std::any&) { ++no; }, {}, "Yes", "No");
    ConfirmBox& confirm = *ConfirmBox::instance;

    PressBack();
    EXPECT_TRUE(log.empty()) << "the box took the key";
    EXPECT_FALSE(confirm.gameObject().activeSelf());
    EXPECT_EQ(no, 0) << "back closes without answering";
    // Setup is called on a box that is already open, so it only returns the pointer and adds
    // nothing to the stack.
    ASSERT_EQ(BaseBox::currentBaseBox(), SettingBox::Setup());
    EXPECT_TRUE(SettingBox::instance->activeSelf()) << "one press closes one box";

    PressBack();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(BaseBox::currentBaseBox(), nullptr);
    EXPECT_FALSE(SettingBox::instance->activeSelf());

    PressBack();
    EXPECT_EQ(log, std::vector<std::string>({"escape"})) << "no box: the scene's own action";

    // The scene's answer to back opens a box: the same press does not close it again.
    scene.askOnEscape = true;
    // The key is still down in the frame in which the scene opens the box. Were the same press
    // handed on to the new box, the box would be gone again at once.
    PressBack();
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(confirm.gameObject().activeSelf());
    EXPECT_EQ(TextOf(confirm.messageLabel), "Do you want to quit?");
    // The box is closed by a new press, and the log stays at two entries because the scene did not
    // see it.
    PressBack();
    EXPECT_FALSE(confirm.gameObject().activeSelf());
    EXPECT_EQ(log.size(), 2u);

    mc::Input::InjectKey(mc::Key::Menu, true);
    Frames(1);
    EXPECT_EQ(log.back(), "menu");

    mc::GameObject& trialObject = host.CreateObject("TryCharacter");
    mc::GameObject& trialPanel = host.CreateObject("TrialPanel");
    auto& trial = trialObject.AddComponent<game::TryCharacter>();
    trial.Panel = &trialPanel;
    Frames(1);
    // Opened after a frame has run, so that the start-up of the trial object is already over.
    trialPanel.SetActive(true);
    ASSERT_TRUE(trial.IsOpeningPanel());
    // Otherwise the scene would also open its question on this press and mix two effects.
    scene.askOnEscape = false;
    PressBack();
    EXPECT_FALSE(trial.IsOpeningPanel()) << "the base back action closes the trial panels";
}

TEST_F(Boxes, ButtonsFireTheirCallbackOnceWithTheirObjectAndClose) {
    struct Case {
        const char* what;
        bool yesNo;
        bool showClose;
        const char* press;  // "yes", "no" or "close"
        std::vector<std::string> calls;
    };
    // The expected entries carry the object passed along with the button, so a mix-up between the
    // yes and no objects would show. The close button answers nothing.
    const Case cases[] = {
        {"OK message, OK", false, false, "yes", {"yes:coins"}},
        {"question, Yes", true, false, "yes", {"yes:coins"}},
        {"question, No", true, false, "no", {"no:7"}},
        {"question with close, close", true, true, "close", {}},
    };
    ConfirmBox& box = *ConfirmBox::Setup();
    for (const Case& c : cases) {
        std::vector<std::string> calls;
        // The cast throws unless the stored type matches exactly. That is why the calls below wrap
        // "coins" in a std::string: a bare literal would be stored as a character pointer.
        auto onYes = [&](const std::any& o) { calls.push_back("yes:" + std::any_cast<std::string>(o)); };
        auto onNo = [&](const std::any& o) {
            calls.push_back("no:" + std::to_string(std::any_cast<int>(o)));
        };
        if (c.yesNo)
            Context::Confirm().AddMessageYesNo("Reset this zone?", onYes, std::string("coins"), onNo, 7,
                                               "Yes", "No", c.showClose);
        else
            Context::Confirm().AddMessageYes("Not enough coin!", onYes, std::string("coins"), "OK");
        Frames(2);
        EXPECT_TRUE(Shown(box.blackGround)) << c.what;
        EXPECT_TRUE(Shown(box.yesButton)) << c.what;
        // The same box serves every case, so parts shown for an earlier message must be hidden
        // again when the next one does not use them.
        EXPECT_EQ(Shown(box.noButton), c.yesNo) << c.what;
        EXPECT_EQ(Shown(box.closeButton), c.showClose) << c.what;
        EXPECT_EQ(TextOf(box.messageLabel), c.yesNo ? "Reset this zone?" : "Not enough coin!") << c.what;
        EXPECT_EQ(TextOf(box.yesLabel), c.yesNo ? "Yes" : "OK") << c.what;
        if (c.yesNo) {
            EXPECT_EQ(TextOf(box.noLabel), "No") << c.what;
        }

        const auto& button = std::string(c.press) == "yes"  ? box.yesButton
                             : std::string(c.press) == "no" ? box.noButton
                                                            : box.closeButton;
        Click(button);
        EXPECT_EQ(calls, c.calls) << c.what;
        EXPECT_FALSE(box.gameObject().activeSelf()) << c.what << ": closed";
        EXPECT_EQ(BaseBox::currentBaseBox(), nullptr) << c.what;
        // Pressing again after the close must find no callback left, neither behind the same
        // button nor behind Yes.
        Click(button);
        Click(box.yesButton);
        EXPECT_EQ(calls, c.calls) << c.what << ": a closed box answers nothing";
    }
}

TEST_F(Boxes, ANewMessageReplacesTheOneShowing) {
    std::vector<std::string> calls;
    // This question is still open when the next message arrives. Its callbacks must be dropped,
    // not queued, and its No button must go.
    Context::Confirm().AddMessageYesNo(
        "Buy the character?", [&](const std::any&) { calls.push_back("buy"); }, {},
        [&](const std::any&) { calls.push_back("no thanks"); }, {}, "Yes", "No");
    Context::Confirm().AddMessageYes(
        "Not enough coin!", [&](const std::any&) { calls.push_back("ok"); }, {}, "OK");
    ConfirmBox& box = *ConfirmBox::instance;
    EXPECT_EQ(BaseBox::StackBox().size(), 1u) << "activating an open box changes nothing else";
    EXPECT_FALSE(Shown(box.noButton));
    EXPECT_EQ(TextOf(box.messageLabel), "Not enough coin!");
    Click(box.yesButton);
    EXPECT_EQ(calls, std::vector<std::string>({"ok"}));

    // A callback that asks the next question leaves the box open on it.
    Context::Confirm().AddMessageYes(
        "Bought!",
        [&](const std::any&) {
            // This runs inside the click on Yes. The box has to be closed before the callback is
            // called, or the closing would hide the question that was just asked.
            Context::Confirm().AddMessageYes(
                "Equip it now?", [&](const std::any&) { calls.push_back("equip"); }, {}, "OK");
        },
        {}, "OK");
    Click(box.yesButton);
    EXPECT_TRUE(box.gameObject().activeSelf());
    EXPECT_EQ(TextOf(box.messageLabel), "Equip it now?");
    // The second click answers the new question, so the callback set from within the first one was
    // not wiped afterwards.
    Click(box.yesButton);
    EXPECT_EQ(calls, std::vector<std::string>({"ok", "equip"}));
    EXPECT_FALSE(box.gameObject().activeSelf());
}

TEST_F(Boxes, WaitingBoxShowsOverAPausedGameAndIsNotABoxOfTheStack) {
    RecordingScene& scene = MakeScene();
    (void)scene;
    // With the game's time stopped, anything driven by scaled time would stand still, so the turn
    // below must use real time.
    mc::Time::SetTimeScale(0);
    Context::Waiting().ShowWaiting();
    WaitingBox& box = *WaitingBox::instance;
    EXPECT_TRUE(box.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(box.icon->color().a, 1);
    EXPECT_FLOAT_EQ(box.background->color().a, 0.5f);
    EXPECT_TRUE(box.background->raycastTarget) << "the backdrop takes every press";
    EXPECT_EQ(BaseBox::currentBaseBox(), nullptr);

    float before = box.icon->transform().localRotation();
    Seconds(0.25);
    // The icon's angle falls as it turns, so the later value is taken from the earlier one. The
    // tolerance is one frame's turn, 1/64 s times the speed.
    float turned = before - box.icon->transform().localRotation();
    EXPECT_NEAR(turned, box.spinSpeed * 0.25f, box.spinSpeed / 64 + 1e-3f) << "turns in real time";

    PressBack();
    EXPECT_EQ(log, std::vector<std::string>({"escape"})) << "back goes past the waiting box";
    EXPECT_TRUE(box.gameObject().activeSelf());

    Context::Waiting().HideWaiting();
    EXPECT_FALSE(box.gameObject().activeSelf());
    EXPECT_EQ(WaitingBox::Setup(), &box);
    // Hidden once more after Setup, so that the check below looks at a closed box, whose icon must
    // no longer turn.
    box.HideWaiting();
    float stopped = box.icon->transform().localRotation();
    Seconds(0.25);
    EXPECT_FLOAT_EQ(box.icon->transform().localRotation(), stopped);
}

TEST_F(Boxes, GrowInRunsInRealTimeOverAPausedGame) {
    mc::Time::SetTimeScale(0);
    ConfirmBox& box = *ConfirmBox::Setup();
    box.AddMessageYes("Paused", {}, {}, "OK");
    // Half a second of real frames completes the grow-in although no game time passes.
    Seconds(0.5);
    EXPECT_FLOAT_EQ(PanelScale(box), 1);
}

TEST_F(Boxes, SettingsSwitchesFollowTheStoredFlags) {
    struct Case {
        const char* what;
        int music, sound;  // -1: absent
        const char* musicSprite;
        const char* soundSprite;
    };
    const Case cases[] = {
        {"fresh install", -1, -1, "UI/MusicOn", "UI/SoundOn"},
        {"music off", 0, -1, "UI/MusicOff", "UI/SoundOn"},
        {"both off", 0, 0, "UI/MusicOff", "UI/SoundOff"},
        {"both on", 1, 1, "UI/MusicOn", "UI/SoundOn"},
    };
    // 123 is no volume used here, so a parameter that could not be read shows up as a failure.
    auto db = [](std::string_view p) {
        float v = 123;
        mc::AudioMixer::Main().GetFloat(p, v);
        return v;
    };
    for (const Case& c : cases) {
        store.DeleteAll();
        if (c.music >= 0) store.SetInt("music", c.music);
        if (c.sound >= 0) store.SetInt("sound", c.sound);
        SettingBox& box = *SettingBox::Setup();
        EXPECT_EQ(box.musicImage->spriteName(), c.musicSprite) << c.what;
        EXPECT_EQ(box.soundImage->spriteName(), c.soundSprite) << c.what;
        // Only a stored 0 gives -80; the absent flag, written as -1 in the table, counts as on.
        EXPECT_FLOAT_EQ(db("MusicVolume"), c.music == 0 ? -80 : 0) << c.what;
        EXPECT_FLOAT_EQ(db("SoundVolume"), c.sound == 0 ? -80 : 0) << c.what;
        // Closed after each case, so that the next Setup opens the box anew and reads the changed
        // flags.
        box.OnClickCloseButton();
    }

    // Fresh install: the first press of the sound button turns sound off, and only sound.
    store.DeleteAll();
    SettingBox& box = *SettingBox::Setup();
    Seconds(0.5);
    // The button sits on the same object as the picture it changes.
    box.soundImage->GetComponent<mc::Button>()->Click();
    EXPECT_EQ(store.GetInt("sound", -1), 0);
    EXPECT_FALSE(store.dirty()) << "saved";
    EXPECT_FLOAT_EQ(db("SoundVolume"), -80);
    EXPECT_FLOAT_EQ(db("MusicVolume"), 0);
    EXPECT_EQ(box.soundImage->spriteName(), "UI/SoundOff");
    // Neither showing the box nor pressing the other switch may write the music flag.
    EXPECT_FALSE(store.HasKey("music"));

    box.musicImage->GetComponent<mc::Button>()->Click();
    EXPECT_EQ(store.GetInt("music", -1), 0);
    EXPECT_EQ(box.musicImage->spriteName(), "UI/MusicOff");
    EXPECT_FLOAT_EQ(db("MusicVolume"), -80);
    // A second press brings music back while sound stays off, so the two switches share no state.
    box.musicImage->GetComponent<mc::Button>()->Click();
    EXPECT_EQ(store.GetInt("music", -1), 1);
    EXPECT_EQ(box.musicImage->spriteName(), "UI/MusicOn");
    EXPECT_FLOAT_EQ(db("MusicVolume"), 0);
    EXPECT_FLOAT_EQ(db("SoundVolume"), -80);
}

TEST_F(Boxes, DestroyingABoxRunsItsCloseCallbackAndLeavesTheStack) {
    ConfirmBox& box = *ConfirmBox::Setup();
    int closed = 0;
    box.OnCloseBox = [&] { ++closed; };
    EXPECT_EQ(BaseBox::currentBaseBox(), &box);
    // Destroys the box while it is open, without going through its close button. The object goes
    // with the next frame, so one is run before the checks.
    host.Destroy(&box.gameObject());
    Frames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(BaseBox::currentBaseBox(), nullptr);
    // Looks at the raw stack, not only at live entries: no dead handle may be left behind.
    EXPECT_TRUE(BaseBox::StackBox().empty());
    // Setup must notice that its kept box is gone and build a new one instead of returning the old
    // pointer.
    EXPECT_NE(ConfirmBox::Setup(), nullptr) << "made again on the next use";
}

}  // namespace
