// The bot's reading of the player's poses, checked against the real player: which poses keep it in
// place, how long a shot pose holds, and fire held back so a run ends where the stick stops it.
#include <gtest/gtest.h>

#include <cmath>

#include "app/bot/Poses.h"
#include "tests/player/LevelFixture.h"

namespace {

using mctest::LevelFixture;

class BotPoses : public ::testing::Test {
protected:
    void SetUp() override {
        mctest::FreshProfile();
        f = std::make_unique<LevelFixture>();
        ASSERT_TRUE(f->pc) << f->error;
        f->Frame(40);  // lands on the floor
        ASSERT_TRUE(f->pc->state.grounded);
        pc = f->pc;
        pc->SetRotateHand(true);
    }
    void TearDown() override {
        Stick({0, 0});
        if (pc) pc->OnFire(false);
    }
    static void Stick(mc::Vec2 d) {
        mc::Input::SetVirtualAxis("Horizontal", d.x);
        mc::Input::SetVirtualAxis("Vertical", d.y);
    }
    float X() const { return pc->transform().position().x; }

    std::unique_ptr<LevelFixture> f;
    game::PlayerControl* pc = nullptr;
};

TEST_F(BotPoses, StandingStillMatchesWhetherTheStickWalksThePlayer) {
    // Each stick with fire held: once the pose is in, a sideways tip of the stick walks the player
    // exactly when the bot reads the pose as a walking one.
    struct Row {
        mc::Vec2 stick;
        bool still;
    };
    const Row rows[] = {
        {{0.05f, -1}, true},     // crouched, shooting level
        {{0.05f, 1}, true},      // aiming straight up
        {{0.7f, -0.7f}, false},  // crouch-walking
        {{1, 0}, false},         // running
        {{0.7f, 0.7f}, false},   // running, aiming up the diagonal
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "stick " << r.stick.x << "," << r.stick.y);
        Stick(r.stick);
        pc->OnFire(true);
        f->Frame(30);  // past any earlier pose's hold
        EXPECT_EQ(app::bot::StandsStill(*pc), r.still) << game::PlayerControl::Name(pc->state.anim);
        const float from = X();
        f->Frame(10);
        EXPECT_EQ(std::fabs(X() - from) < 0.05f, r.still) << "moved " << X() - from;
        pc->OnFire(false);
        Stick({0, 0});
        f->Frame(30);
    }
}

TEST_F(BotPoses, AShotPoseIsLockedForHalfASecondFromItsStart) {
    Stick({0.05f, -1});
    f->Frame(2);  // crouched before the press
    pc->OnFire(true);
    f->Frame();
    ASSERT_EQ(game::PlayerControl::Name(pc->state.anim), "sit_shoot");
    EXPECT_NEAR(app::bot::PoseLockedFor(*pc), app::bot::kPoseHold, 0.03f);
    f->Frame(10);  // 0.2 s
    EXPECT_NEAR(app::bot::PoseLockedFor(*pc), app::bot::kPoseHold - 0.2f, 0.03f);
    // A walking stick now still finds the crouched shot pose until the lock is out.
    Stick({1, 0});
    const float from = X();
    f->Frame(7);
    EXPECT_LT(std::fabs(X() - from), 0.05f) << "locked in place";
    f->Frame(20);  // 0.6 s after the press
    EXPECT_GT(X() - from, 0.3f) << "walking once the pose let go";
}

TEST_F(BotPoses, FireHeldBackUntilARunHasSettledIntoTheCrouch) {
    // A run, then the stick asks for a crouched stand and fire. Pressed in the same moment, fire
    // can catch the running pose and hold it half a second, carrying the player on; held back until
    // the crouch shows, the player stops where it was asked to.
    Stick({1, 0});
    f->Frame(20);
    ASSERT_FALSE(app::bot::StandsStill(*pc));
    const float stopAt = X();
    bool pressed = false;
    for (int i = 0; i < 30; ++i) {
        app::bot::Plan plan;
        plan.dir = app::bot::Crouch(1);
        plan.still = true;
        plan.fire = true;
        app::bot::SettleBeforeFiring(*pc, plan);
        if (i == 0) {
            EXPECT_FALSE(plan.fire) << "the run pose still shows";
        }
        Stick(plan.dir);
        if (plan.fire != pressed) pc->OnFire(plan.fire);
        pressed = plan.fire;
        f->Frame();
    }
    EXPECT_TRUE(pressed) << "fire went on once the crouch showed";
    EXPECT_TRUE(app::bot::StandsStill(*pc));
    EXPECT_LT(X() - stopAt, 0.5f) << "no half-second run on";
}

TEST_F(BotPoses, FireAlreadyHeldOrAWalkingStickIsLeftAlone) {
    struct Row {
        mc::Vec2 stick;
        bool firing;
        bool fireStays;
    };
    const Row rows[] = {
        {{1, 0}, false, true},         // running on: fire may start at once
        {{0.7f, -0.7f}, false, true},  // crouch-walking on
        {{0.05f, -1}, true, true},     // already firing: nothing to hold back
    };
    for (const Row& r : rows) {
        Stick({1, 0});
        if (r.firing) pc->OnFire(true);
        f->Frame(10);
        app::bot::Plan plan;
        plan.dir = r.stick;
        plan.fire = true;
        app::bot::SettleBeforeFiring(*pc, plan);
        EXPECT_EQ(plan.fire, r.fireStays) << r.stick.x << "," << r.stick.y;
        pc->OnFire(false);
        Stick({0, 0});
        f->Frame(30);
    }
}

}  // namespace
