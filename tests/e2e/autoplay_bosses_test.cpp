// The built-in player fights each boss in its arena scene, headless, seeded and in-process, as
// `marrowcrest --headless --autoplay --scene BossTest_<boss>` does: it must win without a
// continue (no death at all), within the time a careful player takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/Autoplay.h"
#include "app/AutoplayBot.h"
#include "app/Session.h"
#include "engine/render/RenderSystem.h"

namespace {

// Sets the autoplay bot against each boss scene with two seeds and holds the result to limits on
// deaths and game time. Every run builds its own session, renderer and bot over a newly removed
// profile file, so one fight leaves nothing for the next.
struct Arena {
    const char* scene;
    float maxSeconds;
};

const Arena kArenas[] = {
    {"BossTest_EggBoss", 90},    {"BossTest_EggBoss_02", 100},     {"BossTest_Boss3", 90},
    {"BossTest_BattleTank", 90}, {"BossTest_FlyingFortress", 100},
};

class AutoplayBosses : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes running side by side from sharing a
        // profile.
        profile = std::filesystem::temp_directory_path() /
                  ("marrowcrest_bosses_" + std::to_string(::getpid()) + ".db");
        std::filesystem::remove(profile);
    }
    void TearDown() override { std::filesystem::remove(profile); }
    std::filesystem::path profile;
};

TEST_F(AutoplayBosses, TheBotBeatsEachBossInItsArenaWithoutDying) {
    for (const Arena& a : kArenas) {
        for (uint64_t seed : {1u, 7u}) {
            SCOPED_TRACE(std::string(a.scene) + " seed " + std::to_string(seed));
            // Must come before the session is made, as the session is given this path.
            std::filesystem::remove(profile);
            app::SessionConfig config;
            config.profile = profile.string();
            config.loadSounds = false;
            config.seed = seed;
            app::Session session(config);
            mc::RenderSystem render(session.host(), 1280, 720);
            app::SyncSafeArea();
            ASSERT_TRUE(session.host().scenes().LoadNow(a.scene));
            app::AutoplayBot bot(session.host(), [](const std::string&) {});
            // The cap is 10800 steps, three minutes at 60 a second. That is above the longest
            // limit of 100 seconds, so a slow win still shows its real time.
            app::AutoplayResult r = app::RunAutoplayHeadless(session.host(), bot, 60ull * 60 * 3);
            EXPECT_TRUE(r.won) << app::FormatResult(r);
            EXPECT_EQ(r.deaths, 0) << app::FormatResult(r);
            EXPECT_LE(r.gameTime, a.maxSeconds) << app::FormatResult(r);
            EXPECT_GE(r.gameTime, 20) << app::FormatResult(r) << ": a fight, not a walkover";
        }
    }
}

}  // namespace
