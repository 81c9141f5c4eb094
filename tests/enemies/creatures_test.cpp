// The creatures, drones and tanks built in code in the headless level: how each one's attack is
// timed and aimed at a player on either side or above, how it takes damage and dies, what it does
// off screen and against a player who cannot be hurt; and the whirlwind that strikes enemies only.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/core/GameLayers.h"
#include "game/enemies/Bug_1.h"
#include "game/enemies/DCokka.h"
#include "game/enemies/Dog.h"
#include "game/enemies/FlyWorm.h"
#include "game/enemies/Girida.h"
#include "game/enemies/Predator.h"
#include "game/enemies/Tara.h"
#include "game/enemies/Typhoon.h"
#include "game/enemies/UFO1.h"
#include "game/projectiles/Bullet.h"
#include "game/projectiles/Missle.h"
#include "profile/Prefs.h"
#include "tests/enemies/EnemyFixture.h"

namespace {

using mctest::CountRoots;
using mctest::EnemyLevel;
using mctest::LastRoot;
using mctest::SpawnEnemy;
using mctest::Wake;

// Fired shots are root objects with the "(Clone)" suffix; the hidden template stays a child named
// "Bullet", so counting roots by this name does not count it.
constexpr const char* kShot = "Bullet(Clone)";

// Gives a zero vector for a null object or one without a body, so a missing shot fails the
// velocity check instead of crashing the test.
mc::Vec2 VelocityOf(mc::GameObject* o) {
    auto* rb = o ? o->GetComponent<mc::Rigidbody2D>() : nullptr;
    return rb ? rb->velocity() : mc::Vec2{};
}

/// A hidden child template named `name` with a weightless body of mass 1 (and a Bullet when asked).
mc::GameObject& ChildTemplate(mctest::LevelFixture& f, game::BaseEnemy& e, const char* name, mc::Vec2 local,
                              bool bullet = false) {
    mc::GameObject& t = f.host.CreateObject(name, &e.transform());
    t.transform().SetLocalPosition({local.x, local.y, 0});
    auto& rb = t.AddComponent<mc::Rigidbody2D>();
    rb.SetGravityScale(0);
    // With mass 1 a force applied for one 0.02 s step adds force * 0.02 to the velocity, which is
    // how the tests below work out the speeds they expect.
    rb.SetMass(1);
    // Long enough that shots do not expire before a test has counted them.
    if (bullet) t.AddComponent<game::Bullet>().autoDestroyTime = 30;
    // Hidden last, once it is complete; the kinds launch copies of it.
    t.SetActive(false);
    return t;
}

/// Makes the player immune the way the game does: on the layer enemy shots and bodies ignore.
void MakeImmune(mctest::LevelFixture& f) {
    f.player->SetLayer(game::Layer::NotCollisionWithBullet);
}

// ---- Bug_1 ----

struct BugRig {
    game::Bug_1* bug = nullptr;
    mc::Transform* sprite = nullptr;
};

// Builds an insect with a small box whose underside is 0.02 above its origin (0.12 - 0.1), and a
// separate child for its look, so a test can tell the look's turning and shifting from the body's
// movement. It is already awake when returned.
BugRig MakeBug(mctest::LevelFixture& f, mc::Vec2 at) {
    mctest::EnemySetup s;
    s.gravity = 2.7f;
    BugRig r;
    r.bug = &SpawnEnemy<game::Bug_1>(f, "Bug_1", at, s);
    r.bug->GetComponent<mc::BoxCollider2D>()->SetSize({0.2f, 0.2f});
    r.bug->GetComponent<mc::BoxCollider2D>()->SetOffset({0, 0.12f});
    r.bug->_body->SetMass(1);
    mc::GameObject& look = f.host.CreateObject("Sprite", &r.bug->transform());
    r.sprite = &look.transform();
    r.bug->runSpeed = 1;
    Wake(*r.bug);
    return r;
}

TEST(Bug_1, ClimbsAWallAtOneUnitASecondWithoutGravityAndFallsAgainPastIt) {
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    // The insect faces left, towards the player. The wall covers p.x + 7.5 to 7.7 and the insect's
    // box starts at 7.9, which leaves the gap of 0.2.
    BugRig r = MakeBug(*f, {p.x + 8, p.y + 0.05f});
    // A wall 0.2 ahead (left) of the insect, 1.5 tall.
    f->Ground("Wall", {p.x + 7.6f, p.y + 0.75f}, {0.2f, 1.5f});
    f->Frame(5);
    EXPECT_FLOAT_EQ(r.bug->_body->gravityScale(), 0);
    EXPECT_NEAR(r.bug->_body->velocity().y, 1, 1e-4f);
    EXPECT_NEAR(r.bug->_body->velocity().x, 0, 1e-4f);
    EXPECT_FLOAT_EQ(r.sprite->localRotation(), -90) << "turned onto the wall on its left";
    EXPECT_NEAR(r.sprite->localPosition().x, game::Bug_1::kSpriteOnLeftWall.x, 1e-5f);
    // Measured after the first five frames, so the climb is already at full speed and the getting
    // onto the wall is not counted.
    float y0 = r.bug->transform().position().y;
    f->Frame(50);
    EXPECT_NEAR(r.bug->transform().position().y - y0, 1, 0.05f) << "1 unit in 1 s";
    // About 1.15 of the wall's 1.5 is climbed by now, so the top comes after some 0.35 s of this
    // 1.2 s; the rest is time to turn upright again.
    f->Frame(60);  // past the top
    EXPECT_FLOAT_EQ(r.bug->_body->gravityScale(), game::Bug_1::kGravity);
    EXPECT_FLOAT_EQ(r.sprite->localRotation(), 0);
    EXPECT_NEAR(r.sprite->localPosition().y, game::Bug_1::kSpriteOnGround.y, 1e-5f);
}

// Follows the cooldown through one whole cycle, from the first leap to the second, with the player
// on either side.
TEST(Bug_1, StopsBesideThePlayerAndLeapsEveryAttackSpeedSeconds) {
    struct Row {
        const char* name;
        float dx;  // bug x - player x
        bool faceRight;
    };
    const Row rows[] = {{"player on its left", 1.5f, false}, {"player on its right", -1.5f, true}};
    for (const Row& r : rows) {
        auto f = EnemyLevel();
        mc::Vec3 p = f->player->transform().position();
        BugRig b = MakeBug(*f, {p.x + r.dx, p.y + 0.05f});
        // Enemies start facing left, so the row with the player on the right has to turn the
        // insect first.
        if (r.faceRight) b.bug->Flip();
        // Wider than the distance of 1.5, so the insect is in range from its first frame.
        b.bug->attackRange = 2;
        f->Frame();
        EXPECT_TRUE(b.bug->_isInRange) << r.name;
        EXPECT_TRUE(b.bug->_isStoped) << r.name;
        f->Frame();  // the push of the leap acts in the physics step
        mc::Vec2 v = b.bug->_body->velocity();
        // Force times the 0.02 s step at mass 1, signed by the facing. Upwards, 500 * 0.02 gives
        // 10 less what gravity takes in the step, hence the looser bound of 8.
        EXPECT_NEAR(v.x, (r.faceRight ? 1 : -1) * game::Bug_1::kLeapForce.x * 0.02f, 0.2f) << r.name;
        EXPECT_GT(v.y, 8) << r.name << ": a leap of force 500";
        // The cooldown starts at 3 and counts down; the frames run so far have taken about 0.04
        // off it.
        EXPECT_NEAR(b.bug->_currentAttackTime, 3 - 0.04f, 0.03f) << r.name;
        // 142 frames in all are 2.84 s, which leaves about 0.16 of the 3 s.
        f->Frame(140);
        EXPECT_GT(b.bug->_currentAttackTime, 0) << r.name << ": still cooling down after 2.8 s";
        EXPECT_LT(b.bug->_currentAttackTime, 0.3f) << r.name;
        // At 157 frames, 3.14 s, the cooldown has run out and started again, so it stands near
        // 2.86.
        f->Frame(15);
        EXPECT_GT(b.bug->_currentAttackTime, 2.6f) << r.name << ": leapt again at 3 s";
    }
}

// The same overlap with the player is tried on the ground, in the air, and in the air against an
// immune player; one point is lost in the second case alone.
TEST(Bug_1, HurtsOnlyWhileAirborne) {
    struct Row {
        const char* name;
        float dy;  // above the ground
        bool immune;
        int lost;
    };
    const Row rows[] = {
        {"standing next to the player", 0.03f, false, 0},
        {"in the air over the player", 0.8f, false, 1},
        {"in the air, the player immune", 0.8f, true, 0},
    };
    for (const Row& r : rows) {
        auto f = EnemyLevel();
        mc::Vec3 p = f->player->transform().position();
        BugRig b = MakeBug(*f, {p.x + 0.2f, p.y + r.dy});
        // Without gravity and kinematic, the insect stays at the row's height for the frame under
        // test.
        b.bug->_body->SetGravityScale(0);
        b.bug->_body->SetKinematic(true);
        b.bug->attackRange = 0;  // no leap: only the touch is tried
        b.bug->_currentAttackTime = 100;
        if (r.immune) MakeImmune(*f);
        int before = f->health->health;
        f->Frame();
        EXPECT_EQ(before - f->health->health, r.lost) << r.name;
        // The row at 0.03 has to count as standing and the rows at 0.8 as airborne, which shows
        // that the height decided the damage above.
        EXPECT_EQ(b.bug->_isGrounded, r.dy < 0.05f) << r.name;
    }
}

TEST(Bug_1, DeathPutsTheSpriteBackAndLetsItFall) {
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    BugRig b = MakeBug(*f, {p.x + 6, p.y + 2});
    // Puts the insect by hand into the state it has on a wall, sprite turned and gravity off, so
    // that death has something to undo.
    b.sprite->SetLocalRotation(-90);
    b.bug->_body->SetGravityScale(0);
    f->Frame();
    b.bug->Hit(10);
    EXPECT_FLOAT_EQ(b.sprite->localRotation(), 0);
    EXPECT_FLOAT_EQ(b.bug->_body->gravityScale(), game::Bug_1::kGravity);
    // EnemyLevel starts from a fresh profile, so the count of 1 is this kill.
    EXPECT_EQ(game::Prefs::GetInt("MonsterKilled"), 1);
}

// ---- FlyWorm ----

TEST(FlyWorm, FliesAtAPointAboveThePlayerFromEverySide) {
    // Offsets of the worm from the player: right, left, straight above, and above to the left.
    const mc::Vec2 offsets[] = {{4, 0}, {-4, 0}, {0, 5}, {-3, 4}};
    for (mc::Vec2 o : offsets) {
        auto f = EnemyLevel();
        mc::Vec3 p = f->player->transform().position();
        auto& w = SpawnEnemy<game::FlyWorm>(*f, "FlyWorm", {p.x + o.x, p.y + o.y});
        w.chasingVelocity = 2;
        Wake(w);
        f->Frame();
        // The worm steers for a point one unit above the player's position at its chasing speed.
        // From {4, 0} the direction is (-4, 1), of length 4.12, so the velocity is about (-1.94,
        // 0.49). The worm has moved a little by now, hence the tolerance.
        mc::Vec2 want = (p.xy() + mc::Vec2{0, 1} - w.transform().position().xy()).Normalized() * 2;
        EXPECT_NEAR(w._body->velocity().x, want.x, 0.05f) << o.x << "," << o.y;
        EXPECT_NEAR(w._body->velocity().y, want.y, 0.05f) << o.x << "," << o.y;
    }
}

// Touching a vulnerable player costs him one point and kills the worm, which counts as a kill;
// with an immune player neither happens.
TEST(FlyWorm, BurstsOnThePlayerButPassesThroughAnImmuneOne) {
    struct Row {
        const char* name;
        bool immune;
        int lost;
        bool dies;
    };
    const Row rows[] = {{"vulnerable player", false, 1, true}, {"immune player", true, 0, false}};
    for (const Row& r : rows) {
        auto f = EnemyLevel();
        mc::Vec3 p = f->player->transform().position();
        mctest::EnemySetup s;
        // The worm is placed overlapping the player; a solid box would push the two apart.
        s.trigger = true;
        auto& w = SpawnEnemy<game::FlyWorm>(*f, "FlyWorm", {p.x + 0.3f, p.y + 0.6f}, s);
        w.dollarRewared = 10;
        Wake(w);
        if (r.immune) MakeImmune(*f);
        int before = f->health->health;
        f->Frame();
        EXPECT_EQ(before - f->health->health, r.lost) << r.name;
        EXPECT_EQ(w.isDeath, r.dies) << r.name;
        EXPECT_EQ(game::Prefs::GetInt("MonsterKilled"), r.dies ? 1 : 0) << r.name;
    }
}

// ---- Dog ----

struct DogRig {
    game::Dog* dog = nullptr;
    mc::GameObject* bomb = nullptr;
};

// Builds a dog with a ground probe just below its feet and a bomb template that has gravity,
// unlike the other templates. Its spawn point is also its bomb spot, the place it returns to for
// the next bomb.
DogRig MakeDog(mctest::LevelFixture& f, mc::Vec2 at) {
    mctest::EnemySetup s;
    s.gravity = 1;
    DogRig r;
    r.dog = &SpawnEnemy<game::Dog>(f, "Dog", at, s);
    r.dog->GetComponent<mc::BoxCollider2D>()->SetSize({0.6f, 0.5f});
    r.dog->GetComponent<mc::BoxCollider2D>()->SetOffset({0, 0.27f});
    mc::GameObject& check = f.host.CreateObject("GroundCheck", &r.dog->transform());
    check.transform().SetLocalPosition({0, -0.15f, 0});
    r.dog->groundChecker = &check;
    r.bomb = &ChildTemplate(f, *r.dog, "Bomb", {0, 0.3f}, true);
    r.bomb->GetComponent<mc::Rigidbody2D>()->SetGravityScale(1);
    r.dog->bombBoxs = at;
    r.dog->runSpeed = 2;
    r.dog->attackRange = 3;
    Wake(*r.dog);
    return r;
}

// The distance of 9 is well beyond the attack range of 3, so after the pick-up the dog is still
// running when its speed is checked.
TEST(Dog, FetchesThenRunsAtThePlayerFromFarAway) {
    struct Row {
        const char* name;
        float dx;
    };
    const Row rows[] = {{"player on its left", 9}, {"player on its right", -9}};
    for (const Row& r : rows) {
        auto f = EnemyLevel();
        mc::Vec3 p = f->player->transform().position();
        DogRig d = MakeDog(*f, {p.x + r.dx, p.y + 0.05f});
        f->Frame(10);
        EXPECT_TRUE(d.dog->_body->isKinematic()) << r.name << ": holds still while it picks up a bomb";
        EXPECT_EQ(d.dog->currentForm, game::Dog::BodyForm::attack) << r.name;
        // 55 frames in all are 1.1 s, just past the one second spent on picking up the bomb.
        f->Frame(45);  // the second is over
        EXPECT_FALSE(d.dog->_body->isKinematic()) << r.name;
        EXPECT_TRUE(d.dog->grounded) << r.name;
        EXPECT_NEAR(d.dog->_body->velocity().x, r.dx > 0 ? -2 : 2, 0.05f) << r.name;
        EXPECT_EQ(d.dog->_isfacingLeft, r.dx > 0) << r.name;
    }
}

// Follows one whole round: run to the player, drop the bomb, let it hang and fall, run back and
// take another.
TEST(Dog, DropsABombThatHangsForOnePointSevenSecondsThenGoesBackForAnother) {
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    // Kinematic, so the dog cannot push the player away from the position stored in p.
    f->player->GetComponent<mc::Rigidbody2D>()->SetKinematic(true);
    DogRig d = MakeDog(*f, {p.x + 5, p.y + 0.05f});
    const char* kBomb = "Bomb(Clone)";
    int frames = 0;
    // Runs until a bomb appears and keeps the number of frames; 300 frames are the 6 s limit.
    while (CountRoots(*f, kBomb) == 0 && frames < 300) {
        f->Frame();
        ++frames;
    }
    ASSERT_EQ(CountRoots(*f, kBomb), 1) << "no bomb in 6 s";
    EXPECT_LT(std::fabs(d.dog->transform().position().x - p.x), 1.0f) << "dropped at the player's feet";
    // The drop has to come after the pick-up second and the dog's attack delay together, so a bomb
    // thrown at once would fail here.
    EXPECT_GT(frames * 0.02f, 1 + d.dog->attackSpeed) << "not before the player was in range a while";
    EXPECT_EQ(d.dog->currentForm, game::Dog::BodyForm::move);
    mc::GameObject* bomb = LastRoot(*f, kBomb);
    auto* brb = bomb->GetComponent<mc::Rigidbody2D>();
    auto* bullet = bomb->GetComponent<game::Bullet>();
    mc::Vec3 at = bomb->transform().position();
    // The bomb is held by being kinematic with its Bullet component off. At 80 frames, 1.6 s, it
    // must still be held; six more make 1.72 s, past the release at 1.7.
    f->Frame(80);  // 1.6 s
    EXPECT_TRUE(brb->isKinematic());
    EXPECT_FALSE(bullet->enabled());
    EXPECT_NEAR(bomb->transform().position().y, at.y, 1e-4f) << "it hangs";
    f->Frame(6);
    EXPECT_FALSE(brb->isKinematic()) << "live after 1.7 s";
    EXPECT_TRUE(bullet->enabled());
    f->Frame(10);
    EXPECT_LT(bomb->transform().position().y, at.y) << "and falls";
    // The spot lies 5 units to the right of the player, so running back means a velocity of +2.
    EXPECT_NEAR(d.dog->_body->velocity().x, 2, 0.05f) << "the dog runs back for the next";
    // Ends as soon as the dog changes form, with 4 s as the limit; taking the next bomb shows as
    // the attack form.
    for (int i = 0; i < 200 && d.dog->currentForm == game::Dog::BodyForm::move; ++i) f->Frame();
    EXPECT_EQ(d.dog->currentForm, game::Dog::BodyForm::attack) << "back at its bomb spot";
    EXPECT_LT(std::fabs(d.dog->transform().position().x - d.dog->bombBoxs.x), 1.0f);
}

TEST(Dog, ASpawnMarkerAboveItsGroundStillTakesTheDogBackForANewBomb) {
    // The marker two units up: the dog can stand under it, never within a unit of it in a line.
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    f->player->GetComponent<mc::Rigidbody2D>()->SetKinematic(true);
    DogRig d = MakeDog(*f, {p.x + 5, p.y + 0.05f});
    // Raised after the dog is set up, so the dog still stands on the ground while its spot is out
    // of reach above it.
    d.dog->bombBoxs.y += 2;
    for (int i = 0; i < 300 && d.dog->currentForm == game::Dog::BodyForm::attack; ++i) f->Frame();
    ASSERT_EQ(d.dog->currentForm, game::Dog::BodyForm::move) << "a bomb was dropped";
    int turns = 0;
    bool left = d.dog->_isfacingLeft;
    for (int i = 0; i < 400 && d.dog->currentForm == game::Dog::BodyForm::move; ++i) {
        f->Frame();
        // Adds one for each frame in which the facing differs from the frame before. A dog
        // swinging to and fro over its spot would reach dozens; running back needs few turns.
        turns += d.dog->_isfacingLeft != left;
        left = d.dog->_isfacingLeft;
    }
    EXPECT_EQ(d.dog->currentForm, game::Dog::BodyForm::attack) << "back under its spot, it takes a bomb";
    EXPECT_LE(turns, 2) << "no turning round every frame over the spot";
}

TEST(Dog, ABombStillHangingWhenTheDogIsSwitchedOffFallsLive) {
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    // Close enough to the player that the bomb is dropped without a long run.
    DogRig d = MakeDog(*f, {p.x + 0.5f, p.y + 0.05f});
    d.dog->_currentAttackTime = 10;
    for (int i = 0; i < 120 && CountRoots(*f, "Bomb(Clone)") == 0; ++i) f->Frame();
    mc::GameObject* bomb = LastRoot(*f, "Bomb(Clone)");
    ASSERT_TRUE(bomb);
    EXPECT_TRUE(bomb->GetComponent<mc::Rigidbody2D>()->isKinematic());
    // No frame runs between switching the dog off and the checks, so the bomb has to be released
    // by the switching off itself and not by a timer that would stop with the dog.
    d.dog->Hit(100);
    d.dog->gameObject().SetActive(false);
    EXPECT_FALSE(bomb->GetComponent<mc::Rigidbody2D>()->isKinematic());
    EXPECT_TRUE(bomb->GetComponent<game::Bullet>()->enabled());
}

// ---- UFO1 ----

struct UfoRig {
    game::UFO1* ufo = nullptr;
    mc::GameObject* gun = nullptr;
    mc::GameObject* smoke = nullptr;
};

// Builds a drone with a gun child, a shot template and a hidden smoke object. The template is
// moved under the gun, so its place turns with the gun.
UfoRig MakeUfo(mctest::LevelFixture& f, mc::Vec2 at) {
    UfoRig r;
    r.ufo = &SpawnEnemy<game::UFO1>(f, "UFO1", at);
    r.gun = &f.host.CreateObject("Gun", &r.ufo->transform());
    mc::GameObject& shot = ChildTemplate(f, *r.ufo, "Bullet", {-0.3f, 0});
    shot.transform().SetParent(&r.gun->transform(), false);
    r.smoke = &f.host.CreateObject("Smoke", &r.ufo->transform());
    r.smoke->SetActive(false);
    r.ufo->gun = r.gun;
    r.ufo->bullet = &shot;
    r.ufo->smokeeffect.push_back(r.smoke);
    r.ufo->runSpeed = 2;
    Wake(*r.ufo);
    return r;
}

// Follows the drone's timetable: shots at 1.3, 1.8 and 2.3 s, a pause, then a glide to a point
// chosen near the camera.
TEST(UFO1, FiresAVolleyOfThreeAimedShotsThenGlidesToASpotAboveTheCamera) {
    struct Row {
        const char* name;
        mc::Vec2 offset;  // drone - player
    };
    const Row rows[] = {
        {"player below left", {3, 4}}, {"player below right", {-3, 4}}, {"player below", {0, 4}}};
    for (const Row& r : rows) {
        auto f = EnemyLevel();
        mc::Vec3 p = f->player->transform().position();
        UfoRig u = MakeUfo(*f, {p.x + r.offset.x, p.y + r.offset.y});
        // The smoke was hidden when the drone was built, so waking it must have switched the smoke
        // on.
        EXPECT_TRUE(u.smoke->activeSelf()) << r.name;
        f->Frame(64);  // 1.28 s: moved, attacking, not yet shot
        EXPECT_EQ(CountRoots(*f, kShot), 0) << r.name;
        EXPECT_EQ(u.ufo->_currentAnim, game::BaseEnemy::AnimationName::attack) << r.name;
        // 66 frames are 1.32 s, just past the first shot at 1.3 s.
        f->Frame(2);
        ASSERT_EQ(CountRoots(*f, kShot), 1) << r.name << ": first shot at 1.3 s";
        // One more frame, so that the physics step turns the shot's force into speed.
        f->Frame();
        mc::Vec2 v = VelocityOf(LastRoot(*f, kShot));
        // Takes the direction from the drone itself, so the two checks below compare the shot with
        // the gun's aim; that the aim points down at the player is checked after them.
        mc::Vec2 aim = u.ufo->gunRotateDirection.Normalized();
        EXPECT_NEAR(v.x, aim.x * game::UFO1::kShotForce * 0.02f, 0.1f) << r.name;
        EXPECT_NEAR(v.y, aim.y * game::UFO1::kShotForce * 0.02f, 0.1f) << r.name;
        EXPECT_LT(v.y, 0) << r.name << ": down at the player";
        // 117 frames in all are 2.34 s, just past the third shot at 2.3 s.
        f->Frame(50);
        EXPECT_EQ(CountRoots(*f, kShot), 3) << r.name << ": 0.5 s apart";
        f->Frame(50);  // 3.34 s: the waits after the volley are over and it glides
        mc::Vec3 c = f->gc->transform().position();
        mc::Vec3 to = u.ufo->_desPos;
        // The target is bounded relative to the controller's position, not the player's: from 4.5
        // left to 5 right, and between 2 and 3 above, with 0.1 to spare in height.
        EXPECT_GE(to.x, c.x - 4.5f);
        EXPECT_LE(to.x, c.x + 5);
        EXPECT_GE(to.y, c.y + 1.9f);
        EXPECT_LE(to.y, c.y + 3.1f);
        float t = u.ufo->_timeToMoving;
        // Turns the glide time into 0.02 s frames and adds three for rounding: a glide of 1.5 s
        // gets about 78 frames.
        f->Frame(static_cast<int>(t / 0.02f) + 3);
        EXPECT_NEAR(u.ufo->transform().position().x, to.x, 0.01f) << r.name;
        EXPECT_NEAR(u.ufo->transform().position().y, to.y, 0.01f) << r.name;
    }
}

TEST(UFO1, OffScreenItKeepsFiringButItsGunDoesNotTurn) {
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    UfoRig u = MakeUfo(*f, {12.5f, p.y + 4});  // right of the right bound at x = 11
    u.gun->transform().SetRotation(20);
    // 2.4 s is enough for the whole volley, whose third shot comes at 2.3 s, so three shots show
    // that firing did not stop off screen.
    f->Frame(120);
    EXPECT_EQ(CountRoots(*f, kShot), 3) << "its loop runs off screen too";
    EXPECT_FLOAT_EQ(u.gun->transform().rotation(), 20);
}

TEST(UFO1, DeathHidesItsSmokeAndADroneShotDownMidGlideStillGoesAway) {
    // Where it glides to is drawn at random: the same draw whatever ran before in this process.
    mc::Random::Global().Seed(0x853c49e6748fea9bULL);
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    UfoRig u = MakeUfo(*f, {p.x + 3, p.y + 4});
    u.ufo->runSpeed = 0.5f;  // a long glide
    f->Frame(175);           // 3.5 s: volley done, gliding
    // Makes sure the glide is long enough for the hit below to land in the middle of it.
    ASSERT_GT(u.ufo->_timeToMoving, 1);
    u.ufo->Hit(100);
    EXPECT_FALSE(u.smoke->activeSelf());
    // Waits out the drone's own death delay plus 0.2 s; the glide it was on must not keep the
    // object active.
    f->Frame(static_cast<int>((u.ufo->delayDieAnimTime + 0.2f) / 0.02f));
    EXPECT_FALSE(u.ufo->gameObject().activeSelf());
}

// ---- Girida ----

TEST(Girida, LobsASalvoOfThreeShellsHarderTheFartherThePlayer) {
    struct Row {
        const char* name;
        mc::Vec2 offset;  // player - tank
    };
    const Row rows[] = {{"near, on the left", {-3, 0}},
                        {"far, on the left", {-7, 0}},
                        {"on the right", {4, 0}},
                        {"on a ledge above", {-3, 2.3f}}};
    for (const Row& r : rows) {
        auto f = EnemyLevel();
        mc::Vec3 p = f->player->transform().position();
        // The offset is the player as seen from the tank, so it is subtracted to place the tank.
        // With no run speed and no gravity the distance stays the same until the shells are
        // thrown.
        auto& g = SpawnEnemy<game::Girida>(*f, "Girida", {p.x - r.offset.x, p.y - r.offset.y});
        g.runSpeed = 0;
        g.attackRange = 8;
        g.attackspeed = 1;
        mc::GameObject& bomb = ChildTemplate(*f, g, "Bomb", {-0.5f, 1});
        g.bomb = &bomb;
        Wake(g);
        // 49 frames are 0.98 s, just short of the attack delay of 1 s; two more pass it.
        f->Frame(49);
        EXPECT_FALSE(g._isAttacked) << r.name;
        f->Frame(2);
        EXPECT_TRUE(g._isAttacked) << r.name;
        // 63 frames, 1.26 s, are still before the first shell; at 66, 1.32 s, it is out.
        f->Frame(12);
        EXPECT_EQ(CountRoots(*f, "Bomb(Clone)"), 0) << r.name;
        f->Frame(3);
        ASSERT_EQ(CountRoots(*f, "Bomb(Clone)"), 1) << r.name << ": the first shell 0.3 s in";
        mc::GameObject* shell = LastRoot(*f, "Bomb(Clone)");
        f->Frame();
        mc::Vec2 d = p.xy() - g.transform().position().xy();
        // The throw grows with the distance, with 2 added to the height and a fixed upward push of
        // 10. For {-3, 0} the force is (-105, 80) and the velocity (-2.1, 1.6); for {-7, 0} the
        // sideways speed is -4.9.
        mc::Vec2 want = (mc::Vec2{d.x, d.y + 2} * 35 + mc::Vec2{0, 10}) * 0.02f;
        EXPECT_NEAR(VelocityOf(shell).x, want.x, 0.05f) << r.name;
        EXPECT_NEAR(VelocityOf(shell).y, want.y, 0.05f) << r.name;
        // 100 frames in all, 2 s, are enough for the three shells, after which the tank is no
        // longer in its attack.
        f->Frame(33);
        EXPECT_EQ(CountRoots(*f, "Bomb(Clone)"), 3) << r.name;
        EXPECT_FALSE(g._isAttacked) << r.name;
    }
}

TEST(Girida, OutOfRangeItHoldsFireAndDrivesTurningInsideTheScreenEdges) {
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    mctest::EnemySetup s;
    s.trigger = true;
    auto& g = SpawnEnemy<game::Girida>(*f, "Girida", {-7.5f, p.y + 3}, s);  // within 4 of the left bound
    g.runSpeed = 1;
    // The player is at least 3 units below, so this range keeps him out of reach wherever the tank
    // drives.
    g.attackRange = 0.5f;
    g.attackspeed = 0.2f;
    g.bomb = &ChildTemplate(*f, g, "Bomb", {-0.5f, 1});
    Wake(g);
    g._currentFlipCount = 0;
    f->Frame();
    EXPECT_FALSE(g._isfacingLeft) << "turned at the left edge";
    EXPECT_NEAR(g._body->velocity().x, 1, 1e-4f);
    // 2 s are ten times the attack delay set above, so a salvo held back by the delay alone would
    // have shown by now.
    f->Frame(100);
    EXPECT_EQ(CountRoots(*f, "Bomb(Clone)"), 0) << "no salvo without the player in range";
}

// One kill raises two counters: the tanks and the monsters in general.
TEST(Girida, DeathShakesAndCountsATank) {
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    auto& g = SpawnEnemy<game::Girida>(*f, "Girida(Clone)", {p.x + 5, p.y + 3});
    Wake(g);
    f->Frame();
    g.Hit(100);
    EXPECT_EQ(game::Prefs::GetInt("TankKilled"), 1);
    EXPECT_EQ(game::Prefs::GetInt("MonsterKilled"), 1);
}

// ---- DCokka ----

TEST(DCokka, ShootsStraightAlongItsFacingWhateverTheSignOfItsForce) {
    // Facing and the sign of the force are crossed, so the rows show that the facing alone decides
    // the direction of the shot.
    struct Row {
        const char* name;
        bool faceRight;
        float force;
    };
    const Row rows[] = {{"left, positive force", false, 500},
                        {"left, negative force", false, -500},
                        {"right, positive force", true, 500},
                        {"right, negative force", true, -500}};
    for (const Row& r : rows) {
        auto f = EnemyLevel();
        mc::Vec3 p = f->player->transform().position();
        auto& d = SpawnEnemy<game::DCokka>(*f, "D-Cokka", {p.x + (r.faceRight ? -4.0f : 4.0f), p.y + 3});
        d.bullet = &ChildTemplate(*f, d, "Bullet", {-0.8f, 0.5f}, true);
        d.bulletForce = r.force;
        d.attackSpeed = 1;
        d.attackRange = 6;
        d.rotateByTween = true;
        Wake(d);
        // Turned after waking, since enemies start facing left.
        if (r.faceRight) d.Flip();
        f->Frame(51 + 15);  // the salvo starts at 1 s, its first shot 0.3 s later
        ASSERT_EQ(CountRoots(*f, kShot), 1) << r.name;
        mc::GameObject* shot = LastRoot(*f, kShot);
        EXPECT_EQ(shot->GetComponent<game::Bullet>()->target.get(), f->player) << r.name;
        // A shot flying right is mirrored through its x scale, as the template is made for flying
        // left.
        EXPECT_FLOAT_EQ(shot->transform().localScale().x, r.faceRight ? -1.0f : 1.0f) << r.name;
        f->Frame();
        // 500 * 0.02 at mass 1 is a speed of 10, the same for both signs of the force.
        EXPECT_NEAR(VelocityOf(shot).x, (r.faceRight ? 1 : -1) * 500 * 0.02f, 0.05f) << r.name;
        EXPECT_NEAR(VelocityOf(shot).y, 0, 1e-4f) << r.name;
        // It spins 0.7 of a turn every 0.5 s.
        const float before = shot->transform().rotation();
        f->Frame(25);
        // 0.7 of a turn is 252 degrees. Adding 720 before fmod keeps the result positive; a spin
        // the other way would give 108 and fail.
        EXPECT_NEAR(std::fmod(shot->transform().rotation() - before + 720.0f, 360.0f), 252.0f, 1.0f)
            << r.name;
        // 100 frames in all are 2 s, past the shots at 1.3, 1.6 and 1.9 s.
        f->Frame(8);
        EXPECT_EQ(CountRoots(*f, kShot), 3) << r.name << ": three shots 0.3 s apart";
        EXPECT_FALSE(d._isAttacked) << r.name;
    }
}

TEST(DCokka, HoldsFireWithThePlayerOutOfRangeAndCountsATankWhenKilled) {
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    // 7 units to the side against a range of 3, so the player stays out of reach for the 4 s that
    // follow.
    auto& d = SpawnEnemy<game::DCokka>(*f, "D-Cokka(Clone)", {p.x + 7, p.y + 3});
    d.bullet = &ChildTemplate(*f, d, "Bullet", {-0.8f, 0.5f}, true);
    d.attackRange = 3;
    Wake(d);
    f->Frame(200);
    EXPECT_EQ(CountRoots(*f, kShot), 0);
    d.Hit(100);
    EXPECT_EQ(game::Prefs::GetInt("TankKilled"), 1);
}

// ---- Tara ----

TEST(Tara, AtAScreenEdgeItTurnsStopsAndLaunchesTwoMissilesAtThePlayer) {
    // Covers both edges and a start beyond the left one; each time the tank must turn round, stop,
    // launch twice and drive on.
    struct Row {
        const char* name;
        float x;
        bool facingLeft;
    };
    // The fixture's screen bounds are x = -11 and 11.
    const Row rows[] = {
        {"left edge", -8.5f, true}, {"right edge", 8.5f, false}, {"off screen, left", -11.5f, true}};
    for (const Row& r : rows) {
        auto f = EnemyLevel();
        mc::Vec3 p = f->player->transform().position();
        auto& t = SpawnEnemy<game::Tara>(*f, "Tara", {r.x, p.y + 3});
        // Keeps the tank of the off-screen row from being removed before it can attack.
        t.destroyedOnOutOfScreen = false;
        t.runSpeed = 1;
        mc::GameObject& m = ChildTemplate(*f, t, "Missile", {0.2f, 0.8f});
        m.AddComponent<game::Missle>().SetEnabled(false);
        t.missile = &m;
        Wake(t);
        if (!r.facingLeft) t.Flip();
        f->Frame();
        // It starts out facing the edge, so having turned means the opposite of the row's facing.
        EXPECT_EQ(t._isfacingLeft, !r.facingLeft) << r.name << ": turned";
        EXPECT_TRUE(t._stopToAttack) << r.name;
        EXPECT_NEAR(t._body->velocity().x, 0, 1e-4f) << r.name << ": stopped";
        // 35 frames since waking are 0.70 s, and no missile is out yet; the next frame brings the
        // first, which places the launch to within one frame.
        f->Frame(34);
        EXPECT_EQ(CountRoots(*f, "Missile(Clone)"), 0) << r.name;
        f->Frame();
        ASSERT_EQ(CountRoots(*f, "Missile(Clone)"), 1) << r.name << ": 0.7 s after the stop";
        mc::GameObject* first = LastRoot(*f, "Missile(Clone)");
        auto* ms = first->GetComponent<game::Missle>();
        EXPECT_EQ(ms->target.get(), f->player) << r.name;
        EXPECT_EQ(ms->isFacingLeft, t._isfacingLeft) << r.name;
        // The missile is mirrored through its y scale when it goes right, where DCokka's shots use
        // x.
        EXPECT_FLOAT_EQ(first->transform().localScale().y, t._isfacingLeft ? 1.0f : -1.0f) << r.name;
        // At 72 frames, 1.44 s, the second missile is out as well and the stop is over; the frame
        // after that shows it moving again.
        f->Frame(36);
        EXPECT_EQ(CountRoots(*f, "Missile(Clone)"), 2) << r.name;
        EXPECT_FALSE(t._stopToAttack) << r.name << ": drives on";
        f->Frame();
        EXPECT_NEAR(std::fabs(t._body->velocity().x), 1, 1e-4f) << r.name;
        // Four seconds at one unit a second take it about 4 units inwards without another launch.
        f->Frame(200);
        EXPECT_EQ(CountRoots(*f, "Missile(Clone)"), 2) << r.name << ": away from the edge, no more";
    }
}

TEST(Tara, OneThatNeverReachesAnEdgeNeverLaunchesAndItsWreckSmokes) {
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    auto& t = SpawnEnemy<game::Tara>(*f, "Tara", {p.x + 2, p.y + 3});
    // Standing still away from the edges, it gets no occasion to stop and launch.
    t.runSpeed = 0;
    t.missile = &ChildTemplate(*f, t, "Missile", {0.2f, 0.8f});
    mc::GameObject& smoke = f->host.CreateObject("Smoke", &t.transform());
    t.smoke.push_back(&smoke);
    Wake(t);
    // The smoke object was created active, so waking the tank must have hidden it; the death below
    // shows it again.
    EXPECT_FALSE(smoke.activeSelf());
    f->Frame(300);
    EXPECT_EQ(CountRoots(*f, "Missile(Clone)"), 0);
    t.Hit(100);
    EXPECT_TRUE(smoke.activeSelf());
    EXPECT_EQ(game::Prefs::GetInt("MonsterKilled"), 1);
    EXPECT_EQ(game::Prefs::GetInt("TankKilled"), 0) << "only the tanks count as tanks";
}

// ---- Predator ----

TEST(Predator, NeverMovesOrFlashesButIsHitAndKilledForItsCoins) {
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    mctest::EnemySetup s;
    s.sprite = true;
    s.gravity = 1;
    auto& e = SpawnEnemy<game::Predator>(*f, "Predator", {p.x + 1, p.y + 3}, s);
    // Kinematic, so its gravity does not pull it down from where it was placed.
    e._body->SetKinematic(true);
    e.hp = 3;
    Wake(e);
    f->Frame(10);
    EXPECT_FALSE(e._isInRange) << "its frame tick never runs";
    e.Hit(1);
    // Three frames in which a hit flash would have changed the sprite's colour.
    f->Frame(3);
    EXPECT_EQ(e.spriteRen->color(), mc::Color::White()) << "no hit flash";
    EXPECT_EQ(e.GetCurrentHP(), 2);
    // More damage than the 2 points left: it dies and counts as one kill.
    e.Hit(5);
    EXPECT_TRUE(e.isDeath);
    EXPECT_EQ(game::Prefs::GetInt("MonsterKilled"), 1);
}

// ---- Typhoon ----

TEST(Typhoon, StrikesTheEnemiesAroundItEveryTwoSecondsAndNothingElse) {
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    mctest::EnemySetup s;
    s.trigger = true;
    // The whirlwind stands at p.x + 5.5, so this one is half a unit from its centre and the other
    // 1.5.
    auto& near = SpawnEnemy<game::Predator>(*f, "Predator", {p.x + 5, p.y + 3}, s);
    auto& far = SpawnEnemy<game::Predator>(*f, "Predator", {p.x + 7, p.y + 3}, s);
    for (game::BaseEnemy* e : {&near, &far}) {
        // Enough health to live through both strikes, so the points lost count the strikes.
        e->hp = 10;
        Wake(*e);
    }
    mc::GameObject& area = f->host.CreateObject("Typhoon");
    area.transform().SetPosition({p.x + 5.5f, p.y + 3, 0});
    area.AddComponent<game::Typhoon>();
    // The player stands in a second whirlwind and is never struck.
    mc::GameObject& onPlayer = f->host.CreateObject("Typhoon");
    onPlayer.transform().SetPosition(p + mc::Vec3{0, 0.6f, 0});
    onPlayer.AddComponent<game::Typhoon>();
    int before = f->health->health;
    // 128 of these finer frames make 2 s, 1/64 s each, a step a float holds exactly, so the strike
    // falls on the 128th frame without rounding drift.
    f->FineFrame(127);
    EXPECT_EQ(near.GetCurrentHP(), 10) << "not before 2 s";
    f->FineFrame();
    EXPECT_EQ(near.GetCurrentHP(), 9) << "one strike for its one collider";
    EXPECT_EQ(far.GetCurrentHP(), 10) << "out of reach";
    // Another 2 s bring a second strike, and the player inside his own whirlwind has still lost
    // nothing.
    f->FineFrame(128);
    EXPECT_EQ(near.GetCurrentHP(), 8);
    EXPECT_EQ(f->health->health, before);
}

// ---- Against a dead player ----

TEST(Creatures, NoneHurtsAPlayerWhoCannotBeHurt) {
    // The player after a death or a hit stands on the immune layer; every kind in its attack
    // passes over it (shots and bodies ignore that layer, the kinds that strike check it).
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    mctest::EnemySetup s;
    s.trigger = true;
    auto& worm = SpawnEnemy<game::FlyWorm>(*f, "FlyWorm", {p.x + 0.2f, p.y + 0.6f}, s);
    // Held 0.7 above the ground, because the insect hurts only in the air; standing, it would
    // prove nothing about immunity. MakeBug has already woken it.
    BugRig bug = MakeBug(*f, {p.x - 0.2f, p.y + 0.7f});
    bug.bug->_body->SetKinematic(true);
    Wake(worm);
    // Set before the first frame, so neither enemy gets a frame against a vulnerable player.
    MakeImmune(*f);
    int before = f->health->health;
    // Two seconds with both enemies overlapping or close to the player, not just one frame of
    // contact.
    f->Frame(100);
    EXPECT_EQ(f->health->health, before);
    EXPECT_FALSE(worm.isDeath) << "the worm passes through and lives";
}

}  // namespace
