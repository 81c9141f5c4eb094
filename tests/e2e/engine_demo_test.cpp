// The engine demo scene end to end: the host built with every service as the program builds it,
// pointers injected as the platform would send them, effects read back from the scene's objects.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/DemoController.h"
#include "app/DemoTypes.h"
#include "engine/EngineTypes.h"
#include "engine/anim/Animations.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/SpriteSource.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Host.h"
#include "engine/core/Random.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SnapScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprites.h"
#include "engine/ui/UiSystem.h"
#include "game/GameRegistry.h"
#include "tests/render/PngFile.h"

#include "tests/support/ScopedRandom.h"
namespace {

using mc::PointerAction;
using mc::Vec2;

// Drives a whole scene from outside: pointer events are injected at pixels worked out from the
// live layout, frames are stepped, and labels, transforms and fill amounts are read back. The
// fixture registers the component types, swaps the process-wide sprite hooks for real ones, loads
// the scene and looks up its controller, then puts the hooks back afterwards. Injecting an event
// does not advance the game, so the tap and drag helpers run frames after each one, and direct
// injections need frames run by the test. The last test uses none of this and starts the program
// as a child process, judging it by its exit status and screenshot.
constexpr int64_t kMouse = -1;  // pointer helpers: this id means the mouse, others are fingers

// The host is declared first because the services are built from it in declaration order. Members
// are destroyed in reverse, so the host also outlives them; a new service belongs below it.
class EngineDemo : public ::testing::Test {
protected:
    mc::Host host;
    mc::Physics2D physics{host};
    mc::Tweens tweens{host};
    mc::Animations animations{host};
    mc::Audio audio{host};
    mc::Input input{host};
    mc::UiSystem ui{host};
    mc::RenderSystem render{host, 1280, 720};
    mc::Runner runner{host};
    mctest::ScopedRandom _effects{mc::Random::Cosmetic(), 0x853c49e6748fea9bULL};

    void SetUp() override {
        // The time scale is static, so a test run earlier in the same process could have left
        // another value.
        mc::Time::SetTimeScale(1);
        // The shakes draw their strength at random: the same draws whatever ran before.
        mc::Random::Global().Seed(0x853c49e6748fea9bULL);
        // The engine's, the game's and the demo's component types are all registered before the
        // scene that uses them is loaded.
        mc::RegisterEngineComponents();
        game::RegisterGameComponents();
        app::RegisterDemoComponents();
        // A missing sprite gets a zero size instead of a null dereference. The same function
        // serves the UI sizer and the sprite source, so both report equal sizes.
        auto size = [](const mc::Sprite* s) { return s ? s->size() : Vec2{}; };
        // The three current hooks must be read before the calls below replace them, or TearDown
        // would restore this fixture's own.
        _oldLoader = mc::UiSprites::loader();
        _oldSizer = mc::UiSprites::sizer();
        _oldSource = mc::GetSpriteSource();
        mc::UiSprites::SetLoader(&mc::Sprite::LoadAsset);
        mc::UiSprites::SetSizer(size);
        mc::SetSpriteSource({&mc::Sprite::Find, size});
        mc::SceneLoader::Install(host);
        audio.Open(false);
        ui.ConnectInput();
        // The UI draws over the world, as in the program.
        render.SetUiHook([this](mc::UiPainter& painter) { ui.Draw(painter); });
        // A fatal failure in SetUp makes the framework skip the test body but still run TearDown,
        // so the tests can use the controller without a null check.
        ASSERT_TRUE(host.scenes().LoadNow("EngineDemo"));
        Frames(2);
        demo = Component<app::DemoController>("Demo");
        ASSERT_NE(demo, nullptr);
    }
    void TearDown() override {
        ui.DisconnectInput();
        // Scene objects are destroyed here, while the services and the replaced sprite hooks are
        // still in place; the fixture's members go only after TearDown returns.
        host.DestroyAll();
        // Later tests resolve sprite names their own way.
        mc::UiSprites::SetLoader(_oldLoader);
        mc::UiSprites::SetSizer(_oldSizer);
        mc::SetSpriteSource(_oldSource);
    }
    mc::UiSprites::Loader _oldLoader = nullptr;
    mc::UiSprites::Sizer _oldSizer = nullptr;
    mc::SpriteSource _oldSource;

    void Frames(int n) { runner.RunFrames(static_cast<uint64_t>(n)); }

