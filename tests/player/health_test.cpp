/*
 * Runs the player's health inside a built level and checks damage, immunity, death, healing and
 * the row of heart pictures. Start builds the level on a fresh profile and lets it run for 40
 * frames; a test then calls the health component directly, or puts colliders on the player and
 * steps frames. Outcomes are read back from the health value, the player's layer, the heart
 * colours, the HUD objects and the saved death count. A frame stands for 0.02 s, so waits are
 * frame counts just short of a limit and just past it.
 */
#include <gtest/gtest.h>

#include "game/core/GameLayers.h"
#include "game/level/LosePanel.h"
#include "profile/SaveKeys.h"
#include "tests/player/LevelFixture.h"

namespace {

using mctest::LevelFixture;
constexpr mc::Color kWhite{1, 1, 1, 1};
constexpr mc::Color kFaded{1, 1, 1, 0.15f};

class PlayerHealthTest : public ::testing::Test {
protected:
    // The shield amount must be set before the level is built, because the starting health already
    // includes it: 3 plus a shield of 2 gives 5.
    void Start(int shield = 0) {
        mctest::FreshProfile();
        game::Context::shieldAmount = shield;
        f = std::make_unique<LevelFixture>();
        ASSERT_TRUE(f->health) << f->error;
        f->Frame(40);
        h = f->health;
    }
    // shieldAmount is static and outlives the fixture, so it goes back to 0 for the tests that
    // follow.
    void TearDown() override { game::Context::shieldAmount = 0; }
    mc::Color Heart(int i) const { return f->Picture("HUD/Heart" + std::to_string(i))->color(); }
    // Gives one character per heart, index 0 first: 'o' for lit, '.' for faded and '?' for another
    // colour. The colours are compared exactly, so a heart caught halfway between the two would
    // show as '?'.
    std::string Hearts() const {
        std::string s;
        for (int i = 0; i < 6; ++i) s += Heart(i) == kWhite ? 'o' : Heart(i) == kFaded ? '.' : '?';
        return s;
    }
    // The hearts start white even beyond the starting health, so a test fades them first; an 'o'
    // seen later then proves that the code under test lit that heart.
    void FadeAll() {
        for (int i = 0; i < 6; ++i) f->Picture("HUD/Heart" + std::to_string(i))->SetColor(kFaded);
    }
    int Layer() const { return f->player->layer(); }

