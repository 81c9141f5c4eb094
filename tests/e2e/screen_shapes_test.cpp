// Every scene on a 16:9 screen, a 19.5:9 phone and a 4:3 tablet: the picture reaches every edge
// (the frame is drawn twice with two different clear colours: an edge pixel that changes shows
// the clear colour, even under a translucent overlay), and the level HUD's widgets keep clear of
// each other and of the screen's edges; and the level camera frames the run clear of the stick.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Session.h"
#include "engine/core/GameObject.h"
#include "engine/core/Host.h"
#include "engine/core/Runner.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/level/CheckHeadPlayer.h"
#include "game/level/EnableEnemy.h"
#include "game/level/GameController.h"
#include "game/player/ControlsFraming.h"
#include "game/player/PlayerHealth.h"
#include "profile/SaveKeys.h"

namespace {

// The label does more than name the trace: the framing and wall tests compare it with "16:9" to
// decide whether to check exact layout numbers, so changing that text would silently skip those
// checks.
struct Shape {
    const char* name;
    int width, height;
};

constexpr Shape kShapes[] = {{"16:9", 1280, 720}, {"19.5:9", 1560, 720}, {"4:3", 960, 720}};
constexpr int kSettleFrames = 45;
// The probes are opposites in red, green and blue. Where half of the clear colour shows through an
// overlay, each of the three channels still moves by about 0.5 between the two frames.
const mc::Color kProbeA{1, 0, 1, 1};
const mc::Color kProbeB{0, 1, 0, 1};

// Exact comparison, with no tolerance and with alpha left out.
bool Same(mc::Color a, mc::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// The comparisons are strict, so rectangles that merely touch do not overlap: one spanning x 0 to
// 10 and another starting at x 10 are clear of each other.
bool Overlap(const mc::Rect& a, const mc::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The parameter is the scene's name. The shapes are looped over inside the test body, so one
// scene's three shapes share this fixture and its profile path.
class ScreenShapes : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // The process id and the scene in the file name keep test processes running side by side
        // from opening the same profile. The scene name must therefore be usable in a file name.
        profile = std::filesystem::temp_directory_path() /
                  ("marrowcrest_shapes_" + std::to_string(::getpid()) + "_" + GetParam() + ".db");
        std::filesystem::remove(profile);
    }
    void TearDown() override { std::filesystem::remove(profile); }

    /// Names of the edges (left, right, bottom, top) where some pixel shows the clear colour.
    static std::string BandsOn(mc::RenderSystem& render) {
        const int w = render.width(), h = render.height();
        struct Px {
            int x, y;
        };
        // Samples every second pixel of the outermost rows and columns, so a band only one pixel
        // wide is still met. At 1280x720 that makes 2 x 360 + 2 x 640 = 2000 samples.
        std::vector<Px> edge;
        for (int y = 0; y < h; y += 2) edge.insert(edge.end(), {{0, y}, {w - 1, y}});
        for (int x = 0; x < w; x += 2) edge.insert(edge.end(), {{x, 0}, {x, h - 1}});
        // Used without a null check, so the caller has to make sure a main camera exists. Its
        // background colour is left at the second probe afterwards.
        mc::Camera* cam = mc::Camera::main();
        std::vector<mc::Color> first;
        cam->backgroundColor = kProbeA;
        // No game frame is run between the two draws, so the scene stands still and the clear
        // colour is what differs.
        render.DrawFrame();
        for (Px p : edge) first.push_back(render.ReadPixel(p.x, p.y));
        cam->backgroundColor = kProbeB;
        render.DrawFrame();
        bool left = false, right = false, bottom = false, top = false;
        for (size_t i = 0; i < edge.size(); ++i) {
            // The colours in first were stored in the order of edge, so the same index means the
            // same pixel in both frames.
            if (Same(first[i], render.ReadPixel(edge[i].x, edge[i].y))) continue;
            // A corner pixel counts for both of its edges: a change at (0, 0) reports left and
            // bottom. Row 0 is the bottom of the picture.
            left |= edge[i].x == 0;
            right |= edge[i].x == w - 1;
            bottom |= edge[i].y == 0;
            top |= edge[i].y == h - 1;
        }
        // Empty when the picture covers every sampled pixel, otherwise something like " left
        // right". The first operand is made a std::string because two plain literals cannot be
        // joined with +.
        return std::string(left ? " left" : "") + (right ? " right" : "") + (bottom ? " bottom" : "") +
               (top ? " top" : "");
    }

    std::filesystem::path profile;
};

// The level HUD's widgets, one group per corner and the stars between them.
std::vector<std::vector<mc::Rect>> HudGroups(mc::Host& host) {
    std::vector<std::vector<mc::Rect>> groups;
    mc::GameObject* hud = host.Find("HUD");
    if (!hud) return groups;
    for (const char* group : {"TopLeft", "TopRight", "StarsBack"}) {
        mc::Transform* root = hud->transform().Find(group);
        // A missing group is skipped rather than added empty, so the result comes out shorter and
        // the caller's check for three groups notices it.
        if (!root) continue;
        // The group is added before its widgets are looked at. One with nothing active stays in
        // the result as an empty list, which the caller rejects.
        std::vector<mc::Rect>& rects = groups.emplace_back();
        for (int i = 0; i < root->childCount(); ++i) {
            mc::GameObject& widget = root->GetChild(i)->gameObject();
            if (!widget.activeInHierarchy()) continue;
            if (auto* rt = widget.GetComponent<mc::RectTransform>()) rects.push_back(rt->screenRect());
        }
    }
    return groups;
}

TEST_P(ScreenShapes, FillsEveryEdgeAndTheHudKeepsClear) {
    const std::string scene = GetParam();
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(scene + " on " + shape.name);
        app::SessionConfig config;
        config.profile = profile.string();
        config.loadSounds = false;
        config.seed = 3;
        app::Session session(config);
        mc::RenderSystem render(session.host(), shape.width, shape.height);
        render.SetUiHook([](mc::UiPainter& painter) {
            app::SyncSafeArea();
            if (mc::UiSystem* ui = mc::UiSystem::Current()) ui->Draw(painter);
        });
        // The hook above syncs only when a frame is drawn, and the scene is loaded before the
        // first draw made here, so the safe area is also set now that the renderer has this
        // shape's size.
        app::SyncSafeArea();
        ASSERT_TRUE(session.host().scenes().LoadNow(scene));
        mc::Runner runner(session.host());
        runner.RunFrames(kSettleFrames);
        ASSERT_NE(mc::Camera::main(), nullptr);
        EXPECT_EQ(BandsOn(render), "") << "the clear colour shows at these edges";

        std::vector<std::vector<mc::Rect>> groups = HudGroups(session.host());
        // A prefix test: it lets "MainGame" and "MainGame_zone2" through, while "MainMenu" and the
        // others finish with the edge check alone.
        if (scene.rfind("MainGame", 0) != 0) continue;
        ASSERT_EQ(groups.size(), 3u) << "the level HUD has its corners and stars";
        const mc::Rect screen{0, 0, static_cast<float>(shape.width), static_cast<float>(shape.height)};
        for (size_t a = 0; a < groups.size(); ++a) {
            ASSERT_FALSE(groups[a].empty());
            for (const mc::Rect& r : groups[a]) {
                // Two opposite corners are enough for an upright rectangle.
                EXPECT_TRUE(screen.Contains({r.x, r.y}) && screen.Contains({r.x + r.w, r.y + r.h}))
                    << "group " << a << " leaves the screen at " << r.x << "," << r.y;
                // Starting at a + 1 compares each pair of groups once: 0-1, 0-2 and 1-2. Widgets
                // within the same group are not compared with each other.
                for (size_t b = a + 1; b < groups.size(); ++b)
                    for (const mc::Rect& other : groups[b])
                        EXPECT_FALSE(Overlap(r, other))
                            << "group " << a << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h
                            << " covers group " << b << " at " << other.x << "," << other.y;
            }
        }
    }
}

