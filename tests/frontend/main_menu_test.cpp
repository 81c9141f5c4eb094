// The main menu as shipped: the zone row and its arrows, the locked and open looks, buying a zone
// (paid once, refused with the way to the shop when short), the progress bar and its reward
// targets (each taken once), Play (through the loading scene, the reset dialog for a finished zone,
// a message for a zone not built yet), resetting one zone or everything, the unlock rules, the
// back key, and the coin label counting up.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "frontend/ConfirmBox.h"
#include "frontend/LoadingController.h"
#include "frontend/MainMenuScript.h"
#include "frontend/SharedBoxes.h"
#include "game/level/GameController.h"
#include "profile/DateTime.h"
#include "profile/ProfileDates.h"
#include "profile/SaveKeys.h"
#include "profile/Texts.h"
#include "profile/ZoneKeys.h"
#include "rewards/RatePanelController.h"
#include "tests/frontend/MenuFixture.h"

namespace {

using game::MainMenuScript;
using game::Prefs;
namespace Keys = game::SaveKeys;

// Opens the shipped menu scene on a prepared save and works it through the script's own methods
// and buttons. Tests write their progress and unlock values before calling Open, because the menu
// reads them as it starts. The reference Open returns belongs to the loaded scene, so it must not
// be used after DestroyAll or after another scene has taken over.
class MainMenuTest : public mctest::MenuTest {
protected:
    /// The menu with its tutorial already done, settled.
    MainMenuScript& Open(bool tutorialDone = true) {
        if (tutorialDone) Keys::FirstMainMenu.Set();
        // Today's daily reward taken and the rating prompt answered: the bare menu.
        game::ProfileDates::WriteSaveDate(game::LocalClock::Now());
        Keys::DayRewarded.Set(Keys::dailyDay.Get());
        Keys::RATING_OPENED_COUNT.Set(game::RatePanelController::kVoted);
        // Sixty frames are one second at this fixture's frame time, which gives the opening
        // animations time to finish before a test presses anything.
        EXPECT_TRUE(Load("MainMenu", 60));
        MainMenuScript* menu = MainMenuScript::instance.get();
        EXPECT_NE(menu, nullptr);
        return *menu;
    }
    /// An arrow press and its fly-out and fly-in.
    void Arrow(MainMenuScript& m, bool next) {
        m.ChooZone(next);
        // One TransitionTime for flying out, one for flying in and a small margin. A press made
        // earlier would be ignored, because the menu refuses a change while one is running.
        Seconds(2 * m.TransitionTime + 0.1);
    }
    // Looks at the object's own active flag and not at its parents', and counts an empty handle as
    // hidden.
    static bool Shown(const mc::Handle<mc::GameObject>& o) { return o && o->activeSelf(); }
    // A missing label gives a readable mismatch in the test output instead of a null access.
    static std::string TextOf(const mc::Handle<mc::Text>& t) { return t ? t->text() : "<none>"; }
    // The panel's children stand in the same order as the zone's _zoneTarget list, so child j is
    // the button of target j.
    static mc::GameObject& Target(MainMenuScript& m, int j) {
        return m.TargetPanel->transform().GetChild(j)->gameObject();
    }
    mc::Color CardColor(MainMenuScript& m, int i) {
        return m.zoneObject->transform().GetChild(i)->gameObject().GetComponent<mc::Image>()->color();
    }
};

TEST_F(MainMenuTest, ArrowsWalkTheZoneRowAndStopAtItsEnds) {
    MainMenuScript& m = Open();
    ASSERT_EQ(m.zoneCount(), 5);
    EXPECT_GT(m.TransitionTime, 0);
    EXPECT_EQ(m._currenZoneIndex, 0);
    EXPECT_EQ(TextOf(m.zoneNameText), "MISSION 1");
    EXPECT_FALSE(Shown(m.previousZoneButton));
    Arrow(m, true);
    EXPECT_EQ(m._currenZoneIndex, 1);
    EXPECT_EQ(TextOf(m.zoneNameText), "MISSION 2");
    EXPECT_EQ(TextOf(m.ZoneDetailText), game::Texts::Get(m._zoneProperties[1].ZoneDetail));
    EXPECT_NE(TextOf(m.ZoneDetailText), m._zoneProperties[1].ZoneDetail) << "the data names the text by key";
    EXPECT_TRUE(Shown(m.previousZoneButton));
    // The row has slid so the selected card sits where the first one was.
    EXPECT_NEAR(m.zoneObject->transform().localPosition().x, -m.zoneOffset, 0.5f);
    // Two presses in a row move one step only: from index 1 to 2, not 3.
    m.ChooZone(true);
    m.ChooZone(true);  // ignored while the first change runs
    Seconds(2 * m.TransitionTime + 0.1);
    EXPECT_EQ(m._currenZoneIndex, 2);
    // Four presses from index 2 are two more than the row has left, and the six back from index 4
    // are again two too many, so both ends are pushed against.
    for (int i = 0; i < 4; ++i) Arrow(m, true);
    EXPECT_EQ(m._currenZoneIndex, 4);
    EXPECT_FALSE(Shown(m.nextZoneButton));
    for (int i = 0; i < 6; ++i) Arrow(m, false);
    EXPECT_EQ(m._currenZoneIndex, 0);
    EXPECT_FALSE(Shown(m.previousZoneButton));
    EXPECT_TRUE(Shown(m.nextZoneButton));
}

TEST_F(MainMenuTest, OpensAtTheStoredZoneAndNoFurtherThanTheLast) {
    // With five zones the last index is 4, so a stored 7 opens the menu at 4 while the stored
    // value itself stays 7.
    for (int stored : {2, 7}) {
        SCOPED_TRACE(stored);
        // Clears the menu of the previous round; the save lives in the store and is not touched by
        // this.
        host.DestroyAll();
        Keys::Czone.Set(stored);
        MainMenuScript& m = Open();
        EXPECT_EQ(m._currenZoneIndex, std::min(stored, 4));
        EXPECT_EQ(MainMenuScript::GetCurrentZone(), stored) << "opening does not rewrite the choice";
    }
}

TEST_F(MainMenuTest, LockedZonesShowTheOfferAndOpenOnesThePlayButton) {
    // The unlock keys count from 1 while the row counts from 0, so "zone3" opens index 2. That
    // leaves index 1 locked between two open cards.
    Prefs::SetInt("zone3", 1);
    MainMenuScript& m = Open();
    EXPECT_TRUE(Shown(m.playButton));
    EXPECT_EQ(CardColor(m, 0).r, 1.0f);
    EXPECT_LT(CardColor(m, 1).r, 1.0f) << "a locked card is darker";
    EXPECT_EQ(CardColor(m, 2).r, 1.0f) << "an open card is in full colour";
    Arrow(m, true);
    EXPECT_FALSE(Shown(m.playButton));
    // The offer is hidden through its group's alpha and interactable flag rather than by
    // deactivating it. Both are checked, since an invisible panel that still took presses would
    // block the menu.
    EXPECT_FLOAT_EQ(m.BuyPanel->alpha, 1);
    EXPECT_TRUE(m.BuyPanel->interactable);
    EXPECT_EQ(TextOf(m._ZoneCoin), "Unlock Now\n" + std::to_string(m._zoneProperties[1].CoinToUnlock));
    EXPECT_EQ(TextOf(m._ZoneRequest), "Reach 80% in MISSION 1 or unlock now");
    EXPECT_FALSE(m.resetButton->interactable());
    EXPECT_EQ(TextOf(m.percentText), "0 %");
    Arrow(m, true);
    EXPECT_TRUE(Shown(m.playButton));
    EXPECT_FLOAT_EQ(m.BuyPanel->alpha, 0);
    EXPECT_FALSE(m.BuyPanel->interactable);
}

TEST_F(MainMenuTest, UnlockingIsPaidOnceAndRefusedWhenShort) {
    MainMenuScript& m = Open();
    Arrow(m, true);
    const int price = m._zoneProperties[1].CoinToUnlock;
    ASSERT_GT(price, 0);
    // One coin short, the closest balance that must still be refused.
    game::GameController::AddDollar(price - 1);
    m.OnClickUnlockNowBtn();
    ASSERT_TRUE(confirm.isOpen());
    EXPECT_EQ(confirm.message(), "Not enough coin!! go shop for more coin?");
    EXPECT_TRUE(confirm.hasNo());
    EXPECT_EQ(game::GameController::GetDollar(), price - 1) << "nothing spent";
    EXPECT_FALSE(MainMenuScript::IsZoneUnlocked(1));
    // "Yes" goes to the coin page of the shop (or says the shop is not open yet, staying here).
    confirm.PressYes();
    Frames(2);
    EXPECT_EQ(game::Context::TabInShop, MainMenuScript::kCoinShopTab);
    EXPECT_EQ(game::Context::currentScene, "MainMenu");
    // Where the shop scene exists the menu has been replaced by it, so m can no longer be used and
    // the test ends here. Otherwise the menu is still open and the purchase goes on below.
    if (host.scenes().Has("Shop")) {
        EXPECT_EQ(active(), "Shop");
        return;
    }
    EXPECT_EQ(active(), "MainMenu");
    EXPECT_EQ(confirm.message(), "The shop is not open yet.");
    confirm.PressYes();

    // The balance becomes price - 1 + 1000, so paying the price once leaves exactly 999, whatever
    // the data charges.
    game::GameController::AddDollar(1000);
    m.OnClickUnlockNowBtn();
    EXPECT_EQ(confirm.message(), "Unlocked!!");
    confirm.PressYes();
    EXPECT_TRUE(MainMenuScript::IsZoneUnlocked(1));
    EXPECT_EQ(Prefs::GetInt("zone2", 0), 1);
    EXPECT_EQ(game::GameController::GetDollar(), 999);
    EXPECT_TRUE(Shown(m.playButton));
    m.OnClickUnlockNowBtn();
    EXPECT_EQ(game::GameController::GetDollar(), 999) << "an open zone is never paid again";
    Seconds(1);
    EXPECT_EQ(TextOf(m.MoneyText), "999");
}

TEST_F(MainMenuTest, ProgressBarShowsThePercentAndTargetsPayOnce) {
    // Chosen to tell cutting from rounding: the label shows 65 and not 66, while the bar keeps the
    // full 0.657.
    Prefs::SetFloat("MISSIONPROGRESS", 0.657f);
    MainMenuScript& m = Open();
    EXPECT_EQ(TextOf(m.percentText), "65 %");
    EXPECT_NEAR(m.progressBar->value(), 0.657f, 1e-5f);
    EXPECT_TRUE(m.resetButton->gameObject().activeSelf());
    EXPECT_FALSE(Shown(m.clearedText));
    const auto& targets = m._zoneProperties[0]._zoneTarget;
    ASSERT_EQ(targets.size(), 3u);
    // Targets are placed from the middle of the panel, so one at 50% sits at x = 0 and one at 80%
    // sits 0.3 of the width to the right.
    const float width = m.TargetPanel->rect().w;
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        mc::GameObject& t = Target(m, j);
        ASSERT_TRUE(t.activeSelf());
        // A target can be pressed as soon as the progress equals its Percent; it does not have to
        // be passed.
        EXPECT_EQ(t.GetComponent<mc::Button>()->interactable(), targets[j].Percent <= 0.657f);
        EXPECT_NEAR(t.GetComponent<mc::RectTransform>()->anchoredPosition().x,
                    width * (targets[j].Percent - 0.5f), 0.01f);
        EXPECT_EQ(t.GetComponentInChildren<mc::Text>()->text(),
                  std::to_string(static_cast<int>(targets[j].Percent * 100 + 0.5f)) + "%");
    }
    // The first target pays its coins once, however the zones are browsed.
    Target(m, 0).GetComponent<mc::Button>()->Click();
    // The coins and the taken mark are in the save right after the click, before the gift
    // animation ends, so leaving midway can neither lose the reward nor pay it twice.
    EXPECT_EQ(game::GameController::GetDollar(), targets[0].BonusNumber);
    EXPECT_TRUE(Prefs::HasKey(Keys::ProcessBar(0, 0)));
    Seconds(1.1);  // its gift opens first
    EXPECT_FALSE(Target(m, 0).activeSelf());
    // Calls the reward directly, without the button, to show that RewardBonus checks for itself
    // whether a target is taken or not yet reached.
    m.RewardBonus(0);
    Target(m, 2).GetComponent<mc::Button>()->Click();  // not reached yet: refused
    m.RewardBonus(2);
    EXPECT_EQ(game::GameController::GetDollar(), targets[0].BonusNumber);
    // Going away and back makes the menu set up the first zone's targets again, and the taken mark
    // in the save has to keep target 0 hidden.
    Arrow(m, true);
    Arrow(m, false);
    EXPECT_FALSE(Target(m, 0).activeSelf()) << "a taken target is never offered again";
    EXPECT_TRUE(Target(m, 1).activeSelf());
    EXPECT_EQ(game::GameController::GetDollar(), targets[0].BonusNumber);
}

