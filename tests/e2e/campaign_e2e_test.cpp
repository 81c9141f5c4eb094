// The whole front end end to end: the built-in player starts on the start screen with a new save
// and goes the way a player goes, by taps only, through the main menu's first-visit tutorial, into
// each zone with a scene through the loading screen, back from the win board to the menu and on to
// the shop for a gun upgrade, until every such zone is won. Seeded, in-process, set up as the
// program sets itself up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "app/Autoplay.h"
#include "app/CampaignAutoplay.h"
#include "app/Session.h"
#include "engine/core/Runner.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/KeyValueStore.h"
#include "frontend/LoadingController.h"

namespace {

constexpr uint64_t kSeed = 7;

class Campaign : public ::testing::Test {
protected:
    void SetUp() override {
        profile = std::filesystem::temp_directory_path() /
                  ("marrowcrest_campaign_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
        std::filesystem::remove(profile);
    }
    void TearDown() override {
        std::filesystem::remove(profile);
        game::LoadingController::destinationSceneName.clear();
    }

    struct Run {
        std::vector<std::string> lines;
        std::vector<std::string> scenes;  // each scene as it came, in order
        app::CampaignResult result;
        std::string stopReason;
        bool finished = false;
        int builtZones = 0;
    };

    Run Play(uint64_t frames) {
        Run run;
        app::SessionConfig config;
        config.profile = profile.string();
        config.loadSounds = false;
        config.seed = kSeed;
        app::Session session(config);
        mc::RenderSystem render(session.host(), 1280, 720);
        app::SyncSafeArea();
        EXPECT_TRUE(session.host().scenes().LoadNow("Start"));
        run.builtZones = static_cast<int>(app::CampaignAutoplay::BuiltZones(session.host()).size());
        app::CampaignAutoplay campaign(session.host(), [&](const std::string& l) { run.lines.push_back(l); });
        mc::Runner runner(session.host());
        runner.RunUntil(
            [&] {
                campaign.Step();
                const std::string& s = session.host().scenes().activeName();
                if (run.scenes.empty() || run.scenes.back() != s) run.scenes.push_back(s);
                return campaign.finished();
            },
            frames);
        run.result = campaign.result();
        run.stopReason = campaign.stopReason();
        run.finished = campaign.finished();
        return run;
    }

    std::filesystem::path profile;
};

TEST_F(Campaign, WinsEveryZoneWithASceneThroughTheMenus) {
    Run run = Play(60ull * 60 * 12 * 5);
    ASSERT_TRUE(run.finished) << "stopped by the frame bound";
    EXPECT_EQ(run.stopReason, "");
    ASSERT_GE(run.builtZones, 1);
    EXPECT_EQ(run.result.zones, run.builtZones);
    EXPECT_EQ(run.result.won, run.builtZones);
    EXPECT_TRUE(run.result.complete());
    EXPECT_EQ(app::FormatCampaign(run.result), "campaign: won " + std::to_string(run.builtZones) + "/" +
                                                   std::to_string(run.builtZones) +
                                                   " zones coins=" + std::to_string(run.result.coins));

    // One result line per zone, each a win; zone 1 first.
    std::vector<app::AutoplayResult> results;
    for (const std::string& line : run.lines) {
        app::AutoplayResult r;
        if (app::ParseResultLine(line, r)) results.push_back(r);
    }
    ASSERT_EQ(static_cast<int>(results.size()), run.builtZones);
    EXPECT_EQ(results.front().zone, "zone1");
    for (const auto& r : results) EXPECT_TRUE(r.won) << r.zone;

    // The way a player goes: start, menu, loading, the zone, loading, back to the menu.
    ASSERT_GE(run.scenes.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(run.scenes.begin(), run.scenes.begin() + 6),
              (std::vector<std::string>{"Start", "MainMenu", "Loading", "MainGame", "Loading", "MainMenu"}));
    EXPECT_EQ(run.scenes.back(), "MainMenu");
    // After each win the menu's gun button leads to the shop, and one line tells what it bought. The
    // first visit buys the upgrade the shop's tutorial points at (the first gun's first level).
    std::vector<std::string> visits;
    for (const std::string& line : run.lines)
        if (line.starts_with("shop: ")) visits.push_back(line);
    EXPECT_EQ(static_cast<int>(visits.size()), run.builtZones);
    ASSERT_FALSE(visits.empty());
    EXPECT_TRUE(visits.front().starts_with("shop: upgraded ")) << visits.front();
    EXPECT_EQ(std::count(run.scenes.begin(), run.scenes.end(), "Shop"), run.builtZones);

    mc::KeyValueStore store;
    ASSERT_TRUE(store.Open(profile.string()));
    EXPECT_TRUE(store.HasKey("1stTimeStart"));
    EXPECT_TRUE(store.HasKey("1stMainMenu")) << "the menu's tutorial was gone through";
    EXPECT_FLOAT_EQ(store.GetFloat("MISSIONPROGRESS", 0), 1.0f);
    EXPECT_EQ(store.GetInt("USER_DATA_DOLLAR", -1), run.result.coins);
    EXPECT_GE(store.GetInt("GUN_LEVEL_BulletM", 0), 1);
    EXPECT_TRUE(store.HasKey("FirstTimeGoShop")) << "the shop's tutorial was gone through";

    // Run again on that save: nothing is left to win, so it ends on the menu without playing.
    store.Close();
    Run again = Play(60ull * 60);
    ASSERT_TRUE(again.finished);
    EXPECT_TRUE(again.result.complete());
    EXPECT_TRUE(again.lines.empty()) << "no zone was played";
    EXPECT_EQ(again.scenes, (std::vector<std::string>{"Start", "MainMenu"}));
}

TEST(CampaignProgram, TheCommandLineStartsTheCampaignFromTheStartScreen) {
    // The start screen has no level of its own; the program must not refuse it as a scene with
    // nothing to play. A short bound ends the run before the first zone is won.
    auto dir =
        std::filesystem::temp_directory_path() / ("marrowcrest_campaign_cli_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string out = (dir / "out.txt").string();
    std::string cmd = std::string(MC_MARROWCREST_EXE) +
                      " --headless --autoplay --scene Start --seed 3 --frames 600 --profile " +
                      (dir / "profile.db").string() + " > " + out + " 2>&1";
    int status = std::system(cmd.c_str());
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 2) << text.str();
    EXPECT_NE(text.str().find("campaign: won 0/"), std::string::npos) << text.str();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
