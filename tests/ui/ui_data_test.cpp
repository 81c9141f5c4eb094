/*
 * Builds UI trees from JSON and checks that the resulting objects lay out, take input and report
 * errors as the data says. The UiData fixture registers the component types, serves templates from
 * a map and wraps scene building in Build. Events bound in the data reach a Receiver component,
 * which writes each call as a string into the fixture's list through a global pointer, so a test
 * taps or drags and then compares the strings. Sprite lookup is installed through static hooks,
 * which the fixture clears again at teardown.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/EngineTypes.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Host.h"
#include "engine/data/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SnapScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSprites.h"
#include "tests/ui/UiFixture.h"

namespace {

using mc::Vec2;
using nlohmann::json;

// Points at the running fixture's call list between SetUp and TearDown and is null otherwise.
// Receiver objects are created by the scene loader, which has no way to hand them the fixture, so
// they reach the list through this global.
std::vector<std::string>* g_calls = nullptr;

// Target for the calls bound in the scene data. MC_CALLS lists the methods that data may name,
// with the argument type for those that take one; a method added here also needs an entry there
// before a scene can bind it.
class Receiver : public mc::Component {
public:
    void OnClickPause() { Log("OnClickPause"); }
    void SetMode(int m) { Log("SetMode " + std::to_string(m)); }
    void ChangeState(bool on) { Log(std::string("ChangeState ") + (on ? "on" : "off")); }
    // Logs the value as a rounded percentage, so the expected string does not depend on float
    // formatting: 0.75 becomes 75.5 before the cast and is logged as 75.
    void OnSize(float v) { Log("OnSize " + std::to_string(static_cast<int>(v * 100 + 0.5f))); }
    void OnPage(int p) { Log("OnPage " + std::to_string(p)); }
    MC_CALLS(Component, MC_CALL(Receiver, OnClickPause), MC_CALL_ARG(Receiver, SetMode, int),
             MC_CALL_ARG(Receiver, ChangeState, bool), MC_CALL_ARG(Receiver, OnSize, float),
             MC_CALL_ARG(Receiver, OnPage, int))

private:
    static void Log(std::string s) {
        // With no fixture active the call is dropped rather than written through a null pointer.
        if (g_calls) g_calls->push_back(std::move(s));
    }
};

int g_starStorage = 0;
// Supplies a unique non-null address that stands for a sprite. There is no Sprite object behind
// it, so it may only be compared or passed along; the test's sizer gives its dimensions without
// reading through it.
const mc::Sprite* Star() {
    return reinterpret_cast<const mc::Sprite*>(&g_starStorage);
}

class UiData : public mctest::UiTest {
protected:
    // The base fixture is set up first because the template loader is installed on its host.
    // Receiver has to be registered before any scene is built, since the JSON refers to it by type
    // name.
    void SetUp() override {
        UiTest::SetUp();
        mc::RegisterEngineComponents();
        mc::ComponentTypes::Register<Receiver>("Receiver");
        g_calls = &calls;
        // Resolves a template path against the map, so a test adds an entry before it calls Load.
        // An unknown path gives a null object and leaves the error text untouched.
        host.templates().SetLoader([this](mc::Host& h, std::string_view path, std::string& error) {
            auto it = templates.find(std::string(path));
            if (it == templates.end()) return std::unique_ptr<mc::GameObject>();
            return mc::SceneLoader::BuildTemplate(h, it->second, "templates/" + std::string(path) + ".json",
                                                  error);
        });
    }
    // The sprite hooks are static and would outlive the fixture, so they are cleared here for the
    // next test. The call list pointer is cleared first, so anything logged while the base fixture
    // tears down is ignored.
    void TearDown() override {
        g_calls = nullptr;
        mc::UiSprites::SetLoader(nullptr);
        mc::UiSprites::SetSizer(nullptr);
        UiTest::TearDown();
    }
    // Builds a scene in two stages: objects are created between BeginBuild and EndBuild, and are
    // activated only if loading succeeded. Returns false with the error text filled in when the
    // data is refused.
    bool Build(const json& doc, std::string& error) {
        host.BeginBuild();
        bool ok = mc::SceneLoader::BuildScene(host, doc, "scenes/UiTest.json", error);
        // EndBuild runs on failure as well, because it closes the build and hands over the roots
        // made so far, which DiscardBuild then needs.
        auto roots = host.EndBuild();
        if (!ok) {
            host.DiscardBuild(roots);
            return false;
        }
        host.ActivateBuilt(roots);
        return true;
    }
    void Tap(Vec2 p) {
        Down(1, p);
        Up(1, p);
    }
    std::vector<std::string> calls;
    std::map<std::string, json> templates;
};

// One canvas holding one example of each kind of element under test. The reference height is 720
// and matchWidthOrHeight is 1, so on a 1280×720 screen one canvas unit is one pixel, and the tap
// positions in the test follow directly from the anchors and sizes here.
const char* kHud = R"({"objects": [
  {"name": "Receiver", "components": [{"type": "Receiver"}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1},
                                    {"type": "RectTransform"}],
   "children": [
     {"name": "Pause", "components": [
        {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
         "anchoredPosition": [-20, -20], "sizeDelta": [80, 80]},
        {"type": "Image", "color": "#FFFFFFFF"},
        {"type": "Button", "onClick": [{"target": "@Receiver", "call": "OnClickPause"},
                                       {"target": "@Receiver", "component": "Receiver", "call": "SetMode", "arg": 2}]}]},
     {"name": "Sound", "components": [
        {"type": "RectTransform", "anchoredPosition": [-300, 0], "sizeDelta": [100, 100]},
        {"type": "Image"},
        {"type": "Toggle", "isOn": false, "onValueChanged": [{"target": "@Receiver", "call": "ChangeState"},
                                                            {"target": "@Receiver", "call": "SetMode", "arg": 7}]}]},
     {"name": "Size", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, -200], "sizeDelta": [200, 40]},
        {"type": "Image"},
        {"type": "Slider", "value": 0.5, "fillRect": "@Canvas/Size/Fill",
         "onValueChanged": [{"target": "@Receiver", "call": "OnSize"}]}],
      "children": [{"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                    "sizeDelta": [0, 0]}, {"type": "Image", "raycastTarget": false}]}]},
     {"name": "Coins", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [200, 50]},
        {"type": "Text", "text": "120", "fontSize": 30, "alignment": "MiddleLeft", "color": "#F6E91BFF"}]},
     {"name": "List", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, 200], "sizeDelta": [300, 100]},
        {"type": "Image"}, {"type": "RectMask"},
        {"type": "SnapScrollList", "itemsVisibleAtOnce": 3, "onPageChanged": [{"target": "@Receiver", "call": "OnPage"}]}],
      "children": [{"name": "Content", "components": [{"type": "RectTransform"}], "children": [
        {"name": "E0", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "E1", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "E2", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "E3", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]},
     {"name": "Stick", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [200, 200]},
        {"type": "Image", "color": "#FFFFFF00"},
        {"type": "Joystick", "knob": "@Canvas/Stick/Knob", "movementRange": 50}],
      "children": [{"name": "Knob", "components": [{"type": "RectTransform", "sizeDelta": [60, 60]},
                                                   {"type": "Image", "raycastTarget": false}]}]},
     {"name": "Grid", "components": [
        {"type": "RectTransform", "sizeDelta": [220, 100]},
        {"type": "GridLayoutGroup", "cellSize": [100, 40], "spacing": [20, 20], "constraintCount": 2,
         "childAlignment": "UpperLeft"}],
      "children": [{"name": "G0", "components": [{"type": "RectTransform"}]},
                   {"name": "G1", "components": [{"type": "RectTransform"}]},
                   {"name": "G2", "components": [{"type": "RectTransform"}]}]}
   ]}
]})";

TEST_F(UiData, SceneDeclaresAWorkingUiTree) {
    std::string error;
    ASSERT_TRUE(Build(json::parse(kHud), error)) << error;
    Frames(1);
    // The pause button sits in the top-right corner and calls both bound operations.
    EXPECT_EQ(ui.Raycast({1200, 660}), host.Find("Pause"));
    // The button's top-right corner is 20 units in from the screen corner, at (1260, 700). With a
    // size of 80 it covers x 1180 to 1260 and y 620 to 700, so this point is inside.
    Tap({1200, 660});
    EXPECT_EQ(calls, (std::vector<std::string>{"OnClickPause", "SetMode 2"}));
    calls.clear();
    // A value event passes its value unless the call has its own argument.
    Tap({340, 360});
    // The toggle's centre is 300 left of the screen centre, at (340, 360). ChangeState has no
    // "arg" and receives the new state, while SetMode has "arg" 7 and receives that instead.
    EXPECT_EQ(calls, (std::vector<std::string>{"ChangeState on", "SetMode 7"}));
    EXPECT_TRUE(host.Find("Sound")->GetComponent<mc::Toggle>()->isOn());
    calls.clear();
    auto* slider = host.Find("Size")->GetComponent<mc::Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_FLOAT_EQ(host.Find("Fill")->GetComponent<mc::RectTransform>()->anchorMax().x, 0.5f);
    // The slider covers x 540 to 740. Pressing at 640 gives 0.5, which is already its value, so no
    // event fires; moving to 690 gives 150 / 200 = 0.75 and the single logged call.
    Down(1, {640, 160});
    Move(1, {690, 160});
    Up(1, {690, 160});
    EXPECT_EQ(calls, (std::vector<std::string>{"OnSize 75"}));
    calls.clear();
    auto* list = host.Find("List")->GetComponent<mc::SnapScrollList>();
    // Four entries with three visible leave two positions to stop at: 4 - 3 + 1 = 2.
    EXPECT_EQ(list->pageCount(), 2);
    list->GoToPage(1);
    // The page event fires inside GoToPage, so no frame has to pass before the check.
    EXPECT_EQ(calls, (std::vector<std::string>{"OnPage 1"}));
    // Text fields as loaded.
    auto* coins = host.Find("Coins")->GetComponent<mc::Text>();
    EXPECT_EQ(coins->GetInt(), 120);
    EXPECT_EQ(coins->alignment, mc::TextAlign::MiddleLeft);
    EXPECT_EQ(coins->color().ToRGBA8(), 0xF6E91BFFu);
    // The joystick's transparent area still takes the press.
    auto* stick = host.Find("Stick")->GetComponent<mc::Joystick>();
    // The press lands on the centre of the 200×200 area. The move is 100 up with a range of 50, so
    // the value is held at full deflection, (0, 1).
    Down(2, {100, 100});
    Move(2, {100, 200});
    EXPECT_EQ(stick->value(), (Vec2{0, 1}));
    Up(2, {100, 200});
    EXPECT_EQ(host.Find("Knob")->GetComponent<mc::RectTransform>()->anchoredPosition(), (Vec2{0, 0}));
    // Grid cells placed two to a row.
    ui.Layout();
    auto cell = [&](const char* n) { return host.Find(n)->GetComponent<mc::RectTransform>()->screenRect(); };
    // The 220×100 grid is centred on the screen, so its top-left corner is (530, 410). G1 starts
    // at x = 530 + 100 + 20 = 650 in the first row, and G2 wraps to the second row, whose bottom
    // is 410 - 40 - 20 - 40 = 310.
    mctest::ExpectRectNear(cell("G2"), {530, 310, 100, 40}, "G2");
    mctest::ExpectRectNear(cell("G1"), {650, 370, 100, 40}, "G1");
}

TEST_F(UiData, BrokenUiDataIsRefusedByField) {
    struct Case {
        const char* component;
        // Fragments that must all occur in the error text. For a misspelt enum value one fragment
        // is an accepted name, so the message has to tell the author of the data what would have
        // worked.
        std::vector<const char*> mentions;
    };
    // The rows differ in where loading fails: a wrong JSON type, an unknown enum name, a number
    // out of range, a missing key, or a reference that does not resolve. "@Bad" does name an
    // existing object, but that object lacks the component fillRect needs.
    const Case cases[] = {
        {R"({"type": "Image", "fillOrigin": 5})", {"'Bad'", "Image", "fillOrigin"}},
        {R"({"type": "Image", "fillMethod": "Spiral"})", {"fillMethod", "Radial360"}},
        {R"({"type": "Text", "alignment": "Sideways"})", {"alignment", "MiddleCenter"}},
        {R"({"type": "Text", "fontSize": 0})", {"fontSize"}},
        {R"({"type": "Canvas", "renderMode": "Nope"})", {"renderMode", "WorldSpace"}},
        {R"({"type": "Canvas", "referenceResolution": [0, 720]})", {"referenceResolution"}},
        {R"({"type": "SnapScrollList", "itemsVisibleAtOnce": 0})", {"itemsVisibleAtOnce"}},
        {R"({"type": "RectTransform", "anchorMin": "left"})", {"anchorMin"}},
        {R"({"type": "Button", "onClick": [{"call": "Go"}]})", {"onClick", "target"}},
        {R"({"type": "Toggle", "onValueChanged": [{"target": "@Ghost", "call": "Go"}]})", {"@Ghost"}},
        {R"({"type": "Slider", "fillRect": "@Bad"})", {"fillRect", "no component"}},
        {R"({"type": "GridLayoutGroup", "constraintCount": -1})", {"constraintCount"}},
    };
    for (const Case& c : cases) {
        std::string doc =
            std::string(R"({"objects": [{"name": "Bad", "components": [)") + c.component + "]}]}";
        std::string error;
        EXPECT_FALSE(Build(json::parse(doc), error)) << c.component;
        EXPECT_NE(error.find("scenes/UiTest.json"), std::string::npos) << error;
        for (const char* m : c.mentions)
            EXPECT_NE(error.find(m), std::string::npos) << error << "\n  wants: " << m;
        // A refused scene leaves nothing behind, which also lets the next row start with an empty
        // host.
        EXPECT_TRUE(host.roots().empty());
    }
}

TEST_F(UiData, SpritesByNameThroughTheInstalledLookup) {
    // Without a lookup the name is kept and the image draws as a tinted rect.
    std::string error;
    json doc = json::parse(
        R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
        "children": [{"name": "Icon", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]},
                                                     {"type": "Image", "sprite": "star", "preserveAspect": true}]}]}]})");
    ASSERT_TRUE(Build(doc, error)) << error;
    auto* icon = host.Find("Icon")->GetComponent<mc::Image>();
    EXPECT_EQ(icon->spriteName(), "star");
    EXPECT_EQ(icon->sprite(), nullptr);
    // The first scene is removed before the same document is built again, so that Find("Icon") can
    // only return the new object.
    host.DestroyAll();

    mc::UiSprites::SetLoader([](std::string_view name, std::string& err) -> const mc::Sprite* {
        if (name == "star") return Star();
        err = "no sprite named '" + std::string(name) + "' in data/sprites";
        return nullptr;
    });
    // preserveAspect needs the sprite's dimensions, and these come from the sizer. 64×32 gives the
    // 2:1 shape expected below.
    mc::UiSprites::SetSizer([](const mc::Sprite* s) { return s == Star() ? Vec2{64, 32} : Vec2{}; });
    ASSERT_TRUE(Build(doc, error)) << error;
    icon = host.Find("Icon")->GetComponent<mc::Image>();
    EXPECT_EQ(icon->sprite(), Star());
    mctest::RecordingPainter painter;
    ui.Draw(painter);
    ASSERT_EQ(painter.calls.size(), 1u);
    // A 2:1 sprite in a 100×100 box is drawn 100 wide and 50 high, centred, so its bottom edge is
    // at 360 - 25 = 335.
    mctest::ExpectRectNear(painter.calls[0].rect, {590, 335, 100, 50}, "kept 2:1");
    // A name the lookup does not know makes SetSprite return false and keep the sprite it had.
    EXPECT_FALSE(icon->SetSprite("moon"));
    EXPECT_EQ(icon->sprite(), Star());
    host.DestroyAll();

    json bad = doc;
    // The path leads to the Image, which is the second component of Icon, the canvas's first
    // child.
    bad["objects"][0]["children"][0]["components"][1]["sprite"] = "moon";
    EXPECT_FALSE(Build(bad, error));
    EXPECT_NE(error.find("sprite"), std::string::npos) << error;
    EXPECT_NE(error.find("'moon'"), std::string::npos) << error;
}

TEST_F(UiData, CopiesKeepTheirAnchoredPlaceOrTheOneGiven) {
    templates["Ui/Badge"] = json::parse(R"({"name": "Badge", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
         "anchoredPosition": [10, 20], "sizeDelta": [50, 50]},
        {"type": "Image"}]})");
    mc::GameObject& canvas = MakeCanvas();
    // Centred at (740, 360) with a size of 400×200, so the panel's lower-left corner is (540,
    // 260). The copies are anchored to that corner, and the expected numbers below count from it.
    mc::GameObject& panel = MakeBox(canvas, "Panel", {100, 0}, {400, 200});
    mc::GameObject* tmpl = host.templates().Load("Ui/Badge");
    ASSERT_NE(tmpl, nullptr);
    // Only the parent is set, so the copy takes its place from the object it is copied from.
    mc::CopyPlacement keep;
    keep.parent = &panel.transform();
    mc::GameObject* a = host.Instantiate(*tmpl, keep);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Rt(*a).anchoredPosition(), (Vec2{10, 20}));
    mctest::ExpectRectNear(Rt(*a).screenRect(), {540 + 10, 260 + 20, 50, 50}, "kept anchored place");
    // Given a screen position, the copy stays there.
    mc::GameObject* b = host.Instantiate(*a, {700, 300, 0}, 0, &panel.transform());
    ASSERT_NE(b, nullptr);
    ui.Layout();
    EXPECT_NEAR(b->transform().position().x, 700, 1e-3f);
    // The anchored position is worked back from the screen position: 700 minus the panel's left
    // edge at 540 gives 160.
    EXPECT_NEAR(Rt(*b).anchoredPosition().x, 700 - 540, 1e-3f);
    // A copy of a moved element starts where the original is now.
    a->transform().SetPosition({600, 400, 0});
    mc::GameObject* c = host.Instantiate(*a, keep);
    ui.Layout();
    EXPECT_NEAR(c->transform().position().x, 600, 1e-3f);
    EXPECT_NEAR(c->transform().position().y, 400, 1e-3f);
}

}  // namespace