    /// An object by path from a root ("UI/Left/ClickButton"); fails the test when absent.
    mc::GameObject* Object(const std::string& path) {
        // "UI/Left/ClickButton" splits into the root "UI" and the rest "Left/ClickButton". Without
        // a slash, as in "Demo", substr takes the whole path as the root's name.
        size_t slash = path.find('/');
        mc::GameObject* root = host.Find(path.substr(0, slash));
        if (root && slash != std::string::npos) {
            mc::Transform* t = root->transform().Find(path.substr(slash + 1));
            root = t ? &t->gameObject() : nullptr;
        }
        // The ASSERT macros need a void function, so this records the failure and still returns
        // null; callers have to cope with that.
        EXPECT_NE(root, nullptr) << path;
        return root;
    }
    template <class T>
    T* Component(const std::string& path) {
        // A missing object is reported twice, by Object and by the check here, both times with the
        // path.
        mc::GameObject* o = Object(path);
        T* c = o ? o->GetComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << path;
        return c;
    }
    std::string Label(const std::string& path) {
        mc::Text* t = Component<mc::Text>(path);
        // The placeholder makes a comparison with the expected text fail readably instead of
        // crashing on a null label.
        return t ? t->text() : std::string("<missing>");
    }
    /// A point of an element's rect on screen: (0, 0) its lower left, (1, 1) its upper right.
    Vec2 At(const std::string& path, Vec2 where = {0.5f, 0.5f}) {
        auto* rt = Component<mc::RectTransform>(path);
        if (!rt) return {};
        mc::Rect r = rt->screenRect();
        // Fractions outside 0 to 1 give points off the element. For a rect at (100, 50) sized 200
        // by 40, {0.5, -2} gives (200, -30), two heights below its lower edge.
        return {r.x + r.w * where.x, r.y + r.h * where.y};
    }

    // Queues one event and runs no frame, so the caller decides when the game gets to see it.
    void Pointer(int64_t id, PointerAction action, Vec2 pixels) {
        if (id == kMouse)
            mc::Input::InjectMouse(action, pixels);
        else
            mc::Input::InjectTouch(id, action, pixels);
    }
    /// Down, a frame, up, a frame: a tap as the platform delivers it.
    void Tap(Vec2 pixels, int64_t id = kMouse) {
        Pointer(id, PointerAction::Down, pixels);
        Frames(1);
        Pointer(id, PointerAction::Up, pixels);
        Frames(1);
    }
    // The centre is worked out at the time of the call, so an element that has moved is tapped
    // where it is now.
    void Tap(const std::string& path, int64_t id = kMouse) { Tap(At(path), id); }
    /// Presses at `from`, moves to `to` in `steps` frames and, when `release`, lifts there.
    void Drag(int64_t id, Vec2 from, Vec2 to, int steps = 6, bool release = true) {
        Pointer(id, PointerAction::Down, from);
        Frames(1);
        // From x = 100 to 220 in 6 steps the pointer visits 120, 140 and so on up to 220, since k
        // ends at exactly 1. With zero steps it would never move before lifting.
        for (int i = 1; i <= steps; ++i) {
            float k = static_cast<float>(i) / static_cast<float>(steps);
            Pointer(id, PointerAction::Move, from + (to - from) * k);
            Frames(1);
        }
        // Without release the pointer stays down after the call, and the test has to inject the
        // matching lift itself.
        if (release) {
            Pointer(id, PointerAction::Up, to);
            Frames(1);
        }
    }

