// The demo scene's components on their own: broken data is refused with the field named, and a
// controller wired to nothing takes every call without harm.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/DemoController.h"
#include "app/DemoTypes.h"
#include "engine/EngineTypes.h"
#include "engine/core/Host.h"
#include "engine/core/Runner.h"
#include "engine/data/SceneLoader.h"
#include "engine/tween/Tweens.h"

namespace {

// Wraps the given text in a scene with one object, Demo, and builds it into host. The text may be
// several component objects separated by commas, since it is pasted between the brackets of an
// array. Both registrations come before BuildScene, which has to know the type names; they run
// again on every call, so they must bear being repeated.
bool Build(mc::Host& host, const std::string& components, std::string& error) {
    mc::RegisterEngineComponents();
    app::RegisterDemoComponents();
    auto doc =
        nlohmann::json::parse(R"({"objects": [{"name": "Demo", "components": [)" + components + "]}]}");
    return mc::SceneLoader::BuildScene(host, doc, "scenes/Broken.json", error);
}

TEST(DemoComponents, BrokenFieldsAreRefusedByName) {
    struct Case {
        const char* component;
        const char* field;
    };
    const Case cases[] = {
        {R"({"type": "DemoController", "cycle": []})", "cycle"},
        {R"({"type": "DemoController", "cycleSeconds": 0})", "cycleSeconds"},
        {R"({"type": "DemoController", "skins": []})", "skins"},
        {R"({"type": "DemoController", "droneSpeed": "fast"})", "droneSpeed"},
        {R"({"type": "DemoController", "runners": "@Demo"})", "runners"},
        {R"({"type": "DemoTweens", "spinSeconds": -1})", "spinSeconds"},
        {R"({"type": "DemoTweens", "coin": 3})", "coin"},
    };
    for (const Case& c : cases) {
        // A fresh host per case keeps what one refused build may leave behind out of the next.
        mc::Host host;
        std::string error;
        EXPECT_FALSE(Build(host, c.component, error)) << c.component;
        EXPECT_NE(error.find("scenes/Broken.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
}

TEST(DemoComponents, AControllerWiredToNothingTakesEveryCall) {
    mc::Host host;
    // Declared after the host it refers to, so it is destroyed before it.
    mc::Tweens tweens(host);
    std::string error;
    ASSERT_TRUE(
        Build(host, R"({"type": "DemoController", "cycleSeconds": 0.1}, {"type": "DemoTweens"})", error))
        << error;
    mc::Runner runner(host);
    runner.RunFrames(3);
    auto* demo = host.Find("Demo")->GetComponent<app::DemoController>();
    ASSERT_NE(demo, nullptr);
    // The order counts: HoldPressed comes before HoldReleased, so the controller must end up not
    // holding. Each name gets the same float argument, and CallByName has to accept it.
    for (const char* call :
         {"CountClick", "HoldPressed", "HoldReleased", "SetFill", "SetGroupAlpha", "SetGridLayout",
          "SetFountain", "ShowPage", "SwitchSkin", "ToggleFramePanel", "NextAnimation", "OnShoot"})
        EXPECT_TRUE(demo->CallByName(call, mc::CallArg::Float(0.5f))) << call;
    EXPECT_TRUE(host.Find("Demo")->SendMessage("Shake", {}));
    runner.RunFrames(30);
    // What it counts still counts; the cycle steps on its own clock.
    EXPECT_EQ(demo->clicks(), 1);
    EXPECT_EQ(demo->shots(), 1);
    // A lower bound, so the check does not hang on which frame a 0.1 s step falls in.
    EXPECT_GE(demo->cycleStep(), 4);
    EXPECT_FALSE(demo->holding());
}

}  // namespace
