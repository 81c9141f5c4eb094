/*
 * Checks when a host calls a component's handlers and when objects really go away, using a
 * Recorder that writes each call into a shared log. Most tests follow one pattern: build objects,
 * attach a recorder, step the host with Frame, then compare the log with the exact expected order.
 * Awake and OnEnable run inside the call that makes an object live, Start waits for a frame, and
 * Destroy takes effect at the end of one. The log is cleared between stages so that each
 * comparison covers one stage alone. The transform tests stand apart and check world and local
 * poses and sibling order directly.
 */
#include <gtest/gtest.h>
#include <algorithm>

#include "engine/core/ComponentTypes.h"
#include "engine/core/Host.h"
#include "tests/core/Recorder.h"

using mctest::CallLog;
using mctest::Recorder;

namespace {

struct Fixture {
    CallLog log;  // outlives the host, whose teardown still logs
    mc::Host host;
    // The object takes ownership of the recorder, so the returned reference is good only until
    // that object or component is destroyed.
    Recorder& Attach(mc::GameObject& o, const std::string& id, bool enabled = true) {
        // The id is set before attaching so an active object's Awake is logged under it.
        auto c = std::make_unique<Recorder>();
        c->id = id;
        c->SetEnabled(enabled);
        mc::ComponentTypes::Ensure<Recorder>();
        return static_cast<Recorder&>(o.AddComponent(std::move(c)));
    }
};

// Takes each combination of active template and enabled component through copying, the first frame
// and, where the copy began inactive, a late activation.
TEST(Lifecycle, HandlerOrderAcrossActiveAndEnabledStates) {
    struct Case {
        bool templateActive;
        bool componentEnabled;
        std::vector<std::string> insideCopy;
        std::vector<std::string> firstFrame;
    };
    // A disabled component on an active object still gets Awake, but neither OnEnable nor Start.
    // On an inactive object nothing runs at all, whatever the component's own flag says.
    const Case cases[] = {
        {true, true, {"c.Awake", "c.OnEnable"}, {"c.Start"}},
        {true, false, {"c.Awake"}, {}},
        {false, true, {}, {}},
        {false, false, {}, {}},
    };
    for (const Case& k : cases) {
        Fixture f;
        mc::GameObject& tmpl = f.host.templates().Create("Tests/Thing");
        tmpl.SetActive(k.templateActive);
        f.Attach(tmpl, "c", k.componentEnabled);
        EXPECT_TRUE(f.log.lines.empty()) << "a template is never live";

        mc::GameObject* copy = f.host.Instantiate(tmpl);
        ASSERT_NE(copy, nullptr);
        // Compared before any frame is run, which proves that Awake and OnEnable happen inside
        // Instantiate and not in the next frame.
        EXPECT_EQ(f.log.lines, k.insideCopy) << k.templateActive << k.componentEnabled;
        f.log.Clear();
        f.host.Frame(0.02);
        EXPECT_EQ(f.log.lines, k.firstFrame) << k.templateActive << k.componentEnabled;
        f.log.Clear();
        if (!k.templateActive) {
            copy->SetActive(true);
            std::vector<std::string> expect = {"c.Awake"};
            if (k.componentEnabled) expect.push_back("c.OnEnable");
            EXPECT_EQ(f.log.lines, expect) << "creation waits for the first activation";
        }
    }
}

TEST(Lifecycle, StartRunsBeforeFirstTickAndOnlyOnce) {
    Fixture f;
    mc::GameObject& o = f.host.CreateObject("o");
    Recorder& r = f.Attach(o, "r");
    r.logTicks = true;
    f.host.Frame(0.02);  // one physics step
    std::vector<std::string> expect = {"r.Awake",       "r.OnEnable", "r.Start",
                                       "r.FixedUpdate", "r.Update",   "r.LateUpdate"};
    EXPECT_EQ(f.log.lines, expect);
    f.log.Clear();
    r.SetEnabled(false);
    r.SetEnabled(true);
    // A frame of length 0 has no time for a physics step but still runs Update and LateUpdate, so
    // a repeated Start would show up in the log.
    f.host.Frame(0.0);
    expect = {"r.OnDisable", "r.OnEnable", "r.Update", "r.LateUpdate"};
    EXPECT_EQ(f.log.lines, expect) << "no second Start on re-enable, no physics tick at dt 0";
}

TEST(Lifecycle, DeactivatingParentDisablesChildrenButKeepsTheirOwnFlag) {
    Fixture f;
    mc::GameObject& parent = f.host.CreateObject("parent");
    mc::GameObject& child = f.host.CreateObject("child", &parent.transform());
    f.Attach(child, "c");
    parent.SetActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    // Awake appears once although the child goes live twice: only the enable and disable pair
    // repeats when the parent is switched.
    std::vector<std::string> expect = {"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"};
    EXPECT_EQ(f.log.lines, expect);
}

// Destroys a parent and watches the child's recorder, so the test covers both the delay and the
// spread down the hierarchy. The handles, unlike the references, may still be read afterwards.
TEST(Lifecycle, DestroyIsDeferredToEndOfFrameAndHandlesReadNull) {
    Fixture f;
    mc::GameObject& o = f.host.CreateObject("doomed");
    mc::GameObject& child = f.host.CreateObject("child", &o.transform());
    Recorder& r = f.Attach(child, "c");
    mc::Handle<mc::GameObject> ho(&o);
    mc::Handle<Recorder> hr(&r);
    f.host.Frame(0.02);
    f.log.Clear();

    f.host.Destroy(&o);
    EXPECT_TRUE(ho) << "still alive until the end of the frame";
    EXPECT_TRUE(o.destroyRequested());
    f.host.Frame(0.02);
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hr) << "children go with their parent";
    std::vector<std::string> expect = {"c.OnDisable", "c.OnDestroy"};
    // The frame's ticks ran first: the doomed object is live until the end-of-frame pass.
    ASSERT_GE(f.log.lines.size(), 2u);
    // Only the last two lines are compared, so whatever the frame logged before its final pass
    // does not matter.
    EXPECT_EQ(std::vector<std::string>(f.log.lines.end() - 2, f.log.lines.end()), expect);
}

