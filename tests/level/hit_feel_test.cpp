// How hits land: the short hit-stop on kills and on the player being hurt (and how it yields to the
// pause), the knock back when hurt and the kick of each gun, and the shake option every camera shake
// goes through.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "game/level/HitStop.h"
#include "game/level/Shake_Mobile.h"
#include "profile/ControlOptions.h"
#include "tests/player/LevelFixture.h"

namespace {

// Measures how hits feel in small levels built in code, with the tuning values set by each case.
// The hit-stop cases use this scene, which adds one HitStop object, and step the clock in frames
// of 1/64 s. Its durations, 4/64 and 6/64 s, are exact in binary, so slowed frames can be counted
// without rounding. The knock back, recoil and shake cases build a LevelFixture of their own and
// compare the body's position or the shake radius with a known start. The time scale and the
// profile are shared between cases, so both are reset around them.
struct StopScene {
    std::unique_ptr<mctest::LevelFixture> f;
    game::HitStop* stop = nullptr;
    StopScene() {
        mctest::FreshProfile();
        mctest::LevelOptions o;
        o.extraObjects = {{{"name", "Feel"},
                           {"components",
                            {{{"type", "HitStop"},
                              {"killSeconds", 0.0625},
                              {"hurtSeconds", 0.09375},
                              {"stopTimeScale", 0.05}}}}}};
        f = std::make_unique<mctest::LevelFixture>(o);
        // The level runs two frames before the component is looked up and used.
        f->Frame(2);
        stop = f->host.Find("Feel")->GetComponent<game::HitStop>();
    }
};

TEST(HitStop, SlowsTheFightBrieflyAndYieldsToThePause) {
    enum class Then { Nothing, Pause, Resume };
    struct Case {
        const char* name;
        float scaleBefore;  // the time scale when the hit lands
        bool hurt;          // a hurt (6/64 s) or a kill (4/64 s)
        Then after;         // what happens in the middle of the stop
        int stoppedFrames;  // frames of 1/64 s that run slowed
        float scaleAtEnd;
    };
    const Case cases[] = {
        {"a kill", 1, false, Then::Nothing, 4, 1},
        {"a hurt", 1, true, Then::Nothing, 6, 1},
        {"a hit while paused", 0, true, Then::Nothing, 0, 0},
        {"the pause in the middle", 1, true, Then::Pause, 1, 0},
        {"a resume in the middle", 1, true, Then::Resume, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StopScene s;
        ASSERT_NE(s.stop, nullptr);
        // OnPlayerHurt and OnKill are static and take no object, so the shared instance is first
        // pointed at this scene's HitStop.
        game::HitStop::instance = s.stop;
        mc::Time::SetTimeScale(c.scaleBefore);
        c.hurt ? game::HitStop::OnPlayerHurt() : game::HitStop::OnKill();
        int slowed = 0;
        // Twelve frames are twice the longest stop, so each stop has ended by the last one.
        for (int i = 0; i < 12; ++i) {
            // The change comes before the second frame is counted, so a stop cut in the middle
            // scores one slowed frame, from i = 0.
            if (i == 1 && c.after == Then::Pause) mc::Time::SetTimeScale(0);
            if (i == 1 && c.after == Then::Resume) mc::Time::SetTimeScale(1);
            // The scale is sampled before the frame runs. A hurt is thus counted at i = 0 to 5 and
            // is back to 1 at i = 6. These counts need the stop to be timed by unslowed time:
            // measured at a scale of 0.05, a kill's four frames would stretch to eighty.
            slowed += mc::Time::timeScale() == 0.05f;
            s.f->FineFrame();
        }
        EXPECT_EQ(slowed, c.stoppedFrames);
        // After a pause the scale must still be 0. A stop that put back 1 when it ran out would
        // set the paused game going.
        EXPECT_EQ(mc::Time::timeScale(), c.scaleAtEnd);
        EXPECT_FALSE(s.stop->stopping());
        // The scale outlives the scene, so it goes back to normal before the next case builds its
        // level.
        mc::Time::SetTimeScale(1);
    }
}

TEST(HitStop, ALongerStopIsKeptAndTheLevelsEndGivesTheClockBack) {
    StopScene s;
    // The stops are 8 and 2 frames long. Four frames on, the second alone would be over, while the
    // first has four left.
    s.stop->Stop(0.125f);
    s.stop->Stop(0.03125f);
    s.f->FineFrame(4);
    EXPECT_EQ(mc::Time::timeScale(), 0.05f) << "the shorter stop did not cut the longer one";
    // Destroyed halfway through its stop, the component can no longer count it down, so its
    // removal has to restore the scale.
    s.f->host.Destroy(&s.stop->gameObject());
    s.f->Frame();
    EXPECT_EQ(mc::Time::timeScale(), 1.0f);
    EXPECT_EQ(game::HitStop::instance.get(), nullptr);
}

TEST(HitFeel, HurtKnocksTheBodyBackFromWhereItFacesAndItSpringsBack) {
    for (bool facingRight : {true, false}) {
        SCOPED_TRACE(facingRight ? "facing right" : "facing left");
        mctest::FreshProfile();
        mctest::LevelOptions o;
        o.playerControl = {{"knockbackDistance", 0.3}, {"recoilReturn", 1.0}};
        mctest::LevelFixture f(o);
        f.Frame(5);
        // The body is turned only if it does not already face the wanted way.
        if (f.pc->facingRight != facingRight) f.pc->Flip();
        mc::Transform& body = f.pc->character->transform();
        const float rest = body.localPosition().x;
        f.health->TakeDamage(1);
        f.Frame();
        float knocked = body.localPosition().x - rest;
        // Facing right, the knock goes towards negative x, so the sign is turned to let one bound
        // serve both ways. The bound of 0.2 lies under the 0.3 set above.
        EXPECT_GT(facingRight ? -knocked : knocked, 0.2f) << "knocked back";
        f.Frame(20);
        // The comparison is exact: the return has to end on the rest position itself, or small
        // errors would add up over many hits.
        EXPECT_EQ(body.localPosition().x, rest) << "and back";
        f.health->TakeDamage(5);
        f.Frame();
        EXPECT_EQ(body.localPosition().x, rest) << "the dead are not knocked";
    }
}

TEST(HitFeel, EachGunKicksTheBodyBackAndTheKickComesBack) {
    mctest::FreshProfile();
    mctest::LevelOptions o;
    // Only the service pistol, the gun held at the start, kicks.
    o.playerControl = {{"gunRecoil", {0, 0, 0, 0, 0.05, 0, 0}}, {"recoilReturn", 1.0}};
    mctest::LevelFixture f(o);
    f.Frame(5);
    mc::Transform& body = f.pc->character->transform();
    const float rest = body.localPosition().x;
    // The kick is set off from the muzzle flash call, so no bullet or fire input is needed here.
    f.pc->RestartMuzzleFlash();
    f.Frame();
    EXPECT_LT(body.localPosition().x, rest - 0.02f) << "kicked back against the facing";
    f.Frame(10);
    EXPECT_EQ(body.localPosition().x, rest) << "back at rest";
    // This gun's entry in gunRecoil is 0, so the same call must leave the body where it is.
    f.pc->ChangeGun(static_cast<int>(game::PlayerControl::BulletType::BulletM));
    f.pc->RestartMuzzleFlash();
    f.Frame();
    EXPECT_EQ(body.localPosition().x, rest) << "a gun without a kick";
}

TEST(HitFeel, TheShakeOptionScalesEveryShake) {
    struct Case {
        game::ShakeStrength option;
        float radius;
    };
    const Case cases[] = {
        {game::ShakeStrength::Full, 0.3f}, {game::ShakeStrength::Half, 0.15f}, {game::ShakeStrength::Off, 0}};
    for (const Case& c : cases) {
        mctest::FreshProfile();
        mctest::LevelOptions o;
        o.extraObjects = {
            {{"name", "Trial"}, {"components", {{{"type", "TryCharacter"}}, {{"type", "Shake_Mobile"}}}}}};
        mctest::LevelFixture f(o);
        f.Frame(3);
        // The option is changed after the level is built, so the shake must read it when it is
        // asked for. Half turns the requested 0.3 into 0.15.
        game::ControlOptions::SetShakeStrength(c.option);
        auto* shake = f.host.Find("Trial")->GetComponent<game::Shake_Mobile>();
        shake->ShakeCamera(0.3f, 0.5f);
        EXPECT_FLOAT_EQ(shake->shakeAmount, c.radius) << static_cast<int>(c.option);
    }
    // The last case leaves the shake switched off in the profile, which would carry over into
    // later tests.
    mctest::FreshProfile();
}

}  // namespace
