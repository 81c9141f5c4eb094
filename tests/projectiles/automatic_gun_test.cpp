// The gun turret: its barrel follows the player's chest, it fires bursts of maxBomb shots 0.2 s
// apart every attackspeed seconds while on screen, and its timers stand still off screen.
#include <gtest/gtest.h>

#include <cmath>

#include "game/projectiles/AutomaticGun.h"
#include "tests/enemies/EnemyFixture.h"

namespace {

using game::AutomaticGun;
using mctest::CountRoots;
using mctest::EnemyLevel;
using mctest::LastRoot;
using mctest::SpawnEnemy;

// Shots are found by this name among the root objects, so the hidden template, a child named plain
// "Bullet", never enters the counts.
constexpr const char* kShot = "Bullet(Clone)";
constexpr float kAim = AutomaticGun::kAimHeight;

struct Turret {
    AutomaticGun* gun = nullptr;
    mc::GameObject* barrel = nullptr;
};

/// A turret at `pos` with a barrel 0.5 up, a hidden shot template at its muzzle and a light.
Turret MakeTurret(mctest::LevelFixture& f, mc::Vec2 pos) {
    Turret t;
    mctest::EnemySetup s;
    s.trigger = true;  // it pushes nothing, not even a player standing in it
    t.gun = &SpawnEnemy<AutomaticGun>(f, "Turret", pos, s);
    mc::GameObject& barrel = f.host.CreateObject("Gun", &t.gun->transform());
    barrel.transform().SetLocalPosition({0, 0.5f, 0});
    mc::GameObject& shot = f.host.CreateObject("Bullet", &barrel.transform());
    shot.transform().SetLocalPosition({0.6f, 0, 0});
    shot.AddComponent<mc::Rigidbody2D>().SetGravityScale(0);
    shot.SetActive(false);
    mc::GameObject& light = f.host.CreateObject("Light", &barrel.transform());
    light.SetActive(false);
    t.gun->gun = &barrel;
    t.gun->bullet = &shot;
    t.gun->lightObj = &light;
    t.barrel = &barrel;
    // Called after the barrel, the shot template and the light are assigned, so the turret is
    // enabled with its parts in place.
    t.gun->OnEnableEnemy();
    return t;
}

TEST(AutomaticGun, TheBarrelFollowsThePlayersChest) {
    struct Row {
        const char* name;
        mc::Vec2 offset;  // player - turret
        bool faceRight;
    };
    const Row rows[] = {
        {"player on the left", {-4, 0}, false},
        {"player on the right, facing right", {4, 0}, true},
        {"player on the right, facing left", {4, 0}, false},
        {"player above", {0.5f, 4}, false},
        {"player below", {-2, -3}, false},
    };
    for (const Row& r : rows) {
        auto f = EnemyLevel();
        mc::Vec3 p = f->player->transform().position();
        // The player stays where the level put it and the turret is placed around it: an offset of
        // {-4, 0} puts the turret 4 units to the right of the player.
        Turret t = MakeTurret(*f, {p.x - r.offset.x, p.y - r.offset.y});
        if (r.faceRight) t.gun->Flip();
        f->Frame();
        mc::Vec3 d =
            f->player->transform().position() + mc::Vec3{0, kAim, 0} - t.barrel->transform().position();
        // A turret facing left points its barrel straight along d. After Flip() it is mirrored, so
        // the expected rotation is half a turn further: a d pointing at 10 degrees asks for 190.
        float a = std::atan2(d.y, d.x) * mc::kRad2Deg + (r.faceRight ? 180.0f : 0.0f);
        // The difference is wrapped to -180..180 before it is compared, because the same direction
        // can be read as two angles: 359.8 against -0.1 differs by 359.9, which wraps to -0.1 and
        // passes.
        EXPECT_NEAR(std::remainder(t.barrel->transform().rotation() - a, 360.0f), 0, 0.5f) << r.name;
        EXPECT_NEAR(t.gun->gunRotateDirection.x, d.x, 1e-3f) << r.name;
        EXPECT_NEAR(t.gun->gunRotateDirection.y, d.y, 1e-3f) << r.name;
    }
}

TEST(AutomaticGun, BurstsOfThreeShotsAFifthOfASecondApartEveryTwoSeconds) {
    // Frames of 1/64 s: the burst starts in frame 128 (2 s), its shots follow every 13 frames
    // (0.2 s, the first counted from the burst's own frame).
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    Turret t = MakeTurret(*f, {p.x + 4, p.y});
    // 127 / 64 is 1.98 s, one frame short of the attack time.
    f->FineFrame(127);
    EXPECT_FALSE(t.gun->_isAttacked);
    f->FineFrame();
    EXPECT_TRUE(t.gun->_isAttacked) << "the burst starts at 2 s";
    EXPECT_EQ(CountRoots(*f, kShot), 0);
    f->FineFrame(11);
    EXPECT_EQ(CountRoots(*f, kShot), 0);
    // 0.2 s is 12.8 frames, so 13 are needed. Frame 128 is itself the first of them, which puts
    // the shots in frames 140, 153 and 166.
    f->FineFrame();  // frame 140
    ASSERT_EQ(CountRoots(*f, kShot), 1) << "the first shot 0.2 s into the burst";
    EXPECT_TRUE(t.gun->lightObj->activeSelf()) << "the muzzle light shows on each shot";
    mc::GameObject* first = LastRoot(*f, kShot);
    mc::Vec2 aim = t.gun->gunRotateDirection.xy().Normalized();
    EXPECT_LT(aim.x, 0) << "at the player on its left";
    EXPECT_GT(aim.y, 0) << "up at the chest";
    // Two frames are 0.031 s, enough for one 0.02 s physics step to turn the push into velocity.
    // Until then the new shot is still at rest.
    f->FineFrame(2);
    auto* rb = first->GetComponent<mc::Rigidbody2D>();
    EXPECT_NEAR(rb->velocity().Normalized().x, aim.x, 0.02f);
    EXPECT_NEAR(rb->velocity().Normalized().y, aim.y, 0.02f);
    EXPECT_NEAR(rb->velocity().Length(), AutomaticGun::kShotForce * 0.02f, 0.1f)
        << "a push of 300 for one step";
    f->FineFrame(10);  // frame 152
    EXPECT_EQ(CountRoots(*f, kShot), 1);
    f->FineFrame();
    EXPECT_EQ(CountRoots(*f, kShot), 2);
    f->FineFrame(13);  // frame 166
    EXPECT_EQ(CountRoots(*f, kShot), 3);
    EXPECT_FALSE(t.gun->_isAttacked) << "three shots end the burst";
    // The attack time runs on through the burst instead of restarting at its end. The second burst
    // is therefore due in frame 256 and its first shot in frame 268; counted from the last shot it
    // would come 26 frames later.
    f->FineFrame(101);  // frame 267
    EXPECT_EQ(CountRoots(*f, kShot), 3);
    f->FineFrame();
    EXPECT_EQ(CountRoots(*f, kShot), 4) << "the next burst 2 s after the first began";
}

TEST(AutomaticGun, OneShotBurstsWithMaxBombOne) {
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    Turret t = MakeTurret(*f, {p.x - 4, p.y});
    t.gun->maxBomb = 1;
    f->FineFrame(128 + 11);
    EXPECT_EQ(CountRoots(*f, kShot), 0);
    f->FineFrame();
    EXPECT_EQ(CountRoots(*f, kShot), 1);
    // Frame 240 lies past 153, where a second shot of this burst would fall, and before 256, where
    // the next burst begins, so a count of one can only mean the burst had one shot.
    f->FineFrame(100);
    EXPECT_EQ(CountRoots(*f, kShot), 1) << "each burst is one shot";
    EXPECT_FALSE(t.gun->_isAttacked);
}

TEST(AutomaticGun, OffScreenItNeitherCountsNorFiresAndResumesWhereItStopped) {
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    Turret t = MakeTurret(*f, {p.x + 4, p.y});
    f->FineFrame(64);  // 1 s on screen
    float counted = t.gun->_currentAttackTime;
    EXPECT_NEAR(counted, 1, 1e-4f);
    t.gun->transform().SetPosition({12, p.y, 0});  // right of the right bound (x = 11)
    // Five seconds would be enough for two whole bursts if the timer ran off screen.
    f->FineFrame(64 * 5);
    EXPECT_EQ(CountRoots(*f, kShot), 0) << "silent off screen";
    EXPECT_FLOAT_EQ(t.gun->_currentAttackTime, counted) << "its timer stood still";
    EXPECT_FALSE(t.gun->isDeath) << "right of the screen it is kept";
    t.gun->transform().SetPosition({p.x + 4, p.y, 0});
    // 64 frames before the move and 75 after it make 139 on screen, one short of the first shot,
    // just as in an uninterrupted run.
    f->FineFrame(64 + 11);
    EXPECT_EQ(CountRoots(*f, kShot), 0);
    f->FineFrame();
    EXPECT_EQ(CountRoots(*f, kShot), 1) << "1 s more on screen: the burst and its first shot";
}

TEST(AutomaticGun, APlayerAtTheBarrelLeavesItAndGivesTheShotsNoPush) {
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    // The barrel stands exactly at the player's chest.
    Turret t = MakeTurret(*f, {p.x, p.y + kAim - 0.5f});
    // With the player exactly at the barrel the direction is zero and gives no angle. 33 is a
    // rotation that aiming would not produce by chance: the arctangent of a zero vector would give
    // 0.
    t.barrel->transform().SetRotation(33);
    t.gun->gunRotateDirection = {};
    // A kinematic body is not moved by gravity, so the chest stays on the barrel and the direction
    // stays zero for the whole wait.
    f->player->GetComponent<mc::Rigidbody2D>()->SetKinematic(true);
    f->FineFrame(128 + 12);
    ASSERT_EQ(CountRoots(*f, kShot), 1);
    EXPECT_FLOAT_EQ(t.barrel->transform().rotation(), 33);
    f->FineFrame(2);
    // The shot still appears, but a zero direction times any force is zero, and it must come out
    // as rest and not as an invalid number from normalizing.
    EXPECT_LT(LastRoot(*f, kShot)->GetComponent<mc::Rigidbody2D>()->velocity().Length(), 1e-4f);
}

TEST(AutomaticGun, DeadItStopsFiringAndCountsAKill) {
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    Turret t = MakeTurret(*f, {p.x + 4, p.y});
    // Frame 142: the first shot is out and two more are due in frames 153 and 166.
    f->FineFrame(128 + 14);
    ASSERT_EQ(CountRoots(*f, kShot), 1);
    t.gun->Hit(100);
    EXPECT_TRUE(t.gun->isDeath);
    EXPECT_EQ(game::Prefs::GetInt("MonsterKilled"), 1);
    // Frame 182 is past both remaining shots, so either of them would show in the count.
    f->FineFrame(40);
    EXPECT_EQ(CountRoots(*f, kShot), 1) << "the burst under way ends with the turret";
}

}  // namespace