    app::DemoController* demo = nullptr;
};

TEST_F(EngineDemo, ButtonCountsMouseAndTouchClicksIntoItsLabel) {
    EXPECT_EQ(Label("UI/Left/ClickCount"), "clicks: 0");
    Tap("UI/Left/ClickButton");
    Tap("UI/Left/ClickButton");
    EXPECT_EQ(Label("UI/Left/ClickCount"), "clicks: 2");
    Tap("UI/Left/ClickButton", 0);
    EXPECT_EQ(Label("UI/Left/ClickCount"), "clicks: 3");
    // The controller's own counter has to agree with the number shown in the label.
    EXPECT_EQ(demo->clicks(), 3);
    // A press that slides off the button before lifting is no click; a tap beside it neither.
    Drag(kMouse, At("UI/Left/ClickButton"), At("UI/Left/ClickButton", {0.5f, -2.0f}));
    // Three heights below the lower edge, so both the press and the lift miss the button.
    Tap(At("UI/Left/ClickButton", {0.5f, -3.0f}));
    EXPECT_EQ(Label("UI/Left/ClickCount"), "clicks: 3");
}

TEST_F(EngineDemo, TwoFingersFlyTheDroneAndHoldTheButtonAtOnce) {
    mc::GameObject* drone = Object("Characters/Drone");
    ASSERT_NE(drone, nullptr);
    mc::Vec3 start = drone->transform().position();
    EXPECT_EQ(Label("UI/HoldArea/HoldState"), "released");

    // Finger 0 pushes the stick right and up and keeps it there; finger 1 holds the button.
    Vec2 centre = At("UI/Stick/Base");
    // Left pressed, so that the second finger goes down while the first still holds the stick.
    Drag(0, centre, centre + Vec2{80, 40}, 4, false);
    mc::Input::InjectTouch(1, PointerAction::Down, At("UI/HoldArea/HoldButton"));
    Frames(20);
    // A push of (80, 40) has the direction (0.89, 0.45), so both thresholds sit below the full
    // deflection.
    EXPECT_GT(mc::Input::GetAxis("Horizontal"), 0.7f);
    EXPECT_GT(mc::Input::GetAxis("Vertical"), 0.3f);
    EXPECT_EQ(Label("UI/HoldArea/HoldState"), "held");
    EXPECT_TRUE(demo->holding());
    // The starting point for the later check that the drone flies on after the other finger lifts.
    mc::Vec3 moved = drone->transform().position();
    EXPECT_GT(moved.x, start.x + 0.5f);
    EXPECT_GT(moved.y, start.y + 0.2f);
    // The frame drawn now shows the knob pushed out of the centre of its ring.
    render.DrawFrame();
    // Light means all three channels above 0.8, which separates the knob from what lies behind it.
    auto light = [](mc::Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; };
    Vec2 knob = At("UI/Stick/Base/Knob");
    EXPECT_GT(knob.x - centre.x, 40.0f);
    EXPECT_TRUE(light(render.ReadPixel(static_cast<int>(knob.x), static_cast<int>(knob.y))));
    // This point lies on the side away from the push, so a knob drawn at rest in the centre would
    // be caught here.
    EXPECT_FALSE(light(render.ReadPixel(static_cast<int>(centre.x - 20), static_cast<int>(centre.y - 20))));

    // Lifting the button's finger leaves the stick held and the drone flying.
    mc::Input::InjectTouch(1, PointerAction::Up, At("UI/HoldArea/HoldButton"));
    Frames(10);
    EXPECT_EQ(Label("UI/HoldArea/HoldState"), "released");
    EXPECT_GT(drone->transform().position().x, moved.x);

    // Lifting the stick stops it where it is.
    mc::Input::InjectTouch(0, PointerAction::Up, centre + Vec2{80, 40});
    Frames(2);
    EXPECT_EQ(mc::Input::GetAxis("Horizontal"), 0.0f);
    // Taken after the release has been handled; the exact comparisons below allow no coasting at
    // all.
    mc::Vec3 rest = drone->transform().position();
    Frames(10);
    EXPECT_EQ(drone->transform().position().x, rest.x);
    EXPECT_EQ(drone->transform().position().y, rest.y);

    // The mouse drives the stick as well, and the drone stays inside its box.
    Drag(kMouse, centre, centre - Vec2{90, 0}, 3, false);
    // Long enough for the drone to reach the left limit and be pushed against it, so its x must
    // equal the box's minimum.
    Frames(240);
    EXPECT_NEAR(drone->transform().position().x, demo->droneMin.x, 1e-4f);
    Pointer(kMouse, PointerAction::Up, centre - Vec2{90, 0});
    Frames(1);
}

TEST_F(EngineDemo, SlidersDriveTheRadialFillAndTheGroupAlpha) {
    auto* fill = Component<mc::Image>("UI/Left/FillRing/Fill");
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(Label("UI/Left/FillRing/Percent"), "65%");
    // The drag ends half a width beyond the slider's right end, so the fill must stop at 1 and not
    // overshoot.
    Drag(kMouse, At("UI/Left/FillSlider", {0.2f, 0.5f}), At("UI/Left/FillSlider", {1.5f, 0.5f}));
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
    EXPECT_EQ(Label("UI/Left/FillRing/Percent"), "100%");
    // A tap on the track moves the slider there without a drag; anything from 0.17 to 0.33 is
    // accepted.
    Tap(At("UI/Left/FillSlider", {0.25f, 0.5f}), 3);
    EXPECT_NEAR(fill->fillAmount(), 0.25f, 0.08f);
    // The expected text comes from the actual fill, so a fill of 0.27 must read "27%" wherever in
    // the tolerance it landed.
    EXPECT_EQ(Label("UI/Left/FillRing/Percent"),
              std::to_string(static_cast<int>(std::lround(fill->fillAmount() * 100))) + "%");

    // The alpha slider fades the grid and everything in it.
    mc::GameObject* item = Object("UI/Right/Grid/Item1");
    ASSERT_NE(item, nullptr);
    // The alpha is read on an item, not on the grid, which shows that the group's fade reaches its
    // children.
    EXPECT_FLOAT_EQ(mc::CanvasGroup::EffectOn(*item).alpha, 1.0f);
    Drag(0, At("UI/Right/AlphaSlider", {0.9f, 0.5f}), At("UI/Right/AlphaSlider", {-0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(mc::CanvasGroup::EffectOn(*item).alpha, 0.0f);
    EXPECT_EQ(Label("UI/Right/AlphaLabel"), "alpha 0.00");
    Tap(At("UI/Right/AlphaSlider", {0.5f, 0.5f}));
    EXPECT_NEAR(mc::CanvasGroup::EffectOn(*item).alpha, 0.5f, 0.08f);
}

TEST_F(EngineDemo, PageLabelFollowsNextPreviousAndSwipes) {
    auto* list = Component<mc::SnapScrollList>("UI/Right/Pages");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->pageCount(), 5);
    EXPECT_EQ(Label("UI/Right/PageLabel"), "page 1/5");
    Tap("UI/Right/NextButton");
    EXPECT_EQ(Label("UI/Right/PageLabel"), "page 2/5");
    Tap("UI/Right/NextButton", 2);
    Tap("UI/Right/NextButton");
    EXPECT_EQ(Label("UI/Right/PageLabel"), "page 4/5");
    Tap("UI/Right/PrevButton");
    EXPECT_EQ(Label("UI/Right/PageLabel"), "page 3/5");
    // The label counts pages from 1 and the list from 0, so "page 3/5" is index 2.
    EXPECT_EQ(list->currentPage(), 2);
    // The label changes within the tap, while the scroll position gets these frames to settle at
    // two item widths.
    Frames(60);
    EXPECT_NEAR(list->scrollPosition(), 2 * list->itemSize(), 0.1f);

    // A finger swiping the cards left moves on one page; the last page is as far as it goes.
    Drag(0, At("UI/Right/Pages", {0.7f, 0.5f}), At("UI/Right/Pages", {0.3f, 0.5f}));
    EXPECT_EQ(Label("UI/Right/PageLabel"), "page 4/5");
    // From page 4 three presses would lead to page 7, so the last two must have no effect.
    for (int i = 0; i < 3; ++i) Tap("UI/Right/NextButton");
    EXPECT_EQ(Label("UI/Right/PageLabel"), "page 5/5");
}

TEST_F(EngineDemo, TogglesSwitchTheGridLayoutAndTheFountain) {
    auto* grid = Component<mc::GridLayoutGroup>("UI/Right/Grid");
    auto* fountain = Component<mc::ParticleSystem>("Effects/Fountain");
    ASSERT_TRUE(grid && fountain);
    // Collects the centres of Item1 to Item8 on screen; index i holds item i + 1, hence the offset
    // in the failure message.
    auto positions = [&] {
        std::vector<Vec2> out;
        for (int i = 1; i <= 8; ++i) out.push_back(At("UI/Right/Grid/Item" + std::to_string(i)));
        return out;
    };
    // The layout before any toggle is the reference for both checks: items must leave it and later
    // return to it.
    std::vector<Vec2> laidOut = positions();
    EXPECT_TRUE(grid->isActiveAndEnabled());

    Tap("UI/Right/GridToggle");
    Frames(40);
    EXPECT_FALSE(grid->enabled());
    std::vector<Vec2> scattered = positions();
    for (size_t i = 0; i < laidOut.size(); ++i) {
        float d = std::hypot(scattered[i].x - laidOut[i].x, scattered[i].y - laidOut[i].y);
        EXPECT_GT(d, 4.0f) << "item " << i + 1 << " stayed in its cell";
    }
    Tap("UI/Right/GridToggle", 0);
    Frames(2);
    EXPECT_TRUE(grid->enabled());
    std::vector<Vec2> back = positions();
    for (size_t i = 0; i < laidOut.size(); ++i) {
        EXPECT_NEAR(back[i].x, laidOut[i].x, 0.5f);
        EXPECT_NEAR(back[i].y, laidOut[i].y, 0.5f);
    }

    EXPECT_TRUE(fountain->isEmitting());
    Tap("UI/Left/FountainToggle");
    EXPECT_FALSE(fountain->isEmitting());
    Tap("UI/Left/FountainToggle");
    EXPECT_TRUE(fountain->isEmitting());
}

TEST_F(EngineDemo, SkinButtonSwitchesThePreviewAndTheFramePanelShowsAndHides) {
    auto* preview = Component<mc::SkeletonGraphic>("UI/Left/PreviewBox/Preview");
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->skinName(), "default");
    Tap("UI/Left/SkinButton");
    EXPECT_EQ(preview->skinName(), "ember");
    EXPECT_EQ(Label("UI/Left/SkinName"), "ember");
    // The second press wraps round to the first skin, and the label has to follow it both times.
    Tap("UI/Left/SkinButton", 4);
    EXPECT_EQ(preview->skinName(), "default");
    EXPECT_EQ(Label("UI/Left/SkinName"), "default");

    mc::GameObject* panel = Object("UI/Right/PopPanel");
    ASSERT_NE(panel, nullptr);
    auto* animator = panel->GetComponent<mc::Animator>();
    auto* group = panel->GetComponent<mc::CanvasGroup>();
    ASSERT_TRUE(animator && group);
    Frames(30);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(animator->IsInState("Show"));
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);  // the clip's "alpha" keys the group
    EXPECT_EQ(Label("UI/Right/PanelButton/Label"), "Hide");

    Tap("UI/Right/PanelButton");
    EXPECT_TRUE(animator->IsInState("Hide"));
    EXPECT_EQ(Label("UI/Right/PanelButton/Label"), "Show");
    // The hide state is checked right after the tap, but the panel is switched off only later, so
    // the frames must run before the next check.
    Frames(30);
    EXPECT_FALSE(panel->activeSelf());

    Tap("UI/Right/PanelButton", 0);
    // The press has to reactivate the panel at once, since it was left inactive and not destroyed.
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(animator->IsInState("Show"));
    EXPECT_EQ(Label("UI/Right/PanelButton/Label"), "Hide");
    Frames(30);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1.0f);
}

