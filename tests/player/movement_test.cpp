/*
 * Drives the player control in a built level and checks how stick input becomes an aim angle, a
 * body form and hand direction, an animation, a hit-box and finally a velocity, along with
 * jumping, the camera, the ground test and respawning. Some tests go the whole way through the
 * virtual axes and frames. Others write one stage's input straight into the control's state and
 * call the next stage alone, so that a failure points at that stage. Many tests first plant a
 * value no row expects, so that "was not touched" can be told from "was set correctly".
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/GameLayers.h"
#include "tests/player/LevelFixture.h"

namespace {

using game::PlayerControl;
using Form = PlayerControl::BodyForm;
using Dir = PlayerControl::HandDirection;
using Anim = PlayerControl::AnimationName;
using Gun = PlayerControl::BulletType;
using mctest::LevelFixture;

// The names are indexed by the enum's value, so they must stay in its order, and a new form needs
// a name here or the lookup runs past the array. They only serve failure messages.
const char* FormName(Form f) {
    static const char* n[] = {"Idle", "Sit", "Jump", "Run"};
    return n[static_cast<int>(f)];
}
// Also indexed by enum value, and in a different order from what one might expect: Left comes
// last.
const char* DirName(Dir d) {
    static const char* n[] = {"Right", "Up", "Down", "Left"};
    return n[static_cast<int>(d)];
}

// Starts each test with a player who has already landed, since the ground rows and the jump checks
// depend on the grounded state.
class PlayerMovement : public ::testing::Test {
protected:
    void SetUp() override {
        mctest::FreshProfile();
        f = std::make_unique<LevelFixture>();
        ASSERT_TRUE(f->pc) << f->error;
        f->Frame(40);  // lands on the floor
        ASSERT_TRUE(f->pc->state.grounded);
        pc = f->pc;
    }
    /// Plays the skeleton's track 0: name and loop flag.
    std::string Playing() const {
        // With no animation on the track the name is empty and the loop flag false, so an expected
        // pose fails plainly instead of crashing.
        const mc::TrackEntry* e = pc->anim->state().current(0);
        return e && e->animation ? e->animation->name : std::string();
    }
    bool PlayingLoop() const {
        const mc::TrackEntry* e = pc->anim->state().current(0);
        return e && e->loop;
    }
    // The values stay until they are set again, so one call holds the stick for as many frames as
    // a test then runs.
    void Axes(float h, float v) {
        mc::Input::SetVirtualAxis("Horizontal", h);
        mc::Input::SetVirtualAxis("Vertical", v);
    }

    std::unique_ptr<LevelFixture> f;
    PlayerControl* pc = nullptr;
};

TEST_F(PlayerMovement, AimBandsGiveFormAndHandOnTheGroundAndInTheAir) {
    struct Row {
        float angle;
        Form ground;
        Dir groundDir;
        Form air;
        Dir airDir;
    };
    // Each band includes its lower bound and excludes its upper one: 19.9 still points down, 20
    // already points right. The ground has more bands than the air, where everything from -70 up
    // to 70 is simply down. Angles near 90 and near -270 both mean right, as the aim can reach
    // that direction from either end of its range.
    const Row rows[] = {
        {-20, Form::Sit, Dir::Down, Form::Jump, Dir::Down},
        {0, Form::Sit, Dir::Down, Form::Jump, Dir::Down},
        {19.9f, Form::Sit, Dir::Down, Form::Jump, Dir::Down},
        {20, Form::Sit, Dir::Right, Form::Jump, Dir::Down},
        {69.9f, Form::Sit, Dir::Right, Form::Jump, Dir::Down},
        {70, Form::Run, Dir::Right, Form::Jump, Dir::Right},
        {90, Form::Run, Dir::Right, Form::Jump, Dir::Right},
        {90.9f, Form::Run, Dir::Right, Form::Jump, Dir::Right},
        {-271, Form::Run, Dir::Right, Form::Jump, Dir::Right},
        {-270, Form::Run, Dir::Right, Form::Jump, Dir::Right},
        {-250.1f, Form::Run, Dir::Right, Form::Jump, Dir::Right},
        {-250, Form::Run, Dir::Up, Form::Jump, Dir::Up},
        {-201.1f, Form::Run, Dir::Up, Form::Jump, Dir::Up},
        {-201, Form::Idle, Dir::Up, Form::Jump, Dir::Up},
        {-180, Form::Idle, Dir::Up, Form::Jump, Dir::Up},
        {-160.1f, Form::Idle, Dir::Up, Form::Jump, Dir::Up},
        {-160, Form::Run, Dir::Up, Form::Jump, Dir::Up},
        {-110.1f, Form::Run, Dir::Up, Form::Jump, Dir::Up},
        {-110, Form::Run, Dir::Left, Form::Jump, Dir::Left},
        {-70.1f, Form::Run, Dir::Left, Form::Jump, Dir::Left},
        {-70, Form::Sit, Dir::Left, Form::Jump, Dir::Down},
        {-20.1f, Form::Sit, Dir::Left, Form::Jump, Dir::Down},
    };
    for (const Row& r : rows) {
        pc->state.airborne = false;
        // No ground row expects Jump, so a call that leaves the form alone fails; the air half
        // starts from Idle for the same reason.
        pc->state.form = Form::Jump;
        pc->state.hand = Dir::Up;
        pc->SetFormAndHand(r.angle);
        EXPECT_EQ(pc->state.form, r.ground) << r.angle << " on the ground: " << FormName(pc->state.form);
        EXPECT_EQ(pc->state.hand, r.groundDir) << r.angle << " on the ground: " << DirName(pc->state.hand);
        pc->state.airborne = true;
        pc->state.form = Form::Idle;
        pc->state.hand = Dir::Left;
        pc->SetFormAndHand(r.angle);
        EXPECT_EQ(pc->state.form, r.air) << r.angle << " in the air: " << FormName(pc->state.form);
        EXPECT_EQ(pc->state.hand, r.airDir) << r.angle << " in the air: " << DirName(pc->state.hand);
    }
    // Outside every band nothing changes.
    for (float outside : {91.0f, 120.0f, -271.5f, -300.0f}) {
        for (bool air : {false, true}) {
            pc->state.airborne = air;
            pc->state.form = Form::Sit;
            pc->state.hand = Dir::Up;
            pc->SetFormAndHand(outside);
            EXPECT_EQ(pc->state.form, Form::Sit) << outside;
            EXPECT_EQ(pc->state.hand, Dir::Up) << outside;
        }
    }
}

TEST_F(PlayerMovement, FacingFollowsTheAimAngle) {
    struct Row {
        float angle;
        bool right;
    };
    // Right covers 0 to 91 and -271 to -180; the angles between -180 and 0 face left. Straight
    // down (0) and straight up (-180) both count as right. Note that 91 still faces right although
    // it no longer selects a form or a hand.
    const Row rows[] = {{0, true},    {45, true},   {91, true},    {91.5f, false},
                        {-20, false}, {-90, false}, {-135, false}, {-179.9f, false},
                        {-180, true}, {-250, true}, {-271, true},  {-271.5f, false}};
    for (const Row& r : rows) EXPECT_EQ(PlayerControl::AimFacesRight(r.angle), r.right) << r.angle;
}

TEST_F(PlayerMovement, JoystickAimsPoseAndTurnsThePlayer) {
    mc::Transform& look = pc->character->transform();
    struct Row {
        float h, v;
        float angle;
        Form form;
        Dir dir;
        const char* pose;
        bool facingRight;
    };
    // Stick down is angle 0. Down-right is 45, yet fully right is -270 and not 90, because these
    // rows with the stick level or raised give negative angles. That is why the bands have to
    // accept right at both ends.
    const Row rows[] = {
        {0, -1, 0, Form::Sit, Dir::Down, "sit_idle", true},
        {0.7f, -0.7f, 45, Form::Sit, Dir::Right, "sit_move", true},
        {-1, 1, -135, Form::Run, Dir::Up, "run_top", false},
        {0, 1, -180, Form::Idle, Dir::Up, "stand_idle_top", true},
        {-1, 0, -90, Form::Run, Dir::Left, "run", false},
        {1, 0, -270, Form::Run, Dir::Right, "run", true},
    };
    pc->SetRotateHand(true);
    for (const Row& r : rows) {
        Axes(r.h, r.v);
        f->Frame(2);  // the frame tick aims, the next physics tick poses
        EXPECT_NEAR(pc->angle, r.angle, 1e-3f) << r.h << "," << r.v;
        EXPECT_EQ(pc->state.form, r.form) << r.pose;
        EXPECT_EQ(pc->state.hand, r.dir) << r.pose;
        EXPECT_EQ(Playing(), r.pose);
        EXPECT_EQ(pc->facingRight, r.facingRight) << r.pose;
        EXPECT_EQ(look.localScale().x > 0, r.facingRight)
            << r.pose << ": the visual root is mirrored when facing left";
    }
    // Letting go: the hand points to the facing side and the player stands.
    Axes(-1, 0);
    f->Frame(2);
    pc->SetRotateHand(false);
    // No frame runs between here and the checks, so the hand and the standing pose must be set by
    // these calls themselves, not by a later tick.
    pc->ResetHandRotation();
    Axes(0, 0);
    EXPECT_EQ(pc->state.hand, Dir::Left);
    EXPECT_EQ(Playing(), "stand_idle");
    EXPECT_TRUE(PlayingLoop());
}

TEST_F(PlayerMovement, AnimationChoiceRows) {
    // What the player is doing in a row; the loop below turns it into the separate firing, melee
    // and throwing flags. Cooling fires with the cool-down still running, and the last two set two
    // flags at once.
    enum class Act { Rest, Shoot, Strike, Toss, Cooling, FireAndMelee, MeleeAndToss };
    struct Row {
        Form form;
        Dir dir;
        bool held;
        Act act;
        Gun gun;
        const char* pose;  // null: nothing is played
        bool loop;
        bool slow;
        bool holds;
    };
    // Three patterns run through the table. BulletS selects the pose names ending in R when
    // shooting. Every Sit row is slow and no other row is. Only the shooting and striking rows
    // start the pose hold; throws, resting and the cooling row do not. For example, sitting,
    // aiming left with the stick held and shooting with BulletS gives a looping sit_move_shootR at
    // speed 2 with the hold set to 1.
    const Row rows[] = {
        {Form::Idle, Dir::Right, false, Act::Rest, Gun::BulletN, "stand_idle", true, false, false},
        {Form::Idle, Dir::Left, false, Act::Shoot, Gun::BulletN, "stand_shoot", true, false, true},
        {Form::Idle, Dir::Right, false, Act::Shoot, Gun::BulletS, "stand_shootR", true, false, true},
        {Form::Idle, Dir::Up, false, Act::Rest, Gun::BulletN, "stand_idle_top", true, false, false},
        {Form::Idle, Dir::Up, false, Act::Shoot, Gun::BulletS, "stand_shoot_topR", true, false, true},
        {Form::Idle, Dir::Up, false, Act::Strike, Gun::BulletN, "melee", true, false, true},
        {Form::Idle, Dir::Right, false, Act::Toss, Gun::BulletN, "stand_throw_grenade", false, false, false},
        {Form::Sit, Dir::Right, false, Act::Rest, Gun::BulletN, "sit_move", true, true, false},
        {Form::Sit, Dir::Right, false, Act::Shoot, Gun::BulletN, "sit_shoot", true, true, true},
        {Form::Sit, Dir::Right, false, Act::Strike, Gun::BulletN, "sit_melee", true, true, true},
        {Form::Sit, Dir::Left, false, Act::Toss, Gun::BulletN, "sit_throw", false, true, false},
        {Form::Sit, Dir::Left, true, Act::Rest, Gun::BulletN, "sit_move", true, true, false},
        {Form::Sit, Dir::Left, true, Act::Shoot, Gun::BulletS, "sit_move_shootR", true, true, true},
        {Form::Sit, Dir::Right, true, Act::Strike, Gun::BulletN, "sit_move_melee", true, true, true},
        {Form::Sit, Dir::Right, true, Act::Toss, Gun::BulletN, "sit_move_throw", false, true, false},
        {Form::Sit, Dir::Down, false, Act::Rest, Gun::BulletN, "sit_idle", true, true, false},
        {Form::Sit, Dir::Down, true, Act::Shoot, Gun::BulletS, "sit_shootR", true, true, true},
        {Form::Sit, Dir::Down, false, Act::Toss, Gun::BulletN, "sit_throw", false, true, false},
        {Form::Jump, Dir::Right, false, Act::Rest, Gun::BulletN, "jump", false, false, false},
        {Form::Jump, Dir::Left, false, Act::Shoot, Gun::BulletN, "jump_shoot", true, false, true},
        {Form::Jump, Dir::Right, false, Act::Strike, Gun::BulletN, "jump_melee", false, false, true},
        {Form::Jump, Dir::Up, false, Act::Rest, Gun::BulletN, "jump_top", true, false, false},
        {Form::Jump, Dir::Up, false, Act::Shoot, Gun::BulletN, "jump_shoot_top", true, false, true},
        {Form::Jump, Dir::Up, false, Act::Strike, Gun::BulletN, "jump_melee", true, false, true},
        {Form::Jump, Dir::Down, false, Act::Rest, Gun::BulletN, "jump_bot", true, false, false},
        {Form::Jump, Dir::Down, false, Act::Shoot, Gun::BulletS, "jump_shoot_botR", true, false, true},
        {Form::Jump, Dir::Down, false, Act::Toss, Gun::BulletN, "jump_throw", false, false, false},
        {Form::Run, Dir::Right, false, Act::Rest, Gun::BulletN, "run", true, false, false},
        {Form::Run, Dir::Left, false, Act::Shoot, Gun::BulletS, "run_shootR", true, false, true},
        {Form::Run, Dir::Right, false, Act::Strike, Gun::BulletN, "run_melee", true, false, true},
        {Form::Run, Dir::Right, false, Act::Toss, Gun::BulletN, "run_throw", false, false, false},
        {Form::Run, Dir::Up, false, Act::Rest, Gun::BulletN, "run_top", true, false, false},
        {Form::Run, Dir::Up, false, Act::Shoot, Gun::BulletN, "run_shoot_top", true, false, true},
        {Form::Run, Dir::Up, false, Act::Strike, Gun::BulletN, "melee", true, false, true},
        // A cool-down above 0.5 s counts as not attacking, whatever the flags.
        {Form::Run, Dir::Right, false, Act::Cooling, Gun::BulletN, "run", true, false, false},
        // Two actions at once play nothing, but the row still sets the speed.
        {Form::Sit, Dir::Down, false, Act::FireAndMelee, Gun::BulletN, nullptr, false, true, false},
        {Form::Idle, Dir::Right, false, Act::MeleeAndToss, Gun::BulletN, nullptr, false, false, false},
    };
    for (const Row& r : rows) {
        pc->state.form = r.form;
        pc->state.hand = r.dir;
        pc->state.aiming = r.held;
        pc->_currentBullet = r.gun;
        pc->state.acting = r.act != Act::Rest;
        // 0.6 lies above the 0.5 s limit, so the Cooling row must rest even though its acting and
        // firing flags are set.
        pc->_attackingTime = r.act == Act::Cooling ? 0.6f : 0;
        pc->state.firing = r.act == Act::Shoot || r.act == Act::Cooling || r.act == Act::FireAndMelee;
        pc->state.melee = r.act == Act::Strike || r.act == Act::FireAndMelee || r.act == Act::MeleeAndToss;
        pc->state.throwing = r.act == Act::Toss || r.act == Act::MeleeAndToss;
        // Clears the hold left by the previous row; otherwise the last shot's pose would be kept
        // and this row's choice would never be made.
        pc->_delayTimeForMeleeAnim = 0;
        // die2 and a speed of 99 are markers that no row chooses. A row without a pose must leave
        // die2 playing, while 99 has to be replaced in every row of this table.
        pc->PlayAnim(Anim::die2, false);
        pc->_currentMovementSpeed = 99;
        pc->DetectAnim();
        std::string expected = r.pose ? r.pose : "die2";
        EXPECT_EQ(PlayerControl::Name(pc->state.anim), expected) << FormName(r.form) << "/" << DirName(r.dir);
        // The chosen pose is kept in the state and played on the skeleton separately, so both are
        // compared.
        EXPECT_EQ(Playing(), expected) << FormName(r.form) << "/" << DirName(r.dir);
        if (r.pose) {
            EXPECT_EQ(PlayingLoop(), r.loop) << expected;
        }
        EXPECT_EQ(pc->_currentMovementSpeed, r.slow ? 2.0f : 4.0f) << expected;
        EXPECT_EQ(pc->_delayTimeForMeleeAnim, r.holds ? 1.0f : 0.0f) << expected;
    }
    // Rows without a pose (idle aiming down, crouching aiming up, running aiming down) change nothing.
    for (auto [form, dir] :
         {std::pair{Form::Idle, Dir::Down}, std::pair{Form::Sit, Dir::Up}, std::pair{Form::Run, Dir::Down}}) {
        pc->state.form = form;
        pc->state.hand = dir;
        pc->state.acting = false;
        pc->PlayAnim(Anim::die2, false);
        pc->_currentMovementSpeed = 99;
        pc->DetectAnim();
        EXPECT_EQ(pc->state.anim, Anim::die2) << FormName(form) << "/" << DirName(dir);
        EXPECT_EQ(pc->_currentMovementSpeed, 99) << FormName(form) << "/" << DirName(dir);
    }
}

TEST_F(PlayerMovement, ShotPoseHoldsForHalfASecondOfPhysicsTicks) {
    pc->state.form = Form::Idle;
    pc->state.hand = Dir::Right;
    pc->state.acting = true;
    pc->state.firing = true;
    // This first call picks the shooting pose and sets the hold to 1; the form changed below must
    // not show until the hold has run down to 0.5.
    pc->DetectAnim();
    ASSERT_EQ(pc->state.anim, Anim::stand_shoot);
    pc->state.acting = false;
    pc->state.form = Form::Sit;
    int heldTicks = 0;
    // Each call takes one physics tick of 0.02 s off the hold, so falling from 1.0 to 0.5 takes
    // about 25 calls; the bounds of 24 and 26 allow for float rounding. The limit of 100 ends the
    // loop if the hold never falls.
    while (pc->_delayTimeForMeleeAnim > 0.5f && heldTicks < 100) {
        pc->DetectAnim();
        ++heldTicks;
        if (pc->_delayTimeForMeleeAnim > 0.5f) {
            EXPECT_EQ(pc->state.anim, Anim::stand_shoot) << "held at tick " << heldTicks;
            EXPECT_EQ(f->player->GetComponent<mc::BoxCollider2D>()->size().y, 0.94f)
                << "no crouching hit-box while the pose holds";
        }
    }
    EXPECT_GE(heldTicks, 24);
    EXPECT_LE(heldTicks, 26);
    pc->DetectAnim();
    EXPECT_EQ(pc->state.anim, Anim::sit_move);
}

TEST_F(PlayerMovement, StoppingFromARunStopsAtOnce) {
    struct Row {
        const char* name;
        mc::Vec2 run, stop;
        const char* pose;
    };
    // The stop positions keep a small sideways value, as a real stick does, so the horizontal axis
    // is not zero and the standing pose itself has to stop the run.
    const Row rows[] = {
        {"right, then the crouch tip", {1, 0}, {0.05f, -1}, "sit_idle"},
        {"left, then the crouch tip", {-1, 0}, {-0.1f, -1}, "sit_idle"},
        {"right, then straight up", {1, 0}, {0.05f, 1}, "stand_idle_top"},
    };
    pc->SetRotateHand(true);
    for (const Row& r : rows) {
        Axes(r.run.x, r.run.y);
        // 30 frames are enough to reach running speed, and the check after them makes sure there
        // is a run to stop.
        f->Frame(30);
        ASSERT_GT(std::fabs(f->body->velocity().x), 3.0f) << r.name;
        Axes(r.stop.x, r.stop.y);
        f->Frame(2);  // the frame tick aims, the next physics tick poses
        EXPECT_EQ(Playing(), r.pose) << r.name;
        // Taken after the pose has changed. At running speed 4, ten frames would carry the player
        // 0.8 units, so a limit of 0.02 leaves no room for sliding.
        const float x0 = f->player->transform().position().x;
        f->Frame(10);
        EXPECT_NEAR(f->player->transform().position().x, x0, 0.02f) << r.name << ": no glide";
    }
}

TEST_F(PlayerMovement, HitBoxCrouchesAndStandsUp) {
    // The circles are told apart by their order on the player alone: index 0 is the one that
    // moves.
    std::vector<mc::CircleCollider2D*> circles;
    f->player->GetComponents(circles);
    ASSERT_EQ(circles.size(), 2u);
    auto* box = f->player->GetComponent<mc::BoxCollider2D>();
    pc->state.acting = false;
    pc->state.form = Form::Sit;
    pc->state.hand = Dir::Down;
    pc->DetectAnim();
    EXPECT_EQ(circles[0]->offset(), (mc::Vec2{0, 0.8f})) << "the head circle comes down";
    EXPECT_EQ(circles[1]->offset(), (mc::Vec2{0, 0.3f})) << "other circles stay where they are";
    EXPECT_EQ(box->offset(), (mc::Vec2{0, 0.7f}));
    // Crouching lowers the top of the box and leaves the bottom nearly in place: standing it spans
    // 0.33 to 1.27, crouching 0.35 to 1.05.
    EXPECT_EQ(box->size(), (mc::Vec2{0.63f, 0.7f}));
    pc->state.form = Form::Run;
    pc->state.hand = Dir::Down;  // a row without a pose still reshapes the hit-box
    pc->DetectAnim();
    EXPECT_EQ(circles[0]->offset(), (mc::Vec2{0, 1.25f}));
    EXPECT_EQ(circles[1]->offset(), (mc::Vec2{0, 0.3f}));
    EXPECT_EQ(box->offset(), (mc::Vec2{0, 0.8f}));
    EXPECT_EQ(box->size(), (mc::Vec2{0.63f, 0.94f}));
}

TEST_F(PlayerMovement, FinishedOneShotIsNotRestarted) {
    pc->PlayAnim(Anim::jump, false);
    // Advances the skeleton alone past the jump's end, so no tick of the player control can choose
    // another pose in between.
    pc->anim->Advance(0.8f);  // the half-second jump has ended
    ASSERT_TRUE(pc->anim->IsComplete(0));
    pc->PlayAnim(Anim::jump, false);
    EXPECT_TRUE(pc->anim->IsComplete(0)) << "asking again keeps the last pose";
    pc->PlayAnim(Anim::stand_idle, true);
    EXPECT_FALSE(pc->anim->IsComplete(0));
}

TEST_F(PlayerMovement, StandingPosesDoNotWalk) {
    struct Row {
        Anim pose;
        bool walks;
    };
    // The names do not settle it: stand_shoot walks but stand_shoot_top does not, and
    // sit_move_shoot walks but sit_shoot does not. A pose added to the still group has to be added
    // to this behaviour on purpose.
    const Row rows[] = {{Anim::stand_idle, false},       {Anim::stand_idle_top, false},
                        {Anim::sit_idle, false},         {Anim::stand_shoot_top, false},
                        {Anim::stand_shoot_topR, false}, {Anim::sit_shoot, false},
                        {Anim::sit_shootR, false},       {Anim::run, true},
                        {Anim::sit_move, true},          {Anim::sit_move_shoot, true},
                        {Anim::stand_shoot, true},       {Anim::jump_bot, true}};
    mc::Input::SetVirtualAxis("Horizontal", 1);
    for (const Row& r : rows) {
        pc->state.anim = r.pose;
        pc->_currentMovementSpeed = 4;
        // 3 is neither outcome, so a walking pose must raise it to 4 and a still pose must clear
        // it to 0.
        f->body->SetVelocity({3, 0});  // still running: a still pose stops the run
        pc->UpdateMoving();
        EXPECT_EQ(f->body->velocity().x, r.walks ? 4.0f : 0.0f) << PlayerControl::Name(r.pose);
    }
    mc::Input::SetVirtualAxis("Horizontal", 0);
    pc->state.anim = Anim::run;
    f->body->SetVelocity({3, 0});
    pc->UpdateMoving();
    EXPECT_EQ(f->body->velocity().x, 3.0f) << "an idle stick leaves the velocity alone";
}

// Calls UpdateMoving directly and places the player by hand, with no frames in between, so the
// positions are exact and neither physics nor the camera moves anything. The steps build on each
// other: the turn point recorded at x 5 is what the later steps are compared with.
TEST_F(PlayerMovement, CameraStaysWhenWalkingLeftAndFollowsAgainFromWhereTheWalkBegan) {
    auto* follow = f->camera->GetComponent<mc::CameraFollow>();
    ASSERT_TRUE(follow->enabled());
    pc->state.anim = Anim::run;
    pc->_currentMovementSpeed = 4;
    f->player->transform().SetPosition({5, 0, 0});
    mc::Input::SetVirtualAxis("Horizontal", -1);
    pc->UpdateMoving();
    EXPECT_FALSE(follow->enabled()) << "walking left freezes the camera";
    EXPECT_EQ(pc->_currentPosX, 5);
    EXPECT_EQ(f->body->velocity().x, -4);

    // Further left with the camera already frozen: recording again here would move the turn point
    // to 3 and release the camera too early.
    f->player->transform().SetPosition({3, 0, 0});
    pc->UpdateMoving();
    EXPECT_EQ(pc->_currentPosX, 5) << "the turn point is recorded once, while the camera still followed";

    mc::Input::SetVirtualAxis("Horizontal", 1);
    pc->UpdateMoving();
    EXPECT_FALSE(follow->enabled()) << "left of the turn point";
    EXPECT_EQ(f->body->velocity().x, 4);
    f->player->transform().SetPosition({5, 0, 0});
    // The player is back at the turn point, so only forceStop can be holding the camera; clearing
    // it with nothing else changed must release it.
    pc->forceStop = true;
    pc->UpdateMoving();
    EXPECT_FALSE(follow->enabled()) << "a fight zone holds the camera";
    pc->forceStop = false;
    pc->UpdateMoving();
    EXPECT_TRUE(follow->enabled()) << "back at the turn point";
    mc::Input::SetVirtualAxis("Horizontal", 0);
}

TEST_F(PlayerMovement, GroundTestCountsGroundAndHalfGroundOnly) {
    struct Row {
        int layer;
        bool grounded;
    };
    const Row rows[] = {{game::Layer::Ground, true},
                        {game::Layer::HalfGround, true},
                        {mc::Layer::Default, false},
                        {game::Layer::Enemy, false}};
    for (const Row& r : rows) {
        // The ledge's top is at 9.5 + 0.5 = 10, and the player is placed 0.05 above it. Gravity is
        // off so that he neither falls nor drifts while the layer alone decides the result.
        mc::GameObject& ledge = f->Ground("Ledge", {100, 9.5f}, {4, 1}, r.layer);
        f->body->SetGravityScale(0);
        f->body->SetVelocity({0, 0});
        f->player->transform().SetPosition({100, 10.05f, 0});
        f->Frame();
        EXPECT_EQ(pc->state.grounded, r.grounded) << mc::Layer::Name(r.layer);
        EXPECT_EQ(pc->state.airborne, !r.grounded) << mc::Layer::Name(r.layer);
        // Each row builds its ledge in the same place, so the old one is destroyed and a frame run
        // before the next is made.
        f->host.Destroy(&ledge);
        f->Frame();
    }
}

TEST_F(PlayerMovement, JumpForceShrinksWhileRisingAndThereIsNoDoubleJump) {
    struct Row {
        float vy;
        float force;
    };
    // The force depends on the upward speed at the moment of the jump: below 0.5 it is 1000, from
    // 0.5 to below 1 it is 500, and from 1 on it is 200. Falling counts as the first case.
    const Row rows[] = {{-2, 1000}, {0, 1000}, {0.49f, 1000}, {0.5f, 500}, {0.99f, 500}, {1, 200}, {3, 200}};
    // Without gravity the change in speed comes from the jump force alone.
    f->body->SetGravityScale(0);
    f->player->transform().SetPosition({0, 5, 0});  // clear of the floor, whose contact would push back
    for (const Row& r : rows) {
        f->body->SetVelocity({0, r.vy});
        pc->state.grounded = true;
        pc->state.airborne = false;
        pc->Jump();
        EXPECT_TRUE(pc->state.airborne);
        EXPECT_EQ(pc->state.form, Form::Jump);
        // If this second call were accepted, the force would act twice and a standing jump would
        // give a speed of 40 instead of 1000 * 0.02 = 20.
        pc->Jump();  // the same airborne phase: refused
        // Steps physics alone, so the control's own ground test cannot alter the flags set by
        // hand.
        f->physics.OnPhysicsStep(0.02f);
        // A force acts over one step: dv = F / m * step (mass 1).
        EXPECT_NEAR(f->body->velocity().y - r.vy, r.force * 0.02f, 1e-3f) << "vy " << r.vy;
    }
    f->body->SetVelocity({0, 0});
    pc->state.grounded = false;
    pc->state.airborne = true;
    pc->Jump();
    f->physics.OnPhysicsStep(0.02f);
    EXPECT_EQ(f->body->velocity().y, 0) << "no jump in the air";
}

TEST_F(PlayerMovement, TakeOffRecordsTheRespawnCorrection) {
    f->Frame(5);
    mc::Vec3 ground = pc->OldPos;
    EXPECT_NEAR(ground.y, f->player->transform().position().y, 1e-4f)
        << "standing refreshes the last grounded point";
    // Walks off to the right: the correction points back left.
    f->body->SetGravityScale(0);
    f->player->transform().SetPosition({ground.x + 1, 3, 0});
    // One frame off the floor is enough to notice the take-off. The correction's sign comes from
    // comparing the new position with the last grounded one: one unit to the right gives -0.6.
    f->Frame();
    EXPECT_FALSE(pc->state.grounded);
    EXPECT_TRUE(pc->state.offGround);
    EXPECT_EQ(pc->BonusDistanceRespawn, -0.6f);
    EXPECT_EQ(pc->OldPos, ground) << "the air does not move the grounded point";
    f->body->SetGravityScale(1);
    // Landing has to clear the correction, or the next respawn would still be shifted by the old
    // one.
    f->Frame(60);
    EXPECT_TRUE(pc->state.grounded);
    EXPECT_FALSE(pc->state.offGround);
    EXPECT_EQ(pc->BonusDistanceRespawn, 0);
    // Off to the left the correction points right.
    ground = pc->OldPos;
    f->body->SetGravityScale(0);
    f->player->transform().SetPosition({ground.x - 1, 3, 0});
    f->Frame();
    EXPECT_EQ(pc->BonusDistanceRespawn, 0.6f);
}

TEST_F(PlayerMovement, RespawnPointIsTheVisibleGroundedPointOrANearbyGroundBox) {
    mc::Transform& cam = f->camera->transform();
    // The last grounded point is on screen: 0.6 back towards the ledge and 0.3 up.
    pc->OldPos = {2, 0, 0};
    pc->BonusDistanceRespawn = -0.6f;
    mc::Vec2 p = pc->UpdatePos();
    EXPECT_NEAR(p.x, 1.4f, 1e-5f);
    EXPECT_NEAR(p.y, 0.3f, 1e-5f);

    // Far off screen: the nearest visible ground box within 10 units, a third left on a wide one.
    f->camera->GetComponent<mc::CameraFollow>()->SetEnabled(false);
    cam.SetPosition({200, 1, -10});
    f->player->transform().SetPosition({200, -20, 0});
    f->body->SetGravityScale(0);
    // 50 units left of the camera, so the last grounded point is off screen and a ground box has
    // to be found instead.
    pc->OldPos = {150, 0, 0};
    // All three boxes lie far below the bottom of the view and still count as visible, because the
    // visibility test has no lower limit.
    f->Ground("Wide", {203, -15}, {6, 1});
    f->Ground("Narrow", {196, -16}, {2, 1});
    f->Ground("Half", {198, -14}, {3, 1}, game::Layer::HalfGround);
    p = pc->UpdatePos();
    // Distances from (200, -20): wide (203, -15) 5.83, narrow (196, -16) 5.66, half (198, -14) 6.32.
    EXPECT_NEAR(p.x, 196, 1e-4f);
    // The box's centre, plus half its height of 1 to reach its top, plus 0.8 of clearance: -14.7.
    // At 2 wide the box is too narrow for the shift to the left, so x stays at its centre.
    EXPECT_NEAR(p.y, -16 + 0.5f + 0.8f, 1e-4f);

    // Now the wide box is nearest at about 1.41 units. Its width of 6 gives a shift of 2, so the
    // player appears at x 201.
    f->player->transform().SetPosition({204, -14, 0});
    p = pc->UpdatePos();
    EXPECT_NEAR(p.x, 203 - 2, 1e-4f) << "a box 4 or wider: a third of its width left of its centre";
    EXPECT_NEAR(p.y, -15 + 0.5f + 0.8f, 1e-4f);

    // Nothing suitable in reach: the last grounded point after all.
    f->player->transform().SetPosition({260, -14, 0});
    pc->BonusDistanceRespawn = 0.6f;
    p = pc->UpdatePos();
    EXPECT_NEAR(p.x, 150.6f, 1e-4f);
    EXPECT_NEAR(p.y, 0.3f, 1e-4f);
}

TEST_F(PlayerMovement, VisibilityTests) {
    // Camera at (0, 1), size 5, 16:9: x in [-8.89, 8.89], top at 6.
    f->camera->GetComponent<mc::CameraFollow>()->SetEnabled(false);
    f->camera->transform().SetPosition({0, 1, -10});
    struct Point {
        float x, y;
        bool inside;
    };
    // A point has to lie about one unit inside the edges: 7.8 passes and 8 fails against 8.89, 4.9
    // passes and 5.1 fails against 6. There is no lower limit, so -30 passes.
    for (const Point& p :
         {Point{0, 0, true}, Point{7.8f, 0, true}, Point{8, 0, false}, Point{-7.8f, 0, true},
          Point{-8, 0, false}, Point{0, 4.9f, true}, Point{0, 5.1f, false}, Point{0, -30, true}})
        EXPECT_EQ(pc->isInsideMainCam(p.x, p.y), p.inside) << p.x << "," << p.y;
    struct BoxCase {
        mc::Vec2 centre, size;
        bool inside;
    };
    // Boxes have their own limits. One centred at x 7 reaches 9, past the screen edge, and still
    // passes, while one centred at y 4.1 fails at a height where a point would pass.
    for (const BoxCase& b :
         {BoxCase{{0, 0}, {4, 1}, true}, BoxCase{{7, 0}, {4, 1}, true}, BoxCase{{8, 0}, {4, 1}, false},
          BoxCase{{0, 3.9f}, {2, 1}, true}, BoxCase{{0, 4.1f}, {2, 1}, false}}) {
        mc::GameObject& o = f->Ground("Probe", b.centre, b.size);
        EXPECT_EQ(pc->isInsideMainCam(*o.GetComponent<mc::BoxCollider2D>()), b.inside)
            << b.centre.x << "," << b.centre.y;
        f->host.Destroy(&o);
    }
}

TEST_F(PlayerMovement, DeathAndRespawnPoses) {
    // Either death pose is accepted, and the repeats give both a chance to come up. Going back to
    // stand_idle each time makes sure the pose seen comes from this call and not from the one
    // before.
    for (int i = 0; i < 20; ++i) {
        pc->PlayAnim(Anim::stand_idle, true);
        pc->Die();
        EXPECT_TRUE(pc->state.anim == Anim::die || pc->state.anim == Anim::die2);
        EXPECT_FALSE(PlayingLoop());
    }
    // No frame runs afterwards, so Respawn itself has to replace the one-shot death pose with the
    // looping stand.
    pc->Respawn();
    EXPECT_EQ(Playing(), "stand_idle");
    EXPECT_TRUE(PlayingLoop());
}

}  // namespace
