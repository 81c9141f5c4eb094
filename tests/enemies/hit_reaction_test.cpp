// The hit reaction on the shipped enemy templates: the drawing is knocked away from the player and
// springs back (soft kinds squash, armoured kinds throw sparks), while nothing that plays moves:
// every transform and the body's motion are the same as in the same run with the reaction off.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/BaseEnemy.h"
#include "tests/enemies/EnemyFixture.h"
#include "tests/support/ScopedRandom.h"

namespace {

struct Kind {
    const char* path;
    bool armoured;
    mc::Vec2 offset;  // from the player's feet
};

const Kind kKinds[] = {
    {"Enemies/Soldier01_Rifle", false, {3, 0.1f}},
    {"Enemies/Dog", false, {-4, 0.1f}},
    {"Enemies/Girida", true, {4, 0.1f}},
    {"Enemies/Masknell", true, {-2, 4}},  // drawn by the root's own sprite renderer
};

mc::Renderer2D* Drawing(game::BaseEnemy& e) {
    if (e.skeletonAnim) return e.skeletonAnim.get();
    return e.spriteRen.get();
}

// Walks depth first, parent before children, adding x, y and rotation per transform. The fixed
// order lets two runs be compared number by number, as long as both have the same hierarchy.
void AllPositions(const mc::Transform& t, std::vector<float>& out) {
    mc::Vec3 p = t.position();
    out.insert(out.end(), {p.x, p.y, t.rotation()});
    for (int i = 0; i < t.childCount(); ++i) AllPositions(*t.GetChild(i), out);
}

struct Outcome {
    std::vector<float> positions;  // every transform of the enemy, every frame
    std::vector<mc::Vec2> offsets;
    std::vector<mc::Vec2> scales;
    int sparks = 0;
    float towardsPlayer = 0;  // sign of the player's side
};

// Plays one fight in a fresh level and records it. The global random generator is seeded with 3 on
// both calls, so the reaction flag is the one thing that differs between a pair of runs.
Outcome Play(const Kind& k, bool react) {
    mctest::ScopedRandom seed(mc::Random::Global(), 3);
    auto f = mctest::EnemyLevel();
    mc::SceneLoader::Install(f->host);
    const mc::CollisionMatrix& project = mc::PhysicsSettings::Project().matrix;
    // Starting b at a visits each unordered layer pair once, a layer with itself included: 32 * 33
    // / 2 = 528 calls.
    for (int a = 0; a < 32; ++a)
        for (int b = a; b < 32; ++b) f->physics.SetLayerCollision(a, b, project.Collides(a, b));
    std::string error;
    mc::GameObject* t = f->host.templates().Load(k.path, error);
    // An ASSERT cannot be used in a function that returns a value, so a failed load is noted here
    // and returns an empty Outcome, which then fails the caller's check for 12 offsets.
    EXPECT_TRUE(t) << k.path << ": " << error;
    Outcome out;
    if (!t) return out;
    mc::Vec3 p = f->player->transform().position();
    mc::GameObject* o = f->host.Instantiate(*t, {p.x + k.offset.x, p.y + k.offset.y, 0});
    auto* e = o->GetComponent<game::BaseEnemy>();
    e->player = f->player;
    // Zero strengths keep the run on the same path, hit included, while giving the drawing nothing
    // to show.
    if (!react) e->hitKnock = e->hitSquash = 0;
    e->OnEnableEnemy();
    f->Frame(5);
    // With the rifleman at +3 the player is on the left, giving -1. A knock away from the player
    // goes right, so offset times sign is negative for either side.
    out.towardsPlayer = f->player->transform().position().x < o->transform().position().x ? -1.0f : 1.0f;
    e->Hit(1);
    EXPECT_FALSE(e->isDeath) << k.path;
    auto* body = o->GetComponent<mc::Rigidbody2D>();
    for (int frame = 0; frame < 12; ++frame) {
        f->Frame();
        AllPositions(o->transform(), out.positions);
        // The velocity joins the positions so that one comparison also catches a reaction that
        // pushes the body. The templates must therefore carry a Rigidbody2D.
        out.positions.insert(out.positions.end(), {body->velocity().x, body->velocity().y});
        if (mc::Renderer2D* r = Drawing(*e)) {
            out.offsets.push_back(r->pictureOffset);
            out.scales.push_back(r->pictureScale);
        }
        // Keeps the peak count, because sparks may have burnt out by the last frame.
        if (mc::ParticleSystem* s = e->hitSparks.get()) out.sparks = std::max(out.sparks, s->particleCount());
    }
    return out;
}

TEST(EnemyHitReaction, TheDrawingIsKnockedAwayAndBackWhileNothingThatPlaysMoves) {
    for (const Kind& k : kKinds) {
        Outcome with = Play(k, true);
        Outcome without = Play(k, false);
        ASSERT_EQ(with.offsets.size(), 12u) << k.path;
        // Exact float equality is intended: identical seeds and steps must give identical numbers,
        // and a tolerance could hide a small push.
        EXPECT_EQ(with.positions, without.positions) << k.path << ": the reaction moved something that plays";
        // Knocked away from the player on the first frame after the hit, home again by the end.
        EXPECT_LT(with.offsets[0].x * with.towardsPlayer, -0.01f) << k.path;
        EXPECT_EQ(with.offsets[0].y, 0) << k.path;
        EXPECT_LE(std::fabs(with.offsets[1].x), std::fabs(with.offsets[0].x)) << k.path;
        EXPECT_EQ(with.offsets.back().x, 0) << k.path;
        EXPECT_EQ(with.scales.back().x, 1) << k.path;
        EXPECT_EQ(with.scales.back().y, 1) << k.path;
        for (mc::Vec2 off : without.offsets) EXPECT_EQ(off.x, 0) << k.path;
        if (k.armoured) {
            EXPECT_EQ(with.scales[0].y, 1) << k.path << ": armour does not squash";
            EXPECT_GT(with.sparks, 0) << k.path << ": no sparks";
        } else {
            EXPECT_GT(with.scales[0].x, 1) << k.path;
            EXPECT_LT(with.scales[0].y, 1) << k.path;
            EXPECT_EQ(with.sparks, 0) << k.path;
        }
    }
}

TEST(EnemyHitReaction, TheKillingBlowShowsTheDeathFromTheTruePose) {
    auto f = mctest::EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    mctest::EnemySetup s;
    s.sprite = true;
    game::BaseEnemy& e = mctest::SpawnEnemy<game::BaseEnemy>(*f, "Dummy", {p.x + 3, p.y + 3}, s);
    // Two points of health let the first Hit(1) knock the enemy and the second kill it.
    e.hp = 2;
    mctest::Wake(e);
    f->Frame();
    e.Hit(1);
    f->Frame();
    ASSERT_NE(e.spriteRen->pictureOffset.x, 0) << "the first hit knocks";
    // No frame runs between this hit and the checks below, so the offset and scale must be reset
    // within the killing call itself.
    e.Hit(1);
    ASSERT_TRUE(e.isDeath);
    EXPECT_EQ(e.spriteRen->pictureOffset.x, 0);
    EXPECT_EQ(e.spriteRen->pictureScale.x, 1);
    EXPECT_EQ(e.spriteRen->pictureScale.y, 1);
    f->Frame(3);
    EXPECT_EQ(e.spriteRen->pictureOffset.x, 0) << "a dead enemy does not react";
}

}  // namespace