TEST_F(MainMenuTest, ACharacterTargetGrantsTheCharacterOnceTheZoneIsCleared) {
    Prefs::SetFloat("MISSIONPROGRESS", 1);
    MainMenuScript& m = Open();
    EXPECT_EQ(TextOf(m.percentText), "100 %");
    EXPECT_TRUE(Shown(m.clearedText));
    EXPECT_FALSE(m.resetButton->gameObject().activeSelf());
    const game::ZoneTarget& last = m._zoneProperties[0]._zoneTarget[2];
    // For this kind of target BonusNumber names a character and is not an amount: it becomes the
    // end of the "Freecharacter" key, and the coin balance stays at 0.
    ASSERT_EQ(last._bonusTarget, game::BonusTarget::Character);
    Target(m, 2).GetComponent<mc::Button>()->Click();
    EXPECT_EQ(Prefs::GetInt("Freecharacter" + std::to_string(last.BonusNumber), 0), 1);
    EXPECT_TRUE(Prefs::HasKey(Keys::ProcessBar(0, 2)));
    EXPECT_EQ(game::GameController::GetDollar(), 0);
}

TEST_F(MainMenuTest, PlayGoesThroughLoadingIntoTheZone) {
    MainMenuScript& m = Open();
    m.OnClickPlay();
    Frames(1);
    EXPECT_EQ(active(), "MainMenu") << "the choose animation plays first";
    Seconds(0.5);
    EXPECT_EQ(game::LoadingController::destinationSceneName, "MainGame");
    EXPECT_EQ(MainMenuScript::GetCurrentZone(), 0);
    // Checked as "not the menu" because after half a second either the loading scene or the zone
    // itself may be the active one.
    EXPECT_NE(active(), "MainMenu");
    EXPECT_EQ(Keys::GoldChest.Get(), 600) << "the zone's gold-chest target is picked on the way";
}