TEST_F(EngineDemo, SkeletonsCycleTheirAnimationsAndTheMuzzleFollowsTheGun) {
    auto* hero = Component<mc::SkeletonAnimation>("Characters/Hero");
    auto* rival = Component<mc::SkeletonAnimation>("Characters/Rival");
    mc::GameObject* muzzle = Object("Characters/Hero/Muzzle");
    ASSERT_TRUE(hero && rival && muzzle);
    EXPECT_EQ(rival->skinName(), "ember");
    EXPECT_NE(hero->skinName(), rival->skinName());

    std::vector<std::string> seen;
    float farthest = 0;
    for (int frame = 0; frame < 400; ++frame) {
        Frames(1);
        std::string name(hero->currentAnimationName());
        // A name is added only when it changes, so the list holds the order of the animations and
        // not one entry per frame.
        if (seen.empty() || seen.back() != name) seen.push_back(name);
        // The two characters must be out of step in every single frame, not just on average.
        EXPECT_NE(name, rival->currentAnimationName()) << "frame " << frame;
        mc::BonePose bone = hero->FindBone("muzzle");
        ASSERT_TRUE(bone.found);
        mc::Vec3 at = muzzle->transform().position();
        // Keeps the worst gap between the muzzle object and the bone over the whole run, so one
        // lagging frame is enough to fail.
        farthest = std::max(farthest, std::hypot(at.x - bone.position.x, at.y - bone.position.y));
    }
    // Four entries in a cycle of three mean that it has wrapped round at least once.
    ASSERT_GE(seen.size(), 4u);
    const std::vector<std::string> cycle{"idle", "run", "shoot"};
    auto first = std::find(cycle.begin(), cycle.end(), seen[0]);
    // The lookup must succeed before its offset is used: starting at "run", index 1, the next
    // entries have to be "shoot" and then "idle".
    ASSERT_NE(first, cycle.end());
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], cycle[(static_cast<size_t>(first - cycle.begin()) + i) % cycle.size()]) << i;
    EXPECT_LT(farthest, 1e-3f);
    // The shoot animation's key fired the muzzle flash.
    EXPECT_GT(demo->shots(), 0);
}

