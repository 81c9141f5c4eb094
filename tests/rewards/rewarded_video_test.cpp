// Every video place asks the one service: without a provider each answers with its own fixed text
// and grants nothing; through a test provider each grants exactly once on a completed video, and a
// cancelled or failed one grants nothing.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/GameController.h"
#include "profile/SaveKeys.h"
#include "rewards/RewardedVideo.h"
#include "rewards/TreasueVideo.h"
#include "rewards/WatchVideoReward.h"
#include "tests/rewards/RewardsFixture.h"

namespace {

using game::GameController;
using game::RewardedVideo;
namespace SaveKeys = game::SaveKeys;
using game::VideoPlace;
using mctest::TestVideoProvider;

// Builds the chest and the free coins widget on demand; a test then either leaves the service
// without a provider or installs a TestVideoProvider that decides how the video ends. Results are
// read from the last message, the number of messages shown and the balance.
class RewardedVideoTest : public mctest::RewardsTest {
protected:
    /// The win board's chest with its bonus label, glow and flash; `stars` earned in the level.
    game::TreasueVideo& Chest(int stars) {
        // The stars are stored before the board becomes active, so the chest finds them when it
        // starts.
        SaveKeys::CurrentStar.Set(stars);
        mc::GameObject& board = Make("Win");
        mc::GameObject& chest = Make("Chest", &board);
        chest.SetActive(true);
        chest.AddComponent<mc::Image>();
        chest.AddComponent<mc::Button>();
        auto& t = chest.AddComponent<game::TreasueVideo>();
        mc::GameObject& bonus = Make("Bonus", &board);
        bonusLabel = &bonus.AddComponent<mc::Text>();
        t.BonusText = bonusLabel;
        mc::GameObject& light = Make("Light", &board);
        light.SetActive(true);
        t.LightImg = &light;
        // One range for each number of stars, two stars taking the second. The ranges do not
        // overlap, so a bonus reveals which one it was drawn from.
        t._bonusCoin = {{10, 20}, {100, 200}, {1000, 2000}};
        board.SetActive(true);
        return t;
    }
    game::WatchVideoReward& MenuCoins() {
        mc::GameObject& o = Make("FreeCoins");
        auto& w = o.AddComponent<game::WatchVideoReward>();
        mc::GameObject& label = Make("Coins");
        coinLabel = &label.AddComponent<mc::Text>();
        w.MoneyText = coinLabel;
        o.SetActive(true);
        return w;
    }

