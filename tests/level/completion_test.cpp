// Coins that enemies drop fly to the HUD's coin label and pay there; the gold-chest stars record
// and pulse each new full star; a win stops play and moves the menu's zone cursor on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/GridLayoutGroup.h"
#include "game/level/Coin.h"
#include "game/level/EarnedStars.h"
#include "tests/player/LevelFixture.h"

namespace {

using game::GameController;
using mctest::LevelFixture;
using mctest::LevelOptions;
namespace keys = game::SaveKeys;
using json = nlohmann::json;

// A fine frame is 1/64 s, which binary floating point holds exactly, so summed frame times do not
// drift. Seconds are turned into frames by multiplying and cutting off the fraction.
constexpr int kSecond = 64;  // fine frames

class Completion : public ::testing::Test {
protected:
    void SetUp() override { mctest::FreshProfile(); }
    // The save outlives a level, so coins and stars are wiped afterwards too and do not reach the
    // next suite.
    void TearDown() override { mctest::FreshProfile(); }

    /// A level whose effect pool holds `copies` flying coins; the coin label sits at the top right
    /// of the screen (screen pixels, as under a screen-space canvas).
    static std::unique_ptr<LevelFixture> Level(int copies = 3, float speed = 20) {
        LevelOptions o;
        // The template is inactive, so pooled copies rest inactive until a drop releases them.
        // Flying depends on this when it counts active children as coins in the air.
        o.effectTemplates["Effects/Dollar"] = {
            {"name", "Dollar"},
            {"active", false},
            {"components",
             {{{"type", "AudioSource"}, {"playOnAwake", false}}, {{"type", "Coin"}, {"speed", speed}}}}};
        o.effectCopies = copies;
        auto f = std::make_unique<LevelFixture>(o);
        if (f->player) f->FineFrame(40);
        f->Find("HUD/Coins")->transform().SetPosition({1000, 700, 0});
        return f;
    }
    static int Flying(LevelFixture& f) {
        int n = 0;
        mc::Transform& pool = f.Find("Effects")->transform();
        for (int i = 0; i < pool.childCount(); ++i) n += pool.GetChild(i)->gameObject().activeSelf();
        return n;
    }
    static game::Coin* FirstCoin(LevelFixture& f) {
        return f.Find("Effects")->transform().GetChild(0)->gameObject().GetComponent<game::Coin>();
    }
    /// The world point under the coin label this frame.
    static mc::Vec3 LabelInWorld(LevelFixture& f) {
        // The label's position is in screen pixels, so its world point shifts whenever the camera
        // does and has to be asked for again each frame.
        mc::Vec3 s = f.Find("HUD/Coins")->transform().position();
        return mc::Camera::main()->ScreenToWorldPoint({s.x, s.y});
    }
};

TEST_F(Completion, ACoinDropReleasesOneCoinPerTenAPartSecondApartAndPaysOnArrival) {
    struct Row {
        int dollar;
        int atOnce;      // coins out in the frame of the drop
        int afterFifth;  // coins out 0.2 s later
        int paid;
    };
    // One coin flies for each full ten, and the remainder is dropped: 25 releases two coins and
    // pays 20, and 9 releases none.
    const Row rows[] = {{9, 0, 0, 0}, {10, 1, 1, 10}, {25, 1, 2, 20}, {30, 1, 2, 30}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.dollar);
        mctest::FreshProfile();
        auto f = Level(3, 2);  // slow coins: none arrives in the first 0.2 s
        mc::Vec3 at = f->player->transform().position() + mc::Vec3{1, 0.5f, 0};
        // The routine runs up to its first wait inside StartRoutine, so the first coin is out
        // before any frame has passed. It waits only between coins, which is why a drop of 10 has
        // already finished.
        mc::RoutineHandle drop = f->gc->StartRoutine(f->gc->CollectDollar(r.dollar, at));
        EXPECT_EQ(Flying(*f), r.atOnce);
        EXPECT_EQ(drop.running(), r.dollar >= 20) << "one coin does not wait";
        if (r.atOnce) {
            game::Coin* coin = FirstCoin(*f);
            EXPECT_EQ(coin->target.get(), f->Find("HUD/Coins")) << "it flies to the coin label";
            EXPECT_NEAR(coin->transform().position().x, at.x, 1e-4f);
        }
        // 0.2 × 64 is 12.8, cut to 12, and the extra frame makes 13, or 0.203 s: the second coin
        // is just out and the third still waits.
        f->FineFrame(static_cast<int>(0.2f * kSecond) + 1);
        EXPECT_EQ(Flying(*f), r.afterFifth);
        EXPECT_EQ(GameController::GetDollar(), 0) << "nothing paid before arrival";
        // Every pooled copy is sped up, resting ones included, so the third coin of a drop of 30
        // also arrives within the two seconds.
        mc::Transform& pool = f->Find("Effects")->transform();
        for (int i = 0; i < pool.childCount(); ++i)
            pool.GetChild(i)->gameObject().GetComponent<game::Coin>()->speed = 40;
        f->FineFrame(2 * kSecond);
        EXPECT_EQ(Flying(*f), 0) << "arrived coins go back to the pool";
        EXPECT_EQ(GameController::GetDollar(), r.paid);
        EXPECT_EQ(f->Label("HUD/Coins")->text(), std::to_string(r.paid));
    }
}

