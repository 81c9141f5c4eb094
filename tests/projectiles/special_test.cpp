// The special projectiles: BulletLMax, missiles, debris bursts and the laser beam.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "game/core/GameLayers.h"
#include "game/projectiles/BulletLMax.h"
#include "game/projectiles/LaserBullet.h"
#include "game/projectiles/Missle.h"
#include "game/projectiles/UnitExplosion.h"
#include "tests/projectiles/ProjectileFixture.h"

namespace {

using mctest::EffectProbe;
using mctest::ProjectileFixture;

// Builds a shot by hand instead of from a template. Gravity is off so it flies level, and its 10 s
// lifetime outlasts these tests, so when it disappears its contacts are the cause.
game::BulletLMax& LMaxShot(ProjectileFixture& f, mc::Vec2 pos, mc::Vec2 velocity) {
    mc::GameObject& o = f.host.CreateObject("BulletL_4");
    o.SetLayer(game::Layer::PlayerBullet);
    o.transform().SetPosition({pos.x, pos.y, 0});
    auto& rb = o.AddComponent<mc::Rigidbody2D>();
    rb.SetGravityScale(0);
    rb.SetVelocity(velocity);
    o.AddComponent<mc::CircleCollider2D>().SetRadius(0.1f);
    o.AddComponent<mc::SpriteRenderer>();
    auto& b = o.AddComponent<game::BulletLMax>();
    b.isDestroyed = false;
    b.autoDestroyTime = 10;
    return b;
}

TEST(BulletLMax, TouchingGroundOnceItVanishesAFifthOfASecondLater) {
    ProjectileFixture f;
    f.Ground({0, 0}, {0.5f, 4});
    game::BulletLMax& b = LMaxShot(f, {-1, 0}, {10, 0});
    // The counter is read only after a first frame has run. The loop then stops on the frame that
    // takes it from 2 to 1, which makes that contact the zero point for the times below.
    int frames = 0;
    f.Frame();
    while (b._currentBouncingIndex == 2 && frames < 50) f.Frame(), ++frames;
    ASSERT_EQ(b._currentBouncingIndex, 1);
    EXPECT_EQ(EffectProbe::shown, 1) << "an impact on every solid contact";
    // 9 frames, then 3 more, bracket the fifth of a second: still there at 0.18 s, gone by 0.24 s.
    f.Frame(9);
    EXPECT_TRUE(b.gameObject().activeSelf()) << "0.18 s after";
    f.Frame(3);
    EXPECT_FALSE(b.gameObject().activeSelf()) << "0.24 s after";
}

TEST(BulletLMax, EnemiesStruckTakeItsDamageOncePerContact) {
    ProjectileFixture f;
    // A solid collider, not a trigger, so the shot makes a real contact and its bounce counter is
    // used.
    game::BaseEnemy& enemy = f.Enemy("Soldier", {0, 0}, 20, 1, /*trigger=*/false);
    game::BulletLMax& b = LMaxShot(f, {-1.2f, 0}, {10, 0});
    b.damage = 4;
    b.isDestroyedOnHit = true;
    // At 10 units a second, 8 frames cover up to 1.6 units, enough to reach the enemy from x =
    // -1.2. They also end before the shot's delayed disappearance, so the same shot can strike
    // again. Damage 4 takes 20 to 16 here and to 12 on the second contact.
    f.Frame(8);
    EXPECT_EQ(enemy.GetCurrentHP(), 16);
    EXPECT_EQ(EffectProbe::shown, 1);
    // A second contact before its end uses up its bounces: gone at once when destroyed on hit.
    b.gameObject().transform().SetPosition({-1.2f, 0, 0});
    // Position and velocity are both set again so that the second approach repeats the first.
    f.Body(b).SetVelocity({10, 0});
    f.Frame(6);
    EXPECT_EQ(enemy.GetCurrentHP(), 12);
    EXPECT_EQ(b._currentBouncingIndex, 0);
    EXPECT_FALSE(b.gameObject().GetComponent<mc::SpriteRenderer>()->visible);
    EXPECT_FALSE(b.gameObject().activeSelf());
}

// A missile with the objects it refers to: a smoke child that starts switched off, and a separate
// blast template whose probe lets tests count explosions through EffectProbe::shown. The fixture
// is the first member because the constructor creates everything else on its host, and the raw
// pointers are valid only while those objects live.
struct MissileRig {
    ProjectileFixture f;
    mc::GameObject* missile = nullptr;
    game::Missle* m = nullptr;
    mc::GameObject* smoke = nullptr;
    mc::GameObject* blast = nullptr;  // explosion template

