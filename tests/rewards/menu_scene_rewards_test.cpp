// The reward widgets of the shipped main menu, tapped as a player taps: the gift button every five
// minutes, the free-coin video through a test provider and without one, and the upgrade badge on
// the guns button exactly while an upgrade is affordable.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "frontend/MainMenuScript.h"
#include "game/level/GameController.h"
#include "profile/DateTime.h"
#include "profile/GunDatabase.h"
#include "profile/ProfileDates.h"
#include "profile/SaveKeys.h"
#include "rewards/GiftPanel.h"
#include "rewards/NotiUpdate.h"
#include "rewards/RewardedVideo.h"
#include "rewards/WatchVideoReward.h"
#include "tests/frontend/MenuFixture.h"
#include "tests/rewards/RewardsFixture.h"

namespace {

using game::GameController;
namespace SaveKeys = game::SaveKeys;

// Loads the shipped main menu at chosen times and taps its reward widgets: the timed gift, the
// free-coin video and the upgrade badge. NewProfile() empties the save, and StartAt() destroys the
// menu, sets the clock and loads the menu again without touching the balance or the gift's waiting
// time. Tests therefore call NewProfile() where a case must start from nothing, and StartAt()
// alone where time should pass for the same player. Coins added between the two are there when the
// menu loads.
class MenuSceneRewards : public mctest::MenuTest {
protected:
    MenuSceneRewards() { NewProfile(); }
    ~MenuSceneRewards() override {
        game::RewardedVideo::SetProvider(nullptr);
        game::LocalClock::SetNowRule({});
    }
    /// An empty profile past the first-run tutorial, the rating prompt answered.
    void NewProfile() {
        store.DeleteAll();
        SaveKeys::FirstMainMenu.Set();
        SaveKeys::RATING_OPENED_COUNT.Set(game::RatePanelController::kVoted);
    }
    /// The menu started afresh with the clock at 12:mm:ss on 20 May 2027, today's daily board
    /// already seen.
    ::testing::AssertionResult StartAt(int minute, int second = 0) {
        host.DestroyAll();
        int64_t utc = game::DateTime::FromParts(2027, 5, 20, 12, minute, second)->UtcTicks();
        game::LocalClock::SetNowRule([utc] { return utc; });
        // Comes after the clock rule, since Now() reads it. With today's date stored and the
        // rewarded day equal to the current one, the daily board stays shut and does not cover the
        // buttons under test.
        game::ProfileDates::WriteSaveDate(game::LocalClock::Now());
        SaveKeys::DayRewarded.Set(SaveKeys::dailyDay.Get());
        return Load("MainMenu", 30);  // past the coin label's first count
    }
    // Looked up afresh on each call, because every StartAt() replaces the menu's objects.
    mc::GameObject* GiftButton() { return Find<game::GiftPanel>()->GiftBtn.get(); }
    std::string CoinLabel() { return game::MainMenuScript::instance->MoneyText->text(); }
};

// The first start at 12:00:00 begins the wait: 12:04:59 is 299 seconds and too early, 12:05:00 is
// 300 and offers the gift. The next wait counts from that offer, so 12:09:59 fails and 12:10:00
// succeeds.
TEST_F(MenuSceneRewards, TheGiftButtonPaysOnceEveryFiveMinutes) {
    ASSERT_TRUE(StartAt(0));
    EXPECT_FALSE(Reachable(GiftButton())) << "not on a first start";
    ASSERT_TRUE(StartAt(4, 59));
    EXPECT_FALSE(Reachable(GiftButton()));
    ASSERT_TRUE(StartAt(5));
    ASSERT_TRUE(Reachable(GiftButton())) << "five minutes on";

    ASSERT_TRUE(Tap(GiftButton()));
    int paid = GameController::GetDollar();
    EXPECT_TRUE(paid >= 50 && paid <= 500 && paid % 50 == 0) << paid;
    auto* amount = Find<game::GiftPanel>()->TextShow.get();
    EXPECT_TRUE(amount->gameObject().activeSelf());
    // A search backwards from position 0 can match only at the very start, so this tests the
    // prefix.
    EXPECT_EQ(amount->text().rfind("+ ", 0), 0u) << amount->text();
    Seconds(1);
    EXPECT_EQ(CoinLabel(), std::to_string(paid)) << "the menu's coin label shows the new balance";
    EXPECT_FALSE(Tap(GiftButton())) << "the button has gone";
    // Called directly, past the button that has gone, to show that the method itself refuses a
    // second payment and does not depend on the button being hidden.
    Find<game::GiftPanel>()->GiftReceive();
    EXPECT_EQ(GameController::GetDollar(), paid) << "one offer pays once";

    ASSERT_TRUE(StartAt(9, 59));
    EXPECT_FALSE(Reachable(GiftButton())) << "the wait starts again at the offer";
    ASSERT_TRUE(StartAt(10));
    EXPECT_TRUE(Reachable(GiftButton()));
}

TEST_F(MenuSceneRewards, TheFreeCoinVideoAnswersWithoutAProviderAndPaysOnceAWatchedVideo) {
    ASSERT_TRUE(StartAt(0));
    mc::GameObject* button = &Find<game::WatchVideoReward>()->gameObject();
    ASSERT_TRUE(Tap(button));
    EXPECT_EQ(confirm.message(), "Video not ready!\nPlease go back later!");
    EXPECT_EQ(GameController::GetDollar(), 0);

    struct Case {
        mctest::TestVideoProvider::Outcome outcome;
        int paid;
        const char* message;
    };
    using Outcome = mctest::TestVideoProvider::Outcome;
    const Case cases[] = {
        {Outcome::Complete, 200, "You have received:\n<color=#F6E91BFF>200 COINS</color>"},
        {Outcome::Cancel, 0, "Video was cancelled!"},
        {Outcome::Fail, 0, "Video not ready!\nPlease go back later!"},
    };
    // Each outcome gets an empty profile, so the balance afterwards is exactly what that video
    // paid. The provider does not hold the video, so its callbacks have run by the time the tap
    // returns and the message can be read at once.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        NewProfile();
        ASSERT_TRUE(StartAt(0));
        mctest::TestVideoProvider provider;
        provider.outcome = c.outcome;
        game::RewardedVideo::SetProvider(&provider);
        ASSERT_TRUE(Tap(&Find<game::WatchVideoReward>()->gameObject()));
        ASSERT_EQ(provider.asked.size(), 1u);
        EXPECT_EQ(provider.asked[0], game::VideoPlace::MenuFreeCoins);
        EXPECT_EQ(confirm.message(), c.message);
        EXPECT_EQ(GameController::GetDollar(), c.paid);
        // After Complete and Cancel this repeats the close callback, which must not change the
        // balance. After Fail no callbacks were stored, so nothing is called.
        provider.CloseAgain();
        Seconds(1);
        EXPECT_EQ(GameController::GetDollar(), c.paid) << "paid once";
        EXPECT_EQ(CoinLabel(), std::to_string(c.paid));
        // The provider lives for one pass of the loop, so it is unregistered before it goes out of
        // scope.
        game::RewardedVideo::SetProvider(nullptr);
    }
}

