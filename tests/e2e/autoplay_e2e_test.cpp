// The built-in player plays zone 1 headless, in-process, the way the program sets the game up: from
// the start and again from a restart after a checkpoint; both runs must win, and the save must then
// hold the zone's completion.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "app/AutoplayBot.h"
#include "app/Session.h"
#include "engine/core/Runner.h"
#include "engine/data/DataFiles.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/KeyValueStore.h"
#include "game/level/GameController.h"

namespace {

constexpr uint64_t kSeed = 7;
/// Ten game-minutes: far above a won run of zone 1, far below the program's default bound.
constexpr uint64_t kFrameBound = 60ull * 60 * 10;

// Finds a field set to true anywhere in a scene document.
bool AnyTrue(const nlohmann::json& j, const char* field) {
    if (j.is_object()) {
        if (auto f = j.find(field); f != j.end() && f->is_boolean() && f->get<bool>()) return true;
        for (auto& [k, v] : j.items())
            if (AnyTrue(v, field)) return true;
    } else if (j.is_array()) {
        for (auto& v : j)
            if (AnyTrue(v, field)) return true;
    }
    return false;
}

/// Zone 1 can be won only once it has a last monster to kill.
bool ZoneOneHasALastMonster() {
    nlohmann::json scene = mc::DataFiles::ReadJson("scenes/MainGame.json");
    return AnyTrue(scene, "isLastEnemy") || AnyTrue(scene, "isLastMonsterOfStage");
}

struct Played {
    app::AutoplayResult result;
    std::vector<std::string> lines;
    int checkpointsInLevel = 0;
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
        app::AutoplayBot bot(session.host(), [&](const std::string& line) { run.lines.push_back(line); });
        run.result = app::RunAutoplayHeadless(session.host(), bot, frames);
        if (game::GameController* gc = game::GameController::instance.get())
            run.checkpointsInLevel = static_cast<int>(gc->listStopObject.size());
        return run;
    }

    std::filesystem::path profile;
};

TEST_F(AutoplayZoneOne, SeededRunsRepeatExactly) {
    Played a = Play(std::nullopt, 900);
    Played b = Play(std::nullopt, 900);
    EXPECT_EQ(app::FormatResult(a.result), app::FormatResult(b.result));
    EXPECT_EQ(a.lines, b.lines);
    EXPECT_GT(a.result.gameTime, 5.0) << "the level was played, not stopped at once";
}

TEST_F(AutoplayZoneOne, WinsFromTheStartAndFromACheckpoint) {
    if (!ZoneOneHasALastMonster())
        GTEST_SKIP() << "scenes/MainGame.json has no last monster yet (no trigger with isLastEnemy): "
                        "zone 1 cannot be won";
    Played first = Play(std::nullopt);
    ASSERT_TRUE(first.result.won) << app::FormatResult(first.result);
    EXPECT_EQ(first.result.zone, "zone1");
    EXPECT_EQ(app::ExitCodeFor(first.result), 0);
    EXPECT_LT(first.result.frames, kFrameBound);
    ASSERT_GE(first.checkpointsInLevel, 1) << "zone 1 has checkpoints";
    EXPECT_EQ(static_cast<int>(first.lines.size()), first.checkpointsInLevel)
        << "one progress line per checkpoint reached";
    for (const std::string& line : first.lines) EXPECT_EQ(line.rfind("checkpoint ", 0), 0u) << line;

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

}  // namespace
