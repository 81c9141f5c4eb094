/*
 * Tests emitters, lines and trails through their state and through what they send to the drawing
 * backend. RecordingContext stands in for that backend and keeps the draws for inspection.
 * Emitters are set up while switched off, then activated and stepped by hand with Simulate;
 * scrolling and trails need a Runner, since they advance with the host's frames. Many steps are
 * eighths or quarters of a second, which floats hold exactly, so ages and cycle ends fall on the
 * intended step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Host.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using mc::Vec2;

// Collects what renderers hand to the drawing backend.
class RecordingContext : public mc::RenderContext {
public:
    const mc::Sprite* FindSprite(std::string_view) override { return nullptr; }
    void DrawSprite(const mc::Sprite* s, const mc::Affine& world, mc::Color tint) override {
        // Sprite draws add up, one entry for each call, so their number can be checked.
        sprites.push_back({s, world, tint});
    }
    void DrawTriangles(const mc::Sprite* s, float texels, const mc::MeshVertex* v, int n, const int* idx,
                       int ni) override {
        // Each mesh draw replaces the one before, so a context shows only the latest. Vertices and
        // indices are copied, so the record does not depend on the caller's buffers.
        meshSprite = s;
        texelsPerUnit = texels;
        verts.assign(v, v + n);
        indices.assign(idx, idx + ni);
    }
    float pixelsPerUnit() const override { return 50; }

    struct SpriteDraw {
        const mc::Sprite* sprite;
        mc::Affine world;
        mc::Color tint;
    };
    std::vector<SpriteDraw> sprites;
    const mc::Sprite* meshSprite = nullptr;
    float texelsPerUnit = 0;
    std::vector<mc::MeshVertex> verts;
    std::vector<int> indices;
};

class Effects : public ::testing::Test {
protected:
    void TearDown() override { host.DestroyAll(); }
    // Returns an emitter on an inactive object: no steady rate, a burst of 12 at time 0, a fixed
    // life of 0.5 s and a pool of 50. The test changes what it needs and then activates the
    // object; with playOnAwake false it must also call Play.
    mc::ParticleSystem& Emitter(bool playOnAwake = false) {
        mc::GameObject& o = host.CreateObject("Fx");
        o.SetActive(false);
        auto& ps = o.AddComponent<mc::ParticleSystem>();
        ps.playOnAwake = playOnAwake;
        ps.rateOverTime = 0;
        ps.maxParticles = 50;
        ps.startLifetime = {0.5f, 0.5f};
        ps.bursts = {{0, 12}};
        return ps;
    }
    mc::Host host;
};

TEST_F(Effects, BurstEmitsItsCountAndParticlesExpire) {
    mc::ParticleSystem& ps = Emitter();
    ps.looping = false;
    ps.gameObject().SetActive(true);
    EXPECT_FALSE(ps.isPlaying());
    ps.Play();
    // The steps 0.25, 0.125 and 0.125 add up to exactly 0.5, so the particles are alive at age
    // 0.375 and gone on the step that reaches their lifetime.
    ps.Simulate(0.25f);
    EXPECT_EQ(ps.particleCount(), 12);
    EXPECT_TRUE(ps.isPlaying());
    ps.Simulate(0.125f);
    EXPECT_EQ(ps.particleCount(), 12);
    ps.Simulate(0.125f);  // age 0.5: lifetime over
    EXPECT_EQ(ps.particleCount(), 0);
    ps.Simulate(0.5f);  // the 1 s cycle ends with nothing alive
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(Effects, LoopingRepeatsBurstsAndTheRateIsKept) {
    struct Case {
        float rate;
        std::vector<mc::ParticleBurst> bursts;
        float step;
        int steps;
        int expected;
    };
    const Case cases[] = {
        {8, {}, 0.125f, 8, 8},                                              // one second at 8 a second
        {8, {}, 0.0625f, 4, 2},     {0, {{0, 3}, {0.5f, 2}}, 0.25f, 3, 5},  // both bursts of one cycle
        {0, {{0, 3}}, 0.25f, 5, 6},  // and again as the next cycle starts at 1 s
        {0, {{0, 3}}, 2.5f, 1, 9},   // a long step runs every cycle it spans
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        mc::ParticleSystem& ps = Emitter();
        ps.rateOverTime = c.rate;
        ps.bursts = c.bursts;
        // Nothing expires in these runs, so the count is the total emitted. For the 2.5 s step,
        // cycles start at 0, 1 and 2 s, which gives 3 x 3 = 9.
        ps.startLifetime = {100, 100};
        ps.gameObject().SetActive(true);
        ps.Play();
        for (int i = 0; i < c.steps; ++i) ps.Simulate(c.step);
        EXPECT_EQ(ps.particleCount(), c.expected);
        ps.gameObject().SetActive(false);
    }
}

TEST_F(Effects, PoolIsMadeOnceAndReused) {
    mc::ParticleSystem& ps = Emitter();
    // The 500 asked for are cut to maxParticles, 50, without the pool growing.
    ps.bursts = {{0, 500}};  // more than the pool
    ps.gameObject().SetActive(true);
    for (int round = 0; round < 20; ++round) {
        ps.Play();
        ps.Simulate(0.1f);
        EXPECT_EQ(ps.particleCount(), 50);
        ps.Stop();
        // Stop only ends emission; this step, as long as a whole life, is what empties the pool
        // before the next round. After 20 rounds there must still have been a single allocation.
        ps.Simulate(0.5f);
        EXPECT_EQ(ps.particleCount(), 0);
    }
    EXPECT_EQ(ps.poolSize(), 50);
    EXPECT_EQ(ps.poolAllocations(), 1);
}

TEST_F(Effects, ShowingThePooledObjectAgainRestartsClean) {
    mc::ParticleSystem& ps = Emitter(true);
    ps.startLifetime = {10, 10};
    ps.gameObject().SetActive(true);  // plays by itself
    EXPECT_TRUE(ps.isPlaying());
    ps.Simulate(0.1f);
    ps.Emit(5);
    // 12 from the burst and 5 from Emit.
    EXPECT_EQ(ps.particleCount(), 17);
    ps.gameObject().SetActive(false);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    ps.gameObject().SetActive(true);
    // Exactly 12 again: no particle is left from the earlier use, and the burst runs anew from
    // time 0.
    ps.Simulate(0.1f);
    EXPECT_EQ(ps.particleCount(), 12);
    // Stop keeps the living particles, Stop(true) and Clear remove them.
    ps.Stop();
    EXPECT_EQ(ps.particleCount(), 12);
    // Clear is called through its name, and the returned true says that the name was found.
    EXPECT_TRUE(ps.CallByName("Clear"));
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(Effects, MotionFollowsSpeedGravityAndOverLifeCurves) {
    mc::ParticleSystem& ps = Emitter();
    ps.bursts = {{0, 1}};
    ps.startSpeed = {2, 2};
    ps.direction = 0;
    ps.spread = 0;
    ps.gravity = {0, -4};
    ps.startLifetime = {1, 1};
    ps.startSize = {0.5f, 0.5f};
    ps.sizeOverLife = {1, 0};
    ps.colorOverLife = {mc::Color{1, 1, 1, 1}, mc::Color{1, 1, 1, 0}};
    ps.gameObject().transform().SetPosition({3, 1, 0});
    // Direction 0 points along positive x, so the mirrored scale is what turns the shot round and
    // takes x from 3 to 2.
    ps.gameObject().transform().SetLocalScale({-1, 1, 1});  // mirrored: it fires to the left
    ps.gameObject().SetActive(true);
    ps.Play();
    for (int i = 0; i < 4; ++i) ps.Simulate(0.125f);
    ASSERT_EQ(ps.particleCount(), 1);
    const auto& p = ps.particle(0);
    // Semi-implicit steps: v += g dt, then p += v dt.
    EXPECT_NEAR(p.position.x, 3 - 2 * 0.5f, 1e-5f);
    // The speeds after the four steps are -0.5, -1, -1.5 and -2; times 0.125 each they add up to
    // -0.625, so y ends at 0.375. The exact curve would give 0.5, so this pins down the order of
    // the two updates.
    EXPECT_NEAR(p.position.y, 1 - 4 * 0.125f * 0.125f * (1 + 2 + 3 + 4), 1e-5f);
    RecordingContext ctx;
    ps.Draw(ctx);
    ASSERT_EQ(ctx.sprites.size(), 1u);
    EXPECT_NEAR(ctx.sprites[0].tint.a, 0.5f, 1e-5f);    // halfway through life
    // The start size 0.5 is halved by the curve at mid-life. The result is positive, so the
    // object's mirroring turns the motion but does not flip the particle.
    EXPECT_NEAR(ctx.sprites[0].world.a, 0.25f, 1e-5f);  // size 0.5 x 0.5 on a unit sprite
}

TEST_F(Effects, LinePatternRepeatsAlongTheLineAndScrolls) {
    mc::SpriteShape fill;
    fill.type = mc::SpriteShape::Type::Rect;
    fill.fill = mc::Color::White();
    const mc::Sprite* pattern =
        mc::Sprite::Add(mc::Sprite::Make("test/pattern", {2, 1}, {0.5f, 0.5f}, {fill}));
    mc::GameObject& o = host.CreateObject("Beam");
    auto& line = o.AddComponent<mc::LineRenderer>();
    line.SetPosition(0, {0, 0, 0});
    line.SetPosition(1, {10, 0, 0});
    line.SetWidth(1, 1);
    line.texture = mc::AssetRef<mc::Sprite>(pattern, "test/pattern");
    struct Case {
        float offset;
        int pieces;
        float firstU0, firstU1;
    };
    // The pattern is 2 units long at width 1: five repeats over 10 units; an offset shifts the cuts.
    for (Case c : {Case{0, 5, 0, 1}, Case{0.5f, 6, 0.5f, 1}, Case{-0.25f, 6, 0.75f, 1}}) {
        SCOPED_TRACE(c.offset);
        // An offset of 0.5 starts halfway through the pattern: a piece of 1 unit, four whole ones
        // of 2 and a last piece of 1 fill the 10 units, six in all. An offset of -0.25 wraps to
        // 0.75, so the first piece is 0.5 units long and the last 1.5.
        line.SetTextureOffset({c.offset, 0});
        RecordingContext ctx;
        line.Draw(ctx);
        EXPECT_EQ(ctx.meshSprite, pattern);
        EXPECT_NEAR(ctx.texelsPerUnit, 50, 1e-4f);  // the pattern's height meets the width on screen
        // Each piece is its own quad of 4 vertices and 6 indices, so that its texture coordinates
        // can begin again at the cut.
        ASSERT_EQ(ctx.verts.size(), static_cast<size_t>(4 * c.pieces));
        EXPECT_EQ(ctx.indices.size(), static_cast<size_t>(6 * c.pieces));
        EXPECT_NEAR(ctx.verts[0].uv.x, c.firstU0, 1e-4f);
        EXPECT_NEAR(ctx.verts[1].uv.x, c.firstU1, 1e-4f);
        EXPECT_NEAR(ctx.verts[0].position.y, 0.5f, 1e-5f);  // half the width each side
        EXPECT_NEAR(ctx.verts[3].position.y, -0.5f, 1e-5f);
        // Within a quad, vertex 0 is the upper start, 1 the upper end and 3 the lower start, so
        // the third from last is the upper end of the final piece.
        EXPECT_NEAR(ctx.verts[ctx.verts.size() - 3].position.x, 10, 1e-4f);  // the last piece ends the line
    }
    // Local points follow the object; a scroll speed moves the offset in scaled time.
    line.useWorldSpace = false;
    // With no texture there is no pattern to repeat, so the line is a single quad.
    line.texture = {};
    o.transform().SetPosition({5, 5, 0});
    RecordingContext ctx;
    line.Draw(ctx);
    ASSERT_EQ(ctx.verts.size(), 4u);
    EXPECT_NEAR(ctx.verts[0].position.x, 5, 1e-5f);
    EXPECT_NEAR(ctx.verts[1].position.x, 15, 1e-5f);
    line.SetTextureOffset({0, 0});
    line.scrollSpeed = {-2, 0};
    mc::Runner runner(host, 0.125);
    runner.RunFrames(1);
    EXPECT_NEAR(line.textureOffset.x, 0.75f, 1e-5f);  // -0.25 wrapped into 0..1
}

TEST_F(Effects, TrailRecordsMovementAgesOutAndClearsOnReuse) {
    mc::GameObject& o = host.CreateObject("Tracer");
    auto& trail = o.AddComponent<mc::TrailRenderer>();
    trail.time = 0.5f;
    trail.minVertexDistance = 0.1f;
    mc::Runner runner(host, 0.125);
    for (int i = 0; i < 4; ++i) {
        // Each move of 1 unit is far above the minimum distance of 0.1, so each frame adds one
        // point.
        o.transform().SetPosition({static_cast<float>(i), 0, 0});
        runner.RunFrames(1);
    }
    EXPECT_EQ(trail.pointCount(), 4);
    EXPECT_EQ(trail.point(0), (Vec2{0, 0}));
    // This frame brings the first point to an age of 0.5 s, the trail's full time, while the other
    // three are younger.
    runner.RunFrames(1);  // standing still adds nothing, the oldest ages out
    EXPECT_EQ(trail.pointCount(), 3);
    RecordingContext ctx;
    trail.Draw(ctx);
    EXPECT_EQ(ctx.meshSprite, nullptr);
    EXPECT_EQ(ctx.verts.size(), 8u);  // three points and the object, two sides each
    EXPECT_GT(ctx.verts.back().color.a, ctx.verts.front().color.a);  // fades towards the tail
    // Switching off and on must drop the points, or a reused object would draw a streak from its
    // old place to its new one.
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_EQ(trail.pointCount(), 0);
}

}  // namespace
