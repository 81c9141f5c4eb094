// The loading scene as shipped: a random tip from its list, the bar short of full until the
// destination is ready and switched in, and a destination that cannot load sends the player back
// to the menu with a message instead of leaving the loading screen up.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Scenes.h"
#include "engine/data/StringTable.h"
#include "frontend/LoadingController.h"
#include "tests/frontend/MenuFixture.h"

namespace {

using game::LoadingController;

class LoadingTest : public mctest::MenuTest {};

TEST_F(LoadingTest, BarReachesFullOnlyWhenTheDestinationIsIn) {
    LoadingController::destinationSceneName = "MainMenu";
    ASSERT_TRUE(host.scenes().LoadNow("Loading"));
    auto* loading = Find<LoadingController>();
    ASSERT_NE(loading, nullptr);
    const auto& tips = loading->tipContents;
    ASSERT_FALSE(tips.empty());
    for (const std::string& key : tips) EXPECT_TRUE(host.strings().Has(key)) << key;
    mc::GameObject* bar = loading->loadingBar.get();
    ASSERT_NE(bar, nullptr);
    float highest = 0;
    int frames = 0;
    // The load runs on a worker thread in real time: give it real time between frames.
    while (active() == "Loading" && frames < 5000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        host.Frame(kFrame);
        ++frames;
        if (active() != "Loading") break;
        LoadingController* still = Find<LoadingController>();
        ASSERT_NE(still, nullptr);
        ASSERT_NE(still->tipText.get(), nullptr);
        const std::string& shown = still->tipText->text();
        EXPECT_TRUE(std::any_of(tips.begin(), tips.end(),
                                [&](const std::string& key) { return host.strings().Get(key) == shown; }))
            << "the tip shown is the text of one of the list's keys: " << shown;
        highest = std::max(highest, still->loadingBar->transform().localScale().x);
        EXPECT_FLOAT_EQ(still->loadingBar->transform().localScale().y, 1);
    }
    EXPECT_EQ(active(), "MainMenu");
    EXPECT_LT(highest, 1.0f) << "never full while the loading screen showed";
    EXPECT_GT(frames, 1) << "the load ran behind the loading screen";
    EXPECT_EQ(confirm.shownCount(), 0);
}

TEST_F(LoadingTest, AnUnloadableDestinationGoesBackToTheMenuWithAMessage) {
    for (const char* destination : {"NoSuchScene", ""}) {
        SCOPED_TRACE(destination);
        LoadingController::destinationSceneName = destination;
        ASSERT_TRUE(host.scenes().LoadNow("Loading"));
        Frames(5);
        EXPECT_EQ(active(), "MainMenu");
        EXPECT_EQ(confirm.message(), "That place could not be opened.");
        confirm.PressYes();
    }
}

}  // namespace