// The level camera frames the run between the controls: on every shape the player, once he has
// run and stopped, stands clear of the stick with the screen's middle and more still ahead of him,
// and on 16:9 the framing is the one the levels were laid out with.
TEST(ScreenShapesFraming, ThePlayerRunsClearOfTheStickWithTheFightAheadOfHim) {
    const auto profile = std::filesystem::temp_directory_path() /
                         ("marrowcrest_framing_" + std::to_string(::getpid()) + ".db");
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        // Removed before each session opens it, so no shape starts from progress saved by the one
        // before.
        std::filesystem::remove(profile);
        app::SessionConfig config;
        config.profile = profile.string();
        config.loadSounds = false;
        config.seed = 3;
        app::Session session(config);
        mc::RenderSystem render(session.host(), shape.width, shape.height);
        app::SyncSafeArea();
        ASSERT_TRUE(session.host().scenes().LoadNow("MainGame"));
        mc::Runner runner(session.host());
        runner.RunFrames(kSettleFrames);
        mc::Input::InjectKey(mc::Key::Right, true);
        runner.RunFrames(90);
        mc::Input::InjectKey(mc::Key::Right, false);
        runner.RunFrames(60);  // the camera catches up and keeps its look-ahead

        mc::Camera* cam = mc::Camera::main();
        ASSERT_NE(cam, nullptr);
        auto* follow = cam->gameObject().GetComponent<mc::CameraFollow>();
        ASSERT_NE(follow, nullptr);
        if (std::string(shape.name) == "16:9") {
            EXPECT_FLOAT_EQ(follow->offset.x, 1.5f) << "the framing the levels were laid out with";
        }
        mc::GameObject* player = session.host().FindWithTag("Player");
        auto* framing = cam->gameObject().GetComponent<game::ControlsFraming>();
        ASSERT_TRUE(player && framing && framing->stick);
        const mc::Rect r = framing->stick->screenRect();
        const float unit = cam->pixelsPerUnit();
        const mc::Vec2 at = cam->WorldToScreenPoint(player->transform().position());
        // The player's position is his middle, so 0.3 world units are taken off to reach his left
        // side. At 100 pixels per unit, a middle at x 400 would put that side at 370, which must
        // lie right of the stick's right edge.
        EXPECT_GT(at.x - 0.3f * unit, r.x + r.w)
            << "the player's body is under the stick at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
        EXPECT_LT(at.x, shape.width * 0.5f) << "the camera does not look ahead of the player";
    }
    std::filesystem::remove(profile);
}