TEST_F(EngineDemo, TweensBobSpinFadeAndShake) {
    mc::GameObject* coin = Object("Pickups/Coin0");
    mc::GameObject* star = Object("Pickups/Star");
    mc::GameObject* crate = Object("Props/Crate");
    auto* banner = Component<mc::CanvasGroup>("UI/Banner");
    auto* ring = Component<mc::Image>("UI/Banner/Ring");
    ASSERT_TRUE(coin && star && crate && banner && ring);
    float crateRest = crate->transform().localRotation();
    // The starting values lie outside anything reachable, such as 2 and -1 for a fill between 0
    // and 1, so the first frame replaces them.
    float lowest = 1e9f, highest = -1e9f, fillLow = 2, fillHigh = -1, crateSwing = 0;
    std::set<int> starAngles;
    for (int frame = 0; frame < 240; ++frame) {
        Frames(1);
        float y = coin->transform().localPosition().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        fillLow = std::min(fillLow, ring->fillAmount());
        fillHigh = std::max(fillHigh, ring->fillAmount());
        crateSwing = std::max(crateSwing, std::fabs(crate->transform().localRotation() - crateRest));
        // Sorts the angle into steps of thirty degrees: 95.4 rounds to 95 and lands in step 3. A
        // star that stood still would leave a single entry.
        starAngles.insert(static_cast<int>(std::lround(star->transform().localRotation())) / 30);
    }
    EXPECT_NEAR(highest - lowest, 0.3f, 0.02f);  // the coin's yoyo reaches its height and comes back
    EXPECT_GT(starAngles.size(), 10u);           // more than a whole turn's worth of twelfths
    EXPECT_FLOAT_EQ(banner->alpha, 1.0f);        // faded in and stays
    EXPECT_LT(fillLow, 0.05f);
    EXPECT_GT(fillHigh, 0.95f);
    EXPECT_GT(crateSwing, 5.0f);

    // Between the timed shakes the crate is at rest, and the Shake button shakes it on demand.
    ASSERT_NEAR(crate->transform().localRotation(), crateRest, 1e-3f);
    Tap("UI/Left/ShakeButton");
    Frames(3);
    EXPECT_GT(std::fabs(crate->transform().localRotation() - crateRest), 0.5f);
}