    MissileRig(game::MissleType type, mc::Vec2 at, mc::Vec2 velocity, float gravity) {
        blast = &f.host.CreateObject("MissileBlast");
        // Switched off before the probe is added, so the template itself does not count as a
        // blast: tests expect exactly 0 or 1.
        blast->SetActive(false);
        blast->AddComponent<EffectProbe>();
        missile = &f.host.CreateObject("Missile");
        missile->SetLayer(game::Layer::EnemyBullet);
        missile->transform().SetPosition({at.x, at.y, 0});
        auto& rb = missile->AddComponent<mc::Rigidbody2D>();
        rb.SetGravityScale(gravity);
        rb.SetVelocity(velocity);
        missile->AddComponent<mc::CircleCollider2D>().SetTrigger(true);
        missile->AddComponent<mc::SpriteRenderer>();
        smoke = &f.host.CreateObject("Smoke", &missile->transform());
        smoke->SetActive(false);
        m = &missile->AddComponent<game::Missle>();
        m->mtype = type;
        m->smokeTail = smoke;
        m->particleExplosion = blast;
        m->isDestroyedOnHit = true;
        // 6 s is 300 frames, far beyond the flights tested here, so an earlier end comes from an
        // impact.
        m->autoDestroyTime = 6;
    }
    mc::Rigidbody2D& body() { return *missile->GetComponent<mc::Rigidbody2D>(); }
};

TEST(Missle, HeightMissileHaltsOnceAtTheTargetsHeightAndDashesAQuarterSecondLater) {
    for (bool left : {false, true}) {
        SCOPED_TRACE(left ? "facing left" : "facing right");
        MissileRig r(game::MissleType::HeightMissle, {0, 5}, {0, 0}, 1);
        mc::GameObject& target = r.f.host.CreateObject("Player");
        // The target's height is 0.5 and the missile is expected to stop between 1.0 and 1.5, so
        // the band reaches up to one unit above the target.
        target.transform().SetPosition({0, 0.5f, 0});
        r.m->target = &target;
        r.m->isFacingLeft = left;
        r.m->flyForce = 100;
        int frames = 0;
        while (!r.m->startFire && frames < 200) r.f.Frame(), ++frames;
        ASSERT_TRUE(r.m->startFire);
        // The height is kept from the frame of the halt, to show later that the missile does not
        // sink while it waits.
        float y = r.missile->transform().position().y;
        EXPECT_LT(y, 1.5f);
        EXPECT_GT(y, 1.0f) << "stops on entering the band, from above";
        EXPECT_FLOAT_EQ(r.body().gravityScale(), 0);
        EXPECT_TRUE(r.smoke->activeSelf());
        // 11 frames are 0.22 s, just short of the quarter second; the 3 further frames make 0.28
        // s, just past it.
        r.f.Frame(11);  // 0.22 s
        EXPECT_NEAR(r.body().velocity().x, 0, 1e-4f);
        EXPECT_NEAR(r.missile->transform().position().y, y, 1e-4f) << "hanging still";
        r.f.Frame(3);
        // 100 for one 0.02 s tick on a mass of 1.
        EXPECT_NEAR(r.body().velocity().x, left ? -2 : 2, 1e-3f);
        // It never halts again, even passing through the band once more.
        target.transform().SetPosition({0, y + 0.5f, 0});
        r.f.Frame(30);
        EXPECT_NEAR(std::fabs(r.body().velocity().x), 2, 1e-3f);
    }
}

TEST(Missle, OnlyItsFirstContactCountsAndAPlayerLosesExactlyOneHeart) {
    struct Case {
        bool shotFirst;  // a player's shot lies in its way before the player
        int healthLeft;
        int blasts;
    };
    for (Case c : {Case{false, 2, 1}, Case{true, 3, 0}}) {
        SCOPED_TRACE(c.shotFirst ? "shot first" : "player first");
        MissileRig r(game::MissleType::HommingMissle, {-2, 0}, {8, 0}, 0);
        // A damage of 5 shows that the player's loss does not follow the missile's damage: health
        // goes from 3 to 2.
        r.m->damage = 5;
        game::PlayerHealth& p = r.f.Player({0, 0});
        if (c.shotFirst) {
            ProjectileFixture::ShotSpec s;
            s.name = "Flare";
            game::Bullet& flare = r.f.Shot({-1, 0}, s);
            // Without an explosion of its own the flare adds nothing to EffectProbe::shown, so the
            // count is the missile's alone. Its long lifetime keeps it in the way until the
            // missile arrives.
            flare.particleExplosion.clear();
            flare.autoDestroyTime = 10;
        }
        // A handle tests false once its object is destroyed, whereas the raw pointer in the rig
        // would dangle.
        mc::Handle<mc::GameObject> alive(r.missile);
        // 20 frames at 8 units a second cover 3.2 units, from x = -2 past the flare at -1 and the
        // player at 0. A missile that met the flare therefore still crosses the player, and must
        // do so without harm.
        r.f.Frame(20);
        EXPECT_EQ(p.health, c.healthLeft);
        EXPECT_EQ(EffectProbe::shown, c.blasts);
        EXPECT_EQ(static_cast<bool>(alive), c.shotFirst) << "destroyed at its impact";
        if (c.shotFirst) {
            // With the 20 frames before, this makes 6.4 s, past the 6 s lifetime.
            r.f.Frame(300);
            EXPECT_FALSE(alive) << "gone at its lifetime";
        }
    }
}

TEST(Missle, GroundSetsItOffAndTheBlastGoesAfterItsLife) {
    MissileRig r(game::MissleType::RandomMissle, {0, 2}, {0, -5}, 1);
    r.f.Ground({0, -0.5f}, {10, 1});
    // Falling from y = 2 at 5 units a second or more, the missile has time for 2.5 units in these
    // 0.5 s, so it lands well within them.
    r.f.Frame(25);
    ASSERT_EQ(EffectProbe::shown, 1);
    mc::GameObject* made = nullptr;
    // The blast is a copy among the scene's roots. Its name begins with the template's, which
    // rfind at position 0 tests, and the pointer comparison leaves out the template itself.
    for (auto& root : r.f.host.roots())
        if (root->name().rfind("MissileBlast", 0) == 0 && root.get() != r.blast) made = root.get();
    ASSERT_TRUE(made);
    EXPECT_LT(made->transform().position().y, 0.5f) << "at the impact";
    mc::Handle<mc::GameObject> blast(made);
    // 80 frames are 1.6 s, past the 1.5 s the blast lives.
    r.f.Frame(80);
    EXPECT_FALSE(blast) << "1.5 s later";
}

TEST(UnitExplosion, EveryBurstResetsAndKicksEachFragment) {
    ProjectileFixture f;
    std::string error;
    const mc::Sprite* a = mc::Sprite::LoadAsset("Effects/Spark", error);
    const mc::Sprite* b = mc::Sprite::LoadAsset("Effects/Pellet", error);
    ASSERT_TRUE(a && b) << error;
    mc::GameObject& burst = f.host.CreateObject("UnitExplosion");
    // Kept off until pictures and fragments are filled in, because switching the object on is what
    // starts a burst.
    burst.SetActive(false);
    auto& ue = burst.AddComponent<game::UnitExplosion>();
    ue._imageItem = {mc::AssetRef<mc::Sprite>(a, "Effects/Spark"),
                     mc::AssetRef<mc::Sprite>(b, "Effects/Pellet")};
    for (int i = 0; i < 6; ++i) {
        mc::GameObject& piece = f.host.CreateObject("Piece", &burst.transform());
        piece.SetLayer(game::Layer::Fragment);
        auto& rb = piece.AddComponent<mc::Rigidbody2D>();
        rb.SetGravityScale(0);
        piece.AddComponent<mc::BoxCollider2D>().SetSize({0.2f, 0.2f});
        piece.AddComponent<mc::SpriteRenderer>();
        ue.Fragment.push_back(&rb);
    }
    // The second use starts from another place, after the pieces have drifted for 20 frames.
    // Finding them at local zero again shows that each use resets them.
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE("burst " + std::to_string(use));
        burst.transform().SetPosition({3.0f * static_cast<float>(use), 1, 0});
        burst.SetActive(true);
        // No frame has run since the object was switched on, so position, mass, kick and picture
        // must all be set during activation.
        for (auto& h : ue.Fragment) {
            mc::Rigidbody2D& rb = *h.get();
            EXPECT_NEAR(rb.transform().localPosition().x, 0, 1e-5f);
            EXPECT_NEAR(rb.transform().localPosition().y, 0, 1e-5f);
            EXPECT_GE(rb.mass(), 0.2f);
            EXPECT_LE(rb.mass(), 0.4f);
            mc::Vec2 v = rb.velocity();
            // Speed times mass gives back the impulse whatever mass was drawn: 1.5 is a speed of
            // 7.5 at mass 0.2 and 3.75 at mass 0.4.
            EXPECT_NEAR(v.y * rb.mass(), 1.5f, 1e-3f) << "an upward kick of 1.5";
            EXPECT_LE(std::fabs(v.x * rb.mass()), 1.0f + 1e-4f);
            auto* sprite = rb.gameObject().GetComponent<mc::SpriteRenderer>();
            EXPECT_TRUE(sprite->GetSprite() == a || sprite->GetSprite() == b);
            EXPECT_EQ(sprite->sortingOrder, 2);
        }
        f.Frame(20);
        // Even the slowest kick, 3.75 a second, can carry a piece about 1.5 units in these 0.4 s,
        // so 0.5 leaves a wide margin.
        EXPECT_GT(ue.Fragment[0]->transform().localPosition().y, 0.5f) << "thrown up";
        burst.SetActive(false);
    }
}