TEST_F(MainMenuTest, PlayOnAZoneWithoutAScenePutsUpAMessageAndStays) {
    // Looks for the first zone whose scene is not registered. Once every zone has one there is
    // nothing to test, and the case is skipped rather than failed.
    int unbuilt = -1;
    for (int i = 1; i < 5 && unbuilt < 0; ++i)
        if (!host.scenes().Has(MainMenuScript::SceneOfZone(i))) unbuilt = i;
    if (unbuilt < 0) GTEST_SKIP() << "every zone has its scene";
    // The zone is unlocked and stored as the current one, so the menu opens right on it and the
    // missing scene is the one thing that stops Play.
    Prefs::SetInt(game::ZoneKeys::UnlockOfIndex(unbuilt), 1);
    Keys::Czone.Set(unbuilt);
    MainMenuScript& m = Open();
    ASSERT_EQ(m._currenZoneIndex, unbuilt);
    m.OnClickPlay();
    Seconds(1);
    EXPECT_EQ(active(), "MainMenu");
    EXPECT_EQ(confirm.message(), "This zone is not available yet.");
    EXPECT_FALSE(m.clickedPlay) << "Play answers again after the message";
}

TEST_F(MainMenuTest, AFinishedZoneIsPlayedAgainOnlyAfterItsReset) {
    // The first zone's keys carry no suffix and the others end in _ZONE2 and so on. The second
    // zone gets values of its own to show that resetting one zone leaves its neighbour alone.
    Prefs::SetFloat("MISSIONPROGRESS", 1);
    Prefs::SetInt("CHECKPOINT_NUMBER", 4);
    Prefs::SetFloat("MISSIONPROGRESS_ZONE2", 0.5f);
    Prefs::SetInt("CHECKPOINT_NUMBER_ZONE2", 2);
    MainMenuScript& m = Open();
    // At full progress Play asks for a reset instead of loading, and No has to clear clickedPlay,
    // or the second press further down would do nothing.
    m.OnClickPlay();
    Seconds(1);
    EXPECT_EQ(active(), "MainMenu");
    ASSERT_TRUE(Shown(m.resetPanel));
    m.OnClickNo();
    Seconds(1);
    EXPECT_FALSE(Shown(m.resetPanel));
    EXPECT_FALSE(m.clickedPlay);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("MISSIONPROGRESS", 0), 1);

    m.OnClickPlay();
    Seconds(0.2);
    ASSERT_TRUE(Shown(m.resetPanel));
    m.OnClickYes();
    m.OnClickYes();  // once
    // The fallback of 1 differs from the expected 0, so a key that was merely deleted would fail:
    // the reset has to write the value.
    EXPECT_FLOAT_EQ(Prefs::GetFloat("MISSIONPROGRESS", 1), 0);
    EXPECT_EQ(Prefs::GetInt("CHECKPOINT_NUMBER", 0), -1) << "from the beginning";
    EXPECT_FLOAT_EQ(Prefs::GetFloat("MISSIONPROGRESS_ZONE2", 0), 0.5f) << "other zones keep theirs";
    EXPECT_EQ(Prefs::GetInt("CHECKPOINT_NUMBER_ZONE2", 0), 2);
    EXPECT_EQ(game::LoadingController::destinationSceneName, "MainGame");
    Frames(2);
    EXPECT_NE(active(), "MainMenu");
}

