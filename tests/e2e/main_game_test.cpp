// The first level played headless with the keyboard: the player lands, runs, jumps, and every gun
// and the grenade put their own projectiles into the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/EngineTypes.h"
#include "engine/anim/Animations.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/data/DataFiles.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/ValueEvent.h"
#include "game/GameRegistry.h"
#include "profile/Prefs.h"

namespace {

// The fixed step makes frame counts stand for time: 60 frames are one second of play, and the 90
// run in SetUp are a second and a half.
constexpr double kDt = 1.0 / 60;
constexpr float kGroundTop = -2.6f;  // the first stretch of ground in TestLevel

// Every component type the scene and its templates name, for the skip below.
void Types(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        // An object counts as a component when it has a string "type" and no "name". One that
        // carries both is not collected, but its values are still searched below, so components
        // nested inside it are found.
        if (auto t = j.find("type"); t != j.end() && t->is_string() && !j.contains("name"))
            out.insert(t->get<std::string>());
        for (auto& [k, v] : j.items()) Types(v, out);
    } else if (j.is_array()) {
        for (auto& v : j) Types(v, out);
    }
}

// SetUp loads the level and finds the player and the bullet pool, then the tests inject keys or
// touches and step the host. When component types are missing, SetUp returns early and the
// pointers stay null, so each test has to assert that missing is empty before it does anything
// else.
class MainGamePlay : public ::testing::Test {
protected:
    void SetUp() override {
        mc::RegisterEngineComponents();
        game::RegisterGameComponents();
        std::set<std::string> types;
        Types(mc::DataFiles::ReadJson("scenes/TestLevel.json"), types);
        for (const std::string& f : mc::DataFiles::List("templates", ".json", true))
            Types(mc::DataFiles::ReadJson(f), types);
        // Builds a list such as "A, B"; the separator goes in only once something is already
        // there.
        for (const std::string& t : types)
            if (!mc::ComponentTypes::KnownName(t)) missing += (missing.empty() ? "" : ", ") + t;
        if (!missing.empty()) return;
        // Prefs are wiped before the level loads and again in TearDown, so stored values do not
        // pass from one test to the next.
        game::Prefs::DeleteAll();
        ui.ConnectInput();
        mc::Camera::SetScreenSize(1280, 720);
        mc::SceneLoader::Install(host);
        ASSERT_TRUE(host.scenes().LoadNow("TestLevel"));
        Frames(90);  // the player drops onto the ground
        player = host.FindWithTag("Player");
        ASSERT_NE(player, nullptr) << "the level made no player";
        body = player->GetComponent<mc::Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        // This is the parent whose children Flying counts.
        pool = host.Find("bulletPooler");
        ASSERT_NE(pool, nullptr);
    }
    void TearDown() override {
        host.DestroyAll();
        game::Prefs::DeleteAll();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) host.Frame(kDt);
    }
    // The event is injected first and the frames run after it, so the count includes the frame
    // that first sees it.
    void Touch(int finger, mc::PointerAction action, mc::Vec2 at, int frames = 1) {
        mc::Input::InjectTouch(finger, action, at);
        Frames(frames);
    }
    void Key(mc::Key k, bool down, int frames = 1) {
        mc::Input::InjectKey(k, down);
        Frames(frames);
    }
    mc::Vec3 Pos() const { return player->transform().position(); }
    /// Active members of the bullet pool whose name begins with `prefix`.
    int Flying(const std::string& prefix) const {
        // Inactive children are pool members waiting to be used and do not count. The rfind from
        // position 0 matches only at the start of the name, and each match adds 1.
        int n = 0;
        mc::Transform& t = pool->transform();
        for (int i = 0; i < t.childCount(); ++i) {
            mc::GameObject& o = t.GetChild(i)->gameObject();
            n += o.activeSelf() && o.name().rfind(prefix, 0) == 0;
        }
        return n;
    }
    // Calls the controller by component and method name, as a bound UI event would, with the gun
    // number as its argument.
    void ChangeGun(int gun) {
        mc::BoundCall call;
        call.target = host.Find("Main Camera");
        call.component = "GameController";
        call.call = "PlayerChangeGun";
        mc::detail::RunBoundCall(call, mc::CallArg::Int(gun));
    }

    mc::Host host;
    mc::Physics2D physics{host};
    mc::Tweens tweens{host};
    mc::Animations animations{host};
    mc::Input input{host};
    mc::UiSystem ui{host};
    std::string missing;
    mc::GameObject* player = nullptr;
    mc::Rigidbody2D* body = nullptr;
    mc::GameObject* pool = nullptr;
};

