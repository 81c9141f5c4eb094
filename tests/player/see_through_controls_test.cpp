// The level's on-screen controls as shipped: translucent over the fight, more so while a figure
// stands behind one, fading in real time, and taking presses the same at any alpha.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/enemies/BaseEnemy.h"
#include "game/player/PlayerControl.h"
#include "game/player/SeeThroughControls.h"
#include "tests/support/ShippedScene.h"

namespace {

const char* const kControls[] = {"Joystick", "Grenade", "Fire", "Jump"};

class SeeThrough : public ::testing::Test, protected mctest::ShippedScene {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadScene("TestLevel", 60));
        ui.ConnectInput();  // touches reach the controls as on a phone
        see = host.Find("HUD")->GetComponent<game::SeeThroughControls>();
        ASSERT_NE(see, nullptr);
    }
    /// Only the stand-ins a test places stay: the level's own targets go.
    void ClearTargets() {
        for (game::BaseEnemy* e : All<game::BaseEnemy>()) e->gameObject().SetActive(false);
    }
    void TearDown() override {
        mc::Time::SetTimeScale(1);
        CloseScene();
    }
    mc::GameObject* Control(const char* name) {
        mc::Transform* t = host.Find("HUD")->transform().Find(std::string("Controls/") + name);
        return t ? &t->gameObject() : nullptr;
    }
    float Alpha(const char* name) { return Control(name)->GetComponent<mc::CanvasGroup>()->alpha; }
    mc::Rect ScreenRect(const char* name) {
        return Control(name)->GetComponent<mc::RectTransform>()->screenRect();
    }
    /// A stand-in enemy whose feet are at `screen`.
    mc::GameObject& EnemyAt(mc::Vec2 screen) {
        mc::GameObject& figure = host.CreateObject("Stand-in");
        figure.AddComponent<game::BaseEnemy>();
        mc::Vec3 at = mc::Camera::main()->ScreenToWorldPoint(screen);
        figure.transform().SetPosition({at.x, at.y, 0});
        return figure;
    }

    game::SeeThroughControls* see = nullptr;
};

TEST_F(SeeThrough, EachControlFadesFurtherOnlyWhileAFigureIsBehindIt) {
    ASSERT_EQ(see->controls.size(), 4u) << "the stick and the three buttons";
    EXPECT_LT(see->clearAlpha, 1) << "translucent even when nothing is behind";
    EXPECT_LT(see->behindAlpha, see->clearAlpha);
    for (const char* name : kControls) {
        ASSERT_NE(Control(name), nullptr) << name;
        ASSERT_NE(Control(name)->GetComponent<mc::CanvasGroup>(), nullptr) << name;
    }
    // At the start the level's first target stands under the jump button, and only there.
    for (const char* name : kControls)
        EXPECT_FLOAT_EQ(Alpha(name), std::string_view(name) == "Jump" ? see->behindAlpha : see->clearAlpha)
            << name;
    // With the level's own targets gone, one stand-in under each control in turn.
    ClearTargets();
    Frames(30);
    for (const char* name : kControls)
        EXPECT_FLOAT_EQ(Alpha(name), see->clearAlpha) << name << " with nothing behind it";
    for (const char* under : kControls) {
        SCOPED_TRACE(under);
        mc::GameObject& figure = EnemyAt(ScreenRect(under).Center());
        Frames(30);
        for (const char* name : kControls)
            EXPECT_FLOAT_EQ(Alpha(name), name == under ? see->behindAlpha : see->clearAlpha) << name;
        figure.GetComponent<game::BaseEnemy>()->isDeath = true;
        Frames(30);
        EXPECT_FLOAT_EQ(Alpha(under), see->clearAlpha) << "back once the enemy is dead";
        figure.SetActive(false);
    }
}

TEST_F(SeeThrough, AFigureWhoseFeetAreBelowAButtonButWhoseBodyIsBehindItCounts) {
    ClearTargets();
    mc::Rect r = ScreenRect("Fire");
    // Feet a little under the rect's bottom edge: the body reaches into it.
    const float unit = mc::Camera::main()->pixelsPerUnit();
    EnemyAt({r.Center().x, r.y - 0.3f * unit});
    Frames(30);
    EXPECT_FLOAT_EQ(Alpha("Fire"), see->behindAlpha);
    // Far below, even the head is clear of it.
    host.Find("Stand-in")
        ->transform()
        .SetPosition(
            mc::Camera::main()->ScreenToWorldPoint({r.Center().x, r.y - (see->figureHeight + 0.5f) * unit}));
    Frames(30);
    EXPECT_FLOAT_EQ(Alpha("Fire"), see->clearAlpha);
}

TEST_F(SeeThrough, TheFadeRunsInRealTimeWhileTheClockIsSlowed) {
    ClearTargets();
    Frames(30);
    mc::Time::SetTimeScale(0.05f);
    EnemyAt(ScreenRect("Grenade").Center());
    // At 5 alpha per real second the fade takes 0.08 s; at game time it would take 1.6 s.
    Frames(8);
    EXPECT_FLOAT_EQ(Alpha("Grenade"), see->behindAlpha);
}

TEST_F(SeeThrough, AFadedButtonTakesPressesAsBefore) {
    auto* player = host.FindWithTag("Player")->GetComponent<game::PlayerControl>();
    ASSERT_NE(player, nullptr);
    const mc::Vec2 fire = ScreenRect("Fire").Center();
    EnemyAt(fire);
    Frames(30);
    ASSERT_FLOAT_EQ(Alpha("Fire"), see->behindAlpha);
    mc::Input::InjectTouch(3, mc::PointerAction::Down, fire);
    Frames(2);
    EXPECT_TRUE(player->state.acting) << "the press went through the faded button";
    mc::Input::InjectTouch(3, mc::PointerAction::Up, fire);
    Frames(2);
    EXPECT_FALSE(player->state.acting);
}

}  // namespace
