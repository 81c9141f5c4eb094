// The gift button's five minutes on an injected clock and its payout, the rating prompt's count and
// its end after a vote, and the upgrade badge shown exactly while an upgrade is affordable.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/GameController.h"
#include "profile/GunDatabase.h"
#include "profile/ProfileDates.h"
#include "profile/SaveKeys.h"
#include "rewards/GiftPanel.h"
#include "rewards/NotiUpdate.h"
#include "rewards/RatePanelController.h"
#include "tests/rewards/RewardsFixture.h"

namespace {

using game::GameController;
namespace SaveKeys = game::SaveKeys;

// Each StartMenu call builds the gift widgets anew on a store that keeps its contents, so the gift
// time one start saves decides what the next start offers. The tests move the injected clock
// between starts and read the offer from whether the button is active.
class GiftPanelTest : public mctest::RewardsTest {
protected:
    /// The menu's gift widgets, started at the given time.
    game::GiftPanel& StartMenu(int day, int hour, int minute, int second = 0) {
        // The previous menu goes before the clock moves, so the new time is met by the new panel
        // and not by the one from the last step.
        host.DestroyAll();
        Frames(1);
        SetNow(2027, 3, day, hour, minute, second);
        mc::GameObject& menu = Make("Menu");
        auto& gift = menu.AddComponent<game::GiftPanel>();
        button = &Make("GiftBtn", &menu);
        mc::GameObject& label = Make("Amount", &menu);
        gift.TextShow = &label.AddComponent<mc::Text>();
        gift.GiftBtn = button;
        // The menu is activated last because the panel needs TextShow and GiftBtn set by the time
        // it starts.
        menu.SetActive(true);
        Frames(1);
        return gift;
    }
    // Belongs to the menu of the latest StartMenu call; the next call destroys that object and
    // sets the pointer again.
    mc::GameObject* button = nullptr;
};

TEST_F(GiftPanelTest, TheGiftComesFiveMinutesAfterTheLastOfferWhicheverWayTheClockMoves) {
    struct Step {
        int day, hour, minute, second;
        bool offered;
        const char* why;
    };
    // The rows depend on their order. The offer at 12:05:00 restarts the wait, so 12:09:59 is one
    // second short and 12:10:00 offers again. The start on day 9 must leave the stored 12:10:00 of
    // day 10 alone: that is why 12:14 there is still too early and 12:15 is not.
    const Step steps[] = {
        {10, 12, 0, 0, false, "first start"},
        {10, 12, 4, 59, false, "4:59 later"},
        {10, 12, 5, 0, true, "5:00 later"},
        {10, 12, 9, 59, false, "the wait starts again at the offer"},
        {10, 12, 10, 0, true, "5:00 after the offer"},
        {9, 12, 10, 0, false, "clock set back a day"},
        {10, 12, 14, 0, false, "back, but short of five minutes after the last offer"},
        {10, 12, 15, 0, true, "five minutes after the last offer"},
        {30, 8, 0, 0, true, "clock set forward"},
    };
    for (const Step& s : steps) {
        game::GiftPanel& gift = StartMenu(s.day, s.hour, s.minute, s.second);
        EXPECT_EQ(button->activeSelf(), s.offered) << s.why;
        // An offer brings up the button alone; the amount appears after GiftReceive.
        EXPECT_FALSE(gift.TextShow->gameObject().activeSelf()) << s.why;
    }
}

TEST_F(GiftPanelTest, AStoredTimeThatCannotBeReadCountsAsNoneAndTheWaitStartsAgain) {
    // The last value has the shape of a time but names month 13, day 45 and hour 99, so checking
    // the shape alone would not be enough to reject it.
    for (const char* stored : {"soon", "", "2027-13-45T99:00:00.0000000"}) {
        SCOPED_TRACE(stored);
        SaveKeys::TimeToGift.Set(stored);
        StartMenu(10, 12, 0);
        EXPECT_FALSE(button->activeSelf()) << "nothing at once, as on a first start";
        EXPECT_TRUE(game::ProfileDates::ReadTimeToGift().has_value()) << "the damaged time is replaced";
        // The start at 12:00:00 replaced the damaged value with its own time, so the wait is
        // measured from there: 12:04:59 falls one second short.
        StartMenu(10, 12, 4, 59);
        EXPECT_FALSE(button->activeSelf());
        StartMenu(10, 12, 5);
        EXPECT_TRUE(button->activeSelf()) << "five minutes later the gift comes";
    }
}

TEST_F(GiftPanelTest, OpeningPaysOneOrTwoAmountsOfTheTableAndOnlyOncePerOffer) {
    // Sorted by total, not by how it was drawn: two amounts of 50 make 100, which is in the table
    // and lands in singles. Only totals from 300 to 500 reach doubles, and those need two amounts.
    std::set<int> singles, doubles;
    const std::set<int> table = {50, 100, 150, 200, 250};
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        // Clearing the store brings the balance back to zero, so the dollars read below are this
        // round's payout alone.
        store.DeleteAll();
        // An hour-old time makes the start at 12:00 offer at once; with no stored time it would
        // count as a first start and offer nothing.
        game::ProfileDates::WriteTimeToGift(At(2027, 3, 10, 11, 0));
        game::GiftPanel& gift = StartMenu(10, 12, 0);
        ASSERT_TRUE(button->activeSelf());
        // Seeded after the menu has started and right before the draw, so the payout depends on
        // the seed and not on earlier draws.
        mc::Random::Global().Seed(seed);
        gift.GiftReceive();
        gift.GiftReceive();  // a second tap while the button shrinks away
        int paid = GameController::GetDollar();
        if (table.count(paid))
            singles.insert(paid);
        else
            doubles.insert(paid);
        EXPECT_GE(paid, 50);
        EXPECT_LE(paid, 500);
        EXPECT_EQ(paid % 50, 0);
        // The label is compared with RewardCoin, a single amount of the table, and not with the
        // payout, which may be made of two.
        EXPECT_EQ(gift.TextShow->text(), "+ " + std::to_string(gift.RewardCoin));
        EXPECT_TRUE(table.count(gift.RewardCoin));
        // After 0.6 seconds the button has given way to the amount, and 1.5 seconds later the
        // amount is gone too. The balance must not move meanwhile, since the payout was complete
        // at the tap.
        Seconds(0.6);
        EXPECT_FALSE(button->activeSelf());
        EXPECT_TRUE(gift.TextShow->gameObject().activeSelf());
        Seconds(1.5);
        EXPECT_FALSE(gift.TextShow->gameObject().activeSelf());
        EXPECT_EQ(GameController::GetDollar(), paid);
    }
    // Both branches of the draw come up over the seeds.
    EXPECT_FALSE(singles.empty());
    EXPECT_FALSE(doubles.empty());
}

