/*
 * Tests how JSON documents become live objects: reading fields and linking references, placing
 * templates with overrides, copying object trees, switching scenes and calling operations from
 * events wired up in data. The fixture registers component types and serves templates from a map
 * in memory. Document tests go through Build, which wraps the scene loader in the host's build
 * calls and then activates or discards the result; they go on to inspect the objects or the error
 * text. The scene-switch tests instead register sources that create objects in code, then run
 * frames to see when the switch happens.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentTypes.h"
#include "engine/core/Host.h"
#include "engine/core/Runner.h"
#include "engine/data/Fields.h"
#include "engine/data/SceneLoader.h"
#include "tests/core/Recorder.h"

namespace {

using nlohmann::json;

enum class Mode { Calm, Angry, Asleep };

// Carries a field for each kind of binding under test. Bind decides both what a document may set
// and what a copy takes over, so a field left out of it, like runtimeOnly, is neither.
class Linker : public mc::Component {
public:
    mc::Handle<mc::GameObject> target;
    mc::Handle<mctest::Recorder> recorder;
    std::vector<mc::Handle<mc::GameObject>> list;
    // Same type as target, but a document fills it with a template path such as "Enemies/Bat"
    // instead of an "@" reference to an object in the scene.
    mc::Handle<mc::GameObject> prefab;
    int count = 0;
    float speed = 1;
    std::string label;
    mc::Color tint;
    mc::Vec2 offset;
    mc::LayerMask mask;
    Mode mode = Mode::Calm;
    int runtimeOnly = 0;  // not bound: copies start from the default

    void Bind(mc::FieldIO& io) override {
        io("target", target);
        io("recorder", recorder);
        io("list", list);
        io("prefab", prefab);
        io("count", count);
        io("speed", speed);
        io("label", label);
        io("tint", tint);
        io("offset", offset);
        io("mask", mask);
        // Names pair with enum values by position, so this list must keep the order of Mode:
        // "Angry" is second and gives Mode::Angry.
        io.Enum("mode", mode, {"Calm", "Angry", "Asleep"});
    }
};

class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Documents name component types by these strings, so registration has to come before the
        // first Build.
        mc::ComponentTypes::Register<Linker>("Linker");
        mc::ComponentTypes::Register<mctest::Recorder>("Recorder");
        // An unknown path returns null and leaves error untouched; the "no template" message that
        // the error cases expect is made by the caller.
        host.templates().SetLoader([this](mc::Host& h, std::string_view path, std::string& error) {
            auto it = templates.find(std::string(path));
            if (it == templates.end()) return std::unique_ptr<mc::GameObject>();
            return mc::SceneLoader::BuildTemplate(h, it->second, "templates/" + std::string(path) + ".json",
                                                  error);
        });
    }
    // Builds a document as one unit. Objects are activated only after the whole scene has loaded;
    // on failure all the roots made so far are discarded, so the host is left as it was and a test
    // can try another document.
    bool Build(const json& doc, std::string& error) {
        host.BeginBuild();
        bool ok = mc::SceneLoader::BuildScene(host, doc, "scenes/Test.json", error);
        auto roots = host.EndBuild();
        if (!ok) {
            host.DiscardBuild(roots);
            return false;
        }
        host.ActivateBuilt(roots);
        return true;
    }
    mc::Host host;
    // Keyed by the path as documents write it, such as "Props/Crate", without the folder or the
    // ".json" ending.
    std::map<std::string, json> templates;
};

TEST_F(DataTest, SceneFieldsAndReferencesResolve) {
    templates["Enemies/Bat"] = json::parse(
        R"({"name": "Bat", "layer": "Enemy", "components": [{"type": "Recorder", "id": "bat"}]})");
    // Boss refers to a nested object by path, to another root and to itself, so references can
    // only be resolved once the objects exist. HUD/Coins is given to an object field and to a
    // component field alike.
    json doc = json::parse(R"({
      "objects": [
        {"name": "HUD", "children": [{"name": "Coins", "components": [{"type": "Recorder", "id": "coins"}]}]},
        {"name": "Boss", "tag": "Enemy", "layer": 11, "position": [1, 2], "rotation": 30, "scale": 2,
         "components": [{"type": "Linker", "target": "@HUD/Coins", "recorder": "@HUD/Coins",
                         "list": ["@HUD", "@Boss"], "prefab": "Enemies/Bat", "count": 3, "speed": 2.5,
                         "label": "hi", "tint": "#FF000080", "offset": [1, -1], "mask": ["Ground", "HalfGround"],
                         "mode": "Angry"}]}
      ]})");
    std::string error;
    ASSERT_TRUE(Build(doc, error)) << error;
    mc::GameObject* boss = host.Find("Boss");
    ASSERT_NE(boss, nullptr);
    Linker* l = boss->GetComponent<Linker>();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->target.get(), host.Find("Coins"));
    // The reference names an object, and the loader picks the Recorder on it because the handle
    // asks for that type.
    EXPECT_EQ(l->recorder->id, "coins");
    ASSERT_EQ(l->list.size(), 2u);
    EXPECT_EQ(l->list[1].get(), boss);
    ASSERT_TRUE(l->prefab);
    // The handle points at the shared template itself, not at an instance placed in the scene.
    EXPECT_TRUE(l->prefab->isTemplate());
    EXPECT_EQ(l->count, 3);
    EXPECT_FLOAT_EQ(l->speed, 2.5f);
    // The last two hex digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(l->tint.a, 128.0f / 255.0f, 1e-6);
    // Each layer name sets one bit, here 8 and 15, and the bits are combined: 256 + 32768 = 33024.
    EXPECT_EQ(l->mask.bits, (1u << 8) | (1u << 15));
    EXPECT_EQ(l->mode, Mode::Angry);
    // The layer was given as a number here, while the Bat template gives it by name; both forms
    // are accepted.
    EXPECT_EQ(boss->layer(), 11);
    EXPECT_EQ(boss->tag(), "Enemy");
    // A single number for scale applies to y as well as x.
    EXPECT_FLOAT_EQ(boss->transform().localScale().y, 2);
}

TEST_F(DataTest, DataErrorsNameFileObjectAndField) {
    struct Case {
        const char* doc;
        // Fragments that must all appear in the one error text, in any order.
        std::vector<const char*> mentions;
    };
    // Each document has a single mistake, so the message can only be about that. The second puts
    // it in a child to show that the full path 'A/B' is named, and "@A" in the fifth finds an
    // object that has no Recorder.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "count": "three"}]}]})",
         {"scenes/Test.json", "'A'", "Linker", "count", "whole number"}},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Linker", "speeed": 1}]}]}]})",
         {"'A/B'", "unknown field 'speeed'"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         {"'A'", "no component type 'Nope'"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "target": "@Ghost"}]}]})",
         {"'A'", "target", "@Ghost"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "recorder": "@A"}]}]})",
         {"recorder", "no component"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "mode": "Furious"}]}]})",
         {"mode", "Calm, Angry, Asleep"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "prefab": "Missing/Thing"}]}]})",
         {"prefab", "no template 'Missing/Thing'"}},
        {R"({"objects": [{"name": "A", "tag": "Nonsense"}]})", {"'A'", "tag"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "tint": "#GG0000"}]}]})",
         {"tint", "colour"}},
        {R"({"objects": [{"template": "Missing/Thing"}]})", {"no template 'Missing/Thing'"}},
        {R"({"objects": [{"nam": "A"}]})", {"needs a \"name\""}},
    };
    for (const Case& k : cases) {
        std::string error;
        // All cases share one host, so each also relies on the refusal before it having cleaned
        // up.
        EXPECT_FALSE(Build(json::parse(k.doc), error)) << k.doc;
        for (const char* m : k.mentions)
            EXPECT_NE(error.find(m), std::string::npos) << error << "\n  wants: " << m;
        EXPECT_TRUE(host.roots().empty()) << "a refused scene leaves nothing behind";
    }
}

TEST_F(DataTest, TemplateInstancesWithOverrides) {
    // "@Lid" is looked up inside the template, where Lid is a child of the crate.
    templates["Props/Crate"] =
        json::parse(R"({"name": "Crate", "components": [{"type": "Linker", "count": 1, "target": "@Lid"}],
        "children": [{"name": "Lid", "components": [{"type": "Recorder", "id": "lid"}]}]})");
    // An override path is relative to the instance: "" is its root and "Lid" its child. The second
    // crate has no overrides and serves as the control.
    json doc = json::parse(R"({"objects": [
        {"template": "Props/Crate", "name": "Crate A", "position": [3, 0],
         "overrides": [{"path": "", "components": [{"type": "Linker", "count": 5}]},
                       {"path": "Lid", "active": false}]},
        {"template": "Props/Crate"}]})");
    std::string error;
    ASSERT_TRUE(Build(doc, error)) << error;
    ASSERT_EQ(host.roots().size(), 2u);
    mc::GameObject& a = *host.roots()[0];
    mc::GameObject& b = *host.roots()[1];
    EXPECT_EQ(a.name(), "Crate A");
    EXPECT_EQ(b.name(), "Crate") << "a placed instance keeps the template's name";
    EXPECT_EQ(a.GetComponent<Linker>()->count, 5);
    // Still 1, so the override of 5 went into the first instance and not into the shared template.
    EXPECT_EQ(b.GetComponent<Linker>()->count, 1);
    EXPECT_EQ(a.GetComponent<Linker>()->target.get(), &a.transform().Find("Lid")->gameObject())
        << "internal references point into the instance, not the template";
    EXPECT_FALSE(a.transform().Find("Lid")->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(a.transform().position().x, 3);
}

TEST_F(DataTest, CopyRepointsInternalReferencesAndKeepsExternalOnes) {
    mc::GameObject& outside = host.CreateObject("Outside");
    mc::GameObject& tmpl = host.templates().Create("Tests/Gun");
    mc::GameObject& muzzle = host.CreateObject("Muzzle", &tmpl.transform());
    mctest::Recorder& rec = muzzle.AddComponent<mctest::Recorder>();
    rec.id = "muzzle";
    Linker& l = tmpl.AddComponent<Linker>();
    l.target = mc::Handle<mc::GameObject>(&muzzle);
    l.recorder = mc::Handle<mctest::Recorder>(&rec);
    // One reference leads out of the tree and one to its own root, so a single list covers both
    // outcomes of a copy.
    l.list = {mc::Handle<mc::GameObject>(&outside), mc::Handle<mc::GameObject>(&tmpl)};
    l.count = 9;
    // Set to something other than the default, so that the 0 found on the copy proves the value
    // was not carried over.
    l.runtimeOnly = 4;

    mc::GameObject* copy = host.Instantiate(tmpl, {1, 2, 0});
    ASSERT_NE(copy, nullptr);
    // The name comes from the last part of the template path, plus a "(Clone)" suffix that is
    // added again when a copy is copied. Templates placed by a scene document get no suffix.
    EXPECT_EQ(copy->name(), "Gun(Clone)");
    mc::GameObject* copy2 = host.Instantiate(*copy);
    EXPECT_EQ(copy2->name(), "Gun(Clone)(Clone)");
    Linker* cl = copy->GetComponent<Linker>();
    mc::GameObject* cm = &copy->transform().Find("Muzzle")->gameObject();
    EXPECT_EQ(cl->target.get(), cm);
    EXPECT_EQ(cl->recorder.get(), cm->GetComponent<mctest::Recorder>());
    EXPECT_EQ(cl->recorder->id, "muzzle");
    EXPECT_EQ(cl->list[0].get(), &outside) << "references outside the copied tree stay";
    // The template's reference to itself becomes the copy's reference to itself.
    EXPECT_EQ(cl->list[1].get(), copy);
    EXPECT_EQ(cl->count, 9);
    EXPECT_EQ(cl->runtimeOnly, 0);
    EXPECT_FLOAT_EQ(copy->transform().position().y, 2);
    EXPECT_TRUE(copy->activeInHierarchy());
    // Objects in a template stay inactive, while the copy made from it is active at once.
    EXPECT_FALSE(tmpl.activeInHierarchy());
}

TEST_F(DataTest, SceneLoadSwitchesAtEndOfFrameAndKeepsPersistentObjects) {
    int builds = 0;
    // Makes a source that ignores JSON and creates one root named after the scene, so the root
    // that exists shows which scene was built.
    auto builder = [&builds](const char* name) {
        mc::SceneSource src;
        src.build = [&builds, name](mc::Host& h, const json*, std::string&) {
            ++builds;
            h.CreateObject(std::string(name) + " root");
            return true;
        };
        return src;
    };
    host.scenes().Register("One", 0, builder("One"));
    host.scenes().Register("Two", 1, builder("Two"));
    // LoadNow switches before it returns, unlike Load and LoadAsync below.
    ASSERT_TRUE(host.scenes().LoadNow("One"));
    EXPECT_EQ(host.scenes().activeName(), "One");
    mc::GameObject& keeper = host.CreateObject("Keeper");
    host.DontDestroyOnLoad(&keeper);
    // A handle goes empty when its object is destroyed, which lets the test watch the old root
    // without a dangling pointer.
    mc::Handle<mc::GameObject> oneRoot(host.Find("One root"));

    // True means that the request was accepted; the switch itself waits for the end of the next
    // Frame.
    EXPECT_TRUE(host.scenes().Load("Two"));
    EXPECT_EQ(host.scenes().activeName(), "One") << "code after the call still runs in the old scene";
    EXPECT_TRUE(oneRoot);
    host.Frame(0.02);
    EXPECT_EQ(host.scenes().activeName(), "Two");
    EXPECT_EQ(host.scenes().activeBuildIndex(), 1);
    EXPECT_FALSE(oneRoot);
    EXPECT_NE(host.Find("Keeper"), nullptr);
    EXPECT_NE(host.Find("Two root"), nullptr);
    // No scene has this name, so the request is refused at once.
    EXPECT_FALSE(host.scenes().Load("Three"));

    auto op = host.scenes().LoadAsync("One");
    // Progress stays at or below 0.9 until the scene has switched, and only then reads 1.
    EXPECT_LE(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    bool completed = false;
    op->completed = [&completed] { completed = true; };
    // Capped at five frames, so a load that never finishes fails the test instead of hanging it.
    for (int i = 0; i < 5 && !op->isDone(); ++i) host.Frame(0.02);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(host.scenes().activeName(), "One");
}

// Under the fixed-step runner a background load switches on the same frame however long its
// worker takes, so a seeded run does not depend on the machine's load.
TEST_F(DataTest, FixedStepLoadsSwitchOnTheSameFrameWhateverTheWorkerTakes) {
    auto source = [](int sleepMs) {
        mc::SceneSource src;
        // The sleep stands in for slow reading and parsing; build then ignores the empty document
        // it is handed.
        src.prepare = [sleepMs](std::string&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
            return std::make_shared<const json>(json::object());
        };
        src.build = [](mc::Host& h, const json*, std::string&) {
            h.CreateObject("built");
            return true;
        };
        return src;
    };
    host.scenes().Register("Home", 0, source(0));
    host.scenes().Register("Fast", 1, source(0));
    host.scenes().Register("Slow", 2, source(150));
    ASSERT_TRUE(host.scenes().LoadNow("Home"));
    for (const char* name : {"Fast", "Slow"}) {
        SCOPED_TRACE(name);
        uint64_t switchedAfter = 0;
        {
            // The runner lives in its own block because its destructor must have run before the
            // check below that fixedLoadFrames is back to 0.
            mc::Runner runner(host);
            auto op = host.scenes().LoadAsync(name);
            // Stops after 100 frames at the latest if the load never completes.
            runner.RunUntil([&] { return op->isDone(); }, 100);
            switchedAfter = runner.framesRun();
            EXPECT_EQ(host.scenes().activeName(), name);
        }
        // Both the 0 ms and the 150 ms source must switch after exactly kLoadFrames frames.
        EXPECT_EQ(switchedAfter, mc::Runner::kLoadFrames);
        EXPECT_EQ(host.scenes().fixedLoadFrames(), 0u) << "the runner puts back real-time loads";
        // Returns to the same starting scene so that both rounds begin alike.
        ASSERT_TRUE(host.scenes().LoadNow("Home"));
    }
}

TEST_F(DataTest, RefusedSceneKeepsTheOldOne) {
    mc::SceneSource bad;
    // Creates an object before failing, so there is something half made to clean up.
    bad.build = [](mc::Host& h, const json*, std::string& error) {
        h.CreateObject("half built");
        error = "broken";
        return false;
    };
    mc::SceneSource good;
    good.build = [](mc::Host& h, const json*, std::string&) {
        h.CreateObject("fine");
        return true;
    };
    host.scenes().Register("Good", 0, good);
    host.scenes().Register("Bad", 1, bad);
    ASSERT_TRUE(host.scenes().LoadNow("Good"));
    host.scenes().Load("Bad");
    // The build runs and fails inside this frame, so the outcome is read from lastError and not
    // from the return value of Load.
    host.Frame(0.02);
    EXPECT_EQ(host.scenes().activeName(), "Good");
    EXPECT_NE(host.Find("fine"), nullptr);
    EXPECT_EQ(host.Find("half built"), nullptr);
    EXPECT_NE(host.scenes().lastError().find("broken"), std::string::npos);
}

}  // namespace

#include "engine/data/DataEvent.h"

namespace {

// Records calls in the order they arrive, so one comparison checks which operations ran, their
// arguments and their sequence.
class Panel : public mc::Component {
public:
    std::vector<std::string> got;
    void Open() { got.push_back("open"); }
    void SetMode(int m) { got.push_back("mode " + std::to_string(m)); }
    void SetLabel(std::string s) { got.push_back("label " + s); }
    // Lists the operations that data may call by name. The type given for an argument must match
    // the method, as the JSON constant is converted to it: 2 for SetMode, "go" for SetLabel.
    MC_CALLS(mc::Component, MC_CALL(Panel, Open), MC_CALL_ARG(Panel, SetMode, int),
             MC_CALL_ARG(Panel, SetLabel, std::string))
};

class Clicker : public mc::Component {
public:
    mc::DataEvent onClick;
    void Bind(mc::FieldIO& io) override { io("onClick", onClick); }
};

TEST_F(DataTest, DataBoundEventsCallOperationsWithConstantArguments) {
    mc::ComponentTypes::Register<Panel>("Panel");
    mc::ComponentTypes::Register<Clicker>("Clicker");
    // The entries show that "component" may be left out and that an unknown operation name does
    // not stop the scene from loading.
    json doc = json::parse(R"({"objects": [
        {"name": "Pause", "components": [{"type": "Panel"}]},
        {"name": "Button", "components": [{"type": "Clicker", "onClick": [
            {"target": "@Pause", "component": "Panel", "call": "Open"},
            {"target": "@Pause", "call": "SetMode", "arg": 2},
            {"target": "@Pause", "call": "SetLabel", "arg": "go"},
            {"target": "@Pause", "call": "Missing"}]}]}]})");
    std::string error;
    ASSERT_TRUE(Build(doc, error)) << error;
    Clicker* c = host.Find("Button")->GetComponent<Clicker>();
    int extra = 0;
    // The returned id is the only way to remove this listener again, and code listeners run
    // alongside the calls from data.
    int id = c->onClick.AddListener([&extra] { ++extra; });
    c->onClick.Invoke();
    // Three entries for four calls: "Missing" adds nothing and does not keep the others from
    // running.
    std::vector<std::string> expect = {"open", "mode 2", "label go"};
    EXPECT_EQ(host.Find("Pause")->GetComponent<Panel>()->got, expect);
    EXPECT_EQ(extra, 1);
    c->onClick.RemoveListener(id);
    c->onClick.Invoke();
    // Still 1 after a second Invoke, so the removed listener was not called.
    EXPECT_EQ(extra, 1);

    // An entry without a target is refused while loading, unlike an unknown operation name, which
    // passes.
    json bad = json::parse(
        R"({"objects": [{"name": "B", "components": [{"type": "Clicker", "onClick": [{"call": "Open"}]}]}]})");
    EXPECT_FALSE(Build(bad, error));
    EXPECT_NE(error.find("onClick"), std::string::npos) << error;
}

}  // namespace