    std::unique_ptr<LevelFixture> f;
    game::PlayerHealth* h = nullptr;
};

TEST_F(PlayerHealthTest, AHitGivesTwoSecondsOfImmunityBehindTheBloodOverlay) {
    Start();
    mc::GameObject* blood = f->Find("HUD/Blood");
    EXPECT_EQ(Layer(), game::Layer::Character);
    h->TakeDamage(1);
    EXPECT_EQ(h->health, 2);
    EXPECT_EQ(Layer(), game::Layer::NotCollisionWithBullet);
    EXPECT_TRUE(blood->activeSelf());
    // Two seconds are 100 frames: after 98 the immunity must still hold, and after 101 it must be
    // over.
    f->Frame(98);
    EXPECT_EQ(Layer(), game::Layer::NotCollisionWithBullet);
    f->Frame(3);
    EXPECT_EQ(Layer(), game::Layer::Character);
    EXPECT_FALSE(blood->activeSelf());

    // A hit during the immunity restarts it: immune 2 s after the latest hit.
    h->TakeDamage(1);
    f->Frame(50);
    // A hit of 0 is enough to restart the two seconds: the player is still immune 50 + 98 = 148
    // frames after the previous hit, where a single hit covers 100.
    h->TakeDamage(0);
    f->Frame(98);
    EXPECT_EQ(Layer(), game::Layer::NotCollisionWithBullet) << "2.96 s after the first hit";
    f->Frame(3);
    EXPECT_EQ(Layer(), game::Layer::Character);
}

TEST_F(PlayerHealthTest, OnlyTheHeartAtTheNewHealthFades) {
    Start();
    EXPECT_EQ(Hearts(), "oooooo") << "three hearts shown and three more left as the HUD has them";
    FadeAll();
    h->OnEnableHealth();
    EXPECT_EQ(Hearts(), "ooo...");
    // Health drops from 3 to 1 and the heart at the new health, index 1, fades. Index 2 is passed
    // over and stays lit, hence "o.o...".
    h->TakeDamage(2);
    EXPECT_EQ(h->health, 1);
    EXPECT_EQ(Hearts(), "o.o...") << "a hit of 2 fades only the heart at index 1";
}

TEST_F(PlayerHealthTest, ShieldAddsHeartsAndTheFifthHitKills) {
    Start(/*shield=*/2);
    EXPECT_EQ(h->health, 5);
    EXPECT_EQ(h->maxHealth, 5);
    FadeAll();
    h->OnEnableHealth();
    EXPECT_EQ(Hearts(), "ooooo.");
    // The hits come with no frame between them and each one counts, so the immunity works through
    // the layer and does not make TakeDamage refuse. The new healths 4, 3, 2 and 1 each fade the
    // heart of that index, leaving heart 0.
    for (int hit = 1; hit <= 4; ++hit) {
        h->TakeDamage(1);
        EXPECT_FALSE(h->isDied) << hit;
    }
    EXPECT_EQ(Hearts(), "o.....");
    h->TakeDamage(1);
    EXPECT_TRUE(h->isDied);
    EXPECT_EQ(Hearts(), "......");
}

TEST_F(PlayerHealthTest, DeathStopsThePlayerAndShowsTheLosePanelTwoAndAHalfSecondsLater) {
    Start();
    // Starting from 4 shows that a death adds one to the saved count and does not just store 1.
    game::SaveKeys::DeadTime.Set(4);
    mc::GameObject* lose = f->Find("HUD/Lose");
    h->TakeDamage(3);
    EXPECT_TRUE(h->isDied);
    EXPECT_EQ(game::SaveKeys::DeadTime.Get(), 5);
    EXPECT_EQ(Layer(), game::Layer::NotCollisionWithBullet);
    EXPECT_FALSE(f->pc->enabled()) << "no movement, aim or firing until the respawn";
    EXPECT_TRUE(f->pc->state.anim == game::PlayerControl::AnimationName::die ||
                f->pc->state.anim == game::PlayerControl::AnimationName::die2);
    EXPECT_EQ(game::SaveKeys::DefaultBullet.Get(), "None");
    // Further blows change nothing: no second death, no second panel.
    h->TakeDamage(1);
    h->KillImediate();
    h->Die();
    EXPECT_EQ(game::SaveKeys::DeadTime.Get(), 5) << "one death, counted once";
    f->Frame(123);  // 2.46 s
    EXPECT_FALSE(lose->activeSelf());
    EXPECT_TRUE(f->gc->isPlaying);
    // The panel is due at 125 frames; this makes 127, or 2.54 s. The level goes on counting as
    // playing until the panel opens.
    f->Frame(4);
    EXPECT_TRUE(lose->activeSelf());
    EXPECT_FALSE(f->gc->isPlaying);
    EXPECT_TRUE(f->Find("HUD/Backdrop")->activeSelf());
    EXPECT_TRUE(f->Find("HUD/Lose/Continue")->activeSelf());
    EXPECT_FALSE(f->Find("HUD/Lose/Failed")->activeSelf());
}

TEST_F(PlayerHealthTest, NothingHappensOnceTheLevelIsWon) {
    Start();
    f->gc->isWin = true;
    // Five points would kill a player with 3 health, so an unchanged value proves the hit was
    // ignored.
    h->TakeDamage(5);
    EXPECT_EQ(h->health, 3);
    EXPECT_EQ(Layer(), game::Layer::Character);
    h->Die();
    EXPECT_FALSE(h->isDied);
    EXPECT_EQ(game::SaveKeys::DeadTime.Get(), 0);
}

TEST_F(PlayerHealthTest, BodyContacts) {
    Start();
    mc::Vec3 p = f->player->transform().position();
    // p is captured by reference, so reading the player's position into it again also moves the
    // spot where later bodies appear.
    auto body = [&](const char* name, const char* tag, float dx) -> mc::GameObject& {
        mc::GameObject& o = f->host.CreateObject(name);
        o.SetTag(tag);
        o.SetLayer(game::Layer::Enemy);
        o.transform().SetPosition({p.x + dx, p.y + 0.8f, 0});
        o.AddComponent<mc::BoxCollider2D>().SetSize({0.4f, 0.4f});
        return o;
    };
    // Two enemy bodies touching in the same step cost one point.
    body("Crawler", "Enemy", 0.1f);
    body("Crawler", "Enemy", -0.1f);
    body("Crate", "Untagged", 0);
    f->Frame();
    EXPECT_EQ(h->health, 2);
    EXPECT_GT(h->lastHitTime, 0);
    // A trap hurts too; an untagged object never does.
    f->Frame(10);
    p = f->player->transform().position();  // the bodies pushed the player aside
    body("Spikes", "Trap", 0);
    // The second point is lost 11 frames after the first, well inside the 100 frames of immunity,
    // so the immunity layer does not hold off body contacts.
    f->Frame();
    EXPECT_EQ(h->health, 1);
}

TEST_F(PlayerHealthTest, DeadTriggerKillsAtOnceAtFullHealth) {
    Start();
    EXPECT_EQ(Hearts(), "oooooo");
    mc::Vec3 p = f->player->transform().position();
    mc::GameObject& pit = f->host.CreateObject("DeadTrigger");
    pit.SetTag("Enemy");
    // The layer makes this contact lethal, not the tag: an "Enemy" tag on the Enemy layer costs
    // one point in BodyContacts.
    pit.SetLayer(game::Layer::DeadTrigger);
    pit.transform().SetPosition({p.x, p.y + 0.5f, 0});
    pit.AddComponent<mc::BoxCollider2D>().SetSize({2, 0.4f});
    f->Frame();
    EXPECT_TRUE(h->isDied);
    EXPECT_EQ(h->health, 0);
    EXPECT_EQ(Hearts(), "......") << "every heart fades";
    EXPECT_EQ(game::SaveKeys::DeadTime.Get(), 1);
}

TEST_F(PlayerHealthTest, BonusHealth) {
    Start();
    struct Row {
        int health;
        int after;
    };
    // A bonus neither revives at 0 or below nor goes past six, but it may exceed the maximum of 3.
    // Since the hearts are faded before each row, 3 to 4 must give "oooo..": each heart below the
    // new health is lit, not just the newest.
    for (Row r : {Row{0, 0}, Row{1, 2}, Row{3, 4}, Row{5, 6}, Row{6, 6}, Row{-1, -1}}) {
        FadeAll();
        h->health = r.health;
        h->BonusHealth();
        EXPECT_EQ(h->health, r.after) << r.health;
        if (r.after > r.health) {
            std::string hearts(6, '.');
            for (int i = 0; i < r.after; ++i) hearts[static_cast<size_t>(i)] = 'o';
            EXPECT_EQ(Hearts(), hearts);
        }
    }
    h->health = 4;
    // From 4 the three points would give 7; the third is dropped at six.
    f->gc->BonusHealth(3);
    EXPECT_EQ(h->health, 6) << "the controller's bonus adds one point at a time up to six";
}

TEST_F(PlayerHealthTest, HealStopsAtTheMaximumAndTheHeartRowIgnoresOddCounts) {
    Start();
    h->health = 1;
    h->Heal(5);
    EXPECT_EQ(h->health, 3);
    // The row has hearts 0 to 5, so these counts lie below it, one past its end and far past its
    // end.
    for (int odd : {-2, 6, 40}) {
        h->health = odd;
        h->UpdateHealthStatus();  // nothing to fade, nothing to break
    }
    h->health = 3;
    h->MakeInvulnerableFor(10);
    EXPECT_EQ(Layer(), game::Layer::NotCollisionWithBullet);
    f->Frame(102);
    EXPECT_EQ(Layer(), game::Layer::Character) << "two seconds, whatever the argument";
}

}  // namespace
