// The shipped projectile and blast templates behave as their components promise.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animations.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/LineRenderer.h"
#include "game/core/GameLayers.h"
#include "game/projectiles/LaserBullet.h"
#include "game/projectiles/Missle.h"
#include "game/projectiles/UnitExplosion.h"
#include "tests/projectiles/ProjectileFixture.h"

namespace {

using mctest::ProjectileFixture;

// Adds to the fixture what templates need: an animation service on the same host, then the scene
// loader. Copy records a failed load and returns null, so each test asserts the result before
// using it.
struct Loaded : ProjectileFixture {
    mc::Animations animations{host};
    Loaded() { mc::SceneLoader::Install(host); }
    mc::GameObject* Copy(const char* path, mc::Vec2 at) {
        std::string error;
        mc::GameObject* t = host.templates().Load(path, error);
        EXPECT_TRUE(t) << path << ": " << error;
        if (!t) return nullptr;
        mc::CopyPlacement p;
        p.position = mc::Vec3{at.x, at.y, 0};
        return host.Instantiate(*t, p);
    }
};

TEST(ProjectileContent, DebrisBurstThrowsEveryPieceWithItsOwnPicture) {
    Loaded f;
    mc::GameObject* burst = f.Copy("Effects/UnitExplosion", {0, 2});
    ASSERT_TRUE(burst);
    auto* ue = burst->GetComponent<game::UnitExplosion>();
    ASSERT_TRUE(ue);
    ASSERT_GE(ue->Fragment.size(), 4u);
    ASSERT_GE(ue->_imageItem.size(), 3u);
    burst->SetActive(true);
    // 15 ticks of 0.02 s are 0.3 s. The burst stands at y = 2, so the checks below want each piece
    // at least 0.2 above that by then.
    f.Frame(15);
    for (auto& h : ue->Fragment) {
        ASSERT_TRUE(h.get());
        EXPECT_EQ(h->gameObject().layer(), game::Layer::Fragment);
        EXPECT_GT(h->transform().position().y, 2.2f) << "thrown up";
    }
    f.Frame(120);
    EXPECT_FALSE(burst->activeSelf()) << "its timer hands it back";
}

TEST(ProjectileContent, HeightMissileHaltsAtThePlayersHeightAndDashesAway) {
    Loaded f;
    f.Ground({0, -0.5f}, {40, 1});
    mc::GameObject& player = f.host.CreateObject("Mark");
    player.transform().SetPosition({0, 1, 0});
    mc::GameObject* m = f.Copy("Bullets/Enemy/HeightMissile", {0, 6});
    ASSERT_TRUE(m);
    auto* missile = m->GetComponent<game::Missle>();
    ASSERT_TRUE(missile);
    missile->target = &player;
    missile->isFacingLeft = true;
    // The cap of 200 frames, 4 s, turns a missile that never halts into a failed assertion instead
    // of an endless loop.
    int frames = 0;
    while (!missile->startFire && frames < 200) f.Frame(), ++frames;
    ASSERT_TRUE(missile->startFire);
    ASSERT_TRUE(missile->smokeTail.get());
    EXPECT_TRUE(missile->smokeTail->activeSelf());
    // 0.4 s is longer than the quarter second the missile hangs before its dash, so the sideways
    // speed is already there to read.
    f.Frame(20);
    auto* rb = m->GetComponent<mc::Rigidbody2D>();
    EXPECT_LT(rb->velocity().x, -4) << "a sideways dash";
    EXPECT_NEAR(rb->velocity().y, 0, 1e-3f);
}

TEST(ProjectileContent, LaserBeamTemplatePulsesOnAndOffAndBurnsWhatItMeets) {
    Loaded f;
    game::BaseEnemy& enemy = f.Enemy("Soldier", {4, 0}, 500);
    mc::GameObject* beam = f.Copy("Bullets/LaserBeam", {0, 0});
    ASSERT_TRUE(beam);
    auto* laser = beam->GetComponent<game::LaserBullet>();
    auto* line = beam->GetComponent<mc::LineRenderer>();
    ASSERT_TRUE(laser && line);
    f.Frame(25);  // 0.5 s: off
    EXPECT_FALSE(line->visible);
    EXPECT_EQ(enemy.GetCurrentHP(), 500);
    f.Frame(50);  // 1.5 s: on since 1 s
    EXPECT_TRUE(line->visible);
    // Lit from 1 s to 1.5 s is about 25 frames at one point each. The range 20 to 30 leaves room
    // for the frame on which the switch falls.
    int burnt = 500 - enemy.GetCurrentHP();
    EXPECT_GE(burnt, 20);
    EXPECT_LE(burnt, 30);
    // The enemy's centre is at x = 4 and its near face 0.4 before it, hence 3.6.
    EXPECT_NEAR(line->GetPosition(1).x, 3.6f, 0.05f) << "cut at the enemy";
    f.Frame(60);  // 2.7 s: off again
    EXPECT_FALSE(line->visible);
}

}  // namespace