class RatePanelTest : public mctest::RewardsTest {
protected:
    // Counts as one start of the game for the prompt: the widgets are new each time, while the
    // count lives on in the store.
    game::RatePanelController& StartScene(bool otherPanelOpen = false) {
        host.DestroyAll();
        Frames(1);
        mc::GameObject& o = Make("Rate");
        backdrop = &o.AddComponent<mc::Image>();
        // Switched off beforehand, so finding it enabled later proves that the controller did it.
        backdrop->SetEnabled(false);
        auto& rate = o.AddComponent<game::RatePanelController>();
        rate.ratePanel = &Make("Prompt", &o);
        for (int i = 0; i < 5; ++i) {
            mc::GameObject& star = Make("Star" + std::to_string(i), rate.ratePanel.get());
            star.SetActive(true);
            rate.starObjects.push_back(&star.AddComponent<mc::Image>());
        }
        // Index 0 is the empty star and index 1 the full one; the tests tell them apart by name.
        rate.starSprites = {{nullptr, "star_empty"}, {nullptr, "star_full"}};
        mc::GameObject& other = Make("Daily");
        other.SetActive(otherPanelOpen);
        rate.otherPanels = {&other};
        o.SetActive(true);
        Frames(1);
        return rate;
    }
    mc::Image* backdrop = nullptr;
};

TEST_F(RatePanelTest, ThePromptShowsFromTheFifthStartUntilAVoteWithStars) {
    for (int start = 1; start <= 4; ++start) EXPECT_FALSE(StartScene().isOpening()) << "start " << start;
    game::RatePanelController& fifth = StartScene();
    EXPECT_TRUE(fifth.isOpening());
    EXPECT_TRUE(backdrop->enabled());

    // A vote without a star closes the prompt but keeps asking.
    fifth.OnClickVoteOK();
    EXPECT_FALSE(fifth.gameObject().activeSelf());
    // The very next start asks again, so a vote without stars does not send the count back to zero
    // as a cancel does.
    EXPECT_TRUE(StartScene().isOpening());

    // Not over another panel.
    EXPECT_FALSE(StartScene(true).isOpening());

    // The start blocked by the other panel did not use up the prompt, which returns as soon as
    // nothing is in its way.
    game::RatePanelController& rate = StartScene();
    ASSERT_TRUE(rate.isOpening());
    // The argument is a number of stars, not an index: 3 fills the images 0 to 2.
    rate.OnClickStar(3);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(rate.starObjects[i]->spriteName(), i < 3 ? "star_full" : "star_empty") << i;
    // A lower choice takes back a higher one, so image 1, full a moment ago, is empty again.
    rate.OnClickStar(1);
    EXPECT_EQ(rate.starObjects[1]->spriteName(), "star_empty");
    rate.OnClickVoteOK();
    EXPECT_EQ(SaveKeys::RATING_OPENED_COUNT.Get(), game::RatePanelController::kVoted);
    // kVoted is a final state: ten more starts neither open the prompt nor count the stored value
    // onwards.
    for (int start = 0; start < 10; ++start) EXPECT_FALSE(StartScene().isOpening());
    EXPECT_EQ(SaveKeys::RATING_OPENED_COUNT.Get(), game::RatePanelController::kVoted);
}