    // Both labels belong to the widgets built last and must not be read once the host has
    // destroyed them.
    mc::Text* bonusLabel = nullptr;
    mc::Text* coinLabel = nullptr;
};

TEST_F(RewardedVideoTest, EveryPlaceHasItsFixedNotAvailableText) {
    struct Case {
        VideoPlace place;
        int answersSoFar;
        const char* text;
    };
    // The second number is how many times the place has already answered: Continue changes its
    // text at the third answer, after two earlier ones, and CharacterTrial also has its other text
    // at 2.
    const Case cases[] = {
        {VideoPlace::Continue, 0, "No videos to show!"},
        {VideoPlace::Continue, 1, "No videos to show!"},
        {VideoPlace::Continue, 2, "Oop! No videos to show!"},
        {VideoPlace::MenuFreeCoins, 0, "Video not ready!\nPlease go back later!"},
        {VideoPlace::ShopFreeCoins, 0, ""},
        {VideoPlace::TreasureChest, 0, "Video is not ready!"},
        {VideoPlace::CharacterTrial, 1, "No videos to show!"},
        {VideoPlace::CharacterTrial, 2, "No videos to show, try later!"},
        {VideoPlace::VideoBox, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RewardedVideo::NotAvailableText(c.place, c.answersSoFar), c.text)
            << static_cast<int>(c.place) << " after " << c.answersSoFar;
    // The shipped game has no provider: every request is refused.
    EXPECT_FALSE(RewardedVideo::Request(VideoPlace::MenuFreeCoins, {}));
}

TEST_F(RewardedVideoTest, WithoutAProviderTheChestAndTheMenuAnswerAndGrantNothing) {
    // Without stars the chest has nothing to give, so it says that instead of reporting on a
    // video, and it does not wobble to invite a tap.
    game::TreasueVideo& empty = Chest(0);
    EXPECT_FALSE(empty.wobbling());
    // Taken before the tap, so the check below proves exactly one new message.
    int shown = Shown();
    empty.ShowRewardedAd();
    EXPECT_EQ(Message(), "nothing to open here!");
    EXPECT_EQ(Shown(), shown + 1);
    host.DestroyAll();

    game::TreasueVideo& chest = Chest(2);
    EXPECT_TRUE(chest.wobbling());
    chest.ShowRewardedAd();
    EXPECT_EQ(Message(), "Video is not ready!");
    EXPECT_FALSE(chest.isShowing);

    MenuCoins().OnClickWatchRewardVideo();
    EXPECT_EQ(Message(), "Video not ready!\nPlease go back later!");
    // Longer than the 3.7 seconds within which an opened chest is gone, so an opening started by
    // mistake would show in the checks that follow.
    Seconds(5);
    EXPECT_EQ(GameController::GetDollar(), 0);
    EXPECT_TRUE(chest.gameObject().activeSelf());
    EXPECT_FALSE(bonusLabel->gameObject().activeSelf());
}

TEST_F(RewardedVideoTest, ACompletedVideoPaysTheMenuFreeCoinsOnce) {
    TestVideoProvider provider;
    RewardedVideo::SetProvider(&provider);
    // A balance other than zero shows that the reward is added to it: 40 and 200 make 240, on the
    // label as well.
    GameController::AddDollar(40);
    game::WatchVideoReward& coins = MenuCoins();
    coins.OnClickWatchRewardVideo();
    ASSERT_EQ(provider.asked.size(), 1u);
    EXPECT_EQ(provider.asked[0], VideoPlace::MenuFreeCoins);
    EXPECT_EQ(Message(), "You have received:\n<color=#F6E91BFF>200 COINS</color>");
    EXPECT_EQ(GameController::GetDollar(), 240);
    EXPECT_EQ(coinLabel->text(), "240");
    const int shown = Shown();
    // The provider reports the close a second time, after the reward was paid; that must neither
    // pay again nor bring up a message.
    provider.CloseAgain();
    EXPECT_EQ(GameController::GetDollar(), 240);
    EXPECT_FALSE(coins.isRecievedReward);
    EXPECT_EQ(Shown(), shown) << "a second close report is not a cancelled video";
}

TEST_F(RewardedVideoTest, ACancelledOrFailedVideoPaysNothing) {
    TestVideoProvider provider;
    RewardedVideo::SetProvider(&provider);
    provider.outcome = TestVideoProvider::Outcome::Cancel;
    MenuCoins().OnClickWatchRewardVideo();
    EXPECT_EQ(Message(), "Video was cancelled!");
    provider.outcome = TestVideoProvider::Outcome::Fail;
    // A failed video gives the same answer as a missing provider, while a cancelled one has a text
    // of its own.
    MenuCoins().OnClickWatchRewardVideo();
    EXPECT_EQ(Message(), "Video not ready!\nPlease go back later!");
    EXPECT_EQ(GameController::GetDollar(), 0);
}

TEST_F(RewardedVideoTest, TheChestOpensOnceOnACompletedVideoAndIgnoresRequestsWhileOneShows) {
    TestVideoProvider provider;
    // Holding the video open until Finish leaves time for a second tap while isShowing is set;
    // that tap must not reach the provider.
    provider.hold = true;
    RewardedVideo::SetProvider(&provider);
    game::TreasueVideo& chest = Chest(2);
    chest.ShowRewardedAd();
    EXPECT_TRUE(chest.isShowing);
    chest.ShowRewardedAd();  // a second tap while the video is on screen
    EXPECT_EQ(provider.asked.size(), 1u);
    provider.Finish();
    EXPECT_FALSE(chest.isShowing);
    EXPECT_FALSE(chest.wobbling());
    EXPECT_TRUE(chest.opening());
    // The repeated close arrives while the chest is already opening and must not disturb it.
    provider.CloseAgain();
    // At 3.4 seconds the chest still stands with its bonus in view, and 0.3 seconds later it has
    // gone, which pins its end between 3.4 and 3.7 seconds.
    Seconds(3.4);
    EXPECT_TRUE(chest.gameObject().activeSelf());
    EXPECT_TRUE(bonusLabel->gameObject().activeSelf());
    // Two stars: the second range.
    EXPECT_GE(chest.shownBonus, 100);
    // The upper end is excluded: the range from 100 to 200 gives at most 199.
    EXPECT_LT(chest.shownBonus, 200);
    EXPECT_EQ(bonusLabel->text(), "+" + std::to_string(chest.shownBonus));
    Seconds(0.3);
    EXPECT_FALSE(chest.gameObject().activeSelf());
    // The bonus is shown, not paid.
    EXPECT_EQ(GameController::GetDollar(), 0);
}

TEST_F(RewardedVideoTest, ACancelledChestVideoSaysSoAndTheChestCanAskAgain) {
    TestVideoProvider provider;
    provider.outcome = TestVideoProvider::Outcome::Cancel;
    RewardedVideo::SetProvider(&provider);
    game::TreasueVideo& chest = Chest(1);
    chest.ShowRewardedAd();
    EXPECT_EQ(Message(), "Video was cancelled!");
    // Cancelling has to clear isShowing, or the chest would ignore the next tap as one made during
    // a video; the second entry in asked shows that it got through.
    EXPECT_FALSE(chest.isShowing);
    EXPECT_TRUE(chest.wobbling());
    chest.ShowRewardedAd();
    EXPECT_EQ(provider.asked.size(), 2u);
}

TEST_F(RewardedVideoTest, AVideoThatEndsAfterItsPlaceIsGoneDoesNothing) {
    TestVideoProvider provider;
    provider.hold = true;
    RewardedVideo::SetProvider(&provider);
    MenuCoins().OnClickWatchRewardVideo();
    Chest(3).ShowRewardedAd();
    // The widgets that asked are destroyed while their videos are still held, so the result comes
    // back to owners that no longer exist. It must pay nothing and show no message.
    host.DestroyAll();
    Frames(1);
    int shown = Shown();
    provider.Finish();
    EXPECT_EQ(GameController::GetDollar(), 0);
    EXPECT_EQ(Shown(), shown);
}

}  // namespace
