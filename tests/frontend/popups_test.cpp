/*
 * Exercises the popup layer against a controller built from the "UI/PopupController" template: its
 * default popup, plain panels, the toast text pool and the checks made while loading such
 * components. The tests ask for popups through the controller's static calls, advance simulated
 * time, press buttons or the back key, then read the recorded callbacks and the showing count.
 * That count stays up until a slide-out ends, and a request made meanwhile is dropped, so a test
 * must let one popup finish before asking for the next.
 */
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "frontend/ConfirmBox.h"
#include "frontend/PanelDefaultPopup.h"
#include "frontend/PopupController.h"
#include "tests/frontend/BoxFixture.h"

namespace {

using game::PanelDefaultPopup;
using game::PanelPopupBase;
using game::PopupController;
using game::PopupType;
using game::ToastPost;

// The raw pointers below refer to objects owned by the host. A test that destroys the controller
// has to assign both again before using them.
class Popups : public mctest::BoxTest {
protected:
    std::vector<std::string> calls;

    // The static calls are judged by the state of this controller, so it must be the registered
    // instance. A fatal failure here makes the framework skip the test body, which can therefore
    // use both pointers unchecked.
    void SetUp() override {
        controller = Make("UI/PopupController").GetComponent<PopupController>();
        ASSERT_NE(controller, nullptr);
        ASSERT_EQ(PopupController::instance.get(), controller);
        popup = controller->defaultPopup.get();
        ASSERT_NE(popup, nullptr);
    }
    // Makes a callback that appends its label to the record, so one vector shows which answers
    // ran, in what order and how often. The label is copied, but the fixture is captured by
    // pointer, so the callback must not run after the test ends.
    std::function<void()> Note(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
    float PanelY() { return popup->slidingPanel->anchoredPosition().y; }
    bool Interactable() { return mc::CanvasGroup::EffectOn(popup->gameObject()).interactable; }
    static bool Shown(const mc::Handle<mc::Button>& b) { return b->gameObject().activeSelf(); }

    PopupController* controller = nullptr;
    PanelDefaultPopup* popup = nullptr;
};

TEST_F(Popups, ThePopupSlidesInTakesPressesOnlyOnceInAndCountsUntilItsSlideOutEnds) {
    // Read before the first request, because showing moves the panel 800 up at once; every later
    // height is measured from this value.
    float rest = PanelY();
    EXPECT_FALSE(PopupController::isShowing());
    PopupController::ShowPopup("Saved.", "Done", Note("ok"));
    EXPECT_TRUE(PopupController::isShowing());
    EXPECT_EQ(controller->popupShowingCount, 1);
    EXPECT_EQ(popup->showIndex, 1);
    EXPECT_EQ(popup->popupType, PopupType::Popup_OK);
    EXPECT_EQ(popup->txtTitle->text(), "Done");
    EXPECT_EQ(popup->txtContent->text(), "Saved.");
    EXPECT_TRUE(Shown(popup->btOk));
    EXPECT_FALSE(Shown(popup->btYes) || Shown(popup->btNo) || Shown(popup->btExit));
    EXPECT_FLOAT_EQ(PanelY(), rest + 800);

    Seconds(0.5);
    EXPECT_GT(PanelY(), rest);
    // Out-quart leaves (1 - 0.5)^4 = 0.0625 of the distance at half time: 800 * 0.0625 = 50 above
    // rest, with 1 added as slack.
    EXPECT_LT(PanelY(), rest + 800 * 0.0625f + 1) << "out-quart: most of the way after half the time";
    EXPECT_FALSE(Interactable());
    popup->btOk->Click();
    EXPECT_TRUE(calls.empty()) << "no press before the slide-in ends";

    Seconds(0.5);
    EXPECT_FLOAT_EQ(PanelY(), rest);
    EXPECT_TRUE(Interactable());
    popup->btOk->Click();
    EXPECT_EQ(calls, std::vector<std::string>({"ok"}));
    // The click both ran the callback and began hiding, so a second press cannot answer again.
    EXPECT_FALSE(Interactable()) << "non-interactable at once when hiding";

    Seconds(0.5);
    EXPECT_TRUE(PopupController::isShowing()) << "still showing during the slide-out";
    EXPECT_GT(PanelY(), rest);
    // In-quart has covered 0.5^4 = 0.0625 of the way at half time, so the panel is again about 50
    // above rest, this time moving away.
    EXPECT_LT(PanelY(), rest + 800 * 0.0625f + 1) << "in-quart: little way after half the time";
    // The popup counts as showing until the slide-out ends, so this request must change neither
    // its texts nor its callbacks.
    PopupController::ShowPopup("Dropped", "", Note("dropped"));
    EXPECT_EQ(popup->txtContent->text(), "Saved.") << "a request during the slide-out is dropped";
    Seconds(0.5);
    EXPECT_FALSE(PopupController::isShowing());
    EXPECT_EQ(controller->popupShowingCount, 0);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(PanelY(), rest + 800);

    // The second showing also waits for its slide-in.
    PopupController::ShowPopup("Again", std::string_view(), Note("ok2"));
    EXPECT_EQ(popup->txtTitle->text(), "") << "a missing title shows empty";
    EXPECT_FLOAT_EQ(PanelY(), rest + 800);
    Seconds(0.5);
    // A press at half time must do nothing here as well, which would fail if the first showing had
    // left the popup interactable.
    popup->btOk->Click();
    EXPECT_EQ(calls.size(), 1u);
    Seconds(0.5);
    popup->btOk->Click();
    EXPECT_EQ(calls.back(), "ok2");
    EXPECT_EQ(calls.size(), 2u) << "the dropped request's callback never runs";
}

// Covers both request forms while one popup is up: the first keeps its text, type and callbacks,
// and the count stays at 1 since nothing is queued.
TEST_F(Popups, ARequestWhileShowingIsDroppedAndItsCallbacksNeverRun) {
    PopupController::ShowPopup("First?", Note("yes1"), Note("no1"));
    PopupController::ShowPopup("Second?", Note("yes2"), Note("no2"), "Two");
    PopupController::ShowPopup("Third", "", Note("ok3"), true);
    EXPECT_EQ(popup->txtContent->text(), "First?");
    EXPECT_EQ(popup->popupType, PopupType::Popup_Yes_No);
    EXPECT_EQ(controller->popupShowingCount, 1);
    // Buttons answer only after the full one-second slide-in.
    Seconds(1);
    popup->btNo->Click();
    Seconds(1);
    EXPECT_EQ(calls, std::vector<std::string>({"no1"}));
    EXPECT_FALSE(PopupController::isShowing());
}

TEST_F(Popups, AnswersAndTheBackKey) {
    struct Case {
        const char* what;
        // The number is also cast to PopupType in the loop, so it has to match the enum's values
        // as well as pick the request form.
        int form;           // 0 OK, 1 OK with cancel, 2 Yes/No
        const char* press;  // "ok", "yes", "no", "exit", "back"
        // The record expected after the press; empty means the popup hides without running any
        // callback.
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"OK, pressed", 0, "ok", {"ok"}},   {"OK, back answers OK", 0, "back", {"ok"}},
        {"OK-Cancel, exit", 1, "exit", {}}, {"OK-Cancel, back only hides", 1, "back", {}},
        {"OK-Cancel, OK", 1, "ok", {"ok"}}, {"Yes/No, yes", 2, "yes", {"yes"}},
        {"Yes/No, no", 2, "no", {"no"}},    {"Yes/No, back answers No", 2, "back", {"no"}},
    };
    for (const Case& c : cases) {
        // All rows share one popup and one record, so each starts from an empty record and ends
        // with the popup fully hidden.
        calls.clear();
        if (c.form == 2)
            PopupController::ShowPopup("Leave?", Note("yes"), Note("no"));
        else
            PopupController::ShowPopup("Note", "", Note("ok"), c.form == 1);
        EXPECT_EQ(popup->popupType, static_cast<PopupType>(c.form)) << c.what;
        EXPECT_EQ(Shown(popup->btOk), c.form != 2) << c.what;
        EXPECT_EQ(Shown(popup->btYes), c.form == 2) << c.what;
        EXPECT_EQ(Shown(popup->btNo), c.form == 2) << c.what;
        EXPECT_EQ(Shown(popup->btExit), c.form == 1) << c.what;
        Seconds(1);
        // Held as a std::string so that the comparisons below compare text and not pointers.
        std::string press = c.press;
        if (press == "back")
            PressBack();
        else
            (press == "ok"    ? popup->btOk
             : press == "yes" ? popup->btYes
             : press == "no"  ? popup->btNo
                              : popup->btExit)
                ->Click();
        EXPECT_EQ(calls, c.calls) << c.what;
        EXPECT_TRUE(popup->isHiding()) << c.what;
        // The back key during the slide-out that follows: no second answer, no second count-out.
        PressBack();
        EXPECT_EQ(calls, c.calls) << c.what << ": back during the slide-out";
        // The second back press must leave the count at 1: the popup is counted out once, when its
        // slide-out ends.
        EXPECT_EQ(controller->popupShowingCount, 1) << c.what;
        Seconds(1);
        EXPECT_EQ(controller->popupShowingCount, 0) << c.what;
        EXPECT_FALSE(popup->isShowing) << c.what;
        PressBack();
        EXPECT_EQ(calls, c.calls) << c.what << ": back with nothing showing";
    }
}

// The back key differs from the buttons here: it answers at once, even a quarter of the way
// through the slide-in.
TEST_F(Popups, BackDuringTheSlideInHidesAndAnswers) {
    PopupController::ShowPopup("Leave?", Note("yes"), Note("no"));
    Seconds(0.25);
    PressBack();
    EXPECT_EQ(calls, std::vector<std::string>({"no"}));
    // Reaches 1.5 s after the request, past the 1 s mark where the interrupted slide-in would have
    // ended, so a leftover completion would show up in the flag.
    Seconds(1.25);
    EXPECT_FALSE(popup->m_CanvasGroup->interactable) << "the cut-off slide-in never made it interactable";
    EXPECT_FALSE(PopupController::isShowing());
}

TEST_F(Popups, WhileAPopupShowsTheBackKeyIsItsAlone) {
    std::vector<std::string> log;
    // Records each escape that gets through to the scene, the lowest taker of the back key in this
    // test.
    struct Scene : game::BaseScene {
        std::vector<std::string>* log = nullptr;
        void OnPressEscape() override { log->push_back("escape"); }
    };
    // The box and the scene tick before the popup layer: they must stand back on their own.
    host.Destroy(&controller->gameObject());
    // Lets the destruction take effect before the new objects are made; until the reassignments
    // below, controller and popup must not be used.
    Frames(1);
    host.CreateObject("Scene").AddComponent<Scene>().log = &log;
    game::ConfirmBox& box = *game::ConfirmBox::Setup();
    box.AddMessageYes("Below", {}, {}, "OK");
    controller = Make("UI/PopupController").GetComponent<PopupController>();
    ASSERT_EQ(PopupController::instance.get(), controller);
    popup = controller->defaultPopup.get();
    PopupController::ShowPopup("Quit?", Note("yes"), Note("no"));
    Seconds(1);
    PressBack();
    EXPECT_EQ(calls, std::vector<std::string>({"no"}));
    EXPECT_TRUE(box.gameObject().activeSelf()) << "the box below stays";
    // Pressed during the popup's slide-out, this must reach neither the box nor the scene.
    PressBack();
    EXPECT_TRUE(box.gameObject().activeSelf()) << "the popup still counts during its slide-out";
    Seconds(1);
    PressBack();
    EXPECT_FALSE(box.gameObject().activeSelf());
    // The press that closed the box was used up by it; only the next one, with nothing left above
    // the scene, gets through.
    EXPECT_TRUE(log.empty());
    PressBack();
    EXPECT_EQ(log, std::vector<std::string>({"escape"}));
}

TEST_F(Popups, QuitQuestion) {
    PopupController::ShowPopupQuitGame();
    EXPECT_EQ(popup->txtContent->text(), "Did you want quit game ?");
    EXPECT_EQ(popup->txtTitle->text(), "");
    EXPECT_EQ(popup->popupType, PopupType::Popup_Yes_No);
    Seconds(1);
    popup->btNo->Click();
    // Without this wait the second question would be dropped as a request made during the
    // slide-out.
    Seconds(1);
    EXPECT_FALSE(host.quitRequested());
    PopupController::ShowPopupQuitGame();
    Seconds(1);
    popup->btYes->Click();
    // Quitting is requested by the press itself, without waiting for the slide-out.
    EXPECT_TRUE(host.quitRequested());
}

TEST_F(Popups, OnlyTheTopmostPanelHidesOnBackAndTheOrderCloses) {
    // Two plain panels beside the default popup.
    auto panel = [this](const char* name) -> PanelPopupBase& {
        mc::GameObject& o = host.CreateObject(name, &controller->transform());
        o.SetActive(false);
        auto& p = o.AddComponent<PanelPopupBase>();
        o.SetActive(true);  // created: registers its back handler
        o.SetActive(false);
        return p;
    };
    PanelPopupBase& a = panel("A");
    PanelPopupBase& b = panel("B");
    a.OnShow();
    b.OnShow();
    // showIndex is the panel's place in showing order, counted from 1, so the topmost panel's
    // index equals the showing count.
    EXPECT_EQ(a.showIndex, 1);
    EXPECT_EQ(b.showIndex, 2);
    EXPECT_EQ(controller->popupShowingCount, 2);
    a.OnShow();
    EXPECT_EQ(controller->popupShowingCount, 2) << "showing twice counts once";

    a.OnHide();  // the first one goes while the second still shows
    EXPECT_FALSE(a.isShowing);
    // Two were showing and b held place 2. With the count down to 1, its place must drop to 1 too,
    // or it would no longer match the top.
    EXPECT_EQ(b.showIndex, 1) << "the later panel moves down a place";
    PressBack();
    EXPECT_FALSE(b.isShowing) << "and stays reachable by the back key";
    EXPECT_FALSE(PopupController::isShowing());

    a.OnShow();
    b.OnShow();
    PressBack();
    EXPECT_TRUE(a.isShowing);
    EXPECT_FALSE(b.isShowing);
    PressBack();
    EXPECT_FALSE(a.isShowing);

    // Shown in the other order: one press still hides only the topmost, whichever registered first.
    b.OnShow();
    // The handlers were registered a then b, but a is now on top. Hiding a makes b the topmost
    // during the same press, and b must still stay.
    a.OnShow();
    EXPECT_EQ(a.showIndex, 2);
    PressBack();
    EXPECT_FALSE(a.isShowing);
    EXPECT_TRUE(b.isShowing);
    PressBack();
    EXPECT_FALSE(b.isShowing);

    a.OnShow();
    // Taken while a is still registered, so the later check can require that exactly one handler
    // went away.
    size_t handlers = PopupController::closePopup().size();
    host.Destroy(&a.gameObject());
    Frames(1);
    EXPECT_EQ(controller->popupShowingCount, 0) << "a panel destroyed while showing is counted out";
    EXPECT_EQ(PopupController::closePopup().size(), handlers - 1) << "its back handler is removed";
}

TEST_F(Popups, ASecondControllerRemovesItself) {
    mc::GameObject& second = Make("UI/PopupController");
    // The duplicate is gone after this frame, so the reference to it must not be used from here
    // on.
    Frames(1);
    EXPECT_EQ(PopupController::instance.get(), controller);
    std::vector<PopupController*> all;
    host.FindObjectsOfType(all, true);
    EXPECT_EQ(all.size(), 1u);
    (void)second;
    EXPECT_TRUE(controller->gameObject().persistent());
    PopupController::ShowPopup("Still one", "", {});
    EXPECT_EQ(controller->popupShowingCount, 1);
}

// Count() gives the free texts only. Two are preloaded, so the first two toasts empty the pool and
// the third has to create its own.
TEST_F(Popups, ToastsRiseFadeAndGoBackToThePool) {
    auto& pool = controller->textPooling;
    EXPECT_EQ(pool.Count(), 2) << "preloaded";
    float topY = controller->topPos->transform().localPosition().y;
    float bottomY = controller->bottomPos->transform().localPosition().y;

    PopupController::ShowToast("+500", ToastPost::Top);
    EXPECT_EQ(pool.Count(), 1);
    PopupController::ShowToast("+1 HP", ToastPost::Bottom);
    PopupController::ShowToast("Saved", ToastPost::Center);
    EXPECT_EQ(pool.Count(), 0);

    std::vector<mc::Text*> texts;
    controller->gameObject().GetComponentsInChildren(texts);
    std::vector<mc::Text*> toasts;
    for (mc::Text* t : texts)
        if (t->color().a > 0) toasts.push_back(t);
    // Free texts are hidden by zero alpha while staying active, so alpha above zero picks out the
    // toasts on screen.
    ASSERT_EQ(toasts.size(), 3u) << "each toast has its own text";
    auto find = [&](const char* s) -> mc::Text& {
        for (mc::Text* t : toasts)
            if (t->text() == s) return *t;
        ADD_FAILURE() << s;
        // A reference has to be returned even after the failure is reported; the size check above
        // guarantees a first element.
        return *toasts[0];
    };
    mc::Text& top = find("+500");
    mc::Text& bottom = find("+1 HP");
    EXPECT_FLOAT_EQ(top.transform().localPosition().y, topY);
    EXPECT_FLOAT_EQ(bottom.transform().localPosition().y, bottomY);

    mc::Time::SetTimeScale(0);  // toasts run in real time
    Seconds(1);
    EXPECT_FLOAT_EQ(top.color().a, 1) << "fully there for the first second";
    Seconds(1);
    // The fade runs from 1 s to 3 s, so at 2 s the alpha lies strictly between 1 and 0.
    EXPECT_GT(top.color().a, 0);
    EXPECT_LT(top.color().a, 1);
    Seconds(1);
    EXPECT_FLOAT_EQ(top.color().a, 0);
    EXPECT_NEAR(top.transform().localPosition().y, topY + 100, 1e-3);
    // Two preloaded texts plus the one created for the third toast make 3, all given back by now.
    EXPECT_EQ(pool.Count(), 3) << "the pool grew by the one text the third toast made";
    EXPECT_TRUE(top.gameObject().activeSelf()) << "free texts stay active, hidden by colour";
}

// Uses a pool of its own, borrowing only the text template, so that growth can be switched off
// without touching the controller's pool.
TEST_F(Popups, TextPoolRules) {
    game::UITextPooling pool;
    pool.textTemplate = controller->textPooling.textTemplate;
    pool.preloadAmount = 1;
    pool.autoInstance = false;
    mc::GameObject& parent = host.CreateObject("Parent");
    pool.Init(parent);
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(parent.transform().childCount(), 1);
    mc::Text* first = pool.Spawn();
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->color().a, 1);
    EXPECT_EQ(pool.Spawn(), nullptr) << "empty and not allowed to grow";
    pool.autoInstance = true;
    mc::Text* hidden = pool.Spawn(false);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FLOAT_EQ(hidden->color().a, 0) << "made clear when not to be shown";
    EXPECT_EQ(pool.Count(), 0) << "a new text is not listed";
    pool.Despawn(*first);
    pool.Despawn(*hidden);
    EXPECT_EQ(pool.Count(), 2);
    // The order given back was first, then hidden, so hidden comes out again. Reuse must also
    // restore the alpha it was created without.
    EXPECT_EQ(pool.Spawn(), hidden) << "the last given back goes out first";
    EXPECT_FLOAT_EQ(hidden->color().a, 1);
}

