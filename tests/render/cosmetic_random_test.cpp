/*
 * Checks that particles and shake tweens leave the gameplay random sequence alone. Play runs one
 * 40-frame scene with a fixed gameplay seed and the chosen effects, while Roller records a
 * gameplay draw per frame; runs with effects must record the same numbers as a run without. The
 * second test seeds the cosmetic stream instead and compares the velocities of the particles that
 * come out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/Random.h"
#include "engine/core/Runner.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "tests/support/ScopedRandom.h"

namespace {

// Stands for gameplay: a draw from the game's generator every frame.
class Roller : public mc::Component {
public:
    std::vector<uint32_t>* out = nullptr;
    void Update() override { out->push_back(mc::Random::Global().NextU32()); }
};

struct Effects {
    bool emitter = false;  // a pooled burst shown again every few frames
    bool shake = false;    // a shake tween on a prop
};

struct Outcome {
    std::vector<uint32_t> draws;
    int particlesSeen = 0;
    float shakeSeen = 0;
};

Outcome Play(Effects fx) {
    // Each run starts the gameplay generator from the same state, so one extra draw by an effect
    // would shift all later numbers in the record.
    mctest::ScopedRandom seed(mc::Random::Global(), 42);
    mc::Host host;
    mc::Tweens tweens{host};
    Outcome run;
    host.CreateObject("Gameplay").AddComponent<Roller>().out = &run.draws;
    mc::ParticleSystem* ps = nullptr;
    if (fx.emitter) {
        mc::GameObject& o = host.CreateObject("Blast");
        // Off while it is being set up, so it first plays at frame 0 with these settings.
        o.SetActive(false);
        ps = &o.AddComponent<mc::ParticleSystem>();
        ps->looping = false;
        ps->rateOverTime = 0;
        ps->bursts = {{0, 12}};
        ps->startLifetime = {0.05f, 0.2f};
        ps->startSpeed = {1, 3};
    }
    mc::GameObject& prop = host.CreateObject("Prop");
    mc::Runner runner(host);
    for (int frame = 0; frame < 40; ++frame) {
        // Off and on again restarts the burst, at frames 0, 10, 20 and 30, as a pool would reuse
        // it.
        if (ps && frame % 10 == 0) {
            ps->gameObject().SetActive(false);
            ps->gameObject().SetActive(true);
        }
        if (fx.shake && frame % 15 == 0) mc::Tween::ShakeRotation(prop.transform(), 0.2f, 20, 20, 90);
        runner.RunFrames(1);
        // Peaks are kept because particles and shakes may be over by the last frame.
        if (ps) run.particlesSeen = std::max(run.particlesSeen, ps->particleCount());
        run.shakeSeen = std::max(run.shakeSeen, std::fabs(prop.transform().localRotation()));
    }
    // Roller points into run, so the objects are destroyed while run still exists.
    host.DestroyAll();
    return run;
}

TEST(CosmeticRandom, EffectsNeverMoveTheGameplaySequence) {
    const Outcome plain = Play({});
    ASSERT_EQ(plain.draws.size(), 40u);
    for (Effects fx : {Effects{true, false}, Effects{false, true}, Effects{true, true}}) {
        Outcome with = Play(fx);
        // The effects really ran, so the comparison shows something.
        if (fx.emitter) {
            EXPECT_GT(with.particlesSeen, 0);
        }
        if (fx.shake) {
            EXPECT_GT(with.shakeSeen, 0.5f);
        }
        EXPECT_EQ(with.draws, plain.draws) << "emitter " << fx.emitter << " shake " << fx.shake;
    }
}

TEST(CosmeticRandom, EmittersDrawTheirSeedsFromTheCosmeticStream) {
    // Two emitters made from the same cosmetic state scatter their particles alike, and a
    // different state scatters them otherwise: the seed comes from that stream, not a fixed one.
    auto firstAngle = [](uint64_t seed) {
        mctest::ScopedRandom cosmetic(mc::Random::Cosmetic(), seed);
        mc::Host host;
        mc::GameObject& o = host.CreateObject("Fx");
        auto& ps = o.AddComponent<mc::ParticleSystem>();
        ps.playOnAwake = false;
        ps.spread = 360;
        ps.bursts = {{0, 1}};
        ps.Play();
        ps.Simulate(0.01f);
        // An ASSERT cannot be used in a lambda that returns a value, so the next line guards
        // against reading a particle that is not there.
        EXPECT_EQ(ps.particleCount(), 1);
        mc::Vec2 v = ps.particleCount() > 0 ? ps.particle(0).velocity : mc::Vec2{};
        host.DestroyAll();
        return v;
    };
    mc::Vec2 a = firstAngle(5), b = firstAngle(5), c = firstAngle(6);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_TRUE(a.x != c.x || a.y != c.y);
}

}  // namespace
