// The campaign's shop visit: the cheapest gun upgrade the coins cover, reached with the list's
// arrows, bought with the UPGRADE button and reported; then out by the back button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ShopVisit.h"
#include "game/level/GameController.h"
#include "profile/SaveKeys.h"
#include "tests/shop/ShopScene.h"

namespace {

namespace keys = game::SaveKeys;

class ShopVisitTest : public mctest::ShopScene {
protected:
    std::vector<std::string> lines;
    int taps = 0;
    /// Steps the visit with taps that click, until it has left or `maxSteps` pass.
    bool Visit(int maxSteps = 60) {
        app::ShopVisit visit(host, [this](const std::string& l) { lines.push_back(l); });
        auto tap = [this](mc::Button& b) {
            ++taps;
            b.Click();
            return true;
        };
        for (int i = 0; i < maxSteps; ++i) {
            if (visit.Step(tap)) return true;
            Frames(3);
        }
        return false;
    }
};

TEST_F(ShopVisitTest, BuysTheCheapestUpgradeTheCoinsCoverAndLeaves) {
    ASSERT_TRUE(Open([] {
        keys::FirstTimeGoShop.Set();
        keys::USER_DATA_DOLLAR.Set(160);
    }));
    ASSERT_TRUE(Visit());
    // The Service Pistol's first upgrade (150) is the cheapest; it is fifth in the list.
    EXPECT_EQ(game::Prefs::GetInt(keys::GunLevel("BulletN"), 0), 1);
    EXPECT_EQ(game::GameController::GetDollar(), 10);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "shop: upgraded Service Pistol to level 1 for 150 coins, 10 left");
    EXPECT_GE(taps, 6) << "four arrow taps, the upgrade and the back button";
    Frames(2);
    EXPECT_EQ(host.scenes().activeName(), "MainMenu");
}

TEST_F(ShopVisitTest, WithTooFewCoinsItSaysSoAndBuysNothing) {
    ASSERT_TRUE(Open([] {
        keys::FirstTimeGoShop.Set();
        keys::USER_DATA_DOLLAR.Set(149);
    }));
    ASSERT_TRUE(Visit());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "shop: no gun upgrade for 149 coins");
    EXPECT_EQ(game::GameController::GetDollar(), 149);
}

TEST_F(ShopVisitTest, OnTheFirstVisitItBuysTheUpgradeTheTutorialPointsAt) {
    ASSERT_TRUE(Open([] { keys::USER_DATA_DOLLAR.Set(900); }));
    ASSERT_TRUE(Visit());
    EXPECT_EQ(game::Prefs::GetInt(keys::GunLevel("BulletM"), 0), 1);
    EXPECT_EQ(game::GameController::GetDollar(), 700);
    EXPECT_TRUE(keys::FirstTimeGoShop.Get());
}

}  // namespace
