// The rewards the shipped levels carry: the win board's treasure chest (its invitation, its answer
// without a video and its opening through a test provider) and video boxes standing in every zone.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/physics/Physics2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameLayers.h"
#include "game/level/GameController.h"
#include "game/level/ItemVR.h"
#include "profile/Context.h"
#include "profile/SaveKeys.h"
#include "rewards/RewardedVideo.h"
#include "rewards/TreasueVideo.h"
#include "tests/rewards/RewardsFixture.h"
#include "tests/support/ShippedScene.h"

namespace {

using game::GameController;

// Loads shipped scenes and checks the rewards placed in them: the treasure chest on the win board
// and the video boxes of the zones. The chest tests load a level, win it through WinWith() with a
// chosen number of stars, then click the chest's button and read the message box, the balance and
// the test provider's list of requests. The zone test needs no win; it loads each scene in turn
// and probes the ground under its boxes with a ray.
class WinBoardChest : public ::testing::Test, protected mctest::ShippedScene {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadScene("TestLevel", 90, [] {
            game::Context::SetConfirmProvider({});
            game::Context::SetWaitingProvider({});
        }));
        gc = game::GameController::instance.get();
        ASSERT_NE(gc, nullptr);
    }
    // Runs after the test body, when a provider declared there no longer exists, so its pointer is
    // dropped before the scene is closed.
    void TearDown() override {
        game::RewardedVideo::SetProvider(nullptr);
        CloseScene();
    }
    /// The level won with `stars`, the board in and settled; the chest on it.
    game::TreasueVideo* WinWith(int stars) {
        // The stars are stored before Win(), so the board comes up with them already in place.
        game::SaveKeys::CurrentStar.Set(stars);
        gc->Win();
        Frames(60 * 4);
        auto chests = All<game::TreasueVideo>();
        // Null for no chest and for more than one, so the callers' null check covers both.
        return chests.size() == 1 ? chests[0] : nullptr;
    }
    /// Shown on the board and not covered: a tap in its middle reaches its button.
    bool Reachable(game::TreasueVideo& chest) {
        if (!chest.gameObject().activeInHierarchy()) return false;
        // The layout is brought up to date first, because the tap point comes from the chest's
        // screen rectangle. A rectangle at x 100 with width 80 is tapped at x 140; another control
        // lying over that point is returned instead and fails the comparison.
        ui.Layout();
        mc::Rect r = chest.GetComponent<mc::RectTransform>()->screenRect();
        return ui.ControlAt({r.x + r.w / 2, r.y + r.h / 2}) == chest.GetComponent<mc::Button>();
    }
    static const std::string& Message() { return game::Context::LogConfirm().message(); }

    game::GameController* gc = nullptr;
};

TEST_F(WinBoardChest, WithAStarItInvitesAndAnswersThatNoVideoIsReady) {
    game::TreasueVideo* chest = WinWith(2);
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(Reachable(*chest)) << "on the win board, not covered";
    EXPECT_TRUE(chest->wobbling());
    float y0 = chest->transform().localPosition().y;
    float highest = y0;
    // The chest is already moving when its height is first read, so the highest point over 60
    // frames is compared and not the height at one moment.
    for (int f = 0; f < 60; ++f) {
        Frames(1);
        highest = std::max(highest, chest->transform().localPosition().y);
    }
    EXPECT_GT(highest, y0 + 5) << "it bounces";
    int coins = GameController::GetDollar();
    chest->GetComponent<mc::Button>()->Click();
    EXPECT_EQ(Message(), "Video is not ready!");
    Frames(120);
    EXPECT_FALSE(chest->opening());
    EXPECT_EQ(GameController::GetDollar(), coins);
}

TEST_F(WinBoardChest, WithoutAStarThereIsNothingToOpen) {
    game::TreasueVideo* chest = WinWith(0);
    ASSERT_NE(chest, nullptr);
    EXPECT_FALSE(chest->wobbling());
    mctest::TestVideoProvider provider;
    game::RewardedVideo::SetProvider(&provider);
    chest->GetComponent<mc::Button>()->Click();
    EXPECT_EQ(Message(), "nothing to open here!");
    // This provider would play a video to the end if asked, so the empty list shows that the chest
    // refuses before it asks.
    EXPECT_TRUE(provider.asked.empty());
}

TEST_F(WinBoardChest, AWatchedVideoOpensItOnceAndShowsABonusOfItsStarsRange) {
    game::TreasueVideo* chest = WinWith(2);
    ASSERT_NE(chest, nullptr);
    mctest::TestVideoProvider provider;
    provider.hold = true;
    game::RewardedVideo::SetProvider(&provider);
    auto* button = chest->GetComponent<mc::Button>();
    button->Click();
    button->Click();  // while the video shows
    ASSERT_EQ(provider.asked.size(), 1u);
    EXPECT_EQ(provider.asked[0], game::VideoPlace::TreasureChest);
    // Read before the video ends, so a payment made by the reward callback itself would show in
    // the comparison below.
    int coins = GameController::GetDollar();
    provider.Finish();
    EXPECT_TRUE(chest->opening());
    Frames(60 * 5);
    EXPECT_FALSE(chest->gameObject().activeSelf()) << "gone once opened";
    mc::Text* bonus = chest->BonusText.get();
    ASSERT_NE(bonus, nullptr);
    // Two stars use the entry at index 1. The range is half open: the bonus may equal minNumber
    // but not maxNumber.
    const game::RandomNumber& range = chest->_bonusCoin.at(1);
    EXPECT_TRUE(chest->shownBonus >= range.minNumber && chest->shownBonus < range.maxNumber)
        << chest->shownBonus;
    EXPECT_EQ(bonus->text(), "+" + std::to_string(chest->shownBonus));
    EXPECT_EQ(GameController::GetDollar(), coins) << "the bonus is shown, not paid";
    provider.CloseAgain();
    EXPECT_EQ(provider.asked.size(), 1u);
}

// Each zone's boxes: several, apart, each standing on ground the player walks.
TEST(VideoBoxesInTheZones, EveryZoneHasSeveralStandingOnItsGround) {
    for (const char* scene :
         {"MainGame", "MainGame_zone2", "MainGame_zone3", "MainGame_zone4", "MainGame_zone5"}) {
        SCOPED_TRACE(scene);
        mctest::ShippedScene level;
        ASSERT_TRUE(level.LoadScene(scene, 2));
        auto boxes = level.All<game::ItemVR>();
        EXPECT_GE(boxes.size(), 3u);
        std::set<int> places;
        for (game::ItemVR* box : boxes) {
            mc::Vec3 at = box->transform().position();
            // Cuts x to a whole number, so boxes at 4.2 and 4.9 share one place and fail the size
            // check below. Height is not considered.
            places.insert(static_cast<int>(at.x));
            // The ray starts 0.5 above the box's position and runs 2.5 down, so ground counts down
            // to 2 units below it. Half ground is accepted as well as full ground.
            mc::RaycastHit2D ground =
                mc::Physics2D::Raycast({at.x, at.y + 0.5f}, {0, -1}, 2.5f,
                                       mc::LayerMask{mc::LayerMask::Of(game::Layer::Ground).bits |
                                                     mc::LayerMask::Of(game::Layer::HalfGround).bits});
            EXPECT_TRUE(ground) << box->gameObject().name() << " at x " << at.x << " has no ground under it";
        }
        EXPECT_EQ(places.size(), boxes.size()) << "no two boxes in one place";
        level.CloseScene();
    }
}

}  // namespace