TEST_F(MenuSceneRewards, TheGunsButtonsBadgeShowsExactlyWhenAnUpgradeIsAffordable) {
    ASSERT_TRUE(StartAt(0));
    const game::GunDatabase* guns = Find<game::NotiUpdate>()->_AllGun.get();
    ASSERT_NE(guns, nullptr);
    // The cheapest next upgrade of the shipped catalogue on a new profile.
    int cheapest = INT_MAX;
    // Guns with a single level have no upgrade and are left out. If none had more, the starting
    // INT_MAX would remain, which the check below rejects.
    for (const game::GunData& gun : guns->gunList)
        if (gun.gunList.size() > 1) cheapest = std::min(cheapest, gun.CurrentLevel().money);
    ASSERT_GT(cheapest, 0);
    ASSERT_LT(cheapest, INT_MAX);
    // The order makes the expected badge alternate. With a cheapest upgrade of 300, the balances
    // 299, 300, 0 and 301 give off, on, off, on, so a state carried over from the pass before
    // would show.
    for (int coins : {cheapest - 1, cheapest, 0, cheapest + 1}) {
        SCOPED_TRACE(coins);
        NewProfile();
        GameController::AddDollar(coins);
        ASSERT_TRUE(StartAt(0));
        auto* badge = Find<game::NotiUpdate>();
        bool affordable = coins >= cheapest;
        // The badge is hidden by its alpha alone; the object stays active in both cases, as the
        // next check requires.
        EXPECT_EQ(badge->GetComponent<mc::CanvasGroup>()->alpha, affordable ? 1.0f : 0.0f);
        EXPECT_TRUE(badge->gameObject().activeInHierarchy());
        EXPECT_EQ(badge->transform().parent()->gameObject().name(), "Guns");
        EXPECT_EQ(badge->isShaking, affordable);
    }
    // Every gun at its top level ("max"): nothing to upgrade, whatever the balance.
    SaveKeys::max.Set(1);
    // The profile is not renewed here, so this comes on top of the last pass's balance, which was
    // already enough for an upgrade. Only the top-level key can turn the badge off.
    GameController::AddDollar(100000);
    ASSERT_TRUE(StartAt(0));
    EXPECT_EQ(Find<game::NotiUpdate>()->GetComponent<mc::CanvasGroup>()->alpha, 0.0f);
}

}  // namespace
