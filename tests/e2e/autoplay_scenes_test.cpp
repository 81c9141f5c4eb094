// The built-in player on scenes that are no zone of the campaign: it ends every run it starts, giving
// up on what it cannot reach, and its result line names the scene; and it gets off a ledge corner
// the player hangs on in mid-air.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Autoplay.h"
#include "app/AutoplayBot.h"
#include "app/Session.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderSystem.h"
#include "game/enemies/BaseEnemy.h"
#include "game/level/EnableEnemy.h"
#include "game/level/GameController.h"

namespace {

class AutoplayScenes : public ::testing::Test {
protected:
    void SetUp() override {
        profile = std::filesystem::temp_directory_path() /
                  ("marrowcrest_scenes_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
        std::filesystem::remove(profile);
    }
    void TearDown() override { std::filesystem::remove(profile); }

    app::SessionConfig Config() const {
        app::SessionConfig config;
        config.profile = profile.string();
        config.loadSounds = false;
        config.seed = 7;
        return config;
    }

    std::filesystem::path profile;
};

TEST_F(AutoplayScenes, TheTestLevelRunEndsOnItsOwnAndItsResultNamesTheScene) {
    // Its floating ledge holds a target the player's shots never reach.
    constexpr uint64_t kBound = 60ull * 60 * 30;
    app::Session session(Config());
    mc::RenderSystem render(session.host(), 1280, 720);
    app::SyncSafeArea();
    ASSERT_TRUE(session.host().scenes().LoadNow("TestLevel"));
    std::vector<std::string> lines;
    app::AutoplayBot bot(session.host(), [&](const std::string& l) { lines.push_back(l); });
    app::AutoplayResult r = app::RunAutoplayHeadless(session.host(), bot, kBound);
    EXPECT_TRUE(bot.finished()) << "stopped by the frame bound: " << app::FormatResult(r);
    EXPECT_LT(r.frames, kBound);
    EXPECT_EQ(r.zone, "TestLevel");
    app::AutoplayResult back;
    ASSERT_TRUE(app::ParseResultLine(app::FormatResult(r), back));
    EXPECT_EQ(back.zone, "TestLevel");
    // The unreachable target was left behind: the run went on past the first checkpoint.
    ASSERT_FALSE(lines.empty()) << "no checkpoint reached";
    EXPECT_EQ(lines.front().rfind("checkpoint 1/", 0), 0u) << lines.front();
}

TEST_F(AutoplayScenes, APlayerHungOnALedgeCornerInMidAirGetsOffItAndGoesOn) {
    app::Session session(Config());
    mc::RenderSystem render(session.host(), 1280, 720);
    app::SyncSafeArea();
    mc::Host& host = session.host();
    ASSERT_TRUE(host.scenes().LoadNow("TestLevel"));
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) host.Frame(1.0 / 60);
    };
    // Nothing to fight: the bot only walks on.
    std::vector<game::BaseEnemy*> enemies;
    host.FindObjectsOfType(enemies);
    for (game::BaseEnemy* e : enemies) e->gameObject().SetActive(false);
    std::vector<game::EnableEnemy*> triggers;
    host.FindObjectsOfType(triggers);
    for (game::EnableEnemy* t : triggers) t->gameObject().SetActive(false);
    frames(60);
    game::GameController* gc = game::GameController::instance.get();
    ASSERT_NE(gc, nullptr);
    mc::GameObject* player = gc->_playerTrans.get();
    ASSERT_NE(player, nullptr);
    mc::GameObject* ledge = host.Find("Ledge1");
    ASSERT_NE(ledge, nullptr);
    auto* ledgeBox = ledge->GetComponent<mc::Collider2D>();
    ASSERT_NE(ledgeBox, nullptr);
    const mc::Vec2 corner{ledgeBox->bounds().min().x, ledgeBox->bounds().max().y};

    // Where a jump left the player in a zone-1 run: the feet just short of the ledge's top left
    // corner and a little below it, held there by the push into it.
    mc::Vec3 p = player->transform().position();
    player->transform().SetPosition({corner.x - 0.19f, corner.y - 0.07f, p.z});
    auto* rb = player->GetComponent<mc::Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    rb->SetVelocity({0, 0});
    app::AutoplayBot bot(host, nullptr);
    frames(60 * 6);
    EXPECT_GT(player->transform().position().x, corner.x + 1) << "still hung on the corner";
}

}  // namespace
