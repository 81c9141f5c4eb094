// The lose panel of a headless level: which continues are offered and usable, the countdown and
// what stops or holds it, the failed board, the continues themselves and the immunity after them.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/Button.h"
#include "game/core/GameLayers.h"
#include "game/level/ContinueVideoOffer.h"
#include "game/level/LosePanel.h"
#include "game/player/ControllerTutorial.h"
#include "game/projectiles/Bullet.h"
#include "rewards/RewardedVideo.h"
#include "tests/player/LevelFixture.h"
#include "tests/rewards/RewardsFixture.h"

namespace {

using game::GameController;
using game::LosePanel;
using mctest::LevelFixture;
using mctest::LevelOptions;
namespace keys = game::SaveKeys;
using json = nlohmann::json;

constexpr int kSecond = 64;  // fine frames
constexpr const char* kBoard = "HUD/Lose/Continue";

class DeathContinue : public ::testing::Test {
protected:
    void SetUp() override {
        mctest::FreshProfile();
        // The popup flag is static and holds the lose panel's countdown, so one left set by an
        // earlier test would keep the failed board from appearing.
        game::Context::isShowingPopUp = false;
        game::Context::video = true;
    }
    void TearDown() override {
        game::Context::isShowingPopUp = false;
        mctest::FreshProfile();
    }

    static std::unique_ptr<LevelFixture> Level(LevelOptions o = {}) {
        auto f = std::make_unique<LevelFixture>(o);
        // The logging boxes: this level has no box templates.
        game::Context::SetConfirmProvider({});
        // With no provider set, messages go to Context's logging box, whose text and count the
        // cancelled-video tests read.
        game::Context::SetWaitingProvider({});
        if (f->player) f->FineFrame(40);  // started and standing
        return f;
    }
    static LosePanel& Panel(LevelFixture& f) { return *f.gc->failedPanel.get(); }
    static mc::Button* Btn(LevelFixture& f, const std::string& path) {
        return f.Find(std::string(kBoard) + "/" + path)->GetComponent<mc::Button>();
    }
    // A child counts as shown only if all its parents are active too, so a board under a closed
    // lose panel is not shown even when its own flag is set.
    static bool Shown(LevelFixture& f, const std::string& path) { return f.Find(path)->activeInHierarchy(); }
    static std::string Digits(LevelFixture& f) { return f.Label(std::string(kBoard) + "/Digits")->text(); }
    static bool Failed(LevelFixture& f) { return Shown(f, "HUD/Lose/Failed"); }