// The level camera's side walls stand just outside the view's edges on every shape (16:9 keeps
// the 7.4 the levels were laid out with), and a player who runs into a fight zone and keeps
// pushing at its walls, right and then left, stays on screen.
TEST(ScreenShapesWalls, AFightZonesWallsKeepThePlayerOnScreen) {
    const auto profile =
        std::filesystem::temp_directory_path() / ("marrowcrest_walls_" + std::to_string(::getpid()) + ".db");
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        std::filesystem::remove(profile);
        app::SessionConfig config;
        config.profile = profile.string();
        config.loadSounds = false;
        config.seed = 3;
        app::Session session(config);
        // Set after the session is created and before the scene loads, and repeated for each shape
        // because the profile has just been deleted.
        game::SaveKeys::TutorialShow.Set(1);  // a returning player: no tutorial stops the run
        mc::RenderSystem render(session.host(), shape.width, shape.height);
        app::SyncSafeArea();
        ASSERT_TRUE(session.host().scenes().LoadNow("MainGame"));
        mc::Runner runner(session.host());
        runner.RunFrames(kSettleFrames);

        mc::Camera* cam = mc::Camera::main();
        game::GameController* gc = game::GameController::instance.get();
        ASSERT_TRUE(cam && gc && gc->leftBounder && gc->rightBounder);
        const float half = cam->halfWidth();
        for (mc::GameObject* wall : {gc->leftBounder.get(), gc->rightBounder.get()}) {
            // The absolute distance lets one set of limits serve both the left and the right wall.
            const float off = std::abs(wall->transform().position().x - cam->transform().position().x);
            EXPECT_GT(off, half) << wall->name() << "'s middle is inside the view";
            // Taking off 0.3 gives the wall's inner face, which may lie at most 0.01 outside the
            // view's edge or 0.05 inside it. A wall 7.4 from the camera has its face at 7.1, so
            // half the view must be between 7.09 and 7.15.
            EXPECT_LT(off - 0.3f, half + 0.01f) << wall->name() << " leaves a gap at the view's edge";
            EXPECT_GT(off - 0.3f, half - 0.05f) << wall->name() << " stands inside the view";
            if (std::string(shape.name) == "16:9") {
                EXPECT_FLOAT_EQ(wall->transform().localPosition().x,
                                wall == gc->leftBounder.get() ? -7.4f : 7.4f)
                    << "the walls the levels were laid out with";
            }
        }

        std::vector<game::CheckHeadPlayer*> zones;
        session.host().FindObjectsOfType(zones, true);
        game::CheckHeadPlayer* fight = nullptr;
        // Picks the leftmost zone that is not a checkpoint, whatever order the search returned
        // them in.
        for (game::CheckHeadPlayer* z : zones)
            if (!z->isCheckPoint && (!fight || z->transform().position().x < fight->transform().position().x))
                fight = z;
        ASSERT_NE(fight, nullptr);
        mc::GameObject* player = session.host().FindWithTag("Player");
        ASSERT_NE(player, nullptr);
        auto* body = player->GetComponent<mc::Rigidbody2D>();
        auto* health = player->GetComponent<game::PlayerHealth>();
        ASSERT_TRUE(body && health);
        const mc::Vec3 at = player->transform().position();
        // Starts 2.5 units left of the zone, so that the push to the right carries him into it.
        player->transform().SetPosition({fight->transform().position().x - 2.5f, at.y + 3, 0});
        body->SetVelocity({0, 0});
        runner.RunFrames(90);  // the camera catches up

        // The player's middle keeps this far inside the screen.
        const float inside = 0.2f * cam->pixelsPerUnit();
        // Each starts at the opposite end of the range, so the first on-screen sample replaces
        // both.
        float least = static_cast<float>(shape.width), most = 0;
        auto push = [&](mc::Key key, int frames) {
            mc::Input::InjectKey(key, true);
            // Stepping one frame at a time samples his position after every frame, so a brief trip
            // past the edge is caught even if he ends up back inside.
            for (int i = 0; i < frames; ++i) {
                runner.RunFrames(1);
                // Health is topped up to at least 3 after each frame, so that damage adding up
                // during the long push does not end the run. A higher value is left alone.
                health->health = std::max(health->health, 3);
                const float x = cam->WorldToScreenPoint(player->transform().position()).x;
                least = std::min(least, x);
                most = std::max(most, x);
            }
            mc::Input::InjectKey(key, false);
        };
        push(mc::Key::Right, 300);
        // Checked before the positions, because the limits below mean something only once the
        // fight has begun and its walls are up.
        ASSERT_TRUE(fight->isIn) << "the run reached the fight zone at " << fight->transform().position().x
                                 << " from " << player->transform().position().x << " enabled "
                                 << fight->enabled();
        ASSERT_TRUE(gc->rightBounder->activeInHierarchy()) << "the fight zone's wall is up";
        EXPECT_GT(most, shape.width * 0.75f) << "the player reached the right-hand wall";
        EXPECT_LT(most, shape.width - inside) << "the player walked off the right of the screen";
        // Longer than the first push, since he now has the whole width between the walls to cross.
        push(mc::Key::Left, 360);
        EXPECT_LT(least, shape.width * 0.25f) << "the player reached the left-hand wall";
        EXPECT_GT(least, inside) << "the player walked off the left of the screen";
    }
    std::filesystem::remove(profile);
}

// The scene's name becomes the test's suffix, as in "/MainGame_zone2". GoogleTest needs these
// names to be unique and made of letters, digits and underscores, which a newly added scene must
// respect.
INSTANTIATE_TEST_SUITE_P(Scenes, ScreenShapes,
                         ::testing::Values("MainGame", "MainGame_zone2", "Start", "MainMenu", "Shop",
                                           "Arena"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

}  // namespace
