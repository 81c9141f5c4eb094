// The test level as shipped: the lose panel's offers and buttons reach their operations, the video
// offer answers that no video is available, a dropped coin flies to the real HUD's coin label and pays there,
// the end panels' buttons are wired, and the player's voice follows the character shown.
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineTypes.h"
#include "engine/anim/Animations.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Host.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/GameRegistry.h"
#include "game/level/Coin.h"
#include "game/level/ContinueVideoOffer.h"
#include "game/level/GameController.h"
#include "game/level/LosePanel.h"
#include "game/level/ObjectPooler.h"
#include "game/player/PlayerHealth.h"
#include "profile/Context.h"
#include "profile/Prefs.h"
#include "profile/SaveKeys.h"
#include "tests/support/ShippedScene.h"

namespace {

namespace keys = game::SaveKeys;

// Each case starts from a newly loaded test level and ends by closing it. SetUp takes the
// controller from its singleton and the player's health from the object tagged Player, and the
// cases lean on both. A case then acts as a player would, by clicking a button found by its path
// under the HUD, or calls the controller or health directly. It lets frames run so that routines
// and tweens can move on, then reads labels, scales, active flags and profile values. Sixty frames
// stand for one second, so the frame counts are also the timings being checked.
class EndPanelsContent : public ::testing::Test, protected mctest::ShippedScene {
protected:
    game::GameController* gc = nullptr;
    game::PlayerHealth* health = nullptr;