    /// Kills the player and runs until the lose panel has been shown (2.5 s later).
    static void Die(LevelFixture& f) {
        // A fatal assertion here ends only this helper and not the test that called it. The loop
        // stops on the very frame play ends, so the frame counts in the tests start from the
        // moment the panel appears.
        ASSERT_TRUE(f.gc->isPlaying);
        f.health->TakeDamage(100);
        for (int i = 0; i < 3 * kSecond && f.gc->isPlaying; ++i) f.FineFrame();
        ASSERT_FALSE(f.gc->isPlaying) << "no lose panel after the death";
        ASSERT_TRUE(Shown(f, kBoard));
    }
};

TEST_F(DeathContinue, OffersAndUsableButtonsFollowTheDeathCountAndTheBalances) {
    struct Row {
        const char* name;
        int coins, hearts, continuesSoFar, zoneIndex;
        bool video, heart, coinUsable, heartUsable;
        const char* heartPrice;
    };
    // A first death offers the video and later ones offer hearts. In zone 3 the price is 3 after
    // one continue and 6 after two. The first death's heart price is 0, so that button counts as
    // usable without any hearts, though it is not shown.
    const Row rows[] = {
        {"first death, exactly the coin price", 2500, 0, 0, 0, true, false, true, true, "0"},
        {"first death, one coin short", 2499, 0, 0, 0, true, false, false, true, "0"},
        {"second death in zone 3, hearts enough", 0, 3, 1, 2, false, true, false, true, "3"},
        {"second death in zone 3, one heart short", 0, 2, 1, 2, false, true, false, false, "3"},
        {"third death in zone 3", 9000, 6, 2, 2, false, true, true, true, "6"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        mctest::FreshProfile();
        keys::USER_DATA_DOLLAR.Set(r.coins);
        keys::USER_DATA_HEART.Set(r.hearts);
        keys::Czone.Set(r.zoneIndex);
        auto f = Level();
        keys::countTimeDie.Set(r.continuesSoFar);  // the level start cleared it
        Die(*f);
        EXPECT_EQ(Shown(*f, std::string(kBoard) + "/VideoBuy"), r.video);
        EXPECT_EQ(Shown(*f, std::string(kBoard) + "/HeartBuy"), r.heart);
        EXPECT_EQ(Btn(*f, "Coin")->interactable(), r.coinUsable);
        EXPECT_EQ(Btn(*f, "HeartBuy/Heart")->interactable(), r.heartUsable);
        EXPECT_TRUE(Btn(*f, "VideoBuy/Video")->interactable()) << "no video continue yet";
        EXPECT_TRUE(Shown(*f, std::string(kBoard) + "/Resume")) << "Context.video is set";
        EXPECT_FALSE(Failed(*f));
        EXPECT_EQ(Digits(*f), "5");
        f->FineFrame();  // the coin label starts and asks for the price
        EXPECT_EQ(f->Label(std::string(kBoard) + "/Coin/CoinPrice")->text(), "2500");
        if (r.heart) {
            EXPECT_EQ(f->Label(std::string(kBoard) + "/HeartBuy/Heart/HeartPrice")->text(), r.heartPrice);
        }
    }
}

TEST_F(DeathContinue, ResumeButtonFollowsTheVideoFlag) {
    game::Context::video = false;
    auto f = Level();
    Die(*f);
    EXPECT_FALSE(Shown(*f, std::string(kBoard) + "/Resume"));
    // SetUp resets this static flag only for this suite, so it is put back here for the others.
    game::Context::video = true;
}

TEST_F(DeathContinue, CoinThenHeartContinuesPayAndTheHeartPriceGrows) {
    keys::USER_DATA_DOLLAR.Set(2600);
    keys::USER_DATA_HEART.Set(10);
    keys::Czone.Set(2);  // zone 3
    auto f = Level();
    Die(*f);
    f->gc->OnClickBuyToRespawn();
    EXPECT_TRUE(f->gc->isPlaying);
    EXPECT_EQ(GameController::GetDollar(), 100);
    EXPECT_EQ(f->Label("HUD/Coins")->text(), "100");
    EXPECT_EQ(GameController::getTimeDie(), 1);
    EXPECT_EQ(f->health->health, f->health->maxHealth) << "full health after a continue";
    EXPECT_FALSE(f->health->isDied);

    // One second in, the three seconds in which shots pass the player are still running, but
    // damage dealt directly, as Die does, still kills.
    f->FineFrame(kSecond);
    Die(*f);
    EXPECT_TRUE(Shown(*f, std::string(kBoard) + "/HeartBuy"));
    EXPECT_EQ(f->Label(std::string(kBoard) + "/HeartBuy/Heart/HeartPrice")->text(), "3");
    // The first continue left 2600 - 2500 = 100 coins, so only hearts can pay for the second: 10 -
    // 3 leaves 7.
    EXPECT_FALSE(Btn(*f, "Coin")->interactable());
    f->gc->OnClickBuyHeartsToRespawn();
    EXPECT_EQ(GameController::GetHearts(), 7);
    EXPECT_EQ(f->Label("HUD/Hearts")->text(), "7");
    EXPECT_EQ(GameController::getTimeDie(), 2);
    EXPECT_TRUE(f->gc->isPlaying);

    f->FineFrame(kSecond);
    Die(*f);
    EXPECT_EQ(f->Label(std::string(kBoard) + "/HeartBuy/Heart/HeartPrice")->text(), "6");
    EXPECT_TRUE(Btn(*f, "HeartBuy/Heart")->interactable()) << "7 hearts cover 6";
}

TEST_F(DeathContinue, WithNoVideoProviderTheVideoOfferGrantsNothing) {
    auto f = Level();
    mc::Text* answer = f->Label(std::string(kBoard) + "/VideoBuy/NoVideo");
    Die(*f);
    Btn(*f, "VideoBuy/Video")->Click();
    EXPECT_EQ(answer->text(), "No videos to show!");
    EXPECT_TRUE(answer->gameObject().activeSelf());
    // Ten seconds is twice the countdown, enough for a late grant to show itself as well as for
    // the failed board to appear.
    f->FineFrame(10 * kSecond);
    EXPECT_FALSE(f->gc->isPlaying) << "nobody comes back for a video never shown";
    EXPECT_TRUE(f->health->isDied);
    EXPECT_EQ(keys::Ads.Get(), 0);
    EXPECT_EQ(GameController::getTimeDie(), 0);
    EXPECT_TRUE(Failed(*f)) << "the countdown ran out";
}

TEST_F(DeathContinue, AProvidersCompletedVideoGrantsTheLevelsOnlyVideoContinue) {
    auto f = Level();
    auto* offer = f->Find(std::string(kBoard) + "/VideoBuy/Video")->GetComponent<game::ContinueVideoOffer>();
    Die(*f);
    // The reward is reported first and the closing second, the order in which a fully watched
    // video ends. A closing without a reward counts as cancelled.
    offer->HandleRewardBasedVideoRewarded();
    offer->HandleInterstitialClosed();
    EXPECT_TRUE(f->gc->isPlaying);
    EXPECT_EQ(keys::Ads.Get(), 1);
    EXPECT_EQ(GameController::getTimeDie(), 1);
    EXPECT_EQ(f->health->health, f->health->maxHealth);
    offer->RewardedAdCompletedHandler();  // a late second grant buys nothing
    EXPECT_EQ(keys::Ads.Get(), 1);
    EXPECT_EQ(GameController::getTimeDie(), 1);
    f->FineFrame(10 * kSecond);
    EXPECT_FALSE(Failed(*f));

    Die(*f);
    // A second death does not show the video offer, but the button's usable state can still be
    // read while it is hidden.
    EXPECT_FALSE(Btn(*f, "VideoBuy/Video")->interactable()) << "one video continue per level";
}

TEST_F(DeathContinue, WithoutAVideoEachPressAnswersAndRestartsTheCountdownFromWhereItWas) {
    auto f = Level();
    auto* offer = f->Find(std::string(kBoard) + "/VideoBuy/Video")->GetComponent<game::ContinueVideoOffer>();
    mc::Text* answer = f->Label(std::string(kBoard) + "/VideoBuy/NoVideo");
    Die(*f);
    f->FineFrame();
    EXPECT_EQ(answer->text(), "No videos to show!") << "set when the offer starts";
    EXPECT_FALSE(answer->gameObject().activeSelf());
    // With the frame before it this makes 136 frames, or 2.125 s, so the digits have gone from 5
    // to 3 and the next change is still most of a second away.
    f->FineFrame(2 * kSecond + 7);
    ASSERT_EQ(Digits(*f), "3");
    const char* answers[] = {"No videos to show!", "No videos to show!", "Oop! No videos to show!"};
    for (const char* expected : answers) {
        SCOPED_TRACE(expected);
        Btn(*f, "VideoBuy/Video")->Click();
        EXPECT_EQ(answer->text(), expected);
        EXPECT_TRUE(answer->gameObject().activeSelf());
        // Each round runs 60 of the 64 frames in a second. Three rounds come to 2.8 s with the
        // digit still at 3, which works only if every press starts that second anew.
        f->FineFrame(kSecond - 4);
        EXPECT_EQ(Digits(*f), "3") << "a full second again from the press";
    }
    // Now 68 frames have passed since the last press, just over a second, so the digit drops.
    f->FineFrame(8);
    EXPECT_EQ(Digits(*f), "2");
    EXPECT_EQ(keys::Ads.Get(), 0) << "no video, no reward";
    EXPECT_FALSE(offer->isShowing);
}

TEST_F(DeathContinue, ACancelledVideoSaysSoAndTheCountdownGoesOn) {
    auto f = Level();
    auto* offer = f->Find(std::string(kBoard) + "/VideoBuy/Video")->GetComponent<game::ContinueVideoOffer>();
    // The logging box is shared between tests, so the check compares its count with the one at the
    // start and does not expect a fixed number.
    int shown = game::Context::LogConfirm().shownCount();
    Die(*f);
    f->FineFrame(kSecond + 8);
    ASSERT_EQ(Digits(*f), "4");
    // The countdown is stopped by hand, as no provider runs here to do it. The closing that
    // follows has had no reward, so the offer reports a cancel and restarts the count from 4.
    Panel(*f).CancelFail();  // the video took the board's countdown
    offer->HandleInterstitialClosed();
    EXPECT_EQ(game::Context::LogConfirm().shownCount(), shown + 1);
    EXPECT_EQ(game::Context::LogConfirm().message(), "Video was cancelled!");
    EXPECT_EQ(Digits(*f), "4");
    f->FineFrame(4 * kSecond + 4);
    EXPECT_TRUE(Failed(*f)) << "4 s after the restart";
    EXPECT_EQ(keys::Ads.Get(), 0);
}

TEST_F(DeathContinue, CountdownShowsFiveToOneThenTheFailedBoardAndStandsStillUnderAPopup) {
    struct Row {
        const char* name;
        float popupFrom, popupTo;  // seconds after the board; equal: no popup
        float failsAt;
    };
    // A popup holds the next digit but not the second already running. The 4 appears at 1 s and
    // its second ends at 2 s, under the popup, so the 3 comes as soon as the popup closes at 4.5
    // s. Then 2 comes at 5.5, 1 at 6.5 and the failed board at 7.5, not at 8.
    const Row rows[] = {{"no popup", 0, 0, 5}, {"popup from 1.5 s to 4.5 s", 1.5f, 4.5f, 7.5f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        mctest::FreshProfile();
        auto f = Level();
        Die(*f);
        std::string seen = Digits(*f);
        const int from = static_cast<int>(r.popupFrom * kSecond), to = static_cast<int>(r.popupTo * kSecond);
        const int fails = static_cast<int>(r.failsAt * kSecond);
        // The loop stops three frames before the expected end, and the four frames after it step
        // just past that point. This pins the failed board to within a few frames. With equal
        // limits the popup condition is never true.
        for (int frame = 1; frame < fails - 2; ++frame) {
            game::Context::isShowingPopUp = frame >= from && frame < to;
            f->FineFrame();
            // A digit is added only when it differs from the last one recorded, so the string
            // keeps the order of changes and not their length.
            if (Digits(*f) != seen.substr(seen.size() - 1)) seen += Digits(*f);
            ASSERT_FALSE(Failed(*f)) << "frame " << frame;
        }
        game::Context::isShowingPopUp = false;
        EXPECT_EQ(seen, "54321");
        f->FineFrame(4);
        EXPECT_TRUE(Failed(*f));
        EXPECT_FALSE(Shown(*f, kBoard));
    }
}

TEST_F(DeathContinue, AContinueAtTheLastSecondStopsTheCountdownForGood) {
    keys::USER_DATA_DOLLAR.Set(2500);
    auto f = Level();
    Die(*f);
    // After 4.125 s the last digit is showing, with less than a second left before the failed
    // board would open.
    f->FineFrame(4 * kSecond + 8);
    ASSERT_EQ(Digits(*f), "1");
    f->gc->OnClickBuyToRespawn();
    EXPECT_TRUE(Panel(*f).IsCancel);
    f->FineFrame(10 * kSecond);
    EXPECT_FALSE(Failed(*f));
    // The failed board sets this flag, so finding it unset is a second sign that the board never
    // opened.
    EXPECT_FALSE(keys::IsFirstDie.Get());
    EXPECT_FALSE(Panel(*f).Counter.running());
    EXPECT_TRUE(f->gc->isPlaying);
}

TEST_F(DeathContinue, OnlyTheFirstFailedBoardEverReplaysTheTutorial) {
    // A one-step tutorial: its only step is the last, shown again on the failed board.
    LevelOptions o;
    o.extraObjects = {{{"name", "Tutorial"},
                       {"components",
                        {{{"type", "ControllerTutorial"},
                          {"_ItemInfor", json::array({{{"ItemStep", "@Tutorial/Mark"}}})}}}},
                       {"children", json::array({{{"name", "Mark"}}})}}};
    // It starts as true so that the final check fails if the second level is never reached.
    bool activeInSecondLevel = true;
    for (int level = 0; level < 2; ++level) {  // two levels, one save
        auto f = Level(o);
        // Inactive objects are searched as well, because in the second level the tutorial is
        // expected to be switched off and would otherwise not be found.
        auto* tutorial = f->host.FindObjectOfType<game::ControllerTutorial>(/*includeInactive=*/true);
        ASSERT_NE(tutorial, nullptr);
        if (level == 1) {
            activeInSecondLevel = tutorial->gameObject().activeSelf();
            EXPECT_TRUE(tutorial->DoneFirstTutorial);
            // The second level only needs to show how the tutorial starts from the same save; the
            // profile is not wiped between the two, or it would begin anew.
            break;
        }
        EXPECT_TRUE(tutorial->DoneFirstTutorial);  // its last step ends it before any death
        tutorial->_losePanel = &Panel(*f).gameObject();
        Panel(*f)._Tutorial = tutorial;
        Die(*f);
        f->FineFrame(5 * kSecond + 4);
        ASSERT_TRUE(Failed(*f));
        EXPECT_TRUE(keys::IsFirstDie.Get());
        EXPECT_TRUE(keys::FirstTime.Get());  // the failed board's step ends the tutorial for good
    }
    EXPECT_FALSE(activeInSecondLevel);
}

TEST_F(DeathContinue, FailedBoardStarsAreWhiteForTheStarsEarned) {
    constexpr mc::Color W{1, 1, 1, 1}, B{1, 1, 1, 0};  // B: cleared, the outline shows
    struct Row {
        int earned;
        mc::Color colors[3];
    };
    const Row rows[] = {{0, {B, B, B}}, {2, {W, W, B}}, {3, {W, W, W}}};
    auto f = Level();
    for (const Row& r : rows) {
        keys::CurrentStar.Set(r.earned);
        // The board is opened directly, without a death. The stars are coloured at that moment, so
        // the count must be saved before the call, and one level serves all rows.
        Panel(*f).ShowFailedBoard();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(f->Picture("HUD/Lose/Failed/Stars/Star" + std::to_string(i))->color(), r.colors[i])
                << r.earned << " earned, star " << i;
    }
}

TEST_F(DeathContinue, AfterAContinueEnemyShotsPassForThreeSecondsAndHitAfter) {
    keys::USER_DATA_DOLLAR.Set(2500);
    LevelOptions o;
    o.projectPhysics = true;
    auto f = Level(o);
    Die(*f);
    f->gc->OnClickBuyToRespawn();
    // The eight frames count towards the immunity, as do the shots' own: the second shot is fired
    // after 177 frames, or 2.77 s, and reaches the player about 0.1 s later, still inside the
    // three seconds.
    f->FineFrame(8);  // back on the ground
    const int full = f->health->health;
    // A shot from the right, through the player's chest.
    auto shoot = [&] {
        mc::Vec3 p = f->player->transform().position();
        mc::GameObject& shot = f->host.CreateObject("Shot");
        shot.SetLayer(game::Layer::EnemyBullet);
        // The shot starts 1.5 to the right and flies left at 15 units a second without falling. In
        // 16 frames it covers 3.75 units and ends 2.25 beyond the player, so a miss is a real pass
        // and not a shot still on its way.
        shot.transform().SetPosition({p.x + 1.5f, p.y + 0.9f, 0});
        auto& rb = shot.AddComponent<mc::Rigidbody2D>();
        rb.SetGravityScale(0);
        rb.SetVelocity({-15, 0});
        auto& c = shot.AddComponent<mc::CircleCollider2D>();
        c.SetRadius(0.1f);
        c.SetTrigger(true);
        auto& b = shot.AddComponent<game::Bullet>();
        b.particleExplosion.clear();
        b.isDestroyedOnHit = true;
        f->FineFrame(16);  // a quarter second: well past the player
    };
    shoot();
    EXPECT_EQ(f->health->health, full) << "just after the continue";
    f->FineFrame(static_cast<int>(2.4f * kSecond));
    shoot();  // 2.8 s after the continue
    EXPECT_EQ(f->health->health, full) << "still immune";
    // These 19 frames bring the time to about 3.3 s after the continue, past the end of the
    // immunity before the last shot is fired.
    f->FineFrame(static_cast<int>(0.3f * kSecond));
    EXPECT_EQ(f->player->layer(), game::Layer::Character);
    shoot();
    EXPECT_EQ(f->health->health, full - 1) << "vulnerable again after 3 s";
}

TEST_F(DeathContinue, TheLastMonsterFallingAfterThePlayerWinsAndTheLosePanelNeverCovers) {
    auto f = Level();
    f->health->TakeDamage(100);
    f->FineFrame(kSecond);  // a shot in flight finishes the last monster
    // The win comes one second after the death, while the lose panel is still waiting out its 2.5
    // s. The three seconds that follow run past the moment it would have opened.
    f->gc->Win();
    f->FineFrame(3 * kSecond);
    EXPECT_TRUE(f->gc->isWin);
    EXPECT_TRUE(Shown(*f, "HUD/Win"));
    EXPECT_FALSE(Shown(*f, "HUD/Lose")) << "losing after winning is impossible";
    f->gc->Lose();
    EXPECT_FALSE(Shown(*f, "HUD/Lose"));
    EXPECT_TRUE(Shown(*f, "HUD/Win"));
}

TEST_F(DeathContinue, EachRespawnGetsItsFullImmunity) {
    // 5000 coins pay for exactly two continues at 2500 each.
    keys::USER_DATA_DOLLAR.Set(5000);
    auto f = Level();
    Die(*f);
    f->gc->OnClickBuyToRespawn();
    f->FineFrame(8);
    f->health->KillImediate();  // straight into the pit again
    for (int i = 0; i < 3 * kSecond && f->gc->isPlaying; ++i) f->FineFrame();
    ASSERT_FALSE(f->gc->isPlaying);
    // The second respawn comes roughly 2.6 s after the first, so the first immunity would end
    // about 0.4 s into the new life. If that older timer still acted, the player would be back on
    // the Character layer long before the check at 2.9 s.
    f->gc->OnClickBuyToRespawn();  // within 3 s of the first continue
    ASSERT_TRUE(f->gc->isPlaying);
    f->FineFrame(static_cast<int>(2.9f * kSecond));
    EXPECT_EQ(f->player->layer(), game::Layer::NotCollisionWithBullet) << "2.9 s into the second continue";
    // 185 frames plus these 12 come to 3.08 s, just past the end of the second immunity.
    f->FineFrame(static_cast<int>(0.2f * kSecond));
    EXPECT_EQ(f->player->layer(), game::Layer::Character);
}

TEST_F(DeathContinue, TheDeadStayDeadUntilARespawn) {
    struct Row {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers and the table
        // can stay a simple array.
        void (*kill)(LevelFixture&);
    };
    const Row rows[] = {
        {"shot down", [](LevelFixture& f) { f.health->TakeDamage(100); }},
        {"into a death zone", [](LevelFixture& f) { f.health->KillImediate(); }},
        {"hurt, then killed while immune",
         [](LevelFixture& f) {
             // The kill comes one second after a hit that left the player alive. Whatever that
             // first hit set going must not bring the body back to the Character layer later,
             // which is why the layer is checked again after five more seconds.
             f.health->TakeDamage(1);
             f.FineFrame(kSecond);
             f.health->KillImediate();
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto f = Level();
        r.kill(*f);
        ASSERT_TRUE(f->health->isDied);
        f->FineFrame(8);
        float y = f->player->transform().position().y;
        f->gc->OnJumpPlayer();  // the on-screen button, the keys and the pad all come this way
        // Both ways into a jump are tried, through the game controller and on the player's
        // controller directly, as either could lift a body that only the other refuses.
        f->pc->Jump();
        f->FineFrame(kSecond / 2);
        EXPECT_LE(f->player->transform().position().y, y + 1e-3f) << "no jump from the dead";
        // 40 frames have passed by now, and up to 128 more bring it to 2.6 s, just past the 2.5 s
        // after which the lose panel ends play.
        for (int i = 0; i < 2 * kSecond && f->gc->isPlaying; ++i) f->FineFrame();
        EXPECT_EQ(f->player->layer(), game::Layer::NotCollisionWithBullet) << "the corpse takes no more hits";
        f->FineFrame(5 * kSecond);
        EXPECT_EQ(f->player->layer(), game::Layer::NotCollisionWithBullet);
    }
}

TEST_F(DeathContinue, OneDeathBuysOneContinueWhateverIsPressed) {
    using Press = void (GameController::*)();
    struct Row {
        const char* name;
        int priorContinues;
        Press first, second;
    };
    const Row rows[] = {
        {"coins and video", 0, &GameController::OnClickBuyToRespawn, &GameController::ContinueByVideo},
        {"video and coins", 0, &GameController::ContinueByVideo, &GameController::OnClickBuyToRespawn},
        {"coins twice", 0, &GameController::OnClickBuyToRespawn, &GameController::OnClickBuyToRespawn},
        {"coins and hearts", 1, &GameController::OnClickBuyToRespawn,
         &GameController::OnClickBuyHeartsToRespawn},
        {"hearts and coins", 1, &GameController::OnClickBuyHeartsToRespawn,
         &GameController::OnClickBuyToRespawn},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        mctest::FreshProfile();
        keys::USER_DATA_DOLLAR.Set(10000);
        keys::USER_DATA_HEART.Set(10);
        auto f = Level();
        Die(*f);
        // Set after the death, since the level's start clears the count. The second press then
        // follows the first with no frame between, so the refusal has to take effect at once and
        // cannot wait for an update.
        keys::countTimeDie.Set(r.priorContinues);
        ((*f->gc).*r.first)();
        ((*f->gc).*r.second)();
        f->FineFrame();
        EXPECT_EQ(GameController::getTimeDie(), r.priorContinues + 1);
        // Each kind of payment counts as one: coins by the number of prices spent, hearts as one
        // whatever their price, and videos by their own counter. Coins pressed first leave 7500,
        // which gives 1 + 0 + 0; a second payment would make it 2.
        int spent = (10000 - GameController::GetDollar()) / GameController::kCoinContinuePrice +
                    (10 - GameController::GetHearts() > 0 ? 1 : 0) + keys::Ads.Get();
        EXPECT_EQ(spent, 1) << "coins " << GameController::GetDollar() << ", hearts "
                            << GameController::GetHearts() << ", videos " << keys::Ads.Get();
    }
}

TEST_F(DeathContinue, AContinueThatIsNotPaidForBringsNobodyBack) {
    keys::USER_DATA_DOLLAR.Set(2499);
    auto f = Level();
    Die(*f);
    // The call skips the button, which is greyed out at this balance, so the method itself has to
    // refuse when one coin is short.
    f->gc->OnClickBuyToRespawn();
    EXPECT_FALSE(f->gc->isPlaying);
    EXPECT_TRUE(f->health->isDied);
    EXPECT_EQ(GameController::GetDollar(), 2499);
    EXPECT_EQ(GameController::getTimeDie(), 0);
}

TEST_F(DeathContinue, LikeIsRemembered) {
    auto f = Level();
    EXPECT_FALSE(game::Context::isOpenedLike());
    f->gc->OnClickLike();
    EXPECT_TRUE(game::Context::isOpenedLike());
    EXPECT_EQ(keys::IS_OPENED_LIKE.Get(), 1);
}

TEST_F(DeathContinue, WomenHaveTheirOwnVoice) {
    // The health component is given this local's address, so the database is declared before the
    // level and is destroyed after it.
    game::CharacterDatabase db;
    db.skinList.resize(2);
    db.skinList[0].skinState = "rook";
    db.skinList[1].skinState = "vesna";
    db.skinList[1].isFemale = true;
    struct Row {
        const char* skin;
        bool female;
    };
    auto f = Level();
    f->health->characterDatabase = mc::AssetRef<game::CharacterDatabase>(&db, "TestCharacters");
    // An empty or unlisted skin finds no entry and falls back to the male voice.
    for (Row r : {Row{"rook", false}, Row{"vesna", true}, Row{"", false}, Row{"unknown", false}}) {
        game::Context::skinState = r.skin;  // the test rig wears only its default skin
        EXPECT_EQ(f->health->IsFemaleVoice(), r.female) << r.skin;
    }
    game::Context::skinState.clear();
}

TEST_F(DeathContinue, TheVideoButtonAsksTheVideoServiceAndHoldsTheCountdownWhileAVideoShows) {
    mctest::TestVideoProvider provider;
    // While this is set, a video that has begun stays on screen until Finish is called, which lets
    // the test run frames in the middle of it.
    provider.hold = true;
    game::RewardedVideo::SetProvider(&provider);
    auto f = Level();
    auto* offer = f->Find(std::string(kBoard) + "/VideoBuy/Video")->GetComponent<game::ContinueVideoOffer>();
    Die(*f);
    f->FineFrame(kSecond + 8);
    ASSERT_EQ(Digits(*f), "4");
    Btn(*f, "VideoBuy/Video")->Click();
    ASSERT_EQ(provider.asked.size(), 1u);
    EXPECT_EQ(provider.asked[0], game::VideoPlace::Continue);
    EXPECT_TRUE(offer->isShowing);
    Btn(*f, "VideoBuy/Video")->Click();
    EXPECT_EQ(provider.asked.size(), 1u) << "one video at a time";
    // Six seconds is more than the four left on the countdown, so the failed board would have
    // opened if the count were still running.
    f->FineFrame(6 * kSecond);
    EXPECT_FALSE(Failed(*f)) << "the countdown holds while the video shows";

    // Cancelled: the answer, and the countdown goes on from where it was.
    provider.outcome = mctest::TestVideoProvider::Outcome::Cancel;
    provider.Finish();
    EXPECT_FALSE(offer->isShowing);
    EXPECT_EQ(game::Context::LogConfirm().message(), "Video was cancelled!");
    EXPECT_EQ(Digits(*f), "4");
    EXPECT_EQ(keys::Ads.Get(), 0);

    // Watched to the end: the continue, once.
    provider.outcome = mctest::TestVideoProvider::Outcome::Complete;
    Btn(*f, "VideoBuy/Video")->Click();
    provider.Finish();
    // The provider reports the closing a second time; the counters below must still show a single
    // continue.
    provider.CloseAgain();
    EXPECT_TRUE(f->gc->isPlaying);
    EXPECT_EQ(keys::Ads.Get(), 1);
    EXPECT_EQ(GameController::getTimeDie(), 1);
    EXPECT_FALSE(offer->isShowing);

    // A provider that cannot show one: the fixed answer, as with none.
    provider.outcome = mctest::TestVideoProvider::Outcome::Fail;
    f->FineFrame(kSecond);
    Die(*f);
    // The video has already been used in this level and the button is disabled, so the offer is
    // called directly. A failing provider answers at once, and no Finish is needed.
    offer->ShowRewardedAd();
    EXPECT_EQ(f->Label(std::string(kBoard) + "/VideoBuy/NoVideo")->text(), "No videos to show!");
    EXPECT_FALSE(offer->isShowing);
    EXPECT_EQ(keys::Ads.Get(), 1);
    // The service still points at this test's local provider, so it is taken out before the
    // provider goes out of scope.
    game::RewardedVideo::SetProvider(nullptr);
}

}  // namespace
