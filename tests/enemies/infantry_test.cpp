/*
 * Puts soldiers, a captain, a frogman and two helicopters into staged encounters with the player
 * and checks when they move, fire, strike, turn and die. A test builds its own level, spawns an
 * enemy at a chosen distance, sets its fields, wakes it and then steps time in frames of 0.02 s,
 * so frame counts stand for seconds. Shots are looked up afterwards as root objects by clone name,
 * and their push is read one frame after they appear. Moving or flipping an enemy after the wake
 * stages the next situation without waiting for it to get there.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Physics2D.h"
#include "game/enemies/Captain.h"
#include "game/enemies/FrogMan.h"
#include "game/enemies/Masknell.h"
#include "game/enemies/Shobu.h"
#include "game/enemies/Soldier01.h"
#include "game/enemies/Soldier03.h"
#include "game/enemies/Soldier05.h"
#include "game/level/AutoDisable.h"
#include "game/level/ObjectPooler.h"
#include "game/projectiles/Missle.h"
#include "tests/enemies/EnemyFixture.h"

namespace {

using mctest::CountRoots;
using mctest::EnemyLevel;
using mctest::LastRoot;
using mctest::SpawnEnemy;
using mctest::Wake;

// The name of the template child "Bullet" with the suffix its copies get. The template sits under
// the enemy, so counting roots does not include it.
constexpr const char* kShot = "Bullet(Clone)";

// A missing object or body reads as zero velocity, so a shot that never appeared fails the
// expectation instead of crashing the test.
mc::Vec2 VelocityOf(mc::GameObject* o) {
    auto* rb = o ? o->GetComponent<mc::Rigidbody2D>() : nullptr;
    return rb ? rb->velocity() : mc::Vec2{};
}

mctest::EnemySetup WithBullet() {
    mctest::EnemySetup s;
    s.bulletChild = true;
    return s;
}

// ---- Soldier01 ----

TEST(Soldier01, InRangeFiresTwoShotVolleysTowardsItsFacing) {
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    auto& e = SpawnEnemy<game::Soldier01>(*f, "Soldier01_Rifle", {p.x + 2, p.y + 3}, WithBullet());
    Wake(e);
    f->Frame(49);  // 0.98 s: the timer has not reached attackSpeed
    EXPECT_EQ(CountRoots(*f, kShot), 0);
    EXPECT_TRUE(e._isInRange);
    EXPECT_EQ(e._currentAnim, game::BaseEnemy::AnimationName::idle) << "stands while the player is in range";
    f->Frame(2);
    EXPECT_EQ(CountRoots(*f, kShot), 1);
    EXPECT_TRUE(e.isAttacking);
    f->Frame();
    // A push of 1000 over one 0.02 s step gives a unit mass a speed of 20, so -15 leaves some
    // room.
    EXPECT_LT(VelocityOf(LastRoot(*f, kShot)).x, -15) << "pushed left with 1000 for one step";
    EXPECT_NEAR(VelocityOf(LastRoot(*f, kShot)).y, 0, 1e-3);
    f->Frame(26);  // the second shot 0.5 s after the first
    EXPECT_EQ(CountRoots(*f, kShot), 2);
    // That makes 103 frames, or 2.06 s since the wake: the first volley began at about 1 s, so the
    // next one is due at about 2 s.
    f->Frame(25);  // the next volley about a second after the first
    EXPECT_GE(CountRoots(*f, kShot), 3);
}

TEST(Soldier01, OutOfRangeWalksAndFiresAsSoonAsThePlayerComes) {
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    auto& e = SpawnEnemy<game::Soldier01>(*f, "Soldier01_Rifle", {p.x + 8, p.y + 3}, WithBullet());
    e.runSpeed = 1;
    Wake(e);
    // Longer than the one second that an enemy in range waits before firing, so it is the distance
    // that holds the shot back here.
    f->Frame(75);  // 1.5 s, out of range all along
    EXPECT_EQ(CountRoots(*f, kShot), 0);
    EXPECT_NEAR(e._body->velocity().x, -1, 1e-4) << "walks towards its facing side";
    EXPECT_EQ(e._currentRunSpeed, 1);
    e.transform().SetPosition({p.x + 2, p.y + 3, 0});
    // A single frame is enough, because the attack time already ran out during the walk. A timer
    // that started on entering the range would show no shot yet.
    f->Frame();
    EXPECT_EQ(CountRoots(*f, kShot), 1) << "the timer kept counting";
}

TEST(Soldier01, GrenadierThrowsForwardAndUp) {
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    auto& e = SpawnEnemy<game::Soldier01>(*f, "Soldier01_Grenade", {p.x + 2, p.y + 3}, WithBullet());
    e.isThrowGrenade = true;
    // A missile on the thrown template, switched off so only its facing is seen.
    mc::GameObject& tmpl = e.transform().Find("Bullet")->gameObject();
    tmpl.AddComponent<game::Missle>().SetEnabled(false);
    Wake(e);
    f->Frame(51);  // the throw starts
    EXPECT_TRUE(e.isAttacking);
    EXPECT_EQ(CountRoots(*f, kShot), 0);
    f->Frame(17);  // 0.3 s later
    // An ASSERT, because the grenade found next is used without a null check.
    ASSERT_EQ(CountRoots(*f, kShot), 1);
    mc::GameObject* g = LastRoot(*f, kShot);
    EXPECT_EQ(g->transform().localScale().x, 1);
    ASSERT_TRUE(g->GetComponent<game::Missle>());
    EXPECT_TRUE(g->GetComponent<game::Missle>()->isFacingLeft)
        << "a missile dashes the way the soldier faces";
    f->Frame();
    mc::Vec2 v = VelocityOf(g);
    // The throw pushes by 300 to the left and 250 up for one 0.02 s step, which gives speeds of 6
    // and 5.
    EXPECT_NEAR(v.x, -300 * 0.02f, 0.05f);
    EXPECT_NEAR(v.y, 250 * 0.02f, 0.05f);
    f->Frame(53);
    EXPECT_FALSE(e.isAttacking) << "free again 1 s after the throw";
    EXPECT_EQ(e._currentAnim, game::BaseEnemy::AnimationName::idle);
}

// ---- Soldier03 ----

TEST(Soldier03, KnifeStrikesOnlyAPlayerOnItsFacingSide) {
    struct Row {
        const char* name;
        float dx;  // enemy x − player x
        bool faceRight;
        int healthLost;
    };
    // The enemy wakes facing left, so a positive dx puts the player in front of it until it is
    // flipped. At -0.4 the player stands on its right, and the flip turns the knife towards it.
    const Row rows[] = {
        {"in front", 0.8f, false, 1},
        {"behind", 0.8f, true, 0},
        {"in front, facing right", -0.4f, true, 1},
        {"too far for the knife", 2.5f, false, 0},
    };
    for (const Row& r : rows) {
        auto f = EnemyLevel();
        ASSERT_TRUE(f->health);
        mc::Vec3 p = f->player->transform().position();
        mctest::EnemySetup s;
        s.trigger = true;
        auto& e = SpawnEnemy<game::Soldier03>(*f, "Soldier03_Knife", {p.x + r.dx, p.y + 0.8f}, s);
        e.isNotAllowMeleeAttack = true;
        Wake(e);
        if (r.faceRight) e.Flip();
        int before = f->health->health;
        f->Frame(52);
        EXPECT_EQ(before - f->health->health, r.healthLost) << r.name;
        // Expected in the missing rows too: the strike starts because the player is in range, and
        // whether it hurts is decided separately by side and reach.
        EXPECT_TRUE(e.isAttacking) << r.name;
        f->Frame(38);  // 0.7 s
        EXPECT_FALSE(e.isAttacking) << r.name;
    }
}

TEST(Soldier03, StopsNextToThePlayerAndWalksOnWhenItLeaves) {
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    auto& e = SpawnEnemy<game::Soldier03>(*f, "Soldier03_Knife", {p.x + 8, p.y + 3});
    e.runSpeed = 1;
    Wake(e);
    f->Frame(2);
    EXPECT_NEAR(e._body->velocity().x, -1, 1e-4);
    // Two units away is inside the stopping range and eight is outside, so these jumps switch the
    // soldier between standing and walking.
    e.transform().SetPosition({p.x + 2, p.y + 3, 0});
    f->Frame(2);
    EXPECT_EQ(e._currentRunSpeed, 0);
    e.transform().SetPosition({p.x + 8, p.y + 3, 0});
    f->Frame(2);
    EXPECT_FALSE(e._isInRange);
    EXPECT_EQ(e._currentRunSpeed, 1);
    EXPECT_NEAR(e._body->velocity().x, -1, 1e-4);
}

TEST(Soldier03, RiflemanKilledBeforeItsShotDoesNotFire) {
    // The run without the kill is the control: it proves that a shot is due within the same 16
    // frames, so zero shots in the other run come from the death.
    for (bool killed : {false, true}) {
        auto f = EnemyLevel();
        mc::Vec3 p = f->player->transform().position();
        auto& e = SpawnEnemy<game::Soldier03>(*f, "Soldier03_Rifle", {p.x + 2, p.y + 3}, WithBullet());
        // Selects the shot in place of the knife strike.
        e._isMelee = false;
        Wake(e);
        f->Frame(51);
        ASSERT_TRUE(e.isAttacking);
        // Hits after the attack has begun but before the bullet leaves, so the pending shot has to
        // be dropped.
        if (killed) e.Hit(10);
        f->Frame(16);
        EXPECT_EQ(CountRoots(*f, kShot), killed ? 0 : 1) << killed;
        if (!killed) {
            f->Frame();
            EXPECT_NEAR(VelocityOf(LastRoot(*f, kShot)).x, -150 * 0.02f, 0.05f);
        } else {
            EXPECT_FALSE(e._isInRange);
        }
    }
}

// ---- Soldier05 ----

TEST(Soldier05, ChargesLeftAndStrikesEveryStrikePeriod) {
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    auto& e = SpawnEnemy<game::Soldier05>(*f, "Soldier05", {p.x + 6, p.y + 0.8f});
    e.runSpeed = 2;
    Wake(e);
    e.Flip();  // facing right, it still runs left
    f->Frame();
    EXPECT_NEAR(e._body->velocity().x, -2, 1e-4);
    EXPECT_FALSE(e._isAttacking);

    // Within 3 units and facing left with the player in the circle: struck at once.
    e.Flip();
    e.transform().SetPosition({p.x + 1.0f, p.y + 0.8f, 0});
    // Stopped beside the player. At speed 2 it could run 0.8 units to the left during the next 20
    // frames and change the distances under test.
    e._currentRunSpeed = 0;
    int before = f->health->health;
    f->Frame();
    EXPECT_TRUE(e._isAttacking);
    EXPECT_EQ(f->health->health, before - 1);
    f->Frame(20);
    EXPECT_TRUE(e._isAttacking) << "one strike per period";
    EXPECT_EQ(f->health->health, before - 1);
    e.transform().SetPosition({p.x + 6, p.y + 0.8f, 0});
    // The strike is still on 20 frames after it was made and over after 40, so the period lies
    // between 0.4 and 0.8 s.
    f->Frame(20);  // the period runs out even with the player gone
    EXPECT_FALSE(e._isAttacking);
}

TEST(Soldier05, APlayerBehindIsNotHurt) {
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    auto& e = SpawnEnemy<game::Soldier05>(*f, "Soldier05", {p.x - 1.0f, p.y + 0.8f});
    e.runSpeed = 0;
    Wake(e);  // faces left, the player is on its right
    int before = f->health->health;
    f->Frame();
    // Being near the player starts the strike whatever the facing; the facing matters for the
    // damage.
    EXPECT_TRUE(e._isAttacking) << "the strike is made";
    EXPECT_EQ(f->health->health, before) << "but it misses behind";
}

// ---- Captain ----

TEST(Captain, DescendsSlowlyAndFiresVolleysAtThePlayer) {
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    auto& e = SpawnEnemy<game::Captain>(*f, "Captain", {p.x + 4, p.y + 4}, WithBullet());
    mc::Animator& a = mctest::AddEnemyAnimator(e.gameObject());
    e._anim = &a;
    // The wind-up of 0.2 s is 10 frames: there is no shot after 8 frames and one after 12. An
    // attackSpeed of 5 keeps a second volley out of the 113 frames of this test, so the final
    // count is one volley's three shots, due at about 0.2, 0.9 and 1.6 s.
    e.delayAttackTime = 0.2f;
    e.attackSpeed = 5;
    Wake(e);
    EXPECT_FLOAT_EQ(e._body->gravityScale(), 0.2f);
    f->Frame(8);  // the volley starts with the scene start; first shot after the wind-up
    EXPECT_EQ(CountRoots(*f, kShot), 0);
    EXPECT_GT(a.GetFloat("height"), 3) << "measured down to the floor";
    f->Frame(4);
    ASSERT_EQ(CountRoots(*f, kShot), 1);
    mc::GameObject* shot = LastRoot(*f, kShot);
    f->Frame();
    mc::Vec2 v = VelocityOf(shot);
    // The aim point is half a unit above the player's position. The captain has sunk a little
    // since firing, hence the tolerance on the direction.
    mc::Vec2 aim = (p.xy() + mc::Vec2{0, 0.5f} - e.transform().position().xy()).Normalized();
    EXPECT_GT(v.Length(), 5);
    EXPECT_NEAR(v.Normalized().x, aim.x, 0.05f);
    EXPECT_NEAR(v.Normalized().y, aim.y, 0.05f);
    f->Frame(100);  // 3 shots, 0.7 s apart
    EXPECT_EQ(CountRoots(*f, kShot), 3);
}

TEST(Captain, KilledHighDropsAndShowsItsBody) {
    // The same death from two heights: at 4 the hit box ends 3.4 above the floor, at 0.65 just
    // 0.05 above it, which counts as standing.
    for (bool high : {true, false}) {
        auto f = EnemyLevel();
        mc::Vec3 p = f->player->transform().position();
        // The floor's top is at y = 0; the hit box reaches 0.6 below the centre.
        auto& e = SpawnEnemy<game::Captain>(*f, "Captain", {p.x + 4, high ? 4.0f : 0.65f}, WithBullet());
        mc::Animator& a = mctest::AddEnemyAnimator(e.gameObject());
        e._anim = &a;
        e.spriteRen = &e.gameObject().AddComponent<mc::SpriteRenderer>();
        e.DieSpr = mc::AssetRef<mc::Sprite>(mc::BuiltinSprites::Circle(), "circle");
        // A kinematic body does not fall under gravity, so a captain killed high up must have this
        // switched off to drop. One killed at the floor keeps it, along with the low gravity.
        e._body->SetKinematic(true);
        Wake(e);
        f->Frame(2);
        e.Hit(10);
        EXPECT_FLOAT_EQ(e._body->gravityScale(), high ? 1.0f : 0.2f) << high;
        EXPECT_EQ(e._body->isKinematic(), !high) << high;
        if (high) {
            // Gives the body 1.2 s to reach the floor, where the dead sprite replaces the
            // animation.
            f->Frame(60);
            EXPECT_EQ(e.spriteRen->GetSprite(), mc::BuiltinSprites::Circle()) << "landed";
            EXPECT_FALSE(a.enabled());
        }
    }
}

// ---- FrogMan ----

TEST(FrogMan, LeapsAndFiresOnceOnTheWayDown) {
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    mctest::EnemySetup s = WithBullet();
    // Without gravity the leap would never turn into the descent on which the frogman fires.
    s.gravity = 1;
    auto& e = SpawnEnemy<game::FrogMan>(*f, "FrogMan", {p.x - 4, p.y + 5}, s);
    Wake(e);
    EXPECT_FALSE(e._isfacingLeft) << "turns to the player on its right at once";
    f->Frame();
    EXPECT_GT(e._body->velocity().y, 5) << "the leap";
    // It rises, comes down through the band above the player and fires once.
    int frames = 0;
    // The limit of 300 frames, 6 s, turns a frogman that never attacks into a failed assertion
    // instead of an endless loop.
    while (!e._isAttacked && frames < 300) {
        f->Frame();
        ++frames;
    }
    ASSERT_TRUE(e._isAttacked);
    float y = e.transform().position().y;
    EXPECT_LT(y, p.y + 3.5f);
    EXPECT_LT(e._body->velocity().y, 0);
    // The attack flag goes up before the bullet exists; the shot follows within the next 27
    // frames, about half a second.
    EXPECT_EQ(CountRoots(*f, kShot), 0);
    f->Frame(27);
    EXPECT_EQ(CountRoots(*f, kShot), 1);
    f->Frame();
    EXPECT_GT(VelocityOf(LastRoot(*f, kShot)).x, 0) << "towards the player";
    // Another second without a new shot shows that the attack does not repeat by itself.
    f->Frame(50);
    EXPECT_EQ(CountRoots(*f, kShot), 1) << "once per wake";
}

// ---- Masknell ----

TEST(Masknell, BurstsOfThreeAlongTheGunAndPatrols) {
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    auto& e = SpawnEnemy<game::Masknell>(*f, "Masknell", {p.x + 3, p.y + 5}, WithBullet());
    mc::GameObject& gun = f->host.CreateObject("gun", &e.transform());
    e.gun = &gun;
    e.runSpeed = 0;
    Wake(e);
    f->Frame();
    e.bullet = &e.transform().Find("Bullet")->gameObject();
    mc::Vec2 toPlayer = p.xy() - gun.transform().position().xy();
    // atan2 gives radians and the transform holds degrees. From 3 right and 5 above the player the
    // angle is atan2(-5, -3), about -121 degrees.
    EXPECT_NEAR(gun.transform().rotation(), std::atan2(toPlayer.y, toPlayer.x) * mc::kRad2Deg, 0.5f);
    f->Frame(102);  // 2 s
    EXPECT_TRUE(e._isAttacked);
    f->Frame(20);
    // The burst is under way at 2.06 s and complete at 2.46 s, when the flag has dropped again.
    EXPECT_EQ(CountRoots(*f, kShot), 3);
    EXPECT_FALSE(e._isAttacked);
    mc::Vec2 v = VelocityOf(LastRoot(*f, kShot));
    EXPECT_NEAR(v.Normalized().x, e.gunRotateDirection.Normalized().x, 0.05f);
    // A push of 300 for one 0.02 s step gives a speed of 6.
    EXPECT_NEAR(v.Length(), 300 * 0.02f, 0.1f);

    // Patrol: 4 units inside the left edge it turns right.
    e._currentRunSpeed = 1;
    e.transform().SetPosition({-7.5f, p.y + 5, 0});
    f->Frame();
    EXPECT_FALSE(e._isfacingLeft);
    EXPECT_NEAR(e._body->velocity().x, 1, 1e-4);
}

TEST(Masknell, AWreckFallsFasterAndFasterAndCrashesScorched) {
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    mctest::EnemySetup s = WithBullet();
    s.sprite = true;
    auto& e = SpawnEnemy<game::Masknell>(*f, "Masknell", {p.x + 3, 3}, s);
    e.runSpeed = 0;
    Wake(e);
    f->Frame();
    EXPECT_FLOAT_EQ(e._body->gravityScale(), 0);
    e.Hit(10);
    f->Frame(10);
    // About 0.06 more per frame from zero gives 0.6 after 10 frames.
    EXPECT_NEAR(e._body->gravityScale(), 0.6f, 0.05f);
    f->Frame(60);
    EXPECT_LE(e._body->gravityScale(), 2.1f);
    // At that pace 70 frames would reach 4.2, so the two bounds show that the growth stops just
    // after passing 2.
    EXPECT_GT(e._body->gravityScale(), 2.0f);
    EXPECT_EQ(e.spriteRen->color(), game::Masknell::kWreckTint) << "crashed on the floor";
    // Darkened evenly, not painted one colour: no channel is shut out.
    mc::Color c = e.spriteRen->color();
    EXPECT_LT(c.r, 0.6f);
    // An even tint such as (0.5, 0.4, 0.4) passes, since 0.4 is above 0.35, while a pure red (0.5,
    // 0, 0) fails.
    EXPECT_GT(std::min(c.g, c.b), 0.7f * c.r);
}

TEST(Masknell, AWreckExplodesOnceHoweverOftenItTouchesTheGround) {
    auto f = EnemyLevel();
    mc::GameObject& fxTemplate = f->host.templates().Create("Effects/UnitExplosion");
    fxTemplate.SetName("UnitExplosion");
    fxTemplate.AddComponent<game::AutoDisable>().autoDisableTime = 1;
    mc::GameObject& poolObject = f->host.CreateObject("Blasts");
    auto& pool = poolObject.AddComponent<game::ObjectPooler>();
    pool.pooledObjects.push_back(&fxTemplate);
    // More than one member, so that a second explosion would find a free one and show up in the
    // count.
    pool.numberObject = 3;
    f->Frame();
    f->gc->effectPooler = &pool;
    auto blasts = [&] {
        int n = 0;
        // Empty entries count as zero, and the test for null comes before the call on the entry.
        for (auto& m : pool.objectPooledList) n += m && m->activeSelf();
        return n;
    };
    mc::Vec3 p = f->player->transform().position();
    auto& e = SpawnEnemy<game::Masknell>(*f, "Masknell", {p.x + 3, 2}, WithBullet());
    e.runSpeed = 0;
    // Keeps the wreck active through both falls of 1.2 s each. If it were switched off earlier,
    // the second touch would never happen and the count would prove nothing.
    e.delayDieAnimTime = 10;
    Wake(e);
    f->Frame();
    e.Hit(10);
    f->Frame(60);
    ASSERT_EQ(blasts(), 1) << "exploded on the floor";
    mc::GameObject* blast = nullptr;
    for (auto& m : pool.objectPooledList)
        if (m->activeSelf()) blast = m.get();
    // The template says 1, so the 3 was set on the pooled copy when the wreck exploded.
    EXPECT_FLOAT_EQ(blast->GetComponent<game::AutoDisable>()->autoDisableTime, 3);
    EXPECT_NEAR(blast->transform().position().x, e.transform().position().x, 0.05f);
    // Lifted and dropped again: a second touch makes no second explosion.
    e.transform().SetPosition({p.x + 3, 2, 0});
    // Cleared so that the second fall starts from rest, without speed left over from the first.
    e._body->SetVelocity({0, 0});
    f->Frame(60);
    ASSERT_TRUE(e.gameObject().activeSelf());
    EXPECT_EQ(blasts(), 1);
}

// A hovering helicopter keeps its height whatever bumps its body (a grenade, a body below): a
// drift would carry it off the screen for good and its fight zone would never open.
template <class T>
void BumpedHelicopterHoldsItsHeight(const char* name) {
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    mctest::EnemySetup s = WithBullet();
    s.gravity = 0;
    s.trigger = false;
    auto& e = SpawnEnemy<T>(*f, name, {p.x + 6, p.y + 5}, s);
    e.runSpeed = 0;
    Wake(e);
    f->Frame();
    // The reference height is taken once, so after the second bump the helicopter must still be at
    // its first height and small errors cannot add up.
    const float y0 = e.transform().position().y;
    for (float vy : {2.0f, -2.0f}) {
        e._body->SetVelocity({0, vy});
        // Left uncorrected, a speed of 2 would carry it 2.4 units in these 1.2 s, far beyond the
        // tolerance of 0.1.
        f->Frame(60);
        EXPECT_NEAR(e.transform().position().y, y0, 0.1f) << name << " bumped at " << vy;
    }
}

TEST(Helicopters, ABumpedHelicopterHoldsItsHeight) {
    BumpedHelicopterHoldsItsHeight<game::Masknell>("Masknell");
    BumpedHelicopterHoldsItsHeight<game::Shobu>("Shobu");
}

// Both helicopters patrol the screen: facing out within their margin of an edge they turn back,
// a little further in they fly on; either way at their patrol speed along the facing.
template <class T>
void HelicopterTurnsInsideEitherEdge(const char* name) {
    struct Case {
        bool leftEdge;
        float inside;  // from the edge, towards the middle of the screen
        bool turns;
    };
    // Distances on both sides of the margin, not on it, so rounding cannot decide the result. With
    // a margin of 4 they are 3.8, which turns, and 4.5, which flies on.
    const Case cases[] = {{true, T::kEdgeMargin - 0.2f, true},
                          {true, T::kEdgeMargin + 0.5f, false},
                          {false, T::kEdgeMargin - 0.2f, true},
                          {false, T::kEdgeMargin + 0.5f, false}};
    for (const Case& c : cases) {
        auto f = EnemyLevel();
        ASSERT_TRUE(f->gc && f->gc->leftBounder && f->gc->rightBounder) << f->error;
        const float edge = (c.leftEdge ? f->gc->leftBounder : f->gc->rightBounder)->transform().position().x;
        const float x = c.leftEdge ? edge + c.inside : edge - c.inside;
        auto& e = SpawnEnemy<T>(*f, name, {x, f->player->transform().position().y + 5}, WithBullet());
        e.runSpeed = 1;
        Wake(e);
        // Flip toggles the facing, so it is called just when the helicopter does not already face
        // the edge after waking.
        if (e._isfacingLeft != c.leftEdge) e.Flip();  // facing out past the edge
        f->Frame();
        const std::string where = std::string(name) + (c.leftEdge ? " left" : " right") + " edge, " +
                                  std::to_string(c.inside) + " inside";
        // Not turning keeps the outward facing, turning reverses it. At the left edge a turn gives
        // true != true, so it faces right; at the right edge false != true, so it faces left.
        EXPECT_EQ(e._isfacingLeft, c.leftEdge != c.turns) << where;
        EXPECT_NEAR(e._body->velocity().x, e._isfacingLeft ? -1.0f : 1.0f, 1e-4) << where;
        EXPECT_NEAR(e._body->velocity().y, 0, 1e-4) << where;
    }
}

TEST(Helicopters, TurnBackInsideEitherEdgeOfTheScreen) {
    HelicopterTurnsInsideEitherEdge<game::Masknell>("Masknell");
    HelicopterTurnsInsideEitherEdge<game::Shobu>("Shobu");
}

// ---- Shobu ----

TEST(Shobu, DropsARunOfBombsOverThePlayer) {
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    mc::GameObject& bomb = f->host.templates().Create("Test/ShobuBomb");
    bomb.SetName("ShobuBomb");
    auto& e = SpawnEnemy<game::Shobu>(*f, "Shobu", {p.x + 1, p.y + 5});
    e.bomb = &bomb;
    e.runSpeed = 0;
    Wake(e);
    f->Frame();
    EXPECT_TRUE(e._isAttacked);
    // Bombs fall about 0.3 s apart: none after 14 frames (0.28 s), one after 17 (0.34 s) and three
    // after 50 (1 s).
    f->Frame(13);
    EXPECT_EQ(CountRoots(*f, "ShobuBomb(Clone)"), 0);
    f->Frame(3);
    EXPECT_EQ(CountRoots(*f, "ShobuBomb(Clone)"), 1);
    EXPECT_NEAR(LastRoot(*f, "ShobuBomb(Clone)")->transform().position().x, p.x + 1, 1e-3);
    f->Frame(33);
    EXPECT_EQ(CountRoots(*f, "ShobuBomb(Clone)"), 3);
    EXPECT_TRUE(e._isAttacked) << "still over the player: the next run starts at once";

    // Far from the player: no run.
    e.transform().SetPosition({p.x + 6, p.y + 5, 0});
    // A run may still be under way when the helicopter is moved, so this second lets it finish
    // before the count is taken.
    f->Frame(60);
    int n = CountRoots(*f, "ShobuBomb(Clone)");
    f->Frame(60);
    EXPECT_EQ(CountRoots(*f, "ShobuBomb(Clone)"), n);
}

TEST(Shobu, DeathShowsSmokeAndCountsAHelicopter) {
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    auto& e = SpawnEnemy<game::Shobu>(*f, "Shobu", {p.x + 6, p.y + 5});
    mc::GameObject& smoke = f->host.CreateObject("Smoke", &e.transform());
    e.smoke.push_back(&smoke);
    Wake(e);
    // Waking hides the smoke, and the killing hit shows it at once, with no frame in between.
    EXPECT_FALSE(smoke.activeSelf());
    f->Frame();
    e.Hit(10);
    EXPECT_TRUE(smoke.activeSelf());
    // The stored total is compared with exactly 1, so it has to start from zero in this test.
    EXPECT_EQ(game::Prefs::GetInt("HelicopterKilled"), 1);
}

}  // namespace