    void SetUp() override {
        // The logging boxes, which tests can read and answer.
        ASSERT_TRUE(LoadScene("TestLevel", 90, [] {
            game::Context::SetConfirmProvider({});
            game::Context::SetWaitingProvider({});
        }));
        // The pointers are plain, taken from handles of the loaded scene, so they hold only until
        // CloseScene. A failed ASSERT in SetUp keeps the test body from running, which is why the
        // cases use gc and health unchecked.
        gc = game::GameController::instance.get();
        ASSERT_NE(gc, nullptr);
        mc::GameObject* player = host.FindWithTag("Player");
        ASSERT_NE(player, nullptr);
        health = player->GetComponent<game::PlayerHealth>();
    }
    void TearDown() override { CloseScene(); }
    // Paths are relative to the HUD and name children by slashes. A path that leads nowhere gives
    // null, but the HUD object itself must exist.
    mc::GameObject* Hud(const std::string& path) {
        mc::Transform* t = host.Find("HUD")->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    // The path must lead to an object, since the result of Hud is used at once.
    mc::Button* Btn(const std::string& path) { return Hud(path)->GetComponent<mc::Button>(); }
    // Flattens the calls bound to a button into one string, in bound order and with a space after
    // each, so expected values end in a space. Two calls read as "LosePanel.CancelFail
    // LosePanel.ShowFailedBoard ", and a button with nothing bound gives an empty string, which
    // fails the comparison.
    static std::string Calls(const mc::Button& b) {
        std::string s;
        for (const mc::BoundCall& c : b.onClick.bound) s += c.component + "." + c.call + " ";
        return s;
    }
    // Kills the player and steps one frame at a time until the controller ends play, giving up
    // after 200 frames. Stopping on the very frame play ends lets a caller count its own frames
    // from there.
    void Die() {
        health->KillImediate();
        for (int i = 0; i < 200 && gc->isPlaying; ++i) Frames(1);
        ASSERT_FALSE(gc->isPlaying);
    }
};

TEST_F(EndPanelsContent, TheLosePanelIsWholeAndEveryButtonReachesItsOperation) {
    game::LosePanel* lose = gc->failedPanel.get();
    ASSERT_NE(lose, nullptr);
    // Walks pointers to the handles, so the inner dereference tests the panel's own handle for
    // being set.
    for (const mc::Handle<mc::Button>* b : {&lose->resumeButton, &lose->likeButton, &lose->buyLifeButton,
                                            &lose->ShowVideoBtn, &lose->HeartLifeBtn})
        EXPECT_TRUE(*b);
    EXPECT_TRUE(lose->continueGroup && lose->failedGroup && lose->continueText && lose->VideoRewardBuy &&
                lose->HeartBuy && lose->StarPanel);
    EXPECT_EQ(lose->StarPanel->transform().childCount(), 3);
    const std::string c = "LosePanel/Continue/";
    EXPECT_EQ(Calls(*Btn(c + "CoinOffer")), "GameController.OnClickBuyToRespawn ");
    EXPECT_EQ(Calls(*Btn(c + "HeartBuy/HeartOffer")), "GameController.OnClickBuyHeartsToRespawn ");
    EXPECT_EQ(Calls(*Btn(c + "VideoRewardBuy/VideoOffer")), "ContinueVideoOffer.ShowRewardedAd ");
    EXPECT_EQ(Calls(*Btn(c + "Like")), "GameController.OnClickLike ");
    // Resume is the one button here with two calls. The comparison also fixes their order: the
    // countdown's cancel is bound ahead of the failed board.
    EXPECT_EQ(Calls(*Btn(c + "Resume")), "LosePanel.CancelFail LosePanel.ShowFailedBoard ");
    EXPECT_EQ(Calls(*Btn("LosePanel/Failed/Restart")), "GameController.OnClickRestart ");
    EXPECT_EQ(Calls(*Btn("LosePanel/Failed/Home")), "GameController.OnClickHome ");
    EXPECT_EQ(Calls(*Btn("WinPanel/Restart")), "GameController.OnClickRestart ");
    EXPECT_EQ(Calls(*Btn("WinPanel/Home")), "GameController.OnClickHome ");
    // Sibling indices start at zero, so this asks for BackPanel to be the last child of the HUD. A
    // panel added after it would break this.
    EXPECT_EQ(Hud("BackPanel")->transform().GetSiblingIndex(),
              host.Find("HUD")->transform().childCount() - 1);
}

TEST_F(EndPanelsContent, AFirstDeathOffersTheVideoWhichAnswersThatNoneIsAvailable) {
    Die();
    const std::string c = "LosePanel/Continue/";
    // Play has just ended, so two more frames let the panel fill in its price and countdown before
    // they are read. The countdown must still show its first number.
    Frames(2);
    EXPECT_EQ(Hud(c + "CoinOffer/Price")->GetComponent<mc::Text>()->text(), "2500");
    EXPECT_EQ(Hud(c + "Countdown")->GetComponent<mc::Text>()->text(), "5");
    EXPECT_TRUE(Hud(c + "VideoRewardBuy")->activeInHierarchy());
    // The video and heart offers are separate groups, and on this first death only the video one
    // may be up.
    EXPECT_FALSE(Hud(c + "HeartBuy")->activeInHierarchy());
    EXPECT_FALSE(Btn(c + "CoinOffer")->interactable()) << "no coins";
    Btn(c + "Like")->Click();
    EXPECT_TRUE(game::Context::isOpenedLike());
    Btn(c + "VideoRewardBuy/VideoOffer")->Click();
    // No frame runs between the click and these checks, so the refusal has to be given within the
    // click itself, with no waiting box left open.
    EXPECT_FALSE(game::Context::LogWaiting().isShowing());
    EXPECT_TRUE(Hud(c + "VideoRewardBuy/NoVideo")->activeSelf());
    EXPECT_EQ(Hud(c + "VideoRewardBuy/NoVideo")->GetComponent<mc::Text>()->text(), "No videos to show!");
    // 185 frames are just over three seconds. The wait catches a late reward or revival: the
    // player must still be dead, play still ended and the ad count still zero.
    Frames(60 * 3 + 5);
    EXPECT_FALSE(gc->isPlaying);
    EXPECT_EQ(keys::Ads.Get(), 0);
    EXPECT_TRUE(health->isDied);
}

TEST_F(EndPanelsContent, TheWinShowsTheWinBoardAndTheBackKeyLeavesIt) {
    ASSERT_EQ(gc->winPanel.get(), Hud("WinPanel")) << "the controller shows the HUD's win board";
    EXPECT_FALSE(Hud("WinPanel")->activeSelf());
    gc->Win();
    Frames(60);
    EXPECT_TRUE(Hud("WinPanel")->activeInHierarchy());
    EXPECT_TRUE(Hud("BackPanel")->activeInHierarchy());
    EXPECT_FALSE(gc->isPlaying);
    // Back over the win board does not bring up the pause menu behind it.
    input.InjectKey(mc::Key::Escape, true);
    // The key is held for one frame so that the frame sees the press, and then let go. The 30
    // frames after it give a pause menu time to appear if the key had opened one.
    Frames(1);
    input.InjectKey(mc::Key::Escape, false);
    Frames(30);
    EXPECT_FALSE(Hud("PausePanel")->activeInHierarchy());
}

// The board comes in at once but stays clear while the last enemy's death plays out; then the
// stars earned fill one by one over their outlines and the coins earned count up.
TEST_F(EndPanelsContent, TheWinBoardLetsTheDeathShowThenFillsItsStarsAndCountsTheCoins) {
    // Two of three stars and 120 coins are put in place before Win, so that the board has both an
    // earned and an unearned star to show.
    keys::CurrentStar.Set(2);
    game::GameController::AddDollar(120);
    gc->Win();
    Frames(1);
    mc::GameObject* board = Hud("WinPanel");
    ASSERT_TRUE(board->activeInHierarchy()) << "shown at once";
    // These helpers look the value up again on each call, so the same expression can be checked at
    // several moments of the animation. A star's x scale runs from 0 when empty to 1 when filled.
    auto alpha = [&] { return board->GetComponent<mc::CanvasGroup>()->alpha; };
    auto star = [&](int i) {
        return Hud("WinPanel/Stars/Star" + std::to_string(i))->transform().localScale().x;
    };
    auto coins = [&] { return Hud("WinPanel/Coins/Count")->GetComponent<mc::Text>()->text(); };
    Frames(60);  // a second in: the death still shows
    EXPECT_EQ(alpha(), 0);
    EXPECT_EQ(star(0), 0);
    EXPECT_EQ(coins(), "+0");
    // Counting from Win, the checks fall at frames 1, 61, 109 and 199. Between 61 and 109 the
    // board must go from fully clear to fully opaque and the first star must begin, without the
    // second one starting. A change to the board's delays or fade moves these windows.
    Frames(48);  // the board is in, the first star is filling
    EXPECT_EQ(alpha(), 1);
    EXPECT_GT(star(0), 0);
    EXPECT_EQ(star(1), 0) << "one star at a time";
    Frames(90);
    EXPECT_FLOAT_EQ(star(0), 1);
    EXPECT_FLOAT_EQ(star(1), 1);
    EXPECT_EQ(star(2), 0) << "a star not earned stays an empty outline";
    EXPECT_EQ(coins(), "+120");
    // The outlines are objects apart from the stars that fill them, and all three must be opaque,
    // the unearned third included.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Hud("WinPanel/Slots/Star" + std::to_string(i))->GetComponent<mc::Image>()->color().a, 1);
}

TEST_F(EndPanelsContent, DroppedCoinsFlyToTheCoinLabelAndPayThere) {
    auto* pool = host.Find("effectPooler")->GetComponent<game::ObjectPooler>();
    ASSERT_NE(pool, nullptr);
    // This coin is taken from the pool only to inspect its parts; the payment below goes through
    // the controller.
    mc::GameObject* dollar = pool->GetObject("Dollar");
    ASSERT_NE(dollar, nullptr) << "the effect pool holds the flying coin";
    auto* coin = dollar->GetComponent<game::Coin>();
    ASSERT_NE(coin, nullptr);
    EXPECT_GT(coin->speed, 1);
    auto* sound = dollar->GetComponent<mc::AudioSource>();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->clip);
    EXPECT_NE(dollar->GetComponentInChildren<mc::SpriteRenderer>(true), nullptr);

