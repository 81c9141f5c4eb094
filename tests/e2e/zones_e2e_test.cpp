// The built-in player plays each zone past the first headless, in-process, as the program sets a
// zone up: from the start and from a restart after the middle checkpoint, and the save then holds
// the zone's completion and what its win unlocks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/AutoplayBot.h"
#include "app/Session.h"
#include "engine/core/Host.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/KeyValueStore.h"
#include "game/level/GameController.h"
#include "profile/ZoneKeys.h"

namespace {

constexpr uint64_t kSeed = 7;
// Ten minutes at 60 frames a second, 36000 frames: a bot that gets stuck ends the run there and
// the test fails on won.
constexpr uint64_t kFrameBound = 60ull * 60 * 10;

// One row of the parameterised test: the zone to play, its scene, and the save flags that must be
// set or still unset after the win.
struct Zone {
    const char* zone;
    const char* scene;
    /// Unlock flags its win sets, beyond its own completion.
    std::vector<const char*> unlocks;
    /// Unlock flags its win leaves alone (the main menu opens them by progress or coins).
    std::vector<const char*> locked;
};

class AutoplayZones : public ::testing::TestWithParam<Zone> {
protected:
    void SetUp() override {
        // The process id and the zone in the name keep test processes running side by side, and
        // the two zones, from sharing a save.
        profile = std::filesystem::temp_directory_path() /
                  ("marrowcrest_zones_" + std::to_string(::getpid()) + "_" + GetParam().zone + ".db");
        std::filesystem::remove(profile);
    }
    void TearDown() override { std::filesystem::remove(profile); }

    // Plays one run in a session of its own on the shared profile file. The session is gone when
    // the call returns, so a second call starts from what the first one saved. No checkpoint means
    // the start of the zone.
    app::AutoplayResult Play(std::optional<int> checkpoint, int* checkpoints = nullptr,
                             std::string* poolGrowth = nullptr) {
        app::SessionConfig config;
        config.profile = profile.string();
        config.loadSounds = false;
        config.seed = kSeed;
        app::Session session(config);
        mc::RenderSystem render(session.host(), 1280, 720);
        app::SyncSafeArea();
        app::PrepareZoneStart(GetParam().zone, checkpoint);
        // EXPECT and not ASSERT, because gtest's fatal assertions cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(session.host().scenes().LoadNow(GetParam().scene));
        app::PickZoneGoldChest(GetParam().zone);
        app::AutoplayBot bot(session.host(), [](const std::string&) {});
        app::AutoplayResult r = app::RunAutoplayHeadless(session.host(), bot, kFrameBound);
        if (checkpoints)
            if (game::GameController* gc = game::GameController::instance.get())
                *checkpoints = static_cast<int>(gc->listStopObject.size());
        // Read while the session is still alive, like the checkpoint count above, as both describe
        // the running level.
        if (poolGrowth) *poolGrowth = app::PoolGrowthReport();
        return r;
    }

    std::filesystem::path profile;
};

TEST_P(AutoplayZones, WinsFromTheStartAndFromTheMiddleCheckpoint) {
    const Zone& z = GetParam();
    int checkpoints = 0;
    std::string poolGrowth;
    app::AutoplayResult first = Play(std::nullopt, &checkpoints, &poolGrowth);
    ASSERT_TRUE(first.won) << app::FormatResult(first);
    EXPECT_EQ(poolGrowth, "") << "a pool grew during the run: size it in scripts/content/templates_game.py";
    EXPECT_EQ(first.zone, z.zone);
    EXPECT_GE(checkpoints, 5);
    // Rounds up to the middle: with 5 checkpoints it restarts at index 3, with 6 also at 3. The
    // profile still holds the first run's win.
    app::AutoplayResult second = Play((checkpoints + 1) / 2);
    ASSERT_TRUE(second.won) << app::FormatResult(second);
    EXPECT_LT(second.gameTime, first.gameTime) << "the restart skipped part of the zone";

    // Opens the save directly, after both sessions have closed, so these checks see what reached
    // the file and not values held in memory.
    mc::KeyValueStore store;
    ASSERT_TRUE(store.Open(profile.string()));
    EXPECT_FLOAT_EQ(store.GetFloat(game::ZoneKeys::MissionProgressOfZone(z.zone), 0), 1.0f);
    EXPECT_EQ(store.GetInt(game::ZoneKeys::ClearedOfZone(z.zone), 0), 1);
    for (const char* key : z.unlocks) EXPECT_EQ(store.GetInt(key, 0), 1) << key;
    // A flag that was not written reads as the default 0, so both a missing key and a stored 0
    // pass.
    for (const char* key : z.locked) EXPECT_EQ(store.GetInt(key, 0), 0) << key;
}

// The last argument names each instance after its zone, so a failure shows zone2 or zone3 instead
// of an index.
INSTANTIATE_TEST_SUITE_P(BuiltZones, AutoplayZones,
                         ::testing::Values(Zone{"zone2", "MainGame_zone2", {"zone3"}, {"zone4"}},
                                           Zone{"zone3", "MainGame_zone3", {}, {"zone4", "zone5"}}),
                         [](const ::testing::TestParamInfo<Zone>& p) { return std::string(p.param.zone); });

}  // namespace