TEST_F(Completion, AFlyingCoinMovesStraightAtTheLabelAndPaysTenOnlyWhenItGetsThere) {
    auto f = Level(1, 10);
    mc::Vec3 at = f->player->transform().position();
    f->gc->StartRoutine(f->gc->CollectDollar(10, at));
    game::Coin* coin = FirstCoin(*f);
    ASSERT_TRUE(coin->gameObject().activeSelf());
    int frames = 0;
    float lastDistance = 1e9f;
    // The frame limit makes a coin that never arrives fail the check after the loop instead of
    // hanging the run.
    while (coin->gameObject().activeSelf() && frames < 4 * kSecond) {
        mc::Vec3 w = LabelInWorld(*f);
        mc::Vec3 p = coin->transform().position();
        float d = std::hypot(w.x - p.x, w.y - p.y);
        EXPECT_LT(d, lastDistance);
        lastDistance = d;
        EXPECT_EQ(GameController::GetDollar(), 0) << "still flying after " << frames << " frames";
        f->FineFrame();
        ++frames;
        // The step length is checked only while the coin still flies, because on the arrival frame
        // it is switched off and its last step may be shorter. A full step is 10 / 64 = 0.156
        // units.
        if (coin->gameObject().activeSelf()) {
            mc::Vec3 q = coin->transform().position();
            EXPECT_NEAR(std::hypot(q.x - p.x, q.y - p.y), 10.0f / kSecond, 1e-3f) << "speed × frame time";
        }
    }
    EXPECT_FALSE(coin->gameObject().activeSelf());
    EXPECT_GE(coin->transform().position().y, LabelInWorld(*f).y - 10.0f / kSecond);
    EXPECT_EQ(GameController::GetDollar(), 10);
    EXPECT_EQ(f->Label("HUD/Coins")->text(), "10");
    EXPECT_GT(f->gc->_coinTextScaleTime, 0.6f) << "the label pulses";
    f->FineFrame(kSecond);
    EXPECT_EQ(GameController::GetDollar(), 10) << "paid once";
}

// The money is paid by the arriving coins and not by the drop itself, so a pool without copies
// leaves the balance at 0 even for 30.
TEST_F(Completion, NoCoinWhenThePoolIsEmptyAndMayNotGrow) {
    auto f = Level(0);
    f->gc->StartRoutine(f->gc->CollectDollar(30, f->player->transform().position()));
    f->FineFrame(2 * kSecond);
    EXPECT_EQ(Flying(*f), 0);
    EXPECT_EQ(GameController::GetDollar(), 0);
}

