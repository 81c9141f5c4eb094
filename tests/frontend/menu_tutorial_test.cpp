// The main menu's first-visit overlay: shown until play is pressed, the play button lifted above
// the backdrop once the menu has shown, the backdrop's hint flashing on the fourth quick tap, and
// on a first run the daily board first, claimable by a tap, with the tutorial after it.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "frontend/MainMenuScript.h"
#include "frontend/MainMenuTutorial.h"
#include "frontend/TutBackground.h"
#include "game/level/GameController.h"
#include "profile/DateTime.h"
#include "profile/ProfileDates.h"
#include "profile/SaveKeys.h"
#include "rewards/DailyItem.h"
#include "rewards/DailyRewardController.h"
#include "tests/frontend/MenuFixture.h"

namespace {

class MenuTutorialTest : public mctest::MenuTest {
protected:
    ~MenuTutorialTest() override { game::LocalClock::SetNowRule({}); }
};

TEST_F(MenuTutorialTest, FirstVisitLiftsPlayAndPlayEndsItForGood) {
    ASSERT_TRUE(Load("MainMenu", 1));
    auto* tutorial = Find<game::MainMenuTutorial>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->StringPref, "1stMainMenu");
    ASSERT_TRUE(tutorial->gameObject().activeSelf());
    mc::GameObject* play = tutorial->PlayBtn.get();
    ASSERT_NE(play, nullptr);
    EXPECT_NE(play->transform().parent(), &tutorial->Bg->transform()) << "lifted only after the menu shows";
    float show = game::MainMenuScript::instance->GetFirstShowTime();
    ASSERT_GT(show, 0);
    Seconds(show + 0.1);
    EXPECT_EQ(play->transform().parent(), &tutorial->Bg->transform());
    mc::Vec3 at = play->transform().position();
    EXPECT_NEAR(tutorial->Hand->transform().position().x, at.x, 0.01f);
    EXPECT_NEAR(tutorial->Bg->transform().position().y, at.y, 0.01f);

    // Play is bound to the tutorial's Done.
    bool bound = false;
    for (const auto& call : play->GetComponent<mc::Button>()->onClick.bound)
        bound = bound || (call.component == "MainMenuTutorial" && call.call == "Done");
    EXPECT_TRUE(bound);
    tutorial->Done();
    EXPECT_TRUE(game::SaveKeys::FirstMainMenu.Get());
    host.DestroyAll();
    ASSERT_TRUE(Load("MainMenu", 1));
    EXPECT_FALSE(Find<game::MainMenuTutorial>()->gameObject().activeSelf()) << "no overlay once done";
}

TEST_F(MenuTutorialTest, FourQuickTapsOnTheBackdropFlashTheHint) {
    ASSERT_TRUE(Load("MainMenu", 1));
    auto* backdrop = Find<game::TutBackground>();
    ASSERT_NE(backdrop, nullptr);
    mc::Text* label = backdrop->Label.get();
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->color().a, 0);
    auto* button = backdrop->GetComponent<mc::Button>();
    ASSERT_NE(button, nullptr);
    auto tap = [&] {
        button->Click();
        Seconds(0.5);
    };
    for (int i = 0; i < 3; ++i) tap();
    EXPECT_FLOAT_EQ(label->color().a, 0) << "three taps show nothing";
    tap();
    EXPECT_GT(label->color().a, 0.7f) << "the fourth quick tap shows the hint";
    EXPECT_EQ(backdrop->counter, 0);
    Seconds(2.2);
    EXPECT_FLOAT_EQ(label->color().a, 0) << "faded out within 2 s";

    // A 2 s pause between taps starts the count again.
    tap();
    tap();
    Seconds(2.1);
    EXPECT_EQ(backdrop->counter, 0);
    tap();
    tap();
    EXPECT_FLOAT_EQ(label->color().a, 0);
}

TEST_F(MenuTutorialTest, OnTheFirstRunTheDailyBoardComesFirstAndItsDayIsPaidOnce) {
    // A player's first run: nothing stored about the calendar, a fixed clock.
    for (const char* key : {"SaveDate", "dailyDay", "DayRewarded", "RATING_OPENED_COUNT"})
        game::Prefs::DeleteKey(key);
    game::DateTime now = *game::DateTime::FromParts(2027, 5, 20, 10, 0, 0);
    int64_t utc = now.UtcTicks();
    game::LocalClock::SetNowRule([utc] { return utc; });

    ASSERT_TRUE(Load("MainMenu", 1));
    auto* tutorial = Find<game::MainMenuTutorial>();
    auto* daily = Find<game::DailyRewardController>();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_NE(daily, nullptr);
    ASSERT_TRUE(tutorial->gameObject().activeSelf()) << "the tutorial is still to come";
    mc::GameObject* board = daily->Board.get();
    mc::GameObject* claim = Object("Claim");
    mc::GameObject* play = tutorial->PlayBtn.get();
    ASSERT_TRUE(board && claim && play);
    ASSERT_TRUE(board->activeSelf()) << "a new day opens the board";
    EXPECT_EQ(game::SaveKeys::dailyDay.Get(), 1);
    EXPECT_EQ(game::SaveKeys::DayRewarded.Get(), 1);

    // While the board is up, long past the menu's show: no backdrop or hand over it, play not lifted
    // and not reachable behind it.
    float show = game::MainMenuScript::instance->GetFirstShowTime();
    for (int f = 0; f < static_cast<int>((show + 1.5) * 60); ++f) {
        Frames(1);
        ASSERT_FALSE(tutorial->Bg->activeInHierarchy()) << "frame " << f;
        ASSERT_FALSE(tutorial->Hand->activeInHierarchy()) << "frame " << f;
    }
    EXPECT_NE(play->transform().parent(), &tutorial->Bg->transform());
    EXPECT_FALSE(Reachable(play));

    auto* first = daily->PanelGift->transform().GetChild(0)->gameObject().GetComponent<game::DailyItem>();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->_stateReward, game::StateReward::WillReward);
    int gift = first->Gold;
    EXPECT_GT(gift, 0);
    int before = game::GameController::GetDollar();
    ASSERT_TRUE(Tap(claim)) << "the day can be claimed";
    Seconds(1);
    EXPECT_EQ(game::GameController::GetDollar(), before + gift);
    EXPECT_EQ(first->DayText->text(), "Claimed");

    // The second tap closes the board; only then does the tutorial lift play.
    ASSERT_TRUE(Tap(claim));
    Seconds(0.7);
    EXPECT_FALSE(board->activeSelf());
    EXPECT_TRUE(tutorial->Bg->activeInHierarchy());
    EXPECT_TRUE(tutorial->Hand->activeInHierarchy());
    EXPECT_EQ(play->transform().parent(), &tutorial->Bg->transform());
    EXPECT_TRUE(Reachable(play));
    EXPECT_EQ(game::GameController::GetDollar(), before + gift) << "paid once";

    // Play ends the tutorial; the same day's next menu shows neither the board nor the overlay and
    // pays nothing more.
    ASSERT_TRUE(Tap(play));
    EXPECT_TRUE(game::SaveKeys::FirstMainMenu.Get());
    host.DestroyAll();
    ASSERT_TRUE(Load("MainMenu", 2));
    EXPECT_FALSE(Find<game::DailyRewardController>()->Board->activeSelf());
    EXPECT_FALSE(Find<game::MainMenuTutorial>()->gameObject().activeSelf());
    Seconds(1);
    EXPECT_EQ(game::GameController::GetDollar(), before + gift);
    EXPECT_EQ(game::SaveKeys::dailyDay.Get(), 1);
}

}  // namespace
