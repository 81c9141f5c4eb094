// How projectiles fly and end: homing, boomerang, zig-zag, turning with velocity, weaving, lifetime
// and pooling.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/core/GameLayers.h"
#include "game/projectiles/AddForceToBullet.h"
#include "game/projectiles/SinBullet.h"
#include "tests/projectiles/ProjectileFixture.h"

namespace {

using mctest::ProjectileFixture;

float Speed(mc::Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

TEST(BulletFlight, HomingKeepsGravityBrieflyThenFliesNoseFirstAtItsSpeedOntoTheTarget) {
    ProjectileFixture f;
    // The mark has no collider, so the shot can pass through it and circle on for all the frames
    // measured.
    mc::GameObject& target = f.host.CreateObject("Mark");
    target.transform().SetPosition({4, 3, 0});
    ProjectileFixture::ShotSpec s;
    s.gravity = 1;
    s.velocity = {3, 0};
    game::Bullet& b = f.Shot({0, 0}, s);
    b.isChasing = true;
    b.chasingVelocity = 6;
    b.rotatingSpeed = 600;
    b.target = &target;
    b.autoDestroyTime = 10;
    mc::Rigidbody2D& rb = f.Body(b);
    f.Frame(2);
    EXPECT_FALSE(b._startChasing) << "0.04 s in";
    EXPECT_FLOAT_EQ(rb.gravityScale(), 1);
    EXPECT_LT(rb.velocity().y, 0) << "falling like any shot";
    f.Frame(2);
    EXPECT_TRUE(b._startChasing);
    EXPECT_FLOAT_EQ(rb.gravityScale(), 0);
    float closest = 1e9f;
    // 100 frames at 6 units per second cover 12 units, against a distance of 5 to the mark, so
    // there is room for the turn and the approach.
    for (int i = 0; i < 100; ++i) {
        f.Frame();
        mc::Vec2 v = rb.velocity();
        // The cross product with the unit nose vector is the speed times the sine of the angle
        // between them, which turns the bound below into one on that angle: 13 degrees, one more
        // than the turn of a tick.
        mc::Vec2 nose = b.transform().right();
        ASSERT_NEAR(Speed(v), 6, 1e-3f) << "frame " << i;
        // Along its nose, give or take the turn of the last tick (at most 12 degrees).
        EXPECT_LE(std::fabs(v.x * nose.y - v.y * nose.x), 6 * std::sin(13 * mc::kDeg2Rad));
        mc::Vec3 p = f.Pos(b);
        closest = std::min(closest, std::hypot(p.x - 4, p.y - 3));
    }
    EXPECT_LT(closest, 0.5f) << "it reaches the target";
}

TEST(BulletFlight, NoTargetNoHoming) {
    ProjectileFixture f;
    ProjectileFixture::ShotSpec s;
    s.gravity = 1;
    game::Bullet& b = f.Shot({0, 0}, s);
    b.isChasing = true;
    // Ten frames are well past the four after which the test above is already chasing, so only the
    // absent target holds this shot back.
    f.Frame(10);
    EXPECT_FALSE(b._startChasing);
    EXPECT_FLOAT_EQ(f.Body(b).gravityScale(), 1);
}

TEST(BulletFlight, BoomerangTurnsBackAtMostItsCount) {
    struct Case {
        int count;
        int turns;
        bool endsGoingRight;
    };
    // One turn leaves the shot flying left, two bring it back to the right, and with none it keeps
    // its first direction.
    for (Case c : {Case{1, 1, false}, Case{2, 2, true}, Case{0, 0, true}}) {
        SCOPED_TRACE("count " + std::to_string(c.count));
        ProjectileFixture f;
        mc::GameObject& target = f.host.CreateObject("Thrower");
        target.transform().SetPosition({0, 0, 0});
        ProjectileFixture::ShotSpec s;
        s.velocity = {8, 0};
        // It starts 1 unit from the thrower, inside the 2 units within which no turn is made. It
        // flies past, turns beyond x = 2 and, with a second turn left, again beyond x = -2.
        game::Bullet& b = f.Shot({-1, 0}, s);
        b.isBommeran = true;
        b.boomerCount = c.count;
        b.target = &target;
        // Longer than the 12 s flown below, so the lifetime cannot cut the turns short.
        b.autoDestroyTime = 100;
        mc::Rigidbody2D& rb = f.Body(b);
        int turns = 0;
        float lastVx = 8;
        for (int i = 0; i < 600; ++i) {
            f.Frame();
            float vx = rb.velocity().x;
            // A turn is a change of sign between two clear speeds. Near-zero values are skipped
            // here and when the last speed is stored, so a shot slowing through zero counts as one
            // turn.
            if ((vx < 0) != (lastVx < 0) && std::fabs(vx) > 1e-4f) {
                ++turns;
                // A turn happens only beyond 2 units from the target, on its far side.
                mc::Vec3 p = f.Pos(b);
                EXPECT_GT(std::hypot(p.x, p.y), 2 - 0.1f);
            }
            if (std::fabs(vx) > 1e-4f) lastVx = vx;
        }
        EXPECT_EQ(turns, c.turns);
        EXPECT_EQ(b._currentBoomerCount, 0) << "every turn used";
        EXPECT_EQ(rb.velocity().x > 0, c.endsGoingRight);
    }
}

TEST(BulletFlight, ZigZagPushesUpDownUpDownThenUpEveryTenthOfASecond) {
    ProjectileFixture f;
    ProjectileFixture::ShotSpec s;
    s.velocity = {5, 0};
    game::Bullet& b = f.Shot({0, 0}, s);
    b.autoDestroyTime = 10;
    // The shot is enabled in this frame, before the pushes are asked for, so that enabling cannot
    // disturb them.
    f.Frame();
    b.AddForcePerTime(1, 0, 0);
    mc::Rigidbody2D& rb = f.Body(b);
    // A force of 150 for one 0.02 s tick on a mass of 1 changes the speed by 3. Sampled half-way
    // through each tenth of a second, after its push.
    const float expected[] = {3, 0, 3, 0, 2};
    int frames = 0;
    for (int k = 0; k < 5; ++k) {
        int sampleAt = 8 + 5 * k;
        // Frame() takes a number of frames to add, so the ones already run are subtracted: 8 at
        // first, then 5 each time, which is a tenth of a second.
        f.Frame(sampleAt - frames);
        frames = sampleAt;
        EXPECT_NEAR(rb.velocity().y, expected[k], 1e-3f) << "after push " << k + 1;
    }
    // 0.4 s is time for four more pushes if the series did not end.
    f.Frame(20);
    EXPECT_NEAR(rb.velocity().y, 2, 1e-3f) << "no push after the fifth";
    EXPECT_NEAR(rb.velocity().x, 5, 1e-3f);
}

TEST(BulletFlight, TurnsWithItsVelocity) {
    ProjectileFixture f;
    ProjectileFixture::ShotSpec s;
    s.velocity = {3, 3};
    s.gravity = 1;
    game::Bullet& b = f.Shot({0, 0}, s);
    b.isRotateOnFlying = true;
    for (int i = 0; i < 40; ++i) {
        f.Frame();
        mc::Vec2 v = f.Body(b).velocity();
        // The shot starts at 45 degrees up and gravity swings its velocity downwards, so the angle
        // has to be renewed every tick to stay within half a degree.
        EXPECT_NEAR(b.transform().rotation(), std::atan2(v.y, v.x) * mc::kRad2Deg, 0.5f);
    }
    EXPECT_LT(b.transform().rotation(), -10) << "nose down by now";
}

TEST(BulletFlight, WeavingHalvesSwingAcrossAStraightFlight) {
    ProjectileFixture f;
    mc::GameObject& pair = f.host.CreateObject("BulletN_4");
    auto& push = pair.AddComponent<game::AddForceToBullet>();
    push.direction = {2, 1, 0};
    push.speed = 3;
    mc::GameObject& half = f.host.CreateObject("Bullet", &pair.transform());
    half.transform().SetLocalPosition({0, 0.5f, 0});
    auto& weave = half.AddComponent<game::SinBullet>();
    weave.m_period = 0.08f;  // a quarter weave per tick
    weave.m_amplitude = 0.4f;
    // The argument multiplies the amplitude, so -1 mirrors the swing. Three calls in all leave it
    // negative, and the first quarter goes down.
    weave.SetAmplitude(-1);
    weave.SetAmplitude(-1);
    EXPECT_FLOAT_EQ(weave.m_amplitude, 0.4f) << "two flips give the first sign back";
    weave.SetAmplitude(-1);
    // At 90, 180, 270 and 360 degrees the sine is 1, 0, -1 and 0. Times -0.4 and added to the
    // resting height of 0.5, this gives 0.1, 0.5, 0.9 and 0.5.
    const float ys[] = {0.5f - 0.4f, 0.5f, 0.5f + 0.4f, 0.5f};
    for (int i = 0; i < 4; ++i) {
        f.Frame();
        EXPECT_NEAR(half.transform().localPosition().y, ys[i], 1e-4f) << "tick " << i + 1;
        EXPECT_NEAR(half.transform().localPosition().x, 0, 1e-6f);
        EXPECT_GE(weave.m_degrees, 0);
        // The angle is wrapped at a full turn, so the fourth tick ends at the start of the circle
        // and the value does not grow with the length of the flight.
        EXPECT_LT(weave.m_degrees, 360);
    }
    // The direction is not normalized: {2, 1} at speed 3 moves the pair 6 and 3 units per second,
    // so 0.48 and 0.24 in four ticks. The weave changes the local position of the half and leaves
    // this path alone.
    EXPECT_NEAR(pair.transform().position().x, 2 * 3 * 0.08f, 1e-4f);
    EXPECT_NEAR(pair.transform().position().y, 1 * 3 * 0.08f, 1e-4f);
}

TEST(BulletLife, PooledShotReturnsAfterItsLifetimeAndLingersWhenItIsABlast) {
    for (bool blast : {false, true}) {
        SCOPED_TRACE(blast ? "shotgun blast" : "plain");
        ProjectileFixture f;
        game::Bullet& b = f.Shot({0, 0}, {});
        b.isDestroyed = false;
        b.autoDestroyTime = 0.2f;
        b.isBulletS = blast;
        f.Frame(10);  // 0.2 s
        f.Frame(2);   // the disable runs on the frame after
        EXPECT_EQ(b.gameObject().activeSelf(), blast);
        // 57 frames are 1.14 s, still short of the 0.2 s lifetime plus about 1 s of lingering. The
        // last 10 frames pass that point.
        f.Frame(45);
        EXPECT_EQ(b.gameObject().activeSelf(), blast) << "0.9 s later";
        f.Frame(10);
        EXPECT_FALSE(b.gameObject().activeSelf());
        EXPECT_TRUE(b._instanceIdOfTargets.empty());
    }
}

TEST(BulletLife, ReEnablingCancelsThePreviousFlightsEnd) {
    ProjectileFixture f;
    game::Bullet& b = f.Shot({0, 0}, {});
    b.isDestroyed = false;
    b.autoDestroyTime = 0.2f;
    f.Frame(5);
    b.autoDestroyTime = 1;
    // Enabled again after 0.1 s with a lifetime of 1 s. The end planned for 0.2 s must be dropped,
    // or it would switch off the new flight after another 0.1 s.
    b.OnEnableBullet();
    f.Frame(20);
    EXPECT_TRUE(b.gameObject().activeSelf()) << "0.5 s after the first enable";
    f.Frame(40);
    EXPECT_FALSE(b.gameObject().activeSelf());
}

TEST(BulletLife, OneOffShotIsDestroyedAfterItsLifetime) {
    ProjectileFixture f;
    game::Bullet& b = f.Shot({0, 0}, {});
    b.autoDestroyTime = 0.3f;
    // The handle turns false when the object is destroyed, whereas the reference b must not be
    // used after that.
    mc::Handle<mc::GameObject> shot(&b.gameObject());
    // 14 frames are 0.28 s and 20 are 0.4 s, on either side of the 0.3 s lifetime.
    f.Frame(14);
    EXPECT_TRUE(shot);
    f.Frame(6);
    EXPECT_FALSE(shot);
}

TEST(BulletLife, PoolMemberComesBackCleanForEveryFlight) {
    ProjectileFixture f;
    mc::GameObject& tmpl = f.host.CreateObject("BulletM_0");
    tmpl.SetActive(false);
    tmpl.SetLayer(game::Layer::PlayerBullet);
    tmpl.AddComponent<mc::Rigidbody2D>().SetGravityScale(0);
    tmpl.AddComponent<mc::CircleCollider2D>().SetTrigger(true);
    tmpl.AddComponent<mc::SpriteRenderer>();
    tmpl.AddComponent<game::Bullet>().isDestroyedOnHit = true;
    mc::GameObject& poolObject = f.host.CreateObject("Bullets");
    auto& pool = poolObject.AddComponent<game::ObjectPooler>();
    pool.pooledObjects.push_back(&tmpl);
    // With one member every flight reuses the same object, so anything left over from the last
    // flight would show.
    pool.numberObject = 1;
    game::BaseEnemy& enemy = f.Enemy("Soldier", {3, 0}, 10);
    // Gives the pool a frame to start before it is asked for an object.
    f.Frame();
    for (int flight = 0; flight < 3; ++flight) {
        SCOPED_TRACE("flight " + std::to_string(flight));
        mc::GameObject* shot = pool.GetObject("BulletM_0");
        ASSERT_TRUE(shot) << "the single member is free again";
        game::Bullet* b = shot->GetComponent<game::Bullet>();
        b->isDestroyed = false;
        // A flight is watched for 65 frames, or 1.3 s, so its return is caused by the hit and not
        // by the lifetime.
        b->autoDestroyTime = 3;
        shot->transform().SetPosition({0, 0, 0});
        shot->SetActive(true);
        b->OnEnableBullet();
        // Set after OnEnableBullet(), which brings the body to rest and would wipe out a velocity
        // given earlier.
        shot->GetComponent<mc::Rigidbody2D>()->SetVelocity({20, 0});
        // The hit of the previous flight hid the sprite and switched the collider off. Both must
        // be back, or the shot would fly unseen and strike nothing.
        EXPECT_TRUE(shot->GetComponent<mc::SpriteRenderer>()->visible);
        EXPECT_TRUE(shot->GetComponent<mc::Collider2D>()->enabled());
        f.Frame(10);
        EXPECT_EQ(enemy.GetCurrentHP(), 10 - (flight + 1)) << "each flight hits once";
        f.Frame(55);
        EXPECT_FALSE(shot->activeSelf()) << "1 s after its hit";
    }
}

TEST(BulletLife, ShotThatRanOutOfLifeStartsItsNextFlightFromRest) {
    // A pooled shot that flew its life out (a miss) goes back still moving; the next push must
    // not add to that old flight, or a shot fired level flies off up and away at double speed.
    ProjectileFixture f;
    game::Bullet& b = f.Shot({0, 0}, {.velocity = {0, 20}});
    b.isDestroyed = false;
    b.autoDestroyTime = 0.2f;
    // 0.3 s, past the 0.2 s lifetime, with nothing in the way: the shot is switched off while
    // still moving at 20.
    f.Frame(15);
    ASSERT_FALSE(b.gameObject().activeSelf()) << "its life is out";
    b.gameObject().SetActive(true);
    b.OnEnableBullet();
    mc::Rigidbody2D& rb = ProjectileFixture::Body(b);
    EXPECT_EQ(rb.velocity().x, 0);
    EXPECT_EQ(rb.velocity().y, 0);
    // 400 for one 0.02 s tick gives a speed of 8 on a mass of 1. The upward 20 of the old flight
    // would show in y if it had been kept.
    rb.AddForce({400, 0});
    f.Frame();
    EXPECT_GT(rb.velocity().x, 1);
    EXPECT_NEAR(rb.velocity().y, 0, 1e-4f) << "fired level, it flies level";
}

TEST(BulletLife, EnablingPlaysItsFireSoundOnItsOwnOutput) {
    ProjectileFixture f;
    mc::Audio audio{f.host};
    audio.Open(false);  // no device: voices are mixed silently
    // 2000 samples at 44100 per second last about 45 ms, longer than the 20 ms frame after which
    // the source is checked.
    std::vector<float> samples(2000, 0.2f);
    auto clip = mc::AudioClip::FromSamples("shot", samples, 44100);
    ASSERT_TRUE(clip);
    game::Bullet& b = f.Shot({0, 0}, {});
    auto& source = b.gameObject().AddComponent<mc::AudioSource>();
    // The source must not start by itself, so that a playing sound can be put down to the bullet.
    source.playOnAwake = false;
    b.fireSound = mc::AssetRef<mc::AudioClip>(clip.get(), "shot");
    b.autoDestroyTime = 10;
    f.Frame();
    EXPECT_EQ(source.clip.get(), clip.get());
    EXPECT_TRUE(source.isPlaying());
    // Stopped first, so that the second check sees a new start and not the rest of the first one.
    source.Stop();
    b.OnEnableBullet();
    EXPECT_TRUE(source.isPlaying()) << "every flight";
}

}  // namespace