// The delay of 0.5 s is met by two frames of 0.25 s at normal scale. The ten frames between them
// add 2.5 s of real time but nothing to the count.
TEST(Lifecycle, DelayedDestroyCountsScaledTime) {
    Fixture f;
    mc::GameObject& o = f.host.CreateObject("later");
    mc::Handle<mc::GameObject> h(&o);
    f.host.Destroy(&o, 0.5f);
    f.host.Frame(0.25);
    EXPECT_TRUE(h);
    f.host.clock().timeScale = 0;
    for (int i = 0; i < 10; ++i) f.host.Frame(0.25);
    EXPECT_TRUE(h) << "time scale 0 freezes a delayed destroy";
    f.host.clock().timeScale = 1;
    f.host.Frame(0.25);
    EXPECT_FALSE(h);
}

TEST(Lifecycle, DestroyHandlerOnlyWhenCreationRan) {
    Fixture f;
    mc::GameObject& o = f.host.CreateObject("never");
    // Must come before the recorder is attached: on an active object Awake would run at once, and
    // its OnDestroy would then be due.
    o.SetActive(false);
    f.Attach(o, "c");
    f.host.Destroy(&o);
    f.host.Frame(0.02);
    EXPECT_TRUE(f.log.lines.empty());
}

TEST(Lifecycle, ComponentCreatedDuringAPhaseWaitsForTheNextPhase) {
    Fixture f;
    // Creates its object from inside Update, in the middle of the host's pass over components. The
    // flag limits this to one, since each further frame would otherwise add another.
    struct Spawner : mc::Component {
        Fixture* fx = nullptr;
        bool spawned = false;
        void Update() override {
            if (spawned) return;
            spawned = true;
            mc::GameObject& o = host().CreateObject("spawned");
            Recorder& r = fx->Attach(o, "s");
            r.logTicks = true;
        }
    };
    mc::GameObject& o = f.host.CreateObject("spawner");
    o.AddComponent<Spawner>().fx = &f;
    f.host.Frame(0.0);
    std::vector<std::string> expect = {"s.Awake", "s.OnEnable"};
    // The new recorder is awake at once but sits out the LateUpdate of the same frame. Its Start
    // comes in the next frame, ahead of its first ticks.
    EXPECT_EQ(f.log.lines, expect) << "no Update or LateUpdate before Start";
    f.log.Clear();
    f.host.Frame(0.0);
    expect = {"s.Start", "s.Update", "s.LateUpdate"};
    EXPECT_EQ(f.log.lines, expect);
}

TEST(Lifecycle, AwakeThatDeactivatesItsOwnObjectIsSafe) {
    Fixture f;
    // Switches its object off while that object is being switched on. The activation must notice
    // this after Awake and skip both OnEnable and the later Start.
    struct SelfHider : mc::Component {
        int enables = 0;
        void Awake() override { gameObject().SetActive(false); }
        void OnEnable() override { ++enables; }
    };
    mc::GameObject& o = f.host.CreateObject("o");
    // The object is inactive when the component is added, so Awake is held back until
    // SetActive(true) and runs inside that activation.
    o.SetActive(false);
    SelfHider& h = o.AddComponent<SelfHider>();
    o.SetActive(true);
    EXPECT_FALSE(o.activeSelf());
    EXPECT_EQ(h.enables, 0);
    f.host.Frame(0.02);
    EXPECT_FALSE(h.started());
}

