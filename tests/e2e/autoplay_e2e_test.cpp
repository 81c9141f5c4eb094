// The built-in player plays zone 1 headless, in-process, the way the program sets the game up: from
// the start and again from a restart after a checkpoint; both runs must win, and the save must then
// hold the zone's completion. And with the enemies kept away, it gets out of the way of a shot
// fired at it that would strike a player who stood still.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Autoplay.h"
#include "app/AutoplayBot.h"
#include "app/Session.h"
#include "engine/core/Runner.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSprites.h"
#include "game/core/GameLayers.h"
#include "game/level/EnableEnemy.h"
#include "game/level/GameController.h"
#include "game/player/PlayerHealth.h"
#include "game/projectiles/Bullet.h"
#include "profile/SaveKeys.h"

namespace {

constexpr uint64_t kSeed = 7;
/// Ten game-minutes: far above a won run of zone 1, far below the program's default bound.
constexpr uint64_t kFrameBound = 60ull * 60 * 10;

struct Played {
    app::AutoplayResult result;
    std::vector<std::string> lines;
    int checkpointsInLevel = 0;
    /// The HUD stars' fills at the end, towards the zone's gold-chest target.
    std::vector<float> stars;
    int goldChest = 0;
    /// Pools that grew during the run ("" when none did).
    std::string poolGrowth;
};

class AutoplayZoneOne : public ::testing::Test {
protected:
    void SetUp() override {
        profile = std::filesystem::temp_directory_path() /
                  ("marrowcrest_autoplay_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
        std::filesystem::remove(profile);
    }
    void TearDown() override { std::filesystem::remove(profile); }

    /// One headless autoplay of zone 1 on the test's save file, set up as the program does.
    Played Play(std::optional<int> checkpoint, uint64_t frames = kFrameBound) {
        Played run;
        app::SessionConfig config;
        config.profile = profile.string();
        config.loadSounds = false;  // nothing listens
        config.seed = kSeed;
        app::Session session(config);
        EXPECT_TRUE(session.storeOpen());
        mc::RenderSystem render(session.host(), 1280, 720);
        app::SyncSafeArea();
        app::PrepareZoneStart("zone1", checkpoint);
        EXPECT_TRUE(session.host().scenes().LoadNow("MainGame"));
        app::PickZoneGoldChest("zone1");
        run.goldChest = game::SaveKeys::GoldChest.Get();
        app::AutoplayBot bot(session.host(), [&](const std::string& line) { run.lines.push_back(line); });
        run.result = app::RunAutoplayHeadless(session.host(), bot, frames);
        run.poolGrowth = app::PoolGrowthReport();
        if (game::GameController* gc = game::GameController::instance.get()) {
            run.checkpointsInLevel = static_cast<int>(gc->listStopObject.size());
            if (mc::GameObject* panel = gc->StarsPanel.get())
                for (int i = 0; i < panel->transform().childCount(); ++i)
                    if (auto* star = panel->transform().GetChild(i)->gameObject().GetComponent<mc::Image>())
                        run.stars.push_back(star->fillAmount());
        }
        return run;
    }

    std::filesystem::path profile;
};

TEST(SessionLife, ASessionPutsBackTheSpriteLookupsItFound) {
    const mc::UiSprites::Loader outer = mc::UiSprites::loader();
    const mc::SpriteSource outerSource = mc::GetSpriteSource();
    mc::UiSprites::SetLoader(nullptr);  // as the level tests run: sprite names kept as they are
    mc::SetSpriteSource({});
    {
        app::SessionConfig config;
        config.loadSounds = false;
        app::Session session(config);
        EXPECT_TRUE(mc::UiSprites::hasLoader());
    }
    EXPECT_FALSE(mc::UiSprites::hasLoader()) << "later scenes resolve sprite names as before";
    EXPECT_EQ(mc::GetSpriteSource().find, nullptr);
    mc::UiSprites::SetLoader(outer);
    mc::SetSpriteSource(outerSource);
}

TEST_F(AutoplayZoneOne, SeededRunsRepeatExactly) {
    Played a = Play(std::nullopt, 900);
    Played b = Play(std::nullopt, 900);
    EXPECT_EQ(app::FormatResult(a.result), app::FormatResult(b.result));
    EXPECT_EQ(a.lines, b.lines);
    EXPECT_GT(a.result.gameTime, 5.0) << "the level was played, not stopped at once";
}

TEST_F(AutoplayZoneOne, WinsFromTheStartAndFromACheckpoint) {
    Played first = Play(std::nullopt);
    ASSERT_TRUE(first.result.won) << app::FormatResult(first.result);
    EXPECT_EQ(first.result.zone, "zone1");
    EXPECT_EQ(app::ExitCodeFor(first.result), 0);
    EXPECT_LT(first.result.frames, kFrameBound);
    EXPECT_EQ(first.poolGrowth, "")
        << "a pool grew during the run: size it in scripts/content/templates_game.py";
    ASSERT_GE(first.checkpointsInLevel, 1) << "zone 1 has checkpoints";
    EXPECT_EQ(static_cast<int>(first.lines.size()), first.checkpointsInLevel)
        << "one progress line per checkpoint reached";
    for (const std::string& line : first.lines) EXPECT_EQ(line.rfind("checkpoint ", 0), 0u) << line;
    // The coins earned on the way fill the HUD's stars towards the zone's gold-chest target.
    ASSERT_FALSE(first.stars.empty());
    EXPECT_GT(first.goldChest, 0) << "the zone's target was picked";
    EXPECT_FLOAT_EQ(first.stars.front(), 1.0f) << "a clean win earns at least the first star";

    // Restart after the middle checkpoint, as the lose panel's restart would.
    const int middle = (first.checkpointsInLevel + 1) / 2;
    Played second = Play(middle);
    ASSERT_TRUE(second.result.won) << app::FormatResult(second.result);
    EXPECT_LT(second.result.gameTime, first.result.gameTime) << "the restart skipped part of the level";

    mc::KeyValueStore store;
    ASSERT_TRUE(store.Open(profile.string()));
    EXPECT_FLOAT_EQ(store.GetFloat("MISSIONPROGRESS", 0), 1.0f);
    EXPECT_EQ(store.GetInt("zone2", 0), 1);
    EXPECT_EQ(store.GetInt("zone1", 0), 1);
    EXPECT_EQ(store.GetInt("Czone", 0), 1);
}

struct ShotCase {
    const char* name;
    mc::Vec2 from;  // from the player's feet
    mc::Vec2 velocity;
};

/// Zone 1 with nothing to fight, and shots fired by hand.
class AutoplayShots : public ::testing::Test {
protected:
    void SetUp() override {
        profile = std::filesystem::temp_directory_path() /
                  ("marrowcrest_shots_" + std::to_string(::getpid()) + ".db");
        std::filesystem::remove(profile);
        app::SessionConfig config;
        config.profile = profile.string();
        config.loadSounds = false;
        config.seed = kSeed;
        session = std::make_unique<app::Session>(config);
        render = std::make_unique<mc::RenderSystem>(session->host(), 1280, 720);
        app::SyncSafeArea();
        app::PrepareZoneStart("zone1", std::nullopt);
        ASSERT_TRUE(session->host().scenes().LoadNow("MainGame"));
        gc = game::GameController::instance.get();
        ASSERT_NE(gc, nullptr);
        for (auto& h : gc->listEnemySpawner)
            if (game::EnableEnemy* s = h.get()) s->gameObject().SetActive(false);
        Frames(120);  // the intro is over and the player stands on the ground
        player = gc->_playerTrans.get();
        ASSERT_NE(player, nullptr);
        health = player->GetComponent<game::PlayerHealth>();
        ASSERT_NE(health, nullptr);
    }
    void TearDown() override {
        render.reset();
        session.reset();
        std::filesystem::remove(profile);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) session->host().Frame(1.0 / 60);
    }
    /// An enemy shot at the player, as enemies' guns fire theirs.
    void Shoot(const ShotCase& c) {
        const mc::Vec3 p = player->transform().position();
        mc::GameObject& shot = session->host().CreateObject("Shot");
        shot.SetLayer(game::Layer::EnemyBullet);
        shot.transform().SetPosition({p.x + c.from.x, p.y + c.from.y, 0});
        auto& rb = shot.AddComponent<mc::Rigidbody2D>();
        rb.SetGravityScale(0);
        rb.SetVelocity(c.velocity);
        auto& col = shot.AddComponent<mc::CircleCollider2D>();
        col.SetRadius(0.12f);
        col.SetTrigger(true);
        auto& b = shot.AddComponent<game::Bullet>();
        b.particleExplosion.clear();
        b.isDestroyedOnHit = true;
    }

