/*
 * Exercises the animator by playing small JSON controllers on a real host and checking the object
 * after each frame. World builds the host, the animation system and one animated object, then
 * Frames advances time by hand. Most steps are a quarter of a second, which binary floating point
 * holds exactly, so key times such as 0.5 are hit precisely. The tests cover playback,
 * transitions, events, time scaling, controller errors and loading from scene or asset data.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animations.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Properties.h"
#include "engine/core/Host.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Renderer2D.h"

namespace {

using nlohmann::json;

// A bare bool field for a curve to drive once it is registered by name.
class Laser : public mc::Component {
public:
    bool IsStartLaser = false;
};

// Logs each call in order, so a test can check which clip events fired and with what argument.
class Listener : public mc::Component {
public:
    std::vector<std::string> heard;
    void Casing() { heard.push_back("Casing"); }
    void SetMode(int m) { heard.push_back("SetMode " + std::to_string(m)); }
    MC_CALLS(mc::Component, MC_CALL(Listener, Casing), MC_CALL_ARG(Listener, SetMode, int))
};

// Gives "alpha" curves a colour to write to without needing a real renderer.
class Tint : public mc::Component, public mc::Colored {
public:
    mc::Color value;
    mc::Color color() const override { return value; }
    void SetColor(mc::Color c) override { value = c; }
};

std::shared_ptr<const mc::AnimatorController> Controller(const char* text) {
    return mc::AnimatorController::FromJson(json::parse(text), "controller");
}

// Member order matters: the animation system is built on the host, and the object's components are
// added after both exist. Destruction runs in reverse, so the host goes last.
struct World {
    mc::Host host;
    mc::Animations animations{host};
    mc::GameObject& obj = host.CreateObject("panel");
    Tint& tint = obj.AddComponent<Tint>();
    mc::Animator& anim = obj.AddComponent<mc::Animator>();
    explicit World(const char* controller) { anim.SetController(Controller(controller)); }
    void Frames(int n, double dt = 0.25) {
        for (int i = 0; i < n; ++i) host.Frame(dt);
    }
};

// Both clips last 0.5 s, taken from their last keys. Hide also drives the active flag, so closing
// a panel needs no extra code, and there is no default state.
const char* kPanel = R"({
  "clips": [
    {"name": "Show", "curves": [{"property": "scale", "keys": [[0, 0], [0.5, 1]]},
                                {"property": "alpha", "keys": [[0, 0], [0.5, 1]]}]},
    {"name": "Hide", "curves": [{"property": "scale", "keys": [[0, 1], [0.5, 0]]},
                                {"property": "active", "keys": [[0, 1], [0.5, 0]]}]}
  ]
})";

TEST(Animator, ShowThenHideDeactivatesAtTheEnd) {
    World w(kPanel);
    Tint& tint = w.tint;
    std::vector<std::string> ended;
    w.anim.AddEndListener([&](std::string_view s) { ended.emplace_back(s); });
    EXPECT_EQ(w.anim.currentStateName(), "");  // no default: idle until told
    w.anim.Play("Show");
    // At 0.25 s of a 0.5 s clip the linear curves are halfway, giving 0.5 for scale and alpha.
    w.Frames(1);
    EXPECT_FLOAT_EQ(w.obj.transform().localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(w.obj.transform().localScale().z, 1);  // "scale" keys x and y
    EXPECT_FLOAT_EQ(tint.value.a, 0.5f);
    // Runs to 1 s, well past the end: the last values hold and the end listener has been called
    // just once.
    w.Frames(3);
    EXPECT_FLOAT_EQ(w.obj.transform().localScale().y, 1);
    EXPECT_TRUE(w.anim.clipEnded());
    EXPECT_EQ(ended, (std::vector<std::string>{"Show"}));

    w.anim.Play("Hide");
    w.Frames(1);
    // Halfway through Hide the flag is still on, because an active curve keeps its earlier key
    // until the next one is reached.
    EXPECT_TRUE(w.obj.activeSelf());
    w.Frames(1);
    EXPECT_FALSE(w.obj.activeSelf());
    EXPECT_EQ(ended, (std::vector<std::string>{"Show", "Hide"}));
    // The deactivated object's animator is no longer counted among the running ones.
    EXPECT_EQ(w.animations.count(), 0u);

    // Opened again: activate, then play from the start.
    w.obj.SetActive(true);
    w.anim.Play("Show");
    w.Frames(1);
    EXPECT_FLOAT_EQ(w.obj.transform().localScale().x, 0.5f);
}

TEST(Animator, TriggersAndParametersDriveTransitions) {
    World w(R"({
      "parameters": {"die": "Trigger", "height": "Float", "run": {"type": "Bool", "default": false}},
      "clips": [{"name": "idle", "loop": true, "length": 1}, {"name": "die", "length": 1},
                {"name": "fly", "loop": true, "length": 1}, {"name": "land", "length": 0.5},
                {"name": "attack", "length": 0.5}],
      "default": "fly",
      "transitions": [{"from": "Any", "to": "die", "when": [{"param": "die"}]},
                      {"from": "fly", "to": "land", "when": [{"param": "height", "less": 0.7}]},
                      {"from": "land", "to": "idle"},
                      {"from": "idle", "to": "attack", "when": [{"param": "run", "is": true}]},
                      {"from": "attack", "to": "idle", "exitTime": 1}]
    })");
    EXPECT_TRUE(w.anim.SetFloat("height", 2));
    // A frame of zero length lets the default state take effect without moving time; height 2
    // fails the "less than 0.7" test, so it stays in "fly".
    w.host.Frame(0);
    EXPECT_EQ(w.anim.currentStateName(), "fly");
    w.Frames(1);
    EXPECT_EQ(w.anim.currentStateName(), "fly");
    w.anim.SetFloat("height", 0.5f);
    w.Frames(1);
    EXPECT_EQ(w.anim.currentStateName(), "land");
    w.Frames(2);  // land ends after 0.5 s; the next step leaves it
    w.Frames(1);
    // The transition from "land" has neither condition nor exitTime, so it waits for the clip to
    // finish before leaving.
    EXPECT_EQ(w.anim.currentStateName(), "idle");
    w.anim.SetBool("run", true);
    w.Frames(1);
    EXPECT_EQ(w.anim.currentStateName(), "attack");
    // Cleared while "attack" plays; otherwise "idle" would lead straight back to "attack". Three
    // frames cover the 0.5 s clip and the step that leaves it.
    w.anim.SetBool("run", false);
    w.Frames(3);
    EXPECT_EQ(w.anim.currentStateName(), "idle");

    // "die" is reachable from any state. A trigger can be read like a bool until a transition
    // consumes it.
    EXPECT_TRUE(w.anim.SetTrigger("die"));
    EXPECT_TRUE(w.anim.GetBool("die"));
    w.Frames(1);
    EXPECT_EQ(w.anim.currentStateName(), "die");
    EXPECT_FALSE(w.anim.GetBool("die"));  // used up by the transition
    EXPECT_FALSE(w.anim.SetTrigger("nonexistent"));
    EXPECT_FALSE(w.anim.SetFloat("die", 1));  // wrong type
}

TEST(Animator, ClipLengthByNameLastOfEqualNamesWins) {
    World w(R"({"clips": [{"name": "FlyIn", "length": 1}, {"name": "FlyOut", "curves": [
                  {"property": "position.x", "keys": [[0, 0], [0.75, 3]]}]},
                 {"name": "FlyIn", "length": 2}]})");
    struct Case {
        const char* clip;
        float length;
    };
    for (Case c : {Case{"FlyIn", 2}, Case{"FlyOut", 0.75f}, Case{"Missing", 0}})
        EXPECT_FLOAT_EQ(w.anim.GetClipLength(c.clip), c.length) << c.clip;
    EXPECT_TRUE(w.anim.HasState("FlyOut"));
}

TEST(Animator, KeysAComponentFieldAndAChildsActiveFlag) {
    // The curve finds the field through this registration, under the same "Laser.IsStartLaser"
    // name that the JSON uses. Paths are relative to the animator's object, so "Beam/Glow" is a
    // grandchild.
    mc::AnimProperties::RegisterField<Laser>("Laser", "IsStartLaser", &Laser::IsStartLaser);
    World w(R"({"clips": [{"name": "Fire", "curves": [
        {"path": "Beam", "property": "Laser.IsStartLaser", "keys": [[0, 0], [0.5, 1], [1, 0]]},
        {"path": "Beam/Glow", "property": "active", "keys": [[0, 0], [0.25, 1]]}]}]})");
    mc::GameObject& beam = w.host.CreateObject("Beam", &w.obj.transform());
    mc::GameObject& glow = w.host.CreateObject("Glow", &beam.transform());
    Laser& laser = beam.AddComponent<Laser>();
    w.anim.Play("Fire");
    std::vector<int> seen;
    // Samples fall at 0.25, 0.5, 0.75, 1 and 1.25 s. The last shows that the final key holds after
    // the clip ends.
    for (int i = 0; i < 5; ++i) {
        w.Frames(1);
        seen.push_back(laser.IsStartLaser ? 1 : 0);
    }
    // Stepped at 0.5 and 1 (bool fields are never blended).
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 1, 0, 0}));
    EXPECT_TRUE(glow.activeSelf());
}

TEST(Animator, ClipEventsCallOperationsByName) {
    World w(R"({"clips": [{"name": "shoot", "loop": true, "length": 1, "events": [
        {"time": 0, "call": "Casing"}, {"time": 0.5, "call": "SetMode", "arg": 2}]}]})");
    Listener& l = w.obj.AddComponent<Listener>();
    w.anim.Play("shoot");
    // An event at time 0 fires on the first step, not only after a wrap.
    w.Frames(1);
    EXPECT_EQ(l.heard, (std::vector<std::string>{"Casing"}));
    // The step ends exactly on 0.5, and an event at the end of a step belongs to that step.
    w.Frames(1);
    EXPECT_EQ(l.heard, (std::vector<std::string>{"Casing", "SetMode 2"}));
    w.Frames(2);  // wraps: the start event fires again
    EXPECT_EQ(l.heard, (std::vector<std::string>{"Casing", "SetMode 2", "Casing"}));
    w.host.Frame(1.0 / 3.0);  // capped frame: ends past 0.5 again
    w.Frames(1);
    // From the wrap, 1/3 + 1/4 is about 0.58, so the 0.5 event fires once more and makes the
    // fourth entry.
    EXPECT_EQ(l.heard.size(), 4u);
}

TEST(Animator, UnscaledTimeRunsWhilePaused) {
    for (bool unscaled : {false, true}) {
        World w(kPanel);
        w.anim.unscaledTime = unscaled;
        w.host.clock().timeScale = 0;
        w.anim.Play("Show");
        w.Frames(1);
        // With time stopped, the scaled animator still applies the first key, so the scale is 0
        // and not the object's original 1.
        EXPECT_FLOAT_EQ(w.obj.transform().localScale().x, unscaled ? 0.5f : 0.0f) << unscaled;
    }
}

TEST(Animator, DisabledAnimatorStandsStill) {
    World w(kPanel);
    w.anim.Play("Show");
    // Disabled before any frame runs, so not even the first key is written. The second Play
    // restarts the clip, giving halfway after one step.
    w.anim.SetEnabled(false);
    w.Frames(2);
    EXPECT_FLOAT_EQ(w.obj.transform().localScale().x, 1);  // untouched
    w.anim.SetEnabled(true);
    w.anim.Play("Show");
    w.Frames(1);
    EXPECT_FLOAT_EQ(w.obj.transform().localScale().x, 0.5f);
}

TEST(Animator, MalformedControllerNamesTheField) {
    struct Case {
        const char* json;
        const char* field;
    };
    // In order: a curve without keys, an unknown blend mode, a misspelled member, a default naming
    // no state, a Float condition with no comparison, an unknown parameter type and a negative
    // event time. Each must be reported by its full path.
    const Case cases[] = {
        {R"({"clips": [{"name": "a", "curves": [{"property": "scale"}]}]})",
         "controller.clips[0].curves[0].keys"},
        {R"({"clips": [{"name": "a", "curves": [{"property": "x", "keys": [[0, 1]], "mode": "Wavy"}]}]})",
         "controller.clips[0].curves[0].mode"},
        {R"({"clips": [{"name": "a", "lenght": 1}]})", "controller.clips[0].lenght"},
        {R"({"clips": [{"name": "a"}], "default": "b"})", "controller.default"},
        {R"({"parameters": {"h": "Float"}, "clips": [{"name": "a"}],
             "transitions": [{"from": "a", "to": "a", "when": [{"param": "h"}]}]})",
         "controller.transitions[0].when[0]"},
        {R"({"parameters": {"h": "Number"}})", "controller.parameters.h"},
        {R"({"clips": [{"name": "a", "events": [{"time": -1, "call": "X"}]}]})",
         "controller.clips[0].events[0].time"},
    };
    for (const Case& c : cases) {
        try {
            Controller(c.json);
            // Reached only if the controller loads without throwing, so silent acceptance also
            // fails the test.
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const mc::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("'") + c.field + "'"), std::string::npos)
                << e.what() << " / expected " << c.field;
        }
    }
}

TEST(Animator, InlineControllerFromSceneData) {
    mc::Host host;
    mc::Animations animations(host);
    // The scene data names its component by type, so this name must be known before the template
    // is built.
    mc::ComponentTypes::Register<mc::Animator>("Animator");
    json doc = json::parse(R"({"name": "Hand", "components": [{"type": "Animator", "unscaledTime": true,
        "controller": {"clips": [{"name": "Point", "loop": true,
                                  "curves": [{"property": "position.y", "keys": [[0, 0], [0.5, 1], [1, 0]]}]}],
                       "default": "Point"}}]})");
    std::string error;
    auto tmpl = mc::SceneLoader::BuildTemplate(host, doc, "templates/Hand.json", error);
    ASSERT_TRUE(tmpl) << error;
    mc::GameObject* hand = host.Instantiate(*tmpl);
    ASSERT_TRUE(hand);
    // The default clip starts by itself and rises from 0 to 1 over 0.5 s, so two steps give 0.5
    // and then 1.
    host.Frame(0.25);
    EXPECT_FLOAT_EQ(hand->transform().localPosition().y, 0.5f);
    host.Frame(0.25);
    EXPECT_FLOAT_EQ(hand->transform().localPosition().y, 1);

    json bad = doc;
    // Text in place of the key list must fail the build, and the error has to name both the
    // template file and the field inside it.
    bad["components"][0]["controller"]["clips"][0]["curves"][0]["keys"] = "soon";
    EXPECT_FALSE(mc::SceneLoader::BuildTemplate(host, bad, "templates/Hand.json", error));
    EXPECT_NE(error.find("templates/Hand.json"), std::string::npos) << error;
    EXPECT_NE(error.find("controller.clips[0].curves[0].keys"), std::string::npos) << error;
}

}  // namespace

namespace {

// The shared panel controller in data/anims: "Show" pops the panel in, "Hide" puts it away.
TEST(Animator, SharedPanelControllerFromData) {
    std::string error;
    auto c = mc::AnimatorController::Load("Panel", error);
    ASSERT_TRUE(c) << error;
    // An empty controller is enough to build the world; the loaded one replaces it on the next
    // line.
    World w("{}");
    w.anim.SetController(c);
    w.anim.unscaledTime = true;
    w.host.clock().timeScale = 0;  // panels open on a paused game
    EXPECT_EQ(w.anim.currentStateName(), "Idle");
    w.anim.Play("Show");
    // Twenty frames of 0.02 s give 0.4 s, by which time the panel must be fully shown; the same
    // span is allowed for Hide. The tolerance absorbs rounding in the summed steps.
    for (int i = 0; i < 20; ++i) w.host.Frame(1.0 / 50);
    EXPECT_NEAR(w.obj.transform().localScale().x, 1, 1e-5f);
    EXPECT_FLOAT_EQ(w.tint.value.a, 1);
    w.anim.Play("Hide");
    for (int i = 0; i < 20; ++i) w.host.Frame(1.0 / 50);
    EXPECT_FALSE(w.obj.activeSelf());
    EXPECT_GT(w.anim.GetClipLength("Hide"), 0);

    // A missing asset gives a null result and an error naming the file that was looked for.
    EXPECT_FALSE(mc::AnimatorController::Load("NoSuchController", error));
    EXPECT_NE(error.find("anims/NoSuchController.json"), std::string::npos) << error;
}

}  // namespace