TEST_F(MainGamePlay, ThePlayerLandsRunsAndJumpsOnTheGround) {
    ASSERT_TRUE(missing.empty()) << "the data names component types no code registers: " << missing;
    EXPECT_NEAR(Pos().y, kGroundTop, 0.05f) << "standing on the first stretch";
    float x0 = Pos().x;
    // One second of running must cover between 3 and 4.5 units.
    Key(mc::Key::Right, true, 60);
    float ran = Pos().x - x0;
    EXPECT_GT(ran, 3.0f) << "about 4 units in a second";
    EXPECT_LT(ran, 4.5f);
    // The 40 frames after the key is released give the player time to stop; the next 30 must then
    // add no more than 0.05 units.
    Key(mc::Key::Right, false, 40);
    float stopped = Pos().x;
    Frames(30);
    EXPECT_NEAR(Pos().x, stopped, 0.05f) << "no slide after letting go";

    Key(mc::Key::Space, true);
    Key(mc::Key::Space, false);
    float peak = Pos().y;
    int airFrames = 0;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        peak = std::max(peak, Pos().y);
        // Counts the frames spent clear of the ground. The limits of 50 and 80 below amount to
        // about 0.83 to 1.33 seconds.
        airFrames += Pos().y > kGroundTop + 0.05f;
    }
    EXPECT_GT(peak - kGroundTop, 2.5f) << "clears the wall and reaches the ledges";
    EXPECT_LT(peak - kGroundTop, 3.4f);
    EXPECT_GT(airFrames, 50);
    EXPECT_LT(airFrames, 80) << "about a second in the air";
    EXPECT_NEAR(Pos().y, kGroundTop, 0.05f) << "back on the ground";
}