TEST_F(RatePanelTest, CancellingStartsTheCountAgain) {
    for (int start = 1; start <= 4; ++start) StartScene();
    game::RatePanelController& rate = StartScene();
    ASSERT_TRUE(rate.isOpening());
    rate.OnClickCancelVote();
    EXPECT_EQ(SaveKeys::RATING_OPENED_COUNT.Get(), 0);
    // As from an empty store: the fifth start asks again.
    for (int start = 1; start <= 4; ++start) EXPECT_FALSE(StartScene().isOpening()) << "start " << start;
    EXPECT_TRUE(StartScene().isOpening());
}

class UpgradeBadgeTest : public mctest::RewardsTest {
protected:
    UpgradeBadgeTest() {
        // The price at index L is what the upgrade from level L costs, and a closing 0 marks the
        // top level. A gun at level 1 with prices 100, 300, 0 therefore asks 300 next.
        auto gun = [&](const char* id, std::vector<int> prices) {
            game::GunData g;
            g.id = id;
            for (int price : prices) g.gunList.push_back({10, 5, price});
            guns.gunList.push_back(g);
        };
        gun("BulletM", {100, 300, 0});
        gun("BulletS", {250, 0});
        // A gun without any levels has no price to read, and the badge has to get past it in every
        // case.
        gun("BulletD", {});
    }
    game::NotiUpdate& Badge() {
        host.DestroyAll();
        Frames(1);
        mc::GameObject& o = Make("Badge");
        o.transform().SetLocalPosition({0, 20, 0});
        group = &o.AddComponent<mc::CanvasGroup>();
        auto& badge = o.AddComponent<game::NotiUpdate>();
        badge._AllGun = mc::AssetRef<game::GunDatabase>(&guns, "TestGuns");
        o.SetActive(true);
        // No frame runs after activation, so a test sees what the badge decided on becoming
        // active.
        return badge;
    }
    game::GunDatabase guns;
    mc::CanvasGroup* group = nullptr;
};

TEST_F(UpgradeBadgeTest, TheBadgeShowsExactlyWhenTheBalanceCoversANextUpgrade) {
    struct Case {
        int coins, levelM, levelS;
        bool shown;
        const char* why;
    };
    // With M at level 1 its next price is 300, so 299 coins are enough only for S at 250, and 249
    // for neither. In the last row 0 coins would cover a price of 0, which must not count as an
    // upgrade.
    const Case cases[] = {
        {100, 0, 0, true, "M's next upgrade costs 100"},
        {99, 0, 0, false, "one coin short"},
        {299, 1, 0, true, "S's 250 is covered"},
        {249, 1, 0, false, "neither"},
        {0, 2, 1, false, "both at their top level, whose price reads 0"},
    };
    for (const Case& c : cases) {
        store.DeleteAll();
        GameController::AddDollar(c.coins);
        store.SetInt("GUN_LEVEL_BulletM", c.levelM);
        store.SetInt("GUN_LEVEL_BulletS", c.levelS);
        game::NotiUpdate& badge = Badge();
        EXPECT_EQ(badge.isShaking, c.shown) << c.why;
        EXPECT_EQ(group->alpha, c.shown ? 1.0f : 0.0f) << c.why;
    }
    // "max" puts every gun at its top level: nothing to upgrade.
    store.DeleteAll();
    GameController::AddDollar(1000);
    SaveKeys::max.Set(1);
    // With the store cleared, 1000 coins would cover both M's 100 and S's 250, so only the max
    // flag can keep the badge still.
    EXPECT_FALSE(Badge().isShaking);
}

TEST_F(UpgradeBadgeTest, TheBadgeBobsThreeUnitsEverySixTenthsOfASecond) {
    // The height climbs to 3 at 0.3 seconds and is back at 0 at 0.6; 0.9 is 0.3 into the second
    // round and must give the peak again.
    const std::pair<float, float> wave[] = {{0, 0},        {0.15f, 1.5f}, {0.3f, 3},
                                            {0.45f, 1.5f}, {0.6f, 0},     {0.9f, 3}};
    for (auto [t, y] : wave) EXPECT_NEAR(game::NotiUpdate::Wave(t), y, 1e-4) << t;
    // Exactly the price of M's first upgrade, without which the badge would not bob.
    GameController::AddDollar(100);
    game::NotiUpdate& badge = Badge();
    float lowest = 1e9f, highest = -1e9f;
    for (int f = 0; f < 64; ++f) {
        Frames(1);
        float y = badge.transform().localPosition().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    // Badge() placed the object at height 20 and the wave adds 0 to 3 to that, so the badge stays
    // between 20 and 23 and never dips below its resting place.
    EXPECT_GE(lowest, 20.0f);
    EXPECT_LE(highest, 23.0f);
    EXPECT_GT(highest - lowest, 2.5f);
}

}  // namespace
