// A first player of zone 1 meets the controls tutorial: the built-in player walks it on the shipped
// level as a player would (holding and tapping what it points at) and then plays on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Autoplay.h"
#include "app/AutoplayBot.h"
#include "app/Session.h"
#include "engine/render/RenderSystem.h"
#include "game/level/GameController.h"
#include "game/player/ControllerTutorial.h"
#include "profile/Prefs.h"
#include "profile/SaveKeys.h"

namespace {

TEST(ControlsTutorialZoneOne, TheBotIsWalkedThroughTheControlsAndPlaysOn) {
    const std::filesystem::path profile = std::filesystem::temp_directory_path() /
                                          ("marrowcrest_tutorial_" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(profile);
    {
        app::SessionConfig config;
        config.profile = profile.string();
        config.loadSounds = false;
        config.seed = 7;
        app::Session session(config);
        mc::RenderSystem render(session.host(), 1280, 720);
        app::SyncSafeArea();
        app::PrepareZoneStart("zone1", std::nullopt);
        game::Prefs::DeleteKey(game::SaveKeys::TutorialShow.name);  // a first player
        ASSERT_TRUE(session.host().scenes().LoadNow("MainGame"));
        auto* tutorial = session.host().FindObjectOfType<game::ControllerTutorial>();
        ASSERT_NE(tutorial, nullptr);
        ASSERT_FALSE(tutorial->DoneFirstTutorial);
        EXPECT_EQ(tutorial->indexStep, 0);

        std::vector<std::string> lines;
        app::AutoplayBot bot(session.host(), [&](const std::string& l) { lines.push_back(l); });
        // A minute of play: the tutorial takes a fraction of it.
        app::RunAutoplayHeadless(session.host(), bot, 60 * 60);
        EXPECT_TRUE(tutorial->DoneFirstTutorial);
        EXPECT_EQ(tutorial->indexStep, tutorial->lastStep());
        EXPECT_EQ(game::SaveKeys::IndexStep.Get(), tutorial->lastStep());
        EXPECT_FALSE(tutorial->Bg->activeSelf());
        // Every highlighted control is back among the controls, and the bot got on with the level.
        for (int step = 0; step < tutorial->lastStep(); ++step) {
            mc::GameObject* element = tutorial->_ItemInfor[step].ItemStep.get();
            ASSERT_NE(element, nullptr);
            EXPECT_NE(element->transform().parent(), &tutorial->Bg->transform()) << step;
        }
        bool reached = false;
        for (const std::string& l : lines) reached |= l.rfind("checkpoint 1/", 0) == 0;
        EXPECT_TRUE(reached) << "the bot played on after the tutorial";
    }
    std::filesystem::remove(profile);
}

}  // namespace