// Runs the program itself headless; its screenshot is the size asked for and shows a picture.
TEST(EngineDemoProgram, HeadlessRunWritesAScreenshotOfTheScene) {
    auto dir = std::filesystem::temp_directory_path() / ("mc_demo_shot_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto png = dir / "demo.png";
    // The dummy drivers let the program run without a display or sound device, and the quotes keep
    // paths with spaces whole in the shell.
    std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \"") + MC_MARROWCREST_EXE +
                      "\" --headless --scene EngineDemo --frames 90 --seed 7 --profile \"" +
                      (dir / "p.db").string() + "\" --screenshot \"" + png.string() + "\" > \"" +
                      (dir / "log.txt").string() + "\" 2>&1";
    int status = std::system(cmd.c_str());
    // The exit status means something only after a normal exit; a program killed by a signal fails
    // here first.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    mctest::Image img = mctest::LoadPng(png.string());
    ASSERT_TRUE(img.ok());
    EXPECT_EQ(img.width, 1280);
    EXPECT_EQ(img.height, 720);
    std::set<uint32_t> colours;
    // Every fourth pixel each way gives 320 by 180 samples. Rows count from the top here, unlike
    // the screen points used by the fixture.
    for (int row = 0; row < img.height; row += 4)
        for (int x = 0; x < img.width; x += 4) colours.insert(img.Rgb(x, row));
    // A blank or flatly filled frame would have the right size but only a few colours.
    EXPECT_GT(colours.size(), 500u);
    // The sky shows between the panels and the dirt below the grass; they differ.
    EXPECT_NE(img.Rgb(640, 140), img.Rgb(640, 700));
    // A failed assertion above returns before this, leaving the directory with its log and picture
    // in place.
    std::filesystem::remove_all(dir);
}

}  // namespace