// A beam from (0, 1) to a chosen end, whose mask holds the enemy layer alone. Both end points are
// children of the beam, but are placed in world coordinates.
struct LaserRig {
    ProjectileFixture f;
    mc::GameObject* start = nullptr;
    mc::GameObject* end = nullptr;
    game::LaserBullet* laser = nullptr;
    mc::LineRenderer* line = nullptr;

    explicit LaserRig(mc::Vec2 endAt) {
        mc::GameObject& o = f.host.CreateObject("Beam");
        line = &o.AddComponent<mc::LineRenderer>();
        laser = &o.AddComponent<game::LaserBullet>();
        start = &f.host.CreateObject("From", &o.transform());
        end = &f.host.CreateObject("To", &o.transform());
        start->transform().SetPosition({0, 1, 0});
        end->transform().SetPosition({endAt.x, endAt.y, 0});
        laser->StartPos = start;
        laser->EndPos = end;
        laser->_ColliLayer = mc::LayerMask::Of(game::Layer::Enemy);
    }
};

TEST(LaserBullet, StartsHiddenAndFollowsItsSwitchFrameByFrame) {
    LaserRig r({8, 1});
    // Read before any frame has run, so the hidden state, the layer and the widths must be set as
    // the component is added. The line renderer is therefore already on the object at that point.
    EXPECT_FALSE(r.line->visible);
    EXPECT_EQ(r.line->sortingLayer, "Characters");
    EXPECT_FLOAT_EQ(r.line->startWidth, 0.25f);
    EXPECT_FLOAT_EQ(r.line->endWidth, 0.25f);
    r.f.Frame(3);
    EXPECT_FALSE(r.line->visible);
    r.laser->IsStartLaser = true;
    // One frame is enough for the switch to reach both the line and isOn, in either direction.
    r.f.Frame();
    EXPECT_TRUE(r.line->visible);
    EXPECT_TRUE(r.laser->isOn);
    EXPECT_NEAR(r.line->GetPosition(1).x, 8, 1e-5f) << "nothing in the way: to its end";
    EXPECT_LT(r.laser->textureOffset, 0) << "the pattern scrolls";
    r.laser->IsStartLaser = false;
    r.f.Frame();
    EXPECT_FALSE(r.line->visible);
    EXPECT_FALSE(r.laser->isOn);
}