// Each row is valid JSON with one unusable value, such as a negative time, text in place of a
// number or a reference that resolves to nothing. Loading must return null with an error naming
// both the template path and the field.
TEST_F(Popups, BrokenPopupDataIsRefusedNamingTheField) {
    struct Case {
        const char* component;
        const char* field;
    };
    const Case cases[] = {
        {R"({"type": "PanelDefaultPopup", "showTime": -1})", "showTime"},
        {R"({"type": "PanelDefaultPopup", "hideTime": "slow"})", "hideTime"},
        {R"({"type": "PopupController", "textPooling": {"preloadAmount": -2}})", "preloadAmount"},
        {R"({"type": "PopupController", "textPooling": {"textTemplate": "UI/NoSuchText"}})", "textTemplate"},
        {R"({"type": "SettingBox", "musicBtnSprites": ["a", "b", "c"]})", "musicBtnSprites"},
        {R"({"type": "ConfirmBox", "yesButton": "@Nowhere"})", "yesButton"},
    };
    for (const Case& c : cases) {
        // parse throws on malformed text, so a new row must break only the meaning of a field, not
        // the JSON syntax.
        nlohmann::json doc =
            nlohmann::json::parse(std::string(R"({"name": "Broken", "components": [)") + c.component + "]}");
        std::string error;
        auto root = mc::SceneLoader::BuildTemplate(host, doc, "templates/UI/Broken.json", error);
        EXPECT_EQ(root, nullptr) << c.component;
        EXPECT_NE(error.find("templates/UI/Broken.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
}

}  // namespace
