/*
 * Runs camera shakes inside a level fixture and reads the camera's position back once frames have
 * passed. ShakeScene builds the level with the shake component in it and turns the camera follow
 * off, so that follow movement does not mix with the shake. The tests then set a rest position,
 * start a shake with a size and a duration, and check its limits, its return to rest and its
 * behaviour at time scale zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/level/Shake_Mobile.h"
#include "tests/player/LevelFixture.h"

namespace {

struct ShakeScene {
    std::unique_ptr<mctest::LevelFixture> f;
    game::Shake_Mobile* shake = nullptr;
    mc::Transform* cam = nullptr;
    explicit ShakeScene(const char* zone) {
        mctest::FreshProfile();
        mctest::LevelOptions o;
        o.zoneName = zone;
        o.extraObjects = {
            {{"name", "Trial"}, {"components", {{{"type", "TryCharacter"}}, {{"type", "Shake_Mobile"}}}}}};
        f = std::make_unique<mctest::LevelFixture>(o);
        f->Frame(3);  // the level hands its camera to the shake a frame after it starts
        f->camera->GetComponent<mc::CameraFollow>()->SetEnabled(false);
        shake = f->host.Find("Trial")->GetComponent<game::Shake_Mobile>();
        cam = &f->camera->transform();
    }
};

TEST(CameraShake, ShakesAboutItsHeightThenPutsItBack) {
    ShakeScene s("zone1");
    ASSERT_EQ(s.shake->_usingCam.get(), s.f->camera->GetComponent<mc::Camera>());
    s.cam->SetPosition({4, 1, -10});
    s.shake->ShakeCamera(0.3f, 0.5f);
    float maxDy = 0, maxDx = 0;
    float x = 4;
    for (int i = 0; i < 20; ++i) {
        s.f->Frame();
        mc::Vec3 p = s.cam->position();
        maxDy = std::max(maxDy, std::fabs(p.y - 1));
        // x holds the previous frame's position, so this measures the step between frames, not the
        // distance from 4.
        maxDx = std::max(maxDx, std::fabs(p.x - x));
        x = p.x;
        EXPECT_LE(std::fabs(p.y - 1), 0.3f + 1e-5f);
        EXPECT_EQ(p.z, -10);
    }
    EXPECT_GT(maxDy, 0.01f);
    EXPECT_GT(maxDx, 0.01f);
    s.f->Frame(10);
    EXPECT_EQ(s.cam->position().y, 1) << "back to where it was";
    EXPECT_EQ(s.shake->CameraOldYPos, game::Shake_Mobile::kNoShake);
}

TEST(CameraShake, SecondZoneShakesOnlyUpAndDownAndNeverBelowTheGround) {
    ShakeScene s("Zone2");
    s.cam->SetPosition({4, 0.1f, -10});
    s.shake->ShakeCamera(0.4f, 0.4f);
    for (int i = 0; i < 15; ++i) {
        s.f->Frame();
        EXPECT_EQ(s.cam->position().x, 4);
        // From 0.1 a shake of 0.4 could reach -0.3, so the floor at zero comes into play.
        EXPECT_GE(s.cam->position().y, 0);
    }
}

TEST(CameraShake, FrozenWhilePaused) {
    ShakeScene s("zone1");
    s.cam->SetPosition({4, 1, -10});
    mc::Time::SetTimeScale(0);
    s.f->Frame();
    s.shake->ShakeCamera(0.3f, 0.5f);
    s.f->Frame(5);
    EXPECT_EQ(s.cam->position(), (mc::Vec3{4, 1, -10}));
    EXPECT_EQ(s.shake->shakeTimer, 0.5f);
    // The time scale is global and would otherwise stay at zero for later tests.
    mc::Time::SetTimeScale(1);
}

}  // namespace