TEST_F(MainMenuTest, ResetAllClearsProgressAndKeepsEverythingElse) {
    Prefs::SetInt("zone2", 1);
    Prefs::SetFloat("MISSIONPROGRESS", 1);
    Prefs::SetFloat("MISSIONPROGRESS_ZONE2", 0.4f);
    Prefs::SetFloat("MISSIONPROGRESS_ZONE5", 0.3f);
    Prefs::SetInt("CHECKPOINT_NUMBER_ZONE2", 3);
    Prefs::SetInt(Keys::ProcessBar(0, 0), 1);
    Prefs::SetInt("Freecharacter2", 1);
    game::GameController::AddDollar(1234);
    game::GameController::AddHearts(5);
    MainMenuScript& m = Open();
    m.OnClickSetting();
    Seconds(0.5);
    ASSERT_TRUE(Shown(m.settingPanel));
    m.OnClickResetAll();
    ASSERT_TRUE(Shown(m.resetAllPanel));
    m.OnClickYesOnResetAllButton();
    Seconds(1);
    EXPECT_FALSE(Shown(m.resetAllPanel));
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // The third and fourth zones had nothing stored, and the fallback 9 would show through if
        // the reset skipped them, so zeros and -1 must be written for all five.
        EXPECT_FLOAT_EQ(Prefs::GetFloat(game::ZoneKeys::MissionProgressOfIndex(i), 9), 0);
        EXPECT_EQ(Prefs::GetInt(game::ZoneKeys::CheckpointOfIndex(i), 9), -1);
    }
    // The label belongs to the menu that is already open, so the reset has to refresh the screen
    // as well as the save.
    EXPECT_EQ(TextOf(m.percentText), "0 %");
    EXPECT_FALSE(Shown(m.clearedText));
    EXPECT_EQ(Prefs::GetInt("zone2", 0), 1);
    EXPECT_TRUE(Prefs::HasKey(Keys::ProcessBar(0, 0)));
    EXPECT_EQ(Prefs::GetInt("Freecharacter2", 0), 1);
    EXPECT_EQ(game::GameController::GetDollar(), 1234);
    EXPECT_EQ(game::GameController::GetHearts(), 5);
}