    // The drop point is set off from the player, two units to the side and one up.
    mc::Vec3 at = host.FindWithTag("Player")->transform().position() + mc::Vec3{2, 1, 0};
    // CollectDollar is a routine, so it makes progress only as frames run. Ten frames in, the
    // balance must still be 0; after 130 in all, it must be exactly 30, with the HUD label
    // agreeing. Paying at the drop instead of at the end of the flight would fail the first check.
    gc->StartRoutine(gc->CollectDollar(30, at));
    Frames(10);
    EXPECT_EQ(game::GameController::GetDollar(), 0) << "still flying";
    Frames(120);
    EXPECT_EQ(game::GameController::GetDollar(), 30);
    EXPECT_EQ(gc->moneyLbl->text(), "30");
}

TEST_F(EndPanelsContent, TheCataloguesWomenGetTheirOwnVoice) {
    EXPECT_EQ(health->femaleHurtSound.size(), 3u);
    for (const auto& clip : health->femaleHurtSound) EXPECT_TRUE(clip);
    EXPECT_TRUE(health->femaleDieSound);
    ASSERT_TRUE(health->characterDatabase);
    auto* skeleton = health->gameObject().GetComponentInChildren<mc::SkeletonAnimation>(true);
    ASSERT_NE(skeleton, nullptr);
    int women = 0;
    for (const game::SkinData& s : health->characterDatabase->skinList) {
        // SetSkin returns false when this skeleton has no such skin, and the entry is passed over.
        // Where it succeeds, the skin is really worn, so the voice is judged by the character
        // shown and not by a stored choice.
        if (!skeleton->SetSkin(s.skinState)) continue;  // characters with a body of their own
        EXPECT_EQ(health->IsFemaleVoice(), s.isFemale) << s.skinState;
        women += s.isFemale;
    }
    // Without this the loop could pass with nothing proved, if every woman in the catalogue had
    // been skipped.
    EXPECT_GT(women, 0);
}

}  // namespace
