/*
 * Checks how long two kinds of singleton live across scene loads and at quit, and how a pooled
 * bullet trail flies and switches itself off. Each test has its own host and steps it in frames of
 * 0.02 s. Requested scene loads and object destruction are checked only after such a frame, while
 * the static instances are per type and shared by the whole program.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "frontend/LineDrawner.h"
#include "frontend/StaticSingleton.h"

namespace {

// Passing the class itself to the base gives each singleton type its own instance. This one
// outlives its scene; the next goes with it.
class Starter : public game::Utility::PersistentSingleton<Starter> {};
class SceneService : public game::Utility::StaticSingleton<SceneService> {};

// A renderer stand-in for the trail's look.
class TrailLook : public mc::Renderer2D {
public:
    void Draw(mc::RenderContext&) override {}
};

class Singletons : public ::testing::Test {
protected:
    // Runs before the host member is destroyed, so the objects are torn down while their host
    // still exists.
    ~Singletons() override { host.DestroyAll(); }
    void AddScene(const char* name, int index, std::function<void(mc::Host&)> fill) {
        mc::SceneSource source;
        // The builder keeps its own copy of fill, since it runs at each later load, long after
        // AddScene has returned. Returning true reports success.
        source.build = [fill](mc::Host& h, const nlohmann::json*, std::string&) {
            fill(h);
            return true;
        };
        host.scenes().Register(name, index, source);
    }
    mc::Host host;
};

TEST_F(Singletons, InstancesAcrossSceneLoads) {
    // "Start" holds both kinds; "Menu" holds neither.
    AddScene("Start", 0, [](mc::Host& h) {
        h.CreateObject("Starter").AddComponent<Starter>();
        h.CreateObject("Service").AddComponent<SceneService>();
    });
    AddScene("Menu", 1, [](mc::Host& h) { h.CreateObject("Menu root"); });
    ASSERT_TRUE(host.scenes().LoadNow("Start"));
    Starter* first = Starter::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "Starter");
    ASSERT_NE(SceneService::Instance(), nullptr);
    // A handle reads false once its object is destroyed, so it shows survival where a raw pointer
    // could not.
    mc::Handle<Starter> firstHandle(first);

    host.scenes().Load("Menu");
    // Load only asks for the change; this frame carries it out, unlike LoadNow above.
    host.Frame(0.02);
    EXPECT_EQ(host.scenes().activeName(), "Menu");
    EXPECT_EQ(Starter::Instance(), first) << "the persistent instance survives the load";
    EXPECT_TRUE(firstHandle);
    EXPECT_EQ(SceneService::Instance(), nullptr)
        << "a scene-bound instance reads null once its scene is gone";

    host.scenes().Load("Start");
    host.Frame(0.02);
    Starter* second = Starter::Instance();
    ASSERT_NE(second, nullptr);
    // Loading "Start" again builds another Starter. The base replaces the instance without
    // destroying the older object, so two are alive from here on.
    EXPECT_NE(second, first) << "the newest one is the instance";
    EXPECT_TRUE(firstHandle) << "and the older one stays alive";
    int starters = 0;
    host.Walk([&](mc::GameObject& o) { starters += o.GetComponent<Starter>() != nullptr; });
    EXPECT_EQ(starters, 2);
    ASSERT_NE(SceneService::Instance(), nullptr);

    host.scenes().Load("Menu");
    host.Frame(0.02);
    EXPECT_EQ(Starter::Instance(), second);
    EXPECT_TRUE(firstHandle);
}

TEST_F(Singletons, NewestWinsAndQuitClearsTheInstance) {
    auto& a = host.CreateObject("A").AddComponent<SceneService>();
    auto& b = host.CreateObject("B").AddComponent<SceneService>();
    EXPECT_EQ(SceneService::Instance(), &b);
    mc::Handle<SceneService> older(&a);
    EXPECT_TRUE(older);
    // Moves the instance back to a, so that at quit the newest object and the registered instance
    // differ.
    SceneService::SetInstance(&a);
    EXPECT_EQ(SceneService::Instance(), &a) << "anyone may set it";

    mc::Handle<mc::GameObject> objectB(&b.gameObject());
    host.SendAppQuit();
    // The instance reads null at once, while the objects are checked after a frame. Both must be
    // gone, though only a was the instance.
    EXPECT_EQ(SceneService::Instance(), nullptr);
    host.Frame(0.02);
    EXPECT_FALSE(objectB) << "quitting destroys the instance's object";
    EXPECT_FALSE(older);

    // A child cannot be kept across scenes: it still registers, and goes with its scene.
    mc::GameObject& parent = host.CreateObject("Parent");
    mc::GameObject& child = host.CreateObject("Child", &parent.transform());
    auto& nested = child.AddComponent<Starter>();
    EXPECT_EQ(Starter::Instance(), &nested);
    EXPECT_FALSE(child.persistent());
}

TEST_F(Singletons, TrailFliesToTheEndPointAndReturnsToItsPool) {
    mc::GameObject& trail = host.CreateObject("BulletTrail(Clone)");
    trail.SetActive(false);
    // Added before the line component and while the trail is inactive, so the renderer is already
    // there when activation makes the line look for it.
    auto& look = trail.AddComponent<TrailLook>();
    auto& line = trail.AddComponent<game::LineDrawner>();
    trail.SetActive(true);
    EXPECT_EQ(line._myLine.get(), &look);
    EXPECT_EQ(look.sortingLayer, "Characters");

    trail.transform().SetPosition({1, 2, 0.5f});
    line.Shooter({11, -2});
    host.Frame(0.02);
    mc::Vec3 p = trail.transform().position();
    EXPECT_GT(p.x, 1.0f);
    EXPECT_LT(p.x, 11.0f);
    EXPECT_TRUE(trail.activeSelf());
    // Five frames of 0.02 s: 0.1 s, still on the way.
    for (int i = 0; i < 4; ++i) host.Frame(0.02);
    EXPECT_TRUE(trail.activeSelf());
    EXPECT_TRUE(line.flying());
    EXPECT_LT(trail.transform().position().x, 11.0f);
    // The sixth frame passes the end of the flight, which lies after 0.1 s and no later than 0.12
    // s.
    host.Frame(0.02);  // 0.12 s
    EXPECT_FALSE(trail.activeSelf()) << "recycled once the flight is over";
    mc::Vec3 end = trail.transform().position();
    EXPECT_FLOAT_EQ(end.x, 11);
    EXPECT_FLOAT_EQ(end.y, -2);
    // The target has only x and y; the trail started at z 0.5 and finishes at 0.
    EXPECT_FLOAT_EQ(end.z, 0);

    // Taken from the pool again: a new flight from where it now stands.
    trail.SetActive(true);
    line.Shooter({20, -2});
    mc::Time::SetTimeScale(0);
    host.Frame(0.02);
    // Read after one frozen frame, so the check compares frozen frames with each other and not
    // with the launch position.
    float frozenAt = trail.transform().position().x;
    for (int i = 0; i < 10; ++i) host.Frame(0.02);
    EXPECT_TRUE(trail.activeSelf()) << "a frozen game freezes the trail";
    EXPECT_FLOAT_EQ(trail.transform().position().x, frozenAt);
    EXPECT_LT(frozenAt, 20.0f);
    mc::Time::SetTimeScale(1);
    // Eight frames are 0.16 s, more than the 0.12 s the first flight needed at most.
    for (int i = 0; i < 8; ++i) host.Frame(0.02);
    EXPECT_FALSE(trail.activeSelf());
    EXPECT_FLOAT_EQ(trail.transform().position().x, 20);
}

}  // namespace