TEST_F(MainMenuTest, ProgressOpensTheNextZonesButNeverTheLast) {
    // Each value tries one edge of the rule: 0.8 is just enough, 0.79 is not, and a full third
    // zone opens the fourth even though the third is still locked. The full fourth zone must not
    // open the fifth.
    Prefs::SetFloat("MISSIONPROGRESS", 0.8f);
    Prefs::SetFloat("MISSIONPROGRESS_ZONE2", 0.79f);
    Prefs::SetFloat("MISSIONPROGRESS_ZONE3", 1);
    Prefs::SetFloat("MISSIONPROGRESS_ZONE4", 1);
    Open();
    EXPECT_EQ(Prefs::GetInt("zone0", 0), 1);
    EXPECT_EQ(Prefs::GetInt("zone2", 0), 1) << "80% of zone 1 opens zone 2";
    EXPECT_EQ(Prefs::GetInt("zone3", 0), 0);
    EXPECT_EQ(Prefs::GetInt("zone4", 0), 1);
    EXPECT_EQ(Prefs::GetInt("zone5", 0), 0) << "zone 5 opens only by coins or the hidden unlock";
}

TEST_F(MainMenuTest, HiddenButtonsUnlockTheZoneShownOnlyAtTheExactCounts) {
    MainMenuScript& m = Open();
    Arrow(m, true);
    // The key count is exact here and the hidden count one short, so the zone stays locked until
    // the single press below completes the pair.
    for (int i = 0; i < m.keyUnlockPresses; ++i) m.ClickUnlockKeyButton();
    for (int i = 0; i < m.hiddenUnlockPresses - 1; ++i) m.ClickUnlockHiddenButton();
    EXPECT_FALSE(MainMenuScript::IsZoneUnlocked(1));
    m.ClickUnlockHiddenButton();
    EXPECT_TRUE(MainMenuScript::IsZoneUnlocked(1));
    EXPECT_TRUE(Shown(m.playButton));
    // Counted again from 0; one press too many does not unlock.
    Arrow(m, true);
    // The <= makes one press more than needed. The hidden count passes its exact value while the
    // key count is still 0, and has gone beyond it when the key count becomes right, so the two
    // never match together.
    for (int i = 0; i <= m.hiddenUnlockPresses; ++i) m.ClickUnlockHiddenButton();
    for (int i = 0; i < m.keyUnlockPresses; ++i) m.ClickUnlockKeyButton();
    EXPECT_FALSE(MainMenuScript::IsZoneUnlocked(2));
}