TEST_F(Completion, GoldChestFillsAndEachNewFullStarIsRecordedAndPulses) {
    keys::GoldChest.Set(300);
    auto f = Level();
    mc::Transform& panel = f->Find("HUD/Stars")->transform();
    auto scale = [&](int i) { return panel.GetChild(i)->localScale().x; };
    auto fills = [&] {
        std::string s;
        // Each fill is cut to four characters, so 0.500000 reads as "0.50"; it is truncated, not
        // rounded.
        for (int i = 0; i < 3; ++i)
            s += std::to_string(f->Picture("HUD/Stars/Star" + std::to_string(i))->fillAmount()).substr(0, 4) +
                 " ";
        return s;
    };
    struct Step {
        int earnedTotal;
        const char* fills;
        int stars;    // "CurrentStar" after it
        int pulsing;  // stars that pulse
    };
    // A chest of 300 gives each star 100 to fill, so 250 reads as 1, 1 and 0.5. When the count of
    // full stars rises, all the full ones pulse and not just the new one: reaching 250 pulses two.
    // At 900 the count stays at 3, so nothing pulses.
    const Step steps[] = {
        {50, "0.50 0.00 0.00 ", 0, 0},  {100, "1.00 0.00 0.00 ", 1, 1}, {150, "1.00 0.50 0.00 ", 1, 0},
        {250, "1.00 1.00 0.50 ", 2, 2}, {300, "1.00 1.00 1.00 ", 3, 3}, {900, "1.00 1.00 1.00 ", 3, 0},
    };
    // The steps build on each other in one level, as whether stars pulse depends on the count
    // recorded by the step before.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.earnedTotal);
        keys::USER_DATA_DOLLAR.Set(s.earnedTotal);
        f->gc->UpdateDollarStatus();
        EXPECT_EQ(fills(), s.fills);
        EXPECT_EQ(GameController::getNumberStar(), s.stars);
        EXPECT_TRUE(f->Find("HUD/Stars")->GetComponent<mc::GridLayoutGroup>()->enabled());
        f->FineFrame(12);  // 0.19 s: at the top of the pulse
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(scale(i), i < s.pulsing ? 2.0f : 1.0f, 0.01f) << "star " << i;
        f->FineFrame(14);  // 0.41 s: back down
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(scale(i), 1.0f, 1e-4f) << "star " << i << " after the pulse";
    }
}

TEST_F(Completion, StarHighlightIgnoresZeroAndAnUnchangedCount) {
    auto f = Level();
    mc::Transform& star = *f->Find("HUD/Stars")->transform().GetChild(0);
    f->gc->StartRoutine(f->gc->HightLightStar(0));
    EXPECT_EQ(keys::CurrentStar.Get(), 0);
    f->gc->StartRoutine(f->gc->HightLightStar(2));
    EXPECT_EQ(keys::CurrentStar.Get(), 2);
    // Half a second lets the first pulse end. The six frames after the repeated call would then
    // catch a new pulse on its way up.
    f->FineFrame(static_cast<int>(0.5f * kSecond));
    f->gc->StartRoutine(f->gc->HightLightStar(2));
    f->FineFrame(static_cast<int>(0.1f * kSecond));
    EXPECT_NEAR(star.localScale().x, 1.0f, 1e-4f) << "no pulse for an unchanged count";
}

TEST_F(Completion, WinStopsPlayShowsTheWinPanelAndMovesTheZoneCursorOn) {
    auto f = Level();
    // Both panels are opened first, so finding them closed afterwards shows that Win itself hides
    // them.
    f->Find("HUD/Lose")->SetActive(true);
    f->Find("HUD/Pause")->SetActive(true);
    keys::CurrentStar.Set(2);
    f->gc->Win();
    EXPECT_TRUE(f->gc->isWin);
    EXPECT_FALSE(f->gc->isPlaying);
    EXPECT_EQ(keys::Czone.Get(), 1);
    EXPECT_TRUE(f->Find("HUD/Win")->activeSelf());
    EXPECT_TRUE(f->Find("HUD/Backdrop")->activeSelf());
    EXPECT_FALSE(f->Find("HUD/Lose")->activeSelf());
    EXPECT_FALSE(f->Find("HUD/Pause")->activeSelf());
    f->health->TakeDamage(100);
    EXPECT_FALSE(f->health->isDied) << "no losing after the win";
}

TEST_F(Completion, EarnedStarsShowTheLevelsStars) {
    auto f = Level();
    mc::GameObject& row = f->host.CreateObject("Row");
    for (int i = 0; i < 3; ++i)
        f->host.CreateObject("S" + std::to_string(i), &row.transform()).AddComponent<mc::Image>();
    // The row is off while EarnedStars is added and the star count is saved, so the component
    // first wakes with the count already in place. The colours are read without running a frame.
    row.SetActive(false);
    row.AddComponent<game::EarnedStars>();
    keys::CurrentStar.Set(1);
    row.SetActive(true);
    constexpr mc::Color W{1, 1, 1, 1}, B{1, 1, 1, 0};  // B: cleared, the outline shows
    EXPECT_EQ(row.transform().GetChild(0)->gameObject().GetComponent<mc::Image>()->color(), W);
    EXPECT_EQ(row.transform().GetChild(1)->gameObject().GetComponent<mc::Image>()->color(), B);
    EXPECT_EQ(row.transform().GetChild(2)->gameObject().GetComponent<mc::Image>()->color(), B);
}

}  // namespace