    std::filesystem::path profile;
    std::unique_ptr<app::Session> session;
    std::unique_ptr<mc::RenderSystem> render;
    game::GameController* gc = nullptr;
    mc::GameObject* player = nullptr;
    game::PlayerHealth* health = nullptr;
};

// A shell at chest height from ahead, and a shot aimed down at the feet from high ahead, as the
// first boss's cannon and guns fire them; each arrives in about half a second.
const ShotCase kShots[] = {
    {"chest-high shell", {6, 1.1f}, {-10, 0}},
    {"shot at the feet from above", {4, 3}, {-6.8f, -5.1f}},
};

TEST_F(AutoplayShots, AShotThatStrikesAStandingPlayerMissesTheBot) {
    for (const ShotCase& c : kShots) {
        SCOPED_TRACE(c.name);
        // Standing still, the player is struck.
        int before = health->health;
        Shoot(c);
        Frames(60);
        ASSERT_EQ(health->health, before - 1);
        Frames(150);  // past the blink after a hit
    }
    app::AutoplayBot bot(session->host(), {});
    Frames(30);
    for (const ShotCase& c : kShots) {
        SCOPED_TRACE(c.name);
        const int before = health->health;
        Shoot(c);
        Frames(60);
        EXPECT_EQ(health->health, before) << "the bot got out of its way";
        Frames(60);
    }
}

}  // namespace
