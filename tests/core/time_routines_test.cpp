/*
 * Checks the host's clock and what depends on it: physics steps, waiting routines, calls scheduled
 * by name, and also the random generator and the text form of floats. Tests advance time only
 * through Frame, so each result follows from the frame lengths and the time scale. Scaled waits
 * and scheduled calls follow the scaled clock, while real-time waits and per-frame conditions go
 * on at scale 0. Routines and scheduled calls belong to a component, and the tests show which of
 * them survive its being disabled, deactivated or destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "tests/core/Recorder.h"

namespace {

using mc::Routine;

// Has one routine for each kind of wait, and each raises its own counter once it gets past the
// wait. A counter still at 0 therefore means that its routine is waiting or was dropped.
class Waiter : public mc::Component {
public:
    int scaledDone = 0, realDone = 0, frameDone = 0, untilDone = 0, calls = 0;
    uint64_t scaledFrame = 0;
    bool flag = false;

    Routine WaitScaled(float s) {
        co_await mc::Wait(s);
        ++scaledDone;
        scaledFrame = mc::Time::frameCount();
    }
    Routine WaitRealTime(float s) {
        co_await mc::WaitReal(s);
        ++realDone;
    }
    Routine WaitFrame() {
        co_await mc::NextFrame();
        ++frameDone;
    }
    Routine WaitFlag() {
        co_await mc::WaitUntil([this] { return flag; });
        ++untilDone;
    }
    void Ping() { ++calls; }
    // Lists Ping under its name, which is how the string given to Invoke finds the method.
    MC_CALLS(mc::Component, MC_CALL(Waiter, Ping))
};

// The member order matters: the host must exist before the object and components made from it. The
// members after it are references, which dangle once the object is destroyed.
struct Scene {
    mc::Host host;
    mc::GameObject& obj = host.CreateObject("w");
    Waiter& w = obj.AddComponent<Waiter>();
    mctest::Recorder& r = obj.AddComponent<mctest::Recorder>();
};

TEST(Time, TimeScaleTable) {
    struct Case {
        float scale;
        int physicsSteps;
        bool scaledWaitDone;
        float frameDelta;
    };
    // Physics steps are 0.02 s of scaled time and only whole ones run: 0.25 s holds 12, half of
    // that (0.125 s) holds 6, and scale 0 gives none. The scaled wait of 0.25 s is met only at
    // full scale.
    const Case cases[] = {{1.0f, 12, true, 0.25f}, {0.5f, 6, false, 0.125f}, {0.0f, 0, false, 0.0f}};
    for (const Case& k : cases) {
        Scene s;
        s.host.Frame(0);  // start pass
        s.host.clock().timeScale = k.scale;
        s.w.StartRoutine(s.w.WaitScaled(0.25f));
        s.w.StartRoutine(s.w.WaitRealTime(0.25f));
        s.host.Frame(0.25);
        EXPECT_EQ(s.r.fixedTicks, k.physicsSteps) << "scale " << k.scale;
        EXPECT_EQ(s.w.scaledDone, k.scaledWaitDone ? 1 : 0) << "scale " << k.scale;
        EXPECT_EQ(s.w.realDone, 1) << "real-time waits run at any scale";
        // The two ticks are the start pass of length 0 and the measured frame.
        EXPECT_EQ(s.r.frameTicks, 2) << "frame ticks run even at scale 0";
        EXPECT_FLOAT_EQ(s.r.lastDelta, k.frameDelta);
    }
}

TEST(Time, LongFrameIsCappedAtSixteenSteps) {
    Scene s;
    s.host.Frame(1.0);
    // The 1 s frame is cut to a third of a second, which holds 16 whole steps of 0.02 s. The
    // unscaled delta keeps the full second.
    EXPECT_EQ(s.r.fixedTicks, 16);
    EXPECT_FLOAT_EQ(s.host.clock().deltaTime, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(s.host.clock().unscaledDeltaTime, 1.0f);
}

TEST(Time, FixedStepDeltaAndSameTimeWithinAStep) {
    struct Probe : mc::Component {
        float stepDelta = 0;
        std::vector<float> times;
        void FixedUpdate() override {
            // Inside FixedUpdate the clock shows the step and not the frame: the delta is 0.02
            // although the frame lasts 0.1, and the time climbs from 0.02 to 0.1 over the five
            // steps.
            stepDelta = mc::Time::deltaTime();
            times.push_back(mc::Time::time());
        }
    };
    mc::Host host;
    Probe& p = host.CreateObject("p").AddComponent<Probe>();
    host.Frame(0.1);
    EXPECT_FLOAT_EQ(p.stepDelta, 0.02f);
    ASSERT_EQ(p.times.size(), 5u);
    EXPECT_FLOAT_EQ(p.times[0], 0.02f);
    EXPECT_FLOAT_EQ(p.times[4], 0.1f);
}

TEST(Routines, RunSynchronouslyToTheFirstWaitThenResumeLater) {
    Scene s;
    s.host.Frame(0.1);
    s.w.StartRoutine(s.w.WaitFrame());
    EXPECT_EQ(s.w.frameDone, 0);
    s.host.Frame(0.0);
    EXPECT_EQ(s.w.frameDone, 1) << "a one-frame wait resumes even at dt 0";
}

TEST(Routines, ScaledWaitResumesInTheFirstFrameReachingTheDelay) {
    Scene s;
    s.host.Frame(0.25);
    s.w.StartRoutine(s.w.WaitScaled(1.0f));
    for (int i = 0; i < 3; ++i) s.host.Frame(0.25);
    EXPECT_EQ(s.w.scaledDone, 0);
    // Taken before the last frame, so it is the number of the frame that brings the waited time
    // from 0.75 s to exactly 1 s.
    uint64_t expected = s.host.clock().frameCount + 1;
    s.host.Frame(0.25);
    EXPECT_EQ(s.w.scaledDone, 1);
    EXPECT_EQ(s.w.scaledFrame, expected);
}

TEST(Routines, WaitUntilIsTestedFromTheNextFrame) {
    Scene s;
    s.host.Frame(0.1);
    // The condition already holds when the routine starts, and the routine must suspend all the
    // same. Setting the scale to 0 afterwards shows that the test of the condition does not depend
    // on scaled time.
    s.w.flag = true;
    s.w.StartRoutine(s.w.WaitFlag());
    EXPECT_EQ(s.w.untilDone, 0);
    s.host.clock().timeScale = 0;
    s.host.Frame(0.1);
    EXPECT_EQ(s.w.untilDone, 1);
}

TEST(Routines, DisableVersusDeactivate) {
    // A routine waiting 1 s and a call scheduled at 1 s, under each action.
    struct Case {
        const char* action;
        bool routineFires;
        bool callFires;
    };
    // Disabling the component stops neither. Deactivating the object drops the routine but leaves
    // the scheduled call, and destroying it removes both.
    const Case cases[] = {{"none", true, true},
                          {"disable", true, true},
                          {"deactivate", false, true},
                          {"destroy", false, false}};
    for (const Case& k : cases) {
        Scene s;
        s.host.Frame(0.25);
        s.w.StartRoutine(s.w.WaitScaled(1.0f));
        s.w.Invoke("Ping", 1.0f);
        std::string action = k.action;
        if (action == "disable") s.w.SetEnabled(false);
        if (action == "deactivate") s.obj.SetActive(false);
        if (action == "destroy") s.host.Destroy(&s.obj);
        // Taken after the destroy request, which is fine because the object lives until the end of
        // the next frame.
        mc::Handle<Waiter> h(&s.w);
        // Six frames of 0.25 s make 1.5 s, past the 1 s at which both are due.
        for (int i = 0; i < 6; ++i) s.host.Frame(0.25);
        if (action == "deactivate") {
            s.obj.SetActive(true);  // reactivating does not resume the routine
            for (int i = 0; i < 6; ++i) s.host.Frame(0.25);
        }
        if (action == "destroy") {
            EXPECT_FALSE(h);
            EXPECT_EQ(s.host.scheduler().RunningCount(), 0);
            // The component is gone, so the references in the scene must not be read by the checks
            // below.
            continue;
        }
        EXPECT_EQ(s.w.scaledDone, k.routineFires ? 1 : 0) << action;
        EXPECT_EQ(s.w.calls, k.callFires ? 1 : 0) << action;
    }
}

TEST(Routines, StartingOnAnInactiveObjectIsRefused) {
    Scene s;
    s.obj.SetActive(false);
    mc::RoutineHandle h = s.w.StartRoutine(s.w.WaitFrame());
    // The refused start returns an invalid handle and leaves nothing with the scheduler, so
    // reactivating the object later has no routine to wake.
    EXPECT_FALSE(h.valid());
    EXPECT_EQ(s.host.scheduler().RunningCount(), 0);
}

TEST(Routines, WaitingForAnotherRoutineAndStoppingByName) {
    struct Chain : mc::Component {
        std::vector<std::string> steps;
        Routine Inner() {
            steps.push_back("inner start");
            co_await mc::Wait(0.5f);
            steps.push_back("inner end");
        }
        Routine Outer() {
            steps.push_back("outer start");
            // The outer routine stays suspended until the inner one has finished, then goes on
            // within the same frame: two frames of 0.25 s are enough for all four steps.
            co_await StartRoutine(Inner());
            steps.push_back("outer end");
        }
        Routine Forever() {
            for (;;) {
                co_await mc::NextFrame();
                steps.push_back("tick");
            }
        }
    };
    mc::Host host;
    Chain& c = host.CreateObject("c").AddComponent<Chain>();
    host.Frame(0.25);
    c.StartRoutine(c.Outer());
    host.Frame(0.25);
    host.Frame(0.25);
    std::vector<std::string> expect = {"outer start", "inner start", "inner end", "outer end"};
    EXPECT_EQ(c.steps, expect);

    c.steps.clear();
    // The name given here is what StopRoutine looks up. This routine never ends by itself, so the
    // single tick proves that the stop took effect before the second frame.
    c.StartRoutine("spin", c.Forever());
    host.Frame(0.25);
    c.StopRoutine("spin");
    host.Frame(0.25);
    EXPECT_EQ(c.steps, std::vector<std::string>{"tick"});
    EXPECT_EQ(host.scheduler().RunningCount(), 0);
}

TEST(Routines, RoutineThatDeactivatesItsOwnerStopsCleanly) {
    struct SelfStop : mc::Component {
        int after = 0;
        Routine Run() {
            co_await mc::NextFrame();
            // Deactivates the owner while its own routine is running. The body still runs on to
            // the next co_await, from which it is never resumed, so the counter stays at 0.
            gameObject().SetActive(false);
            co_await mc::NextFrame();
            ++after;
        }
    };
    mc::Host host;
    mc::GameObject& o = host.CreateObject("o");
    SelfStop& s = o.AddComponent<SelfStop>();
    s.StartRoutine(s.Run());
    for (int i = 0; i < 3; ++i) host.Frame(0.1);
    EXPECT_EQ(s.after, 0);
    EXPECT_EQ(host.scheduler().RunningCount(), 0);
}

TEST(ScheduledCalls, DueOrderRepeatAndCancel) {
    struct Caller : mc::Component {
        std::vector<std::string> order;
        void A() { order.push_back("A"); }
        void B() { order.push_back("B"); }
        void C() { order.push_back("C"); }
        MC_CALLS(mc::Component, MC_CALL(Caller, A), MC_CALL(Caller, B), MC_CALL(Caller, C))
    };
    mc::Host host;
    Caller& c = host.CreateObject("c").AddComponent<Caller>();
    host.Frame(0.1);
    c.Invoke("B", 0.2f);
    c.Invoke("A", 0.1f);
    c.Invoke("C", 0.2f);  // same due time as B: scheduled later, fires later
    // No method of this name is listed in MC_CALLS, and the request must leave no trace in the
    // order.
    c.Invoke("Missing", 0.1f);
    host.Frame(0.5);
    std::vector<std::string> expect = {"A", "B", "C"};
    EXPECT_EQ(c.order, expect);

    c.order.clear();
    // The first call comes after 0.1 s and then one every 0.1 s. The long frame covers several
    // periods yet yields one call, and the short frame after it brings the second.
    c.InvokeRepeating("A", 0.1f, 0.1f);
    EXPECT_TRUE(c.IsInvoking("A"));
    host.Frame(1.0);  // capped to 1/3 s: still one call per pass at most
    host.Frame(0.1);
    EXPECT_EQ(c.order.size(), 2u);
    c.CancelInvoke("A");
    EXPECT_FALSE(c.IsInvoking("A"));
    host.Frame(0.5);
    EXPECT_EQ(c.order.size(), 2u);

    host.clock().timeScale = 0;
    // Even a delay of 0 does not fire inside Invoke or in a frame whose scaled time stands still.
    c.Invoke("B", 0.0f);
    for (int i = 0; i < 5; ++i) host.Frame(0.1);
    EXPECT_EQ(c.order.size(), 2u) << "scheduled calls never fire at time scale 0";
}

TEST(Random, RangesAndReplay) {
    mc::Random r(42);
    mc::Random again(42);
    bool sawLow = false;
    for (int i = 0; i < 20000; ++i) {
        // The integer range excludes its upper end, so 7 never appears, while the float range
        // below may reach its upper end. Checking that 3 turns up proves the lower end is
        // included.
        int v = r.Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        sawLow = sawLow || v == 3;
        float f = r.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        mc::Vec2 p = r.InsideUnitCircle();
        ASSERT_LE(p.SqrLength(), 1.0f + 1e-5f);
    }
    EXPECT_TRUE(sawLow);
    // An empty range returns its lower bound, so callers need no special case for equal ends.
    EXPECT_EQ(r.Range(5, 5), 5);
    mc::Random a(7), b(7);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.NextU32(), b.NextU32());
    (void)again;
}

TEST(Random, DiscIsUniformByArea) {
    // Half the points of a uniform disc fall inside radius 1/sqrt(2).
    mc::Random r(9);
    int inside = 0;
    const int n = 40000;
    // Compares the squared length with 0.5, which is the same as radius 1/sqrt(2) without a root.
    // Picking the radius evenly would crowd the centre and put about 0.71 of the points inside
    // instead of 0.5.
    for (int i = 0; i < n; ++i) inside += r.InsideUnitCircle().SqrLength() <= 0.5f;
    EXPECT_NEAR(static_cast<double>(inside) / n, 0.5, 0.02);
}

}  // namespace

#include "engine/core/Application.h"

namespace {

// Checks that each value gets the expected short text and that reading this text returns the
// identical float, hence the exact comparison instead of a tolerance.
TEST(FloatText, ShortestFormReadsBackExactly) {
    const struct {
        float value;
        const char* text;
    } cases[] = {{0.1f, "0.1"}, {120.5f, "120.5"}, {-10.0f, "-10"},
                 {0.0f, "0"},   {1e-5f, "1e-05"},  {3.4028235e38f, "3.4028235e+38"}};
    for (auto& k : cases) {
        EXPECT_EQ(mc::FloatToText(k.value), k.text);
        float back = 0;
        ASSERT_TRUE(mc::TextToFloat(mc::FloatToText(k.value), back));
        EXPECT_EQ(back, k.value);
    }
    float v = 0;
    // The whole text must be a number: trailing letters, a doubled sign and empty input are
    // refused, while the spaces and the leading plus below are accepted.
    for (const char* bad : {"", "abc", "1.5x", "--1"}) EXPECT_FALSE(mc::TextToFloat(bad, v)) << bad;
    EXPECT_TRUE(mc::TextToFloat(" +2.5 ", v));
    EXPECT_EQ(v, 2.5f);
}

}  // namespace