TEST_F(MainMenuTest, BackKeyWorksOnlyAfterTheTutorialAndClosesDialogsFirst) {
    MainMenuScript& first = Open(/*tutorialDone=*/false);
    (void)first;
    PressBack();
    EXPECT_FALSE(host.quitRequested()) << "no back key before the first visit is done";

    // The first menu was opened before its tutorial was done. A fresh one is loaded with the
    // tutorial flag set, the state in which the back key is meant to answer.
    host.DestroyAll();
    MainMenuScript& m = Open();
    m.OnClickSetting();
    Seconds(0.5);
    PressBack();
    Seconds(1);
    EXPECT_FALSE(Shown(m.settingPanel));
    EXPECT_FALSE(host.quitRequested());
    m.Quit();
    Seconds(1);
    ASSERT_TRUE(Shown(m.quitPanel));
    PressBack();
    Seconds(1);
    EXPECT_FALSE(Shown(m.quitPanel)) << "with the quit dialog fully shown the key closes it";
    EXPECT_FALSE(host.quitRequested());
    // The rating prompt: the key cancels it.
    mc::GameObject& prompt = host.CreateObject("Rater");
    // The prompt is built by hand and handed to the menu, because Open marks the rating as
    // answered and the scene's own prompt would stay away.
    mc::GameObject& panel = host.CreateObject("Panel", &prompt.transform());
    auto& rater = prompt.AddComponent<game::RatePanelController>();
    rater.ratePanel = &panel;
    m._Rater = &rater;
    // The prompt needs a frame to start before it reports itself open and can receive the key.
    Frames(1);
    ASSERT_TRUE(rater.isOpening());
    PressBack();
    EXPECT_FALSE(prompt.activeSelf());
    // Open had stored kVoted here, so the 0 can only come from the cancel.
    EXPECT_EQ(Keys::RATING_OPENED_COUNT.Get(), 0) << "cancelled: the count starts again";
    EXPECT_FALSE(host.quitRequested());
    // A message box takes the key for itself.
    confirm.AddMessageYes("hello", {}, {}, "OK");
    // The test raises this flag itself, and it is what makes the menu leave the key to the box. It
    // is lowered again before the last press, which would otherwise not quit.
    game::Context::isShowingPopUp = true;
    PressBack();
    EXPECT_FALSE(host.quitRequested());
    game::Context::isShowingPopUp = false;
    confirm.PressYes();
    PressBack();
    EXPECT_TRUE(host.quitRequested()) << "on the bare menu the key quits";
}

