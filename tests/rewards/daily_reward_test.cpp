// The daily calendar on an injected clock, the claim of each kind of day and the coin label's
// count-up, on a board built in code like the menu's.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/GameController.h"
#include "profile/ProfileDates.h"
#include "profile/SaveKeys.h"
#include "rewards/DailyItem.h"
#include "rewards/DailyRewardController.h"
#include "tests/rewards/RewardsFixture.h"

namespace {

using game::GameController;
namespace SaveKeys = game::SaveKeys;

// Runs the daily reward board on a clock the tests set, and checks which day opens, what a claim
// pays and how the coin label counts up to it. A test plays a series of game starts: StartMenu()
// throws the old menu away, moves the clock and builds a new one, while the store keeps the saved
// date and day, so a start goes on from the one before. Opened() reads the result from the board
// and the store together. Keys a test wants in the save must be set before StartMenu().
struct Date {
    int year, month, day;
};

class DailyRewardTest : public mctest::RewardsTest {
protected:
    /// The menu with its board of five days, started at `date` (its first frame runs).
    void StartMenu(Date date, int hour = 12) {
        host.DestroyAll();
        Frames(1);
        SetNow(date.year, date.month, date.day, hour);
        mc::GameObject& menu = Make("Daily");
        menu.AddComponent<mc::Image>();
        controller = &menu.AddComponent<game::DailyRewardController>();
        // Days 2 and 4 have ranges one wide, so their draws are known: 150 and 10 coins. The 3 of
        // the AirBag day is the number of hearts its claim adds.
        controller->_dataGift = {
            {game::GiftDailyType::Coin, 100, 200, {}},
            {game::GiftDailyType::Coin, 150, 151, {nullptr, "done_coins"}},
            {game::GiftDailyType::AirBag, 0, 3, {}},
            {game::GiftDailyType::Coin, 10, 11, {}},
            {game::GiftDailyType::Coin, 300, 400, {}},
        };
        // Stays inactive here, since showing it is the controller's decision: BoardShown() reads
        // this flag, and a board activated by the fixture would look opened on every start.
        mc::GameObject& board = Make("Board", &menu);
        mc::GameObject& gifts = Make("Gifts", &board);
        gifts.SetActive(true);
        items.clear();
        for (int i = 0; i < 5; ++i) {
            mc::GameObject& o = Make("Day" + std::to_string(i + 1), &gifts);
            auto& item = o.AddComponent<game::DailyItem>();
            mc::GameObject& picture = Make("Gift", &o);
            picture.SetActive(true);
            item.GiftImage = &picture.AddComponent<mc::Image>();
            mc::GameObject& day = Make("Day", &o);
            day.SetActive(true);
            item.DayText = &day.AddComponent<mc::Text>();
            mc::GameObject& gold = Make("Gold", &o);
            gold.SetActive(true);
            item.GoldText = &gold.AddComponent<mc::Text>();
            item.Particle = &Make("Particle", &o);
            o.SetActive(true);
            items.push_back(&item);
        }
        controller->Board = &board;
        controller->PanelGift = &gifts;
        mc::GameObject& coins = Make("Coins");
        coins.SetActive(true);
        coinLabel = &coins.AddComponent<mc::Text>();
        // The label starts from the saved balance, so a count-up after a claim begins at the old
        // amount and not at nothing.
        coinLabel->SetNumber(static_cast<int64_t>(GameController::GetDollar()));
        controller->MoneyText = coinLabel;
        menu.SetActive(true);
        Frames(2);
    }
    bool BoardShown() const { return controller->Board->activeSelf(); }
    /// The day the board of the last start opened at, 0 when it did not open.
    int Opened() const { return BoardShown() ? SaveKeys::dailyDay.Get() : 0; }