TEST(Lifecycle, TagAndFindQueries) {
    Fixture f;
    mc::GameObject& a = f.host.CreateObject("Alpha");
    a.SetTag("Player");
    mc::GameObject& b = f.host.CreateObject("Beta", &a.transform());
    Recorder& rb = f.Attach(b, "b");
    EXPECT_EQ(f.host.FindWithTag("Player"), &a);
    EXPECT_FALSE(a.CompareTag("Trap")) << "an undeclared tag just answers false";
    EXPECT_EQ(f.host.Find("Beta"), &b);
    EXPECT_EQ(a.GetComponentInChildren<Recorder>(), &rb);
    EXPECT_EQ(b.GetComponentInParent<Recorder>(), &rb);
    EXPECT_EQ(a.transform().Find("Beta"), &b.transform());
    a.SetActive(false);
    EXPECT_EQ(f.host.Find("Beta"), nullptr) << "find sees active objects only";
    // The extra true includes inactive objects; without it this search would miss the child, whose
    // parent is now off.
    EXPECT_EQ(a.GetComponentInChildren<Recorder>(true), &rb);
    std::vector<Recorder*> all;
    f.host.FindObjectsOfType(all, true);
    EXPECT_EQ(all.size(), 1u);
}

TEST(Transform, WorldAndLocalRoundTrip) {
    mc::Host host;
    mc::GameObject& p = host.CreateObject("p");
    p.transform().SetLocalPosition({10, 5, 0});
    p.transform().SetLocalRotation(90);
    p.transform().SetLocalScale({2, 2, 1});
    mc::GameObject& c = host.CreateObject("c", &p.transform());
    c.transform().SetLocalPosition({1, 0, 0});
    // The child's local (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and moved
    // by the parent's (10, 5), giving (10, 7).
    mc::Vec3 w = c.transform().position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 7, 1e-4);
    // Setting a world position has to undo the parent's pose: the world origin becomes local
    // (-2.5, 5), which the read below must turn back into zero.
    c.transform().SetPosition({0, 0, 0});
    mc::Vec3 back = c.transform().position();
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
    EXPECT_NEAR(c.transform().rotation(), 90, 1e-4);
    // Reparenting keeps the world pose by default.
    c.transform().SetParent(nullptr);
    EXPECT_NEAR(c.transform().position().x, 0, 1e-4);
    EXPECT_NEAR(c.transform().rotation(), 90, 1e-4);
    EXPECT_NEAR(c.transform().localScale().x, 2, 1e-4);
}

TEST(Transform, SiblingOrder) {
    mc::Host host;
    mc::GameObject& p = host.CreateObject("p");
    mc::GameObject& a = host.CreateObject("a", &p.transform());
    mc::GameObject& b = host.CreateObject("b", &p.transform());
    mc::GameObject& c = host.CreateObject("c", &p.transform());
    EXPECT_EQ(b.transform().GetSiblingIndex(), 1);
    // The order goes from a, b, c to b, c, a here, and moving c to index 0 below makes it c, b, a.
    a.transform().SetAsLastSibling();
    EXPECT_EQ(p.transform().GetChild(0), &b.transform());
    EXPECT_EQ(p.transform().GetChild(2), &a.transform());
    c.transform().SetSiblingIndex(0);
    EXPECT_EQ(p.transform().GetChild(0), &c.transform());
}

}  // namespace

// Queues a whole object and a single component, then clears the host before the queue is
// processed. Each OnDestroy must run exactly once, and the later frame must not follow queue
// entries to freed objects.
TEST(Lifecycle, ObjectQueuedForDestroyThenFreedByDestroyAllIsNotTouchedAgain) {
    Fixture f;
    mc::GameObject& a = f.host.CreateObject("A");
    f.Attach(a, "a");
    mc::GameObject& b = f.host.CreateObject("B");
    f.Attach(b, "b");
    f.host.Frame(0.02);
    f.log.Clear();
    f.host.Destroy(&a);
    f.host.Destroy(b.GetComponent<Recorder>());
    f.host.DestroyAll();  // frees both while they are still queued
    EXPECT_TRUE(f.host.roots().empty());
    const auto count = [&](const std::string& line) {
        return std::count(f.log.lines.begin(), f.log.lines.end(), line);
    };
    EXPECT_EQ(count("a.OnDestroy"), 1);
    EXPECT_EQ(count("b.OnDestroy"), 1);
    f.host.Frame(0.02);  // the end-of-frame pass finds nothing left to do
}
