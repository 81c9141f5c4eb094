/*
 * Drives tweens with hand-fed time steps and checks the values they write, the order of their
 * callbacks and whether their handles stay active. A test usually builds a World, creates tweens
 * through the static Tween calls, then moves time on with Run, Advance or whole host frames. The
 * tweens reach the service through the host of their target, so the service has to exist before
 * they are created. Steps are mainly quarters or other binary fractions, which add up without
 * rounding and land exactly on cycle ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer2D.h"
#include "engine/tween/EaseCurve.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "tests/support/ScopedRandom.h"

namespace {

using mc::Ease;
using mc::LoopType;
using mc::Tween;
using mc::Vec3;

// The smallest component a colour tween can target: it keeps the colour in a plain field, so a
// test can read back exactly what was written.
class Tint : public mc::Component, public mc::Colored {
public:
    mc::Color value{0.2f, 0.4f, 0.6f, 1};
    mc::Color color() const override { return value; }
    void SetColor(mc::Color c) override { value = c; }
};

// Member order matters: the service and the object are built from host, so host must be declared
// before them and is destroyed after them.
struct World {
    mc::Host host;
    mc::Tweens tweens{host};
    mc::GameObject& obj = host.CreateObject("thing");
    mc::Transform& t = obj.transform();
    std::vector<std::string> log;

    // Steps the tween service directly, in exact quarters.
    void Run(float seconds, float step = 0.25f) {
        // The small margin stops rounding in the sum from adding an extra step. Only whole steps
        // are taken, so a length that is no multiple of step overshoots. Run(0.5f) makes two
        // updates of 0.25.
        for (float done = 0; done + 1e-6f < seconds; done += step) tweens.Advance(step, step);
    }
    float x() const { return t.localPosition().x; }
};

TEST(Tween, DelayLoopsAndCallbackOrder) {
    World w;
    float startSeen = -1, completeSeen = -1;
    // The step callback reads tw through a reference while tw is still being initialised here.
    // That works because callbacks fire from later updates, when tw holds its handle.
    Tween tw = Tween::LocalMoveX(w.t, 10, 1)
                   .SetEase(Ease::Linear)
                   .SetDelay(0.5f)
                   .SetLoops(3)
                   .OnStart([&] {
                       w.log.push_back("start");
                       startSeen = w.x();
                   })
                   .OnStepComplete([&] { w.log.push_back("step" + std::to_string(tw.completedLoops())); })
                   .OnComplete([&] {
                       w.log.push_back("complete");
                       completeSeen = w.x();
                   });
    w.Run(0.25f);
    // Moved during the delay: the start value is taken when the delay ends.
    w.t.SetLocalPosition({2, 0, 0});
    // The second quarter uses up the 0.5 delay, so OnStart fires now and already sees the moved
    // position, 2.
    w.Run(0.25f);
    EXPECT_EQ(w.log, (std::vector<std::string>{"start"}));
    EXPECT_FLOAT_EQ(startSeen, 2);
    w.Run(0.5f);
    EXPECT_FLOAT_EQ(w.x(), 6);  // halfway from 2 to 10
    w.Run(0.5f);
    EXPECT_EQ(w.log, (std::vector<std::string>{"start", "step1"}));
    EXPECT_FLOAT_EQ(w.x(), 2);  // restart snaps back
    // Two more cycles end here. The last step callback comes before complete, and complete sees
    // the end value 10, not a snap back to 2.
    w.Run(2.0f);
    EXPECT_EQ(w.log, (std::vector<std::string>{"start", "step1", "step2", "step3", "complete"}));
    EXPECT_FLOAT_EQ(completeSeen, 10);
    EXPECT_FALSE(tw.IsActive());
    w.Run(1.0f);
    EXPECT_EQ(w.log.size(), 5u);
}

TEST(Tween, LeftoverTimeCarriesIntoTheNextCycle) {
    World w;
    Tween tw = Tween::LocalMoveX(w.t, 10, 1).SetEase(Ease::Linear).SetLoops(2);
    // One large update: 1 second finishes the first cycle and the remaining 0.25 goes into the
    // second, giving 10 * 0.25 = 2.5.
    w.tweens.Advance(1.25f, 1.25f);
    EXPECT_EQ(tw.completedLoops(), 1);
    EXPECT_FLOAT_EQ(w.x(), 2.5f);
}

TEST(Tween, YoyoPlaysTheSameCurveBackwards) {
    World w;
    Tween::LocalMoveX(w.t, 10, 1).SetEase(Ease::InQuad).SetLoops(4, LoopType::Yoyo);
    std::vector<float> forward, backward;
    for (int i = 0; i < 4; ++i) {
        w.Run(0.25f);
        forward.push_back(w.x());
    }
    for (int i = 0; i < 4; ++i) {
        w.Run(0.25f);
        backward.push_back(w.x());
    }
    // Mirrored in time, not re-eased: back(p) = forward(1 - p).
    EXPECT_FLOAT_EQ(forward[0], 0.625f);
    // A quarter into the way back, time is mirrored to 0.75, so x is 10 * 0.75^2 = 5.625. Easing
    // the return afresh would give 10 - 0.625 = 9.375.
    EXPECT_FLOAT_EQ(backward[0], forward[2]);
    EXPECT_FLOAT_EQ(backward[1], forward[1]);
    EXPECT_FLOAT_EQ(backward[2], forward[0]);
    EXPECT_FLOAT_EQ(backward[3], 0);
}

TEST(Tween, IncrementalSpinKeepsTurning) {
    World w;
    Tween spin = Tween::Spin(w.t, 252, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    w.Run(1.0f);
    // Two cycles of 252 add up to 504, and half a cycle more gives 630. The angle is not wrapped
    // at 360, so each cycle builds on the last.
    EXPECT_FLOAT_EQ(w.t.localRotation(), 504);
    w.Run(0.25f);
    EXPECT_FLOAT_EQ(w.t.localRotation(), 630);
    EXPECT_TRUE(spin.IsActive());
    w.Run(50.0f);
    EXPECT_TRUE(spin.IsActive());  // endless
}

TEST(Tween, KillFreezesKillTrueCompletes) {
    struct Case {
        bool complete;
        float expectedX;
        int expectedCompletions;
    };
    const Case cases[] = {{false, 5, 0}, {true, 10, 1}};
    for (const Case& c : cases) {
        World w;
        int completions = 0;
        Tween tw = Tween::LocalMoveX(w.t, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
        w.Run(0.5f);
        tw.Kill(c.complete);
        EXPECT_FALSE(tw.IsActive());
        // Time that would have finished the tween passes after the kill, so a tween still running
        // would move x away from the frozen 5.
        w.Run(1.0f);
        tw.Kill(true);  // stale: ignored
        EXPECT_FLOAT_EQ(w.x(), c.expectedX) << c.complete;
        EXPECT_EQ(completions, c.expectedCompletions) << c.complete;
    }
}

// Complete lands where the full run of loops would have ended. Three yoyo cycles end at the
// target, 10, while four end back at 0, and three incremental ones stack up to 30. An endless
// tween has no last loop, so it takes the end of its current cycle.
TEST(Tween, CompleteAtOnceJumpsToTheLoopsEnd) {
    struct Case {
        int loops;
        LoopType type;
        float expectedX;
    };
    // Half of the first cycle has run when Complete is called.
    const Case cases[] = {{1, LoopType::Restart, 10},  {3, LoopType::Yoyo, 10},
                          {4, LoopType::Yoyo, 0},      {3, LoopType::Incremental, 30},
                          {-1, LoopType::Restart, 10}, {-1, LoopType::Yoyo, 10}};
    for (const Case& c : cases) {
        World w;
        Tween tw = Tween::LocalMoveX(w.t, 10, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        w.Run(0.5f);
        tw.Complete();
        EXPECT_FLOAT_EQ(w.x(), c.expectedX) << c.loops << " loops, type " << static_cast<int>(c.type);
    }
}

TEST(Tween, CompletingDuringTheDelayStillReachesTheEnd) {
    World w;
    int done = 0;
    Tween tw = Tween::Scale(w.t, 3, 1).SetDelay(5).OnComplete([&] { ++done; });
    w.Run(1.0f);
    // Four seconds of delay remain, so the tween has not started yet. Complete must still write
    // the end value to all three axes and fire the callback once.
    tw.Complete();
    EXPECT_EQ(w.t.localScale(), (Vec3{3, 3, 3}));
    EXPECT_EQ(done, 1);
}

// Losing the target ends a tween without calling OnComplete. Destroying or deactivating the object
// ends both tweens, while destroying the component ends only the fade that targets it.
TEST(Tween, TargetGoneEndsSilently) {
    enum class Gone { Destroyed, Deactivated, ComponentDestroyed };
    for (Gone gone : {Gone::Destroyed, Gone::Deactivated, Gone::ComponentDestroyed}) {
        World w;
        Tint& tint = w.obj.AddComponent<Tint>();
        int callbacks = 0;
        Tween move = Tween::LocalMoveX(w.t, 10, 1).OnComplete([&] { ++callbacks; });
        Tween fade = Tween::Fade(tint, 0, 1).OnComplete([&] { ++callbacks; });
        w.host.Frame(0.25);
        if (gone == Gone::Destroyed) w.host.Destroy(&w.obj);
        if (gone == Gone::Deactivated) w.obj.SetActive(false);
        if (gone == Gone::ComponentDestroyed) w.host.Destroy(&tint);
        // Two more seconds outlast both one-second tweens, so an inactive handle alone could not
        // tell an ended tween from a completed one. The callback count does.
        for (int i = 0; i < 8; ++i) w.host.Frame(0.25);
        EXPECT_FALSE(fade.IsActive()) << static_cast<int>(gone);
        EXPECT_FALSE(move.IsActive()) << static_cast<int>(gone);
        // Only the move, whose object lives on, completes.
        EXPECT_EQ(callbacks, gone == Gone::ComponentDestroyed ? 1 : 0) << static_cast<int>(gone);
    }
}

TEST(Tween, UnscaledRunsAtTimeScaleZero) {
    World w;
    mc::GameObject& other = w.host.CreateObject("other");
    // Scaled time stands still from here, while the unscaled tween still gets the frame's real
    // 0.25 and reaches 5 after two frames.
    w.host.clock().timeScale = 0;
    Tween scaled = Tween::LocalMoveX(w.t, 10, 1).SetEase(Ease::Linear);
    Tween unscaled = Tween::LocalMoveX(other.transform(), 10, 1).SetEase(Ease::Linear).SetUnscaled();
    w.host.Frame(0.25);
    w.host.Frame(0.25);
    EXPECT_FLOAT_EQ(w.x(), 0);
    EXPECT_FLOAT_EQ(other.transform().localPosition().x, 5);
    w.host.Frame(0.5);
    EXPECT_FALSE(unscaled.IsActive());
    EXPECT_TRUE(scaled.IsActive());
}

TEST(Tween, FromJumpsNowAndComesBack) {
    World w;
    w.t.SetLocalPosition({0, 4, 0});
    // From swaps the ends: the relative -1 makes the start 4 - 1 = 3, written at once so that no
    // frame shows the old position, and the tween runs back to 4.
    Tween::LocalMoveY(w.t, -1, 0.5f).SetRelative().From();
    EXPECT_FLOAT_EQ(w.t.localPosition().y, 3);  // before any update
    w.Run(0.5f);
    EXPECT_FLOAT_EQ(w.t.localPosition().y, 4);

    Tween::Scale(w.t, 0, 1).From();  // absolute: from 0 back to 1
    EXPECT_EQ(w.t.localScale(), (Vec3{0, 0, 0}));
    w.Run(1.0f);
    EXPECT_EQ(w.t.localScale(), (Vec3{1, 1, 1}));
}

TEST(Tween, ZeroLengthCompletesOnFirstUpdate) {
    World w;
    int done = 0;
    Tween::LocalMoveX(w.t, 7, 0).OnComplete([&] { ++done; });
    EXPECT_FLOAT_EQ(w.x(), 0);
    // Even an update with no elapsed time finishes a zero-length tween. Creating it writes
    // nothing, as the check above shows.
    w.tweens.Advance(0, 0);
    EXPECT_FLOAT_EQ(w.x(), 7);
    EXPECT_EQ(done, 1);
}

// Three tweens run on one object at once, each writing only its own axis or channel. Halfway, y is
// 5 between 2 and 8, alpha is 0.5 and the x scale is 2.
TEST(Tween, AxisAndChannelMasksLeaveTheRestAlone) {
    World w;
    Tint& tint = w.obj.AddComponent<Tint>();
    w.t.SetPosition({1, 2, 3});
    Tween::MoveY(w.t, 8, 1).SetEase(Ease::Linear);
    Tween::Fade(tint, 0, 1).SetEase(Ease::Linear);
    Tween::ScaleX(w.t, 3, 1).SetEase(Ease::Linear);
    w.Run(0.5f);
    EXPECT_EQ(w.t.position(), (Vec3{1, 5, 3}));
    EXPECT_EQ(tint.value, (mc::Color{0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_EQ(w.t.localScale(), (Vec3{2, 1, 1}));
}

TEST(Tween, WorldPositionUnderAMovedParent) {
    World w;
    mc::GameObject& child = w.host.CreateObject("child", &w.t);
    w.t.SetLocalPosition({10, 0, 0});
    // The target is in world space, so under a parent at x = 10 the child must end at local x = 4
    // - 10 = -6.
    Tween::Move(child.transform(), {4, 4, 0}, 1).SetEase(Ease::Linear);
    w.Run(1.0f);
    EXPECT_EQ(child.transform().position(), (Vec3{4, 4, 0}));
    EXPECT_EQ(child.transform().localPosition(), (Vec3{-6, 4, 0}));
}

TEST(Tween, FloatsThroughGetterAndSetterAndProperties) {
    World w;
    float fill = 1;
    Tween::To([&] { return fill; }, [&](float v) { fill = v; }, 0, 1).SetEase(Ease::Linear);
    Tween::Property(w.obj, "position.x", 6, 1).SetEase(Ease::Linear);
    w.Run(0.75f);
    EXPECT_FLOAT_EQ(fill, 0.25f);
    EXPECT_FLOAT_EQ(w.x(), 4.5f);
    // An unknown property path yields an inactive handle instead of a running tween.
    EXPECT_FALSE(Tween::Property(w.obj, "nonsense", 1, 1).IsActive());
}

TEST(Tween, DataCurveAsEase) {
    World w;
    // The curve already reaches 1 at time 0.5 and stays there, so x is at its full 10 halfway
    // through the tween.
    mc::EaseCurve curve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 1, 0, 0}});
    Tween::LocalMoveX(w.t, 10, 1).SetEase(curve);
    w.Run(0.5f);
    EXPECT_FLOAT_EQ(w.x(), 10);
}

TEST(Tween, RotationShakeReturnsAndStaysWithinStrength) {
    World w;
    mctest::ScopedRandom seed(mc::Random::Cosmetic(), 7);
    w.t.SetLocalRotation(30);
    Tween::ShakeRotation(w.t, 1, 10, 60, 180);
    float widest = 0;
    for (int i = 0; i < 64; ++i) {
        // Sixty-four steps of 1/64 add up to exactly 1, so the last update ends the shake and the
        // angle must be back at 30.
        w.tweens.Advance(1.0f / 64, 1.0f / 64);
        widest = std::max(widest, std::fabs(w.t.localRotation() - 30));
        EXPECT_LE(std::fabs(w.t.localRotation() - 30), 10.0001f);
    }
    // Guards against a shake that never moves, which would pass the strength limit above.
    EXPECT_GT(widest, 1.0f);
    EXPECT_FLOAT_EQ(w.t.localRotation(), 30);
}

TEST(Tween, EndlessYoyoWobbleComesBackEachCycle) {
    World w;
    mctest::ScopedRandom seed(mc::Random::Cosmetic(), 3);
    Tween wobble = Tween::ShakeRotation(w.t, 1, 10, 10, 90).SetLoops(-1, LoopType::Yoyo);
    for (int cycle = 0; cycle < 3; ++cycle) {
        w.Run(1.0f);
        // Both ends of a shake are at rest, so the angle is back near 0 after forward and backward
        // cycles alike.
        EXPECT_NEAR(w.t.localRotation(), 0, 1e-5f) << cycle;
    }
    EXPECT_TRUE(wobble.IsActive());
}

TEST(Tween, PunchScaleSpringsBack) {
    World w;
    Tween::PunchScale(w.t, {0.1f, 0.1f, 0}, 0.1f, 10, 1);
    // Halfway through the punch the scale must be above 1; the second half has to bring it back to
    // exactly 1.
    w.tweens.Advance(0.05f, 0.05f);
    EXPECT_GT(w.t.localScale().x, 1.0f);
    w.tweens.Advance(0.05f, 0.05f);
    EXPECT_EQ(w.t.localScale(), (Vec3{1, 1, 1}));
}

TEST(Tween, KillTweensOfTargets) {
    World w;
    Tint& tint = w.obj.AddComponent<Tint>();
    mc::GameObject& other = w.host.CreateObject("other");
    Tween a = Tween::LocalMoveX(w.t, 1, 1);
    Tween b = Tween::Fade(tint, 0, 1);
    Tween c = Tween::Scale(other.transform(), 2, 1);
    // Naming the component matches only tweens that target it, so the move on the same object
    // keeps running.
    EXPECT_EQ(Tween::KillTweensOf(tint), 1);
    EXPECT_TRUE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    Tween d = Tween::Fade(tint, 0, 1);
    // Naming the object takes in its components' tweens too: the move and the new fade make two.
    // Passing true completes them, which puts x at 1, and the other object's tween is left alone.
    EXPECT_EQ(Tween::KillTweensOf(w.obj, true), 2);
    EXPECT_FLOAT_EQ(w.x(), 1);
    EXPECT_FALSE(d.IsActive());
    EXPECT_TRUE(c.IsActive());
}

TEST(Tween, ChainingFromCallbacksAndDelayedCalls) {
    World w;
    // Up then back, as a pulse does: the second tween starts in the next update.
    Tween::Scale(w.t, 2, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        w.log.push_back("up");
        Tween::Scale(w.t, 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] { w.log.push_back("back"); });
    });
    Tween::DelayedCall(0.75f, [&] { w.log.push_back("call"); });
    w.Run(0.5f);
    // The tween created in the callback must not use this update's time, or the scale would
    // already have started back down from 2.
    EXPECT_EQ(w.t.localScale().x, 2);
    w.Run(0.25f);
    // At 0.75 the second tween is halfway from 2 to 1, and the delayed call fires in this same
    // update.
    EXPECT_FLOAT_EQ(w.t.localScale().x, 1.5f);
    w.Run(0.25f);
    EXPECT_EQ(w.log, (std::vector<std::string>{"up", "call", "back"}));
}

TEST(Tween, PoolDoesNotGrowInSteadyPlay) {
    World w;
    const size_t capacity = w.tweens.capacity();
    int finished = 0;
    for (int frame = 0; frame < 200; ++frame) {
        for (int i = 0; i < 20; ++i)
            Tween::LocalMoveX(w.t, static_cast<float>(i), 0.5f).OnComplete([&] { ++finished; });
        w.tweens.Advance(0.25f, 0.25f);
    }
    // Each batch of 20 lives for two updates, so at most 40 tweens exist at once. The 4000 created
    // in total must reuse freed slots.
    EXPECT_EQ(w.tweens.capacity(), capacity);
    // The batch from the last frame has had only one of its two updates, so 199 batches have
    // finished and 20 tweens are still active.
    EXPECT_EQ(finished, 199 * 20);
    EXPECT_EQ(w.tweens.activeCount(), 20u);
}

// This host has no Tweens service, so creation gives an inactive handle. Chained setters and
// Kill(true) do nothing with it, and the object does not jump to 3.
TEST(Tween, WithoutAServiceEverythingIsIgnored) {
    mc::Host host;
    mc::GameObject& o = host.CreateObject("lonely");
    Tween tw = Tween::LocalMoveX(o.transform(), 3, 1).SetDelay(1).OnComplete([] {});
    EXPECT_FALSE(tw.IsActive());
    tw.Kill(true);
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, 0);
}

TEST(TweenSequence, AppendAndJoinSetStartTimes) {
    World w;
    mc::GameObject& other = w.host.CreateObject("other");
    mc::TweenSequence seq;
    // The first scale fills 0 to 1 and the interval lasts until 1.5. The second scale runs from
    // 1.5 to 2.5, and Join starts the move together with it, so the move ends at 2.0.
    seq.Append(Tween::Scale(w.t, 2, 1).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .Append(Tween::Scale(w.t, 0, 1).SetEase(Ease::Linear))
        .Join(Tween::LocalMoveX(other.transform(), 4, 0.5f).SetEase(Ease::Linear));
    EXPECT_FLOAT_EQ(seq.duration(), 2.5f);
    w.Run(1.5f);
    EXPECT_FLOAT_EQ(w.t.localScale().x, 2);
    EXPECT_FLOAT_EQ(other.transform().localPosition().x, 0);
    w.Run(0.5f);
    // Half of the second scale has run, from 2 towards 0. It started from the 2 left by the first
    // scale, not from the 1 in place when the sequence was built.
    EXPECT_FLOAT_EQ(w.t.localScale().x, 1);
    EXPECT_FLOAT_EQ(other.transform().localPosition().x, 4);
    seq.Kill(true);
    EXPECT_FLOAT_EQ(w.t.localScale().x, 0);
    EXPECT_FALSE(seq.IsActive());
}

}  // namespace