    // This pointer and the two members below belong to the latest StartMenu(), which destroys the
    // earlier objects first; one copied before a restart must not be used after it.
    game::DailyRewardController* controller = nullptr;
    std::vector<game::DailyItem*> items;
    mc::Text* coinLabel = nullptr;
};

TEST_F(DailyRewardTest, TheCalendarAdvancesOnConsecutiveDaysAndStartsAgainOtherwise) {
    struct Step {
        Date date;
        int hour;
        int opened;  // 0: no board
        const char* why;
    };
    // One running history, not separate cases: each row starts from what the rows above saved.
    // Calendar days count, not 24 hours: 10 March 9:00 to 11 March 0:00 is 15 hours and still
    // opens day 2. The rows with the same or a neighbouring day in another year catch a comparison
    // that forgets the year.
    const Step steps[] = {
        {{2027, 3, 10}, 9, 1, "empty store"},
        {{2027, 3, 10}, 23, 0, "same day"},
        {{2027, 3, 11}, 0, 2, "next day"},
        {{2027, 3, 12}, 8, 3, "next day"},
        {{2027, 3, 13}, 8, 4, "next day"},
        {{2027, 3, 14}, 8, 5, "next day"},
        {{2027, 3, 15}, 8, 1, "sixth consecutive day"},
        {{2027, 3, 16}, 8, 2, "next day"},
        {{2027, 3, 18}, 8, 1, "a missed day"},
        {{2027, 12, 30}, 8, 1, "months later"},
        {{2027, 12, 31}, 8, 2, "next day"},
        {{2028, 1, 1}, 8, 3, "31 December to 1 January"},
        {{2028, 2, 29}, 8, 1, "a leap day, weeks later"},
        {{2028, 3, 1}, 8, 2, "the day after a leap day"},
        {{2029, 3, 2}, 8, 1, "a year and a day later"},
        {{2030, 1, 1}, 8, 1, "1 January, not after 31 December"},
    };
    for (const Step& s : steps) {
        StartMenu(s.date, s.hour);
        EXPECT_EQ(Opened(), s.opened)
            << s.why << " " << s.date.year << "-" << s.date.month << "-" << s.date.day;
        EXPECT_EQ(controller->imagePanel->enabled(), s.opened != 0) << s.why;
        if (s.opened) {
            // Nothing is claimed in this loop, so it is the opening of the board that records the
            // day and moves the calendar on.
            EXPECT_EQ(SaveKeys::DayRewarded.Get(), s.opened) << s.why;
        }
    }
}

TEST_F(DailyRewardTest, AClockSetBackPaysNothingUntilItPassesTheLastOpeningAgain) {
    StartMenu({2027, 3, 10}, 12);
    StartMenu({2027, 3, 11}, 12);
    ASSERT_EQ(Opened(), 2);
    std::string saved = SaveKeys::SaveDate.Get();

    StartMenu({2027, 3, 10}, 18);  // set back a day
    EXPECT_EQ(Opened(), 0);
    EXPECT_FALSE(controller->imagePanel->enabled());
    // The date must survive the start with the clock set back. Were 10 March written here, 11
    // March would be a next day again and pay a second time.
    EXPECT_EQ(SaveKeys::SaveDate.Get(), saved);
    StartMenu({2027, 3, 11}, 11);  // still before the last opening, on its day
    EXPECT_EQ(Opened(), 0);
    StartMenu({2027, 3, 11}, 13);  // past it: the same-day rule
    EXPECT_EQ(Opened(), 0);
    StartMenu({2027, 3, 12}, 9);
    EXPECT_EQ(Opened(), 3);

    // Set forward a year: a missed day. Back to the real date: nothing until that year has come.
    StartMenu({2028, 3, 12}, 9);
    EXPECT_EQ(Opened(), 1);
    StartMenu({2027, 3, 13}, 9);
    EXPECT_EQ(Opened(), 0);
    StartMenu({2027, 9, 1}, 9);
    EXPECT_EQ(Opened(), 0);
    StartMenu({2028, 3, 13}, 9);
    // The opening of 12 March 2028 is still the stored one, so the day after it continues from day
    // 1 to day 2.
    EXPECT_EQ(Opened(), 2);
}

TEST_F(DailyRewardTest, AStoredDateThatCannotBeReadCountsAsNoneAndABadDayAsTheFirst) {
    // A date that cannot be read counts as none: the board opens at the stored day.
    SaveKeys::SaveDate.Set("yesterday");
    SaveKeys::dailyDay.Set(3);
    StartMenu({2027, 3, 10});
    EXPECT_EQ(Opened(), 3);
    // The start has replaced the unreadable text with a real date, which the next start needs to
    // recognise a consecutive day.
    EXPECT_TRUE(game::ProfileDates::ReadSaveDate().has_value());
    SaveKeys::dailyDay.Set(-7);
    StartMenu({2027, 3, 11});
    // The stored -7 is taken as day 1, and 11 March follows the opening of 10 March, so the board
    // moves on to day 2.
    EXPECT_EQ(Opened(), 2);
}

TEST_F(DailyRewardTest, TheClaimPaysTheDayThenTheSecondPressClosesTheBoard) {
    StartMenu({2027, 3, 10});
    StartMenu({2027, 3, 11});
    ASSERT_EQ(Opened(), 2);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(items[i]->DayText->text(), "Day " + std::to_string(i + 1));
    EXPECT_EQ(items[1]->_stateReward, game::StateReward::WillReward);
    EXPECT_EQ(items[0]->_stateReward, game::StateReward::NotReward);
    EXPECT_EQ(items[1]->Gold, 150);
    EXPECT_TRUE(game::Context::isShowingPopUp);

    controller->OnClickedClaim();
    // The count-up: 0 to 150 in 15 steps of 10, one a frame.
    std::vector<std::string> shown;
    // Only changes of the text are kept, so frames in which the label rests do not matter, while a
    // skipped or repeated value makes the lists differ. The 60 frames leave time to spare after
    // the last of the 16 expected entries.
    for (int f = 0; f < 60; ++f) {
        Frames(1);
        if (shown.empty() || shown.back() != coinLabel->text()) shown.push_back(coinLabel->text());
    }
    std::vector<std::string> expected = {"0"};
    for (int v = 10; v <= 150; v += 10) expected.push_back(std::to_string(v));
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(GameController::GetDollar(), 150);
    EXPECT_EQ(items[1]->DayText->text(), "Claimed");
    EXPECT_EQ(items[1]->GoldText->text(), "+ 150");
    EXPECT_EQ(items[1]->GiftImage->spriteName(), "done_coins");
    EXPECT_EQ(items[0]->DayText->text(), "Day 1");

    controller->OnClickedClaim();
    // The panel image goes at once, but the board itself only has to be gone after the closing
    // time: 0.6 s is 38 frames here.
    EXPECT_FALSE(controller->imagePanel->enabled());
    Seconds(0.6);
    EXPECT_FALSE(BoardShown());
    EXPECT_FALSE(game::Context::isShowingPopUp);
    EXPECT_EQ(GameController::GetDollar(), 150);
}

TEST_F(DailyRewardTest, AHeartsDayPaysHeartsAndASmallCoinDayShowsAtOnce) {
    // Writes the save as if day 2 had opened yesterday, so a single start lands on the hearts day.
    // The 500 coins go in before the start because the label takes its first number then.
    SaveKeys::dailyDay.Set(2);
    SaveKeys::DayRewarded.Set(2);
    game::ProfileDates::WriteSaveDate(At(2027, 3, 9));
    GameController::AddDollar(500);
    StartMenu({2027, 3, 10});
    ASSERT_EQ(Opened(), 3);
    controller->OnClickedClaim();
    Seconds(1);
    EXPECT_EQ(GameController::GetHearts(), 3);
    EXPECT_EQ(GameController::GetDollar(), 500);
    EXPECT_EQ(coinLabel->text(), "500");

    StartMenu({2027, 3, 11});
    ASSERT_EQ(Opened(), 4);
    controller->OnClickedClaim();
    // Of 8 frames at 1/64 s, the 7 after the payment make about 0.109 s, just over the 0.1 s
    // needed.
    Frames(8);  // one frame to pay, 0.1 s for the count-up to look
    EXPECT_EQ(GameController::GetDollar(), 510);
    EXPECT_EQ(coinLabel->text(), "510");
}

TEST_F(DailyRewardTest, LeavingWithoutClaimingLosesTheDay) {
    StartMenu({2027, 3, 10});
    ASSERT_EQ(Opened(), 1);
    StartMenu({2027, 3, 10}, 15);
    EXPECT_EQ(Opened(), 0);
    EXPECT_EQ(GameController::GetDollar(), 0);
    // The callback list is static and outlives the menu, so an entry left behind by the first
    // start's objects would be counted here.
    EXPECT_EQ(game::DailyRewardController::OnClickClaim.size(), 0u);
}

}  // namespace