TEST_F(MainGamePlay, EveryGunAndTheGrenadeFireTheirOwnProjectiles) {
    ASSERT_TRUE(missing.empty()) << "the data names component types no code registers: " << missing;
    struct Case {
        int gun;
        const char* prefix;
    };
    const Case cases[] = {{4, "BulletN_"}, {0, "BulletM_"}, {1, "BulletS_"},
                          {2, "BulletD_"}, {5, "BulletL_"}, {6, "BulletC_"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        ChangeGun(c.gun);
        Key(mc::Key::X, true, 12);
        EXPECT_GE(Flying(c.prefix), 1);
        for (const Case& other : cases) {
            // The other guns must have nothing in flight, which holds only because each turn ends
            // by waiting for its own shots to return to the pool.
            if (other.gun == c.gun) continue;
            EXPECT_EQ(Flying(other.prefix), 0) << other.prefix;
        }
        Key(mc::Key::X, false, 90);  // every shot has run its course
        EXPECT_EQ(Flying(c.prefix), 0) << "back in the pool";
    }
    // Eight frames with the key held must still throw just one grenade, as the exact count below
    // demands.
    Key(mc::Key::Z, true, 8);
    Key(mc::Key::Z, false);
    EXPECT_EQ(Flying("Geranade_"), 1);
    mc::GameObject* grenade = nullptr;
    for (int i = 0; i < pool->transform().childCount(); ++i) {
        mc::GameObject& o = pool->transform().GetChild(i)->gameObject();
        if (o.activeSelf() && o.name().rfind("Geranade_", 0) == 0) grenade = &o;
    }
    ASSERT_NE(grenade, nullptr);
    EXPECT_GT(grenade->transform().position().x, Pos().x) << "thrown forwards";
    Frames(200);
    EXPECT_EQ(Flying("Geranade_"), 0) << "it burst and went back";
}

TEST_F(MainGamePlay, ShootingMakesCasingsAndAimingUpShootsUp) {
    ASSERT_TRUE(missing.empty()) << "the data names component types no code registers: " << missing;
    ChangeGun(0);
    // Up is held for 10 frames before firing starts, so the first shots already go upwards.
    Key(mc::Key::Up, true, 10);
    Key(mc::Key::X, true, 20);
    float above = 0;
    int seen = 0;
    for (int i = 0; i < pool->transform().childCount(); ++i) {
        mc::GameObject& o = pool->transform().GetChild(i)->gameObject();
        if (!o.activeSelf() || o.name().rfind("BulletM_", 0) != 0) continue;
        above = std::max(above, o.transform().position().y - Pos().y);
        // The absolute difference catches shots that stray to either side of the player.
        EXPECT_LT(std::fabs(o.transform().position().x - Pos().x), 0.6f) << "straight up";
        ++seen;
    }
    // Without this, a loop that found no bullets would let the sideways check pass without having
    // tested anything.
    EXPECT_GT(seen, 0);
    EXPECT_GT(above, 3.0f);
    EXPECT_GE(Flying("Cartouche"), 1) << "spent casings fly out while the gun works";
    Key(mc::Key::X, false);
    Key(mc::Key::Up, false, 5);
}

// Screen points of the HUD's controls at 1280 x 720 (the canvas's reference size).
constexpr mc::Vec2 kStick{180, 170};
constexpr mc::Vec2 kFire{1010, 152};
constexpr mc::Vec2 kJump{1176, 92};
constexpr mc::Vec2 kPause{1224, 670};
constexpr mc::Vec2 kResume{640, 452};

TEST_F(MainGamePlay, TheOnScreenControlsDriveThePlayer) {
    ASSERT_TRUE(missing.empty()) << "the data names component types no code registers: " << missing;
    Frames(200);  // the fade-in panel is gone
    // Stick pushed right: run.
    float x0 = Pos().x;
    Touch(0, mc::PointerAction::Down, kStick);
    // The stick is held over for 45 frames, three quarters of a second, and the finger stays down
    // so that firing can be tried during the run.
    Touch(0, mc::PointerAction::Move, kStick + mc::Vec2{70, 0}, 45);
    EXPECT_GT(Pos().x - x0, 2.0f);
    // Fire held with a second finger while running.
    Touch(1, mc::PointerAction::Down, kFire, 20);
    EXPECT_GE(Flying("BulletN_"), 1);
    Touch(1, mc::PointerAction::Up, kFire);
    Touch(0, mc::PointerAction::Up, kStick + mc::Vec2{70, 0}, 30);
    // Jump button.
    float ground = Pos().y;
    // The jump is measured 20 frames after the press; the 80 frames after the release leave time
    // to land again.
    Touch(2, mc::PointerAction::Down, kJump, 20);
    EXPECT_GT(Pos().y - ground, 1.5f);
    Touch(2, mc::PointerAction::Up, kJump, 80);
    EXPECT_NEAR(Pos().y, ground, 0.05f);
    // Pause and resume through the pause menu.
    mc::GameObject* hud = host.Find("HUD");
    ASSERT_NE(hud, nullptr);
    mc::Transform* panelNode = hud->transform().Find("PausePanel");
    ASSERT_NE(panelNode, nullptr);
    mc::GameObject* panel = &panelNode->gameObject();
    EXPECT_FALSE(panel->activeInHierarchy());
    Touch(3, mc::PointerAction::Down, kPause);
    Touch(3, mc::PointerAction::Up, kPause, 60);
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(mc::Time::timeScale(), 0) << "the game freezes once the menu is open";
    Touch(4, mc::PointerAction::Down, kResume);
    // Frames still have to be stepped while the time scale is 0, because the resume tap and the
    // closing of the menu are worked through them.
    Touch(4, mc::PointerAction::Up, kResume, 60);
    EXPECT_EQ(mc::Time::timeScale(), 1);
    EXPECT_FALSE(panel->activeInHierarchy()) << "its Hide clip puts it away";
}

// A point on the lose panel's coin button, given for the 1280 x 720 screen size set in SetUp.
constexpr mc::Vec2 kCoinContinue{490, 298};

TEST_F(MainGamePlay, FallingIntoThePitEndsInTheLosePanelAndContinueBringsThePlayerBack) {
    ASSERT_TRUE(missing.empty()) << "the data names component types no code registers: " << missing;
    mc::Transform* loseNode = host.Find("HUD")->transform().Find("LosePanel");
    ASSERT_NE(loseNode, nullptr);
    mc::GameObject* lose = &loseNode->gameObject();
    // Set here and not earlier because SetUp wipes the prefs. The 2600 leaves 2600 - 2500 = 100
    // after one continue, which is checked at the end.
    game::Prefs::SetInt("USER_DATA_DOLLAR", 2600);  // enough for a coin continue
    mc::Input::InjectKey(mc::Key::Right, true);
    int frames = 0;
    // Below -3.5 the player is 0.9 under the ground's top and so is in the pit. The cap of 900
    // frames, 15 seconds, keeps a player who gets stuck from looping forever.
    while (Pos().y > -3.5f && frames < 60 * 15) {
        Frames(1);
        ++frames;
    }
    ASSERT_LT(frames, 60 * 15) << "never reached the pit";
    Key(mc::Key::Right, false, 60);
    EXPECT_GT(Pos().x, 27.5f);
    EXPECT_LT(Pos().x, 31.0f) << "in the pit";
    EXPECT_FALSE(lose->activeInHierarchy()) << "not before the death has been seen";
    // The panel must still be hidden a second after the fall and open by the end of these further
    // 2.5 seconds.
    Frames(150);
    ASSERT_TRUE(lose->activeInHierarchy()) << "the lose panel follows the death";
    Frames(30);
    Touch(0, mc::PointerAction::Down, kCoinContinue);
    Touch(0, mc::PointerAction::Up, kCoinContinue, 60);
    EXPECT_FALSE(lose->activeInHierarchy());
    EXPECT_EQ(game::Prefs::GetInt("USER_DATA_DOLLAR"), 100) << "the continue cost 2500 coins";
    EXPECT_NEAR(Pos().y, kGroundTop, 0.1f) << "back on the ground";
    // The pit was entered beyond x 27.5, so a position between 25 and 28 puts the player back just
    // before it and not at the start of the level.
    EXPECT_LT(Pos().x, 28.0f) << "on the near side of the pit";
    EXPECT_GT(Pos().x, 25.0f);
}

}  // namespace