TEST_F(MainMenuTest, TheCoinLabelCountsToTheNewBalance) {
    MainMenuScript& m = Open();
    EXPECT_EQ(TextOf(m.MoneyText), "0");
    game::GameController::AddDollar(150);
    m.RefreshMoney();
    Seconds(0.1);
    Frames(2);
    // The fallback of -1 makes a label that does not hold a number fail the next check.
    int64_t midway = m.MoneyText->GetInt(-1);
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 150) << "counted up, not jumped";
    // 150 in fifteen steps is 10 a step, so each value on the way is a multiple of 10.
    EXPECT_EQ(midway % 10, 0) << "in steps of a fifteenth";
    Seconds(0.5);
    EXPECT_EQ(TextOf(m.MoneyText), "150");
    // A falling balance is counted as well: 150 - 140 leaves 10.
    game::GameController::AddDollar(-140);
    m.RefreshMoney();
    Seconds(0.5);
    EXPECT_EQ(TextOf(m.MoneyText), "10");
}

}  // namespace

namespace {

// Plays the menu with the keyboard alone, looking at which button the UI's navigator has in focus
// after each key.
class MainMenuKeysTest : public MainMenuTest {
protected:
    // Down and up fall in separate frames, so the input sees a press and then a release instead of
    // both at once.
    void Key(mc::Key key) {
        mc::Input::InjectKey(key, true);
        Frames(1);
        mc::Input::InjectKey(key, false);
        Frames(1);
    }
};

TEST_F(MainMenuKeysTest, EnterTakesTheFocusToPlayThenPlays) {
    MainMenuScript& m = Open();
    Key(mc::Key::Return);  // the first key only takes the focus
    ASSERT_EQ(ui.navigator().focused(), m.playButton->GetComponent<mc::Button>());
    EXPECT_EQ(active(), "MainMenu");
    // Goes one button to the right and back again, so the Return below presses Play from a focus
    // that the arrow keys have moved.
    Key(mc::Key::Right);
    EXPECT_EQ(ui.navigator().focused()->gameObject().name(), "Shop");
    Key(mc::Key::Left);
    Key(mc::Key::Return);
    Seconds(0.6);
    EXPECT_NE(active(), "MainMenu");
    EXPECT_EQ(game::LoadingController::destinationSceneName, "MainGame");
}

TEST_F(MainMenuKeysTest, AMessageBoxTakesTheKeysAndEnterPressesItsButton) {
    // The fixture had put in its recording box, which has no buttons on screen to focus. This
    // brings back the real one and has to come before the menu asks its question.
    game::SharedBoxes::Install();
    MainMenuScript& m = Open();
    Arrow(m, true);
    m.OnClickUnlockNowBtn();  // too few coins: the question with Yes and No
    // Gives the box time to come up, so that the next key finds its buttons and not the menu's.
    Seconds(0.6);
    ASSERT_NE(game::ConfirmBox::instance.get(), nullptr);
    ASSERT_TRUE(game::ConfirmBox::instance->gameObject().activeSelf());
    Key(mc::Key::Down);  // takes the focus: the box's Yes
    // Down would have landed on a menu button if the navigator still searched behind the box, so
    // finding Yes in focus shows that the box holds the keys.
    mc::Button* yes = game::ConfirmBox::instance->yesButton->GetComponent<mc::Button>();
    ASSERT_EQ(ui.navigator().focused(), yes) << "the menu behind the box is out of reach";
    Key(mc::Key::Return);
    // Yes closes the box and starts the way to the shop; two frames let that happen before the
    // chosen tab is read.
    Frames(2);
    EXPECT_EQ(game::Context::TabInShop, MainMenuScript::kCoinShopTab) << "Yes went to the coin shop";
}

}  // namespace