TEST(LaserBullet, ABeamCutByAnEnemyDealsOneEachFrameAndNeverReachesBehindItsStart) {
    struct Case {
        float endX;
        float enemyX;
        float cutX;
    };
    // Pointing right the beam ends at the enemy's near face; pointing left it shrinks to its start.
    for (Case c : {Case{8, 3, 2.6f}, Case{-8, -3, 0}}) {
        SCOPED_TRACE("towards " + std::to_string(c.endX));
        LaserRig r({c.endX, 1});
        game::BaseEnemy& enemy = r.f.Enemy("Soldier", {c.enemyX, 1}, 20);
        r.laser->IsStartLaser = true;
        r.f.Frame(5);
        // Five frames at one point each take 20 to 15. This holds for the left-hand beam too,
        // although it is drawn with no length.
        EXPECT_EQ(enemy.GetCurrentHP(), 15);
        EXPECT_NEAR(r.line->GetPosition(0).x, 0, 1e-5f);
        EXPECT_NEAR(r.line->GetPosition(1).x, c.cutX, 1e-3f);
        EXPECT_NEAR(r.line->GetPosition(1).y, 1, 1e-5f);
    }
}

TEST(LaserBullet, TheScrollWrapsWithinTenPatternLengths) {
    LaserRig r({8, 1});
    r.laser->IsStartLaser = true;
    // The offset runs downwards and jumps back when it wraps, so the lowest value is collected
    // over the run instead of reading the last one.
    float lowest = 0;
    for (int i = 0; i < 400; ++i) {
        r.f.Frame();
        lowest = std::min(lowest, r.laser->textureOffset);
        EXPECT_GE(r.laser->textureOffset, -10);
        // The line receives the same offset as the laser holds, not one folded into a single
        // pattern length.
        EXPECT_NEAR(r.line->textureOffset.x, r.laser->textureOffset, 1e-6f);
    }
    EXPECT_LT(lowest, -9) << "it ran the whole span";
}

}  // namespace
