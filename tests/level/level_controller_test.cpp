/*
 * Drives the level controller through a level built by LevelFixture and checks the outcome in HUD
 * labels, menus, the time scale, stored keys and scene changes. A typical test stores its keys,
 * builds the level, steps it with Frame, calls the controller or injects input, and reads the
 * result back. One Frame() is 0.02 s of play, so 50 frames make a second and the frame counts
 * below stand for delays. Values read at level start must be stored before Level() is called. The
 * profile, game::Context and the time scale live outside a single level, so tests and table rows
 * reset what they depend on.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "frontend/AudioManager.h"
#include "frontend/LoadingController.h"
#include "game/core/GameLayers.h"
#include "game/level/CheckHeadPlayer.h"
#include "game/level/LosePanel.h"
#include "game/player/ControllerTutorial.h"
#include "profile/SaveKeys.h"
#include "shop/TryCharacter.h"
#include "tests/player/LevelFixture.h"

namespace {

using game::GameController;
using mctest::LevelFixture;
using mctest::LevelOptions;
using json = nlohmann::json;

// The level lives as long as the returned pointer. A test that needs the scene gone, or one level
// after another, lets the pointer go out of scope first.
std::unique_ptr<LevelFixture> Level(LevelOptions o = {}) {
    return std::make_unique<LevelFixture>(o);
}

class LevelController : public ::testing::Test {
protected:
    // A level reads its start position, wallet and switches from stored keys, so keys left by an
    // earlier test would change the result.
    void SetUp() override { mctest::FreshProfile(); }
    // Both values are static and outlive the level: a tilted axis would move the next test's
    // player, and a leftover destination could make a scene change look done when it was not.
    void TearDown() override {
        mc::Input::SetVirtualAxis("Horizontal", 0);
        game::LoadingController::destinationSceneName.clear();
    }
};

// The five level keys get non-zero values first, so finding zeros afterwards proves that level
// start wrote them.
TEST_F(LevelController, LevelStartResetsTheLevelKeysAndReadsTheWallet) {
    using namespace game::SaveKeys;
    max.Set(1);
    CurrentStar.Set(3);
    countTimeDie.Set(2);
    RESPAWNED.Set(1);
    Ads.Set(1);
    USER_DATA_DOLLAR.Set(700);
    USER_DATA_HEART.Set(12);
    GoldChest.Set(300);
    auto f = Level();
    ASSERT_TRUE(f->gc) << f->error;
    // Get() alone could not tell a stored zero from a key that was deleted, hence the check with
    // Has() as well.
    for (const game::IntKey* k : {&max, &CurrentStar, &countTimeDie, &RESPAWNED, &Ads}) {
        EXPECT_TRUE(k->Has()) << k->name;
        EXPECT_EQ(k->Get(), 0) << k->name;
    }
    // The running base takes the wallet (700), while maxGoldChest takes the target from the
    // GoldChest key (300). Coins earned in the level are later counted from that base.
    EXPECT_EQ(GameController::_currentGoldChest, 700);
    EXPECT_EQ(f->gc->maxGoldChest, 300);
    EXPECT_TRUE(f->gc->isPlaying);
    EXPECT_EQ(GameController::instance.get(), f->gc);
    f->Frame();
    EXPECT_EQ(f->Label("HUD/Coins")->text(), "700");
    EXPECT_EQ(f->Label("HUD/Hearts")->text(), "12");
    EXPECT_EQ(f->Label("HUD/Ammo")->text(), "∞");
    EXPECT_EQ(f->Label("HUD/GrenadeCount")->text(), "3");
    EXPECT_EQ(f->gc->_playerControl.get(), f->pc);
    EXPECT_EQ(f->camera->GetComponent<mc::CameraFollow>()->target.get(), f->player);
    EXPECT_EQ(f->health->heartSprites[5].get(), f->Find("HUD/Heart5"));
    EXPECT_EQ(f->health->_bloodyScreenEffect.get(), f->Find("HUD/Blood"));
}

// The inner scope destroys the fixture and its scene. The static instance must then test false
// instead of pointing at a dead controller.
TEST_F(LevelController, InstanceIsClearedWithItsScene) {
    {
        auto f = Level();
        ASSERT_TRUE(GameController::instance);
    }
    EXPECT_FALSE(GameController::instance);
}

// In these rows an id with a number above 1 gets its own template (17, AX10, v12b), while an id
// with no number, a 1 or a 0 uses the shared Players/NewPlayer.
TEST_F(LevelController, CharactersWithTheirOwnBodyUseTheirOwnTemplate) {
    struct Row {
        const char* id;
        const char* path;
    };
    const Row rows[] = {
        {"", "Players/NewPlayer"},        {"hero", "Players/NewPlayer"},  {"17", "Players/17"},
        {"Soldier8", "Players/Soldier8"}, {"AX10", "Players/AX10"},       {"v12b", "Players/v12b"},
        {"one1", "Players/NewPlayer"},    {"zero0", "Players/NewPlayer"}, {"n9", "Players/n9"}};
    for (const Row& r : rows) EXPECT_EQ(GameController::PlayerTemplatePath(r.id), r.path) << r.id;

    // The id has to be in place before the level is built, because the player is created from it
    // there.
    game::Context::Id = "hero17";
    LevelOptions o;
    o.playerPaths = {"Players/hero17"};
    auto f = Level(o);
    ASSERT_TRUE(f->player);
    EXPECT_TRUE(f->player->CompareTag("Player"));
    // The object carries the common name although it came from the hero17 template, so code that
    // looks the player up by name does not depend on the character.
    EXPECT_EQ(f->player->name(), "NewPlayer(Clone)");
    // TearDown does not touch Context::Id, so the test clears it to keep the next level on the
    // shared template.
    game::Context::Id.clear();
}

// "ghost7" asks for a template of its own, but playerPaths offers none for it. The controller has
// to come up anyway, with no player.
TEST_F(LevelController, MissingPlayerTemplateLeavesALevelWithoutPlayer) {
    game::Context::Id = "ghost7";
    auto f = Level();
    ASSERT_TRUE(f->gc);
    EXPECT_EQ(f->player, nullptr);
    f->Frame(30);  // the level runs on without a player
    // These calls are normally passed on to the player, so each must cope with there being none.
    f->gc->OnPlayerFire(true);
    f->gc->OnJumpPlayer();
    f->gc->RestoreHealth();
    // The button tint belongs to the HUD and changes whether or not a player is there to jump.
    EXPECT_EQ(f->Picture("HUD/Jump")->color(), (mc::Color{1, 0, 0, 0.3f}));
    game::Context::Id.clear();
}

// Describes a stop object at height 3. With isCheckPoint false it is a fight zone, which must stay
// out of the controller's checkpoint list.
json Checkpoint(const std::string& name, float x, bool isCheckPoint = true) {
    return {{"name", name},
            {"position", {x, 3}},
            {"components", {{{"type", "CheckHeadPlayer"}, {"isCheckPoint", isCheckPoint}}}}};
}

// The stored number is an index into the checkpoints sorted by x, here 10, 20 and 30. So 0 starts
// at x 10 and 2 at x 30, each 2 above the checkpoint's height of 3. A missing key, -1 or an index
// past the end (3) starts at the camera instead. Each zone reads its own key, and the case of the
// zone name does not matter: ZONE1 reads the same key as zone1.
TEST_F(LevelController, StartPositionFromTheZonesCheckpointKey) {
    struct Row {
        const char* zone;
        const char* key;
        int index;  // stored; -2: not stored
        float x;    // expected player x
        float y;
    };
    const Row rows[] = {
        {"zone1", "CHECKPOINT_NUMBER", -2, 0, 1},       {"zone1", "CHECKPOINT_NUMBER", -1, 0, 1},
        {"zone1", "CHECKPOINT_NUMBER", 0, 10, 5},       {"ZONE1", "CHECKPOINT_NUMBER", 2, 30, 5},
        {"zone2", "CHECKPOINT_NUMBER_ZONE2", 1, 20, 5}, {"zone3", "CHECKPOINT_NUMBER_ZONE3", 3, 0, 1},
        {"zone3", "CHECKPOINT_NUMBER", 1, 0, 1},
    };
    for (const Row& r : rows) {
        // Each row needs an empty profile, or the index stored by the row before would still be
        // read.
        mctest::FreshProfile();
        if (r.index != -2) game::Prefs::SetInt(r.key, r.index);
        LevelOptions o;
        o.zoneName = r.zone;
        // Listed out of order on purpose: without sorting, index 0 would lead to x 30 rather than
        // 10.
        o.extraObjects = {Checkpoint("Far", 30), Checkpoint("Near", 10), Checkpoint("Fight", 5, false),
                          Checkpoint("Middle", 20)};
        auto f = Level(o);
        ASSERT_TRUE(f->player) << f->error;
        // The start placement happens in the first frame, so the position is set before it. The
        // odd depth of 0.5 shows afterwards whether z was kept or overwritten.
        f->player->transform().SetPosition({0, 0, 0.5f});
        f->Frame();
        mc::Vec3 p = f->player->transform().position();
        EXPECT_NEAR(p.x, r.x, 1e-4f) << r.zone << " " << r.index;
        EXPECT_NEAR(p.y, r.y, 0.01f) << r.zone << " " << r.index;
        // An expected x of 0 marks the rows that find no usable checkpoint.
        if (r.x == 0) {
            EXPECT_EQ(p.z, 0.5f) << "at the camera the player keeps its own depth";
        } else {
            EXPECT_EQ(p.z, 0) << "at a checkpoint it takes the checkpoint's";
        }
        EXPECT_NEAR(f->camera->transform().position().x, r.x, 0.5f) << "the camera starts over the player";
        ASSERT_EQ(f->gc->listStopObject.size(), 3u) << "fight zones are not checkpoints";
        EXPECT_EQ(f->gc->listStopObject[0]->name(), "Near");
        EXPECT_EQ(f->gc->listStopObject[1]->name(), "Middle");
        EXPECT_EQ(f->gc->listStopObject[2]->name(), "Far");
    }
}

// The stored restart point is only an index, so checkpoints with the same x must sort the same way
// each time. If A and B could swap, index 0 would lead to a different place.
TEST_F(LevelController, CheckpointsAtEqualXKeepTheirOrder) {
    LevelOptions o;
    o.extraObjects = {Checkpoint("A", 10), Checkpoint("B", 10), Checkpoint("C", 40)};
    auto f = Level(o);
    f->Frame();
    ASSERT_EQ(f->gc->listStopObject.size(), 3u);
    EXPECT_EQ(f->gc->listStopObject[0]->name(), "A");
    EXPECT_EQ(f->gc->listStopObject[1]->name(), "B");
    EXPECT_EQ(f->gc->listStopObject[2]->name(), "C");
}

// Sorted by x the list is First (-5), Gate (4), Last (50). Touching Gate stores its index 1 as the
// restart point and 1 of 3 as the mission progress, both under the keys of zone 2.
TEST_F(LevelController, ReachingACheckpointRecordsProgressAndRestartPoint) {
    LevelOptions o;
    o.zoneName = "zone2";
    json cp = Checkpoint("Gate", 4);
    // Lowers the gate so that its box, 3 units high, reaches a player standing near the ground.
    cp["position"] = {4, 0.5};
    // Checkpoint() adds no collider, and without a trigger the player would pass through
    // unnoticed.
    cp["components"].push_back({{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", {1, 3}}});
    o.extraObjects = {Checkpoint("First", -5), cp, Checkpoint("Last", 50)};
    auto f = Level(o);
    // The start placement has to be over before the player is moved, or it would put him back at
    // the start.
    f->Frame(20);
    f->player->transform().SetPosition({4, 0.2f, 0});
    f->Frame(2);
    EXPECT_EQ(game::Prefs::GetInt("CHECKPOINT_NUMBER_ZONE2", -1), 1);
    EXPECT_FLOAT_EQ(game::Prefs::GetFloat("MISSIONPROGRESS_ZONE2", -1), 1.0f / 3.0f);
    EXPECT_TRUE(f->host.Find("Gate")->GetComponent<game::CheckHeadPlayer>()->isIn);
}

// Progress keeps the larger of the stored value and the one just reached, while the restart index
// is simply overwritten. Reaching Gate is worth 1/3: it raises 0 to 1/3 but leaves 2/3 and 1
// alone.
TEST_F(LevelController, StoredMissionProgressNeverGoesDownInALevel) {
    struct Row {
        const char* name;
        float stored, after;
    };
    const Row rows[] = {{"first time past it", 0, 1.0f / 3.0f},
                        {"already further", 2.0f / 3.0f, 2.0f / 3.0f},
                        {"replaying a won zone", 1, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        mctest::FreshProfile();
        game::Prefs::SetFloat("MISSIONPROGRESS", r.stored);
        json cp = Checkpoint("Gate", 4);
        cp["position"] = {4, 0.5};
        cp["components"].push_back({{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", {1, 3}}});
        LevelOptions o;
        o.extraObjects = {Checkpoint("First", -5), cp, Checkpoint("Last", 50)};
        auto f = Level(o);
        f->Frame(20);
        f->player->transform().SetPosition({4, 0.2f, 0});
        f->Frame(2);
        EXPECT_EQ(game::Prefs::GetInt("CHECKPOINT_NUMBER", -1), 1) << "the restart point still moves";
        EXPECT_FLOAT_EQ(game::Prefs::GetFloat("MISSIONPROGRESS", -1), r.after);
    }
}

TEST_F(LevelController, BackgroundIsPlacedAheadOfThePlayer) {
    auto f = Level();
    f->Frame();
    mc::Vec3 b = f->Find("Background")->transform().position();
    // Measured from the player rather than from a fixed x, since the player's start depends on the
    // stored checkpoint.
    EXPECT_NEAR(b.x, f->player->transform().position().x + 11, 0.01f);
    EXPECT_EQ(b.y, 1);
    EXPECT_EQ(b.z, 0);
}

// Four seconds are 200 frames. After 101 frames the fade is about half way, and the wide bounds
// there leave the shape of the curve open. After 202 frames the object is switched off.
TEST_F(LevelController, FadeInFromBlackOverFourSeconds) {
    auto f = Level();
    mc::Image* fade = f->Picture("HUD/Fade");
    mc::Transform& hud = f->Find("HUD")->transform();
    // If the fade were already the last child, the check below would pass without the controller
    // having moved it.
    ASSERT_LT(fade->transform().GetSiblingIndex(), hud.childCount() - 1)
        << "the fixture has HUD parts after it";
    f->Frame();
    EXPECT_EQ(fade->transform().GetSiblingIndex(), hud.childCount() - 1)
        << "drawn over everything of the HUD";
    EXPECT_TRUE(fade->gameObject().activeSelf());
    EXPECT_NEAR(fade->color().a, 1, 0.02f);
    EXPECT_EQ(fade->color().r, 0);
    f->Frame(100);
    EXPECT_GT(fade->color().a, 0.05f);
    EXPECT_LT(fade->color().a, 0.95f);
    f->Frame(101);
    EXPECT_FALSE(fade->gameObject().activeSelf());
}

// Two flags follow the menu. IsPause() changes at the press, while _isShowPopup changes half a
// second later, once the menu has finished opening or closing. Time freezes only when the menu is
// open, but runs again at once on resume.
TEST_F(LevelController, PauseFreezesTimeHalfASecondAfterThePressAndResumeUnfreezes) {
    auto f = Level();
    f->Frame(5);
    GameController& gc = *f->gc;
    auto* sound = f->camera->GetComponent<mc::AudioSource>();
    gc.OnClickPause();
    EXPECT_TRUE(gc.IsPause());
    EXPECT_FALSE(gc._isShowPopup);
    EXPECT_TRUE(f->Find("HUD/Pause")->activeSelf());
    EXPECT_TRUE(f->Find("HUD/Backdrop")->activeSelf());
    EXPECT_TRUE(sound->mute);
    gc.OnClickPause();  // a second press does nothing
    float played = gc.GetGameTime();
    // 24 frames are 0.48 s, just short of the delay. The two frames further down take it to 0.52
    // s, just past it.
    f->Frame(24);
    EXPECT_EQ(mc::Time::timeScale(), 1) << "time runs while the menu opens";
    EXPECT_FALSE(gc._isShowPopup);
    EXPECT_EQ(gc.GetGameTime(), played) << "play time stops counting at the press";
    f->Frame(2);
    EXPECT_TRUE(gc._isShowPopup);
    // One more frame, so that deltaTime is measured with the stopped time scale already in force.
    f->Frame();
    EXPECT_EQ(mc::Time::timeScale(), 0);
    EXPECT_EQ(mc::Time::deltaTime(), 0);

    gc.OnClickResume();
    EXPECT_FALSE(gc.IsPause());
    EXPECT_EQ(mc::Time::timeScale(), 1);
    EXPECT_FALSE(f->Find("HUD/Backdrop")->activeSelf());
    EXPECT_TRUE(gc._isShowPopup) << "the menu closes over half a second";
    EXPECT_TRUE(sound->mute);
    f->Frame(24);
    EXPECT_TRUE(sound->mute);
    EXPECT_TRUE(gc._isShowPopup);
    // Now 27 frames (0.54 s) after the resume: the closing is over, and only then does the sound
    // come back.
    f->Frame(3);
    EXPECT_FALSE(gc._isShowPopup);
    EXPECT_FALSE(sound->mute);
    EXPECT_GT(gc.GetGameTime(), played);
}

// Opening and closing each take half a second, so a press can arrive while the delay of an earlier
// one is still running. A stale delay must not freeze time after a resume or unfreeze it after a
// new pause.
TEST_F(LevelController, AnyTimingOfPauseResumeAndBackEndsPausedWithTheMenuOrRunningWithout) {
    enum class Act { HudPause, Resume, Back };
    struct Step {
        float at;  // seconds after the first pause
        Act act;
    };
    struct Row {
        const char* name;
        std::vector<Step> steps;
        bool endsPaused;
    };
    // The times sit on both sides of the 0.5 s delay and right on it. The back key differs from
    // the resume button: while the menu is still opening, it does nothing.
    const Row rows[] = {
        {"resume at once", {{0.0f, Act::Resume}}, false},
        {"resume a quarter second in", {{0.26f, Act::Resume}}, false},
        {"resume just before the menu opens", {{0.48f, Act::Resume}}, false},
        {"resume as the menu opens", {{0.5f, Act::Resume}}, false},
        {"resume after the menu opened", {{0.7f, Act::Resume}}, false},
        {"back before the menu opened does nothing", {{0.3f, Act::Back}}, true},
        {"back after the menu opened", {{0.7f, Act::Back}}, false},
        {"resume, then pause again while it closes", {{0.7f, Act::Resume}, {0.9f, Act::HudPause}}, true},
        {"resume early, then pause again", {{0.3f, Act::Resume}, {0.4f, Act::HudPause}}, true},
        {"resume, pause, resume", {{0.3f, Act::Resume}, {0.4f, Act::HudPause}, {0.7f, Act::Resume}}, false},
        {"resume, then back while it closes", {{0.7f, Act::Resume}, {0.9f, Act::Back}}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto f = Level();
        f->Frame(5);
        GameController& gc = *f->gc;
        gc.OnClickPause();
        int frame = 0;
        for (const Step& step : r.steps) {
            // Turns seconds into frames at 50 per second. Adding 0.5 rounds to the nearest frame,
            // so 0.7f, which is slightly below 0.7, gives 35 and not 34.
            for (; frame < static_cast<int>(step.at * 50 + 0.5f); ++frame) f->Frame();
            switch (step.act) {
                case Act::HudPause:
                    gc.OnClickPause();
                    break;
                case Act::Resume:
                    gc.OnClickResume();
                    break;
                case Act::Back:
                    mc::Input::InjectKey(mc::Key::Escape, true);
                    f->Frame();
                    mc::Input::InjectKey(mc::Key::Escape, false);
                    // The back key needs a frame of its own to be seen, and counting it keeps the
                    // later steps on schedule.
                    ++frame;
                    break;
            }
        }
        // Long enough for each pending delay to run out, so the checks see the final state.
        f->Frame(100);  // two seconds, frozen or not
        EXPECT_EQ(gc.IsPause(), r.endsPaused);
        if (r.endsPaused) {
            EXPECT_EQ(mc::Time::timeScale(), 0);
            EXPECT_TRUE(f->Find("HUD/Pause")->activeSelf());
            EXPECT_TRUE(gc._isShowPopup);
        } else {
            EXPECT_EQ(mc::Time::timeScale(), 1) << "running, not frozen behind no menu";
            EXPECT_FALSE(gc._isShowPopup);
            EXPECT_FALSE(f->Find("HUD/Backdrop")->activeSelf());
            // And the back key still opens the menu.
            mc::Input::InjectKey(mc::Key::Escape, true);
            f->Frame();
            mc::Input::InjectKey(mc::Key::Escape, false);
            f->Frame(30);
            EXPECT_TRUE(gc.IsPause());
            EXPECT_EQ(mc::Time::timeScale(), 0);
        }
    }
}

// The clock advances by a fixed 0.02 s per physics tick and not once per rendered frame. Fifty
// ordinary frames add 1.0, and a single 0.3 s frame adds its 15 ticks.
TEST_F(LevelController, GameTimeCountsPhysicsTicksOfUnpausedPlay) {
    auto f = Level();
    f->Frame();
    float t0 = f->gc->GetGameTime();
    f->Frame(50);
    EXPECT_NEAR(f->gc->GetGameTime() - t0, 1.0f, 1e-4f);
    f->host.Frame(0.3);  // one long frame: 15 ticks
    EXPECT_NEAR(f->gc->GetGameTime() - t0, 1.3f, 1e-4f);
}

// Time is stopped and the sound muted by hand, without a pause, so there is no menu to close.
// Resume must still restore the time scale at once and the sound after the usual half second.
TEST_F(LevelController, ResumeWithNothingShownOnlyResetsAndUnmutesLater) {
    auto f = Level();
    f->Frame();
    GameController& gc = *f->gc;
    mc::GameObject* stick = f->Find("HUD/Stick");
    int disables = 0;
    // The stick is active both before and after the resume, so only a count of OnDisable shows
    // that it was switched off in between.
    struct Counter : mc::Component {
        int* count = nullptr;
        void OnDisable() override { ++*count; }
    };
    stick->AddComponent<Counter>().count = &disables;
    auto* sound = f->camera->GetComponent<mc::AudioSource>();
    sound->SetMute(true);
    mc::Time::SetTimeScale(0);
    f->Frame();
    gc.OnClickResume();
    EXPECT_EQ(disables, 1) << "the joystick is switched off and on again";
    EXPECT_TRUE(stick->activeSelf());
    EXPECT_EQ(mc::Time::timeScale(), 1);
    f->Frame(27);
    EXPECT_FALSE(sound->mute);
}

// While a tutorial step is running, the menu opens but neither stops time nor mutes the sound. At
// the last step, pausing works as usual.
TEST_F(LevelController, PauseDuringTheTutorialKeepsTimeRunning) {
    LevelOptions o;
    o.extraObjects = {
        {{"name", "Tutorial"},
         {"components",
          {{{"type", "ControllerTutorial"}, {"_ItemInfor", {json::object(), json::object()}}}}}}};
    auto f = Level(o);
    f->Frame();
    auto* tuto = f->host.Find("Tutorial")->GetComponent<game::ControllerTutorial>();
    ASSERT_EQ(f->gc->_myTuto.get(), tuto);
    auto* sound = f->camera->GetComponent<mc::AudioSource>();
    f->gc->OnClickPause();
    EXPECT_FALSE(sound->mute);
    f->Frame(30);
    EXPECT_TRUE(f->gc->_isShowPopup);
    EXPECT_EQ(mc::Time::timeScale(), 1);
    f->gc->OnClickResume();
    f->Frame(30);
    // The tutorial was given two items, so index 1 is its last step.
    tuto->indexStep = 1;  // the last step
    f->gc->OnClickPause();
    EXPECT_TRUE(sound->mute);
    f->Frame(30);
    EXPECT_EQ(mc::Time::timeScale(), 0);
}

// The key is read as held on each frame, not only when it goes down. It pauses in the first frame,
// is ignored while the menu opens, and resumes once the menu counts as open at 0.5 s.
TEST_F(LevelController, HoldingTheBackKeyPausesThenResumes) {
    auto f = Level();
    f->Frame();
    mc::Input::InjectKey(mc::Key::Escape, true);
    f->Frame();
    EXPECT_TRUE(f->gc->IsPause());
    f->Frame(20);
    EXPECT_TRUE(f->gc->IsPause()) << "the menu only counts as open after 0.5 s";
    f->Frame(10);
    EXPECT_FALSE(f->gc->IsPause()) << "held past the opening, the key resumes";
    mc::Input::InjectKey(mc::Key::Escape, false);
    f->Frame();
}

// The key is already up again when the frame runs, so the press must be remembered until then or a
// quick tap would be lost.
TEST_F(LevelController, AQuickTapOfTheBackKeyPauses) {
    auto f = Level();
    f->Frame();
    mc::Input::InjectKey(mc::Key::Escape, true);
    mc::Input::InjectKey(mc::Key::Escape, false);  // both between two frames
    f->Frame();
    EXPECT_TRUE(f->gc->IsPause());
    f->Frame(30);
    EXPECT_TRUE(f->gc->IsPause()) << "the release does not resume";
    EXPECT_EQ(mc::Time::timeScale(), 0);
}

// Each row changes what stands in the way of the back key. A running tutorial blocks it unless the
// tutorial is done or the FirstTime key is stored. An open win, lose or controls panel blocks it
// too, and an open trial panel uses up the press by closing.
TEST_F(LevelController, BackKeyGates) {
    struct Row {
        const char* name;
        bool tutorial;
        bool tutorialDone;
        bool firstTime;
        bool trialPanel;
        const char* openPanel;
        bool pauses;
    };
    const Row rows[] = {
        {"plain", false, false, false, false, nullptr, true},
        {"tutorial running", true, false, false, false, nullptr, false},
        {"tutorial done", true, true, false, false, nullptr, true},
        {"tutorial over for good", true, false, true, false, nullptr, true},
        {"trial panel open", false, false, false, true, nullptr, false},
        {"win panel", false, false, false, false, "HUD/Win", false},
        {"lose panel", false, false, false, false, "HUD/Lose", false},
        {"controls editor", false, false, false, false, "HUD/Controls", false},
    };
    for (const Row& r : rows) {
        mctest::FreshProfile();
        // Stored before the level is built, since it describes a player who finished the tutorial
        // in an earlier run.
        if (r.firstTime) game::SaveKeys::FirstTime.Set();
        LevelOptions o;
        if (r.tutorial)
            o.extraObjects.push_back({{"name", "Tutorial"},
                                      {"components",
                                       {{{"type", "ControllerTutorial"},
                                         {"_ItemInfor", json::array({json::object(), json::object()})}}}}});
        if (r.trialPanel)
            o.extraObjects.push_back({{"name", "Trial"},
                                      {"components", {{{"type", "TryCharacter"}, {"Panel", "@Trial/Panel"}}}},
                                      {"children", {{{"name", "Panel"}}}}});
        auto f = Level(o);
        f->Frame();
        if (r.tutorial)
            f->host.FindObjectOfType<game::ControllerTutorial>(/*includeInactive=*/true)->DoneFirstTutorial =
                r.tutorialDone;
        mc::GameObject* trialPanel = r.trialPanel ? f->Find("Trial/Panel") : nullptr;
        // The panels are opened after the first frame, so nothing done at level start can close
        // them again.
        if (trialPanel) trialPanel->SetActive(true);
        if (r.openPanel) f->Find(r.openPanel)->SetActive(true);
        mc::Input::InjectKey(mc::Key::Escape, true);
        f->Frame();
        // Released after one frame, so that the next one does not count as holding the key.
        mc::Input::InjectKey(mc::Key::Escape, false);
        f->Frame();
        EXPECT_EQ(f->gc->IsPause(), r.pauses) << r.name;
        if (trialPanel) {
            EXPECT_FALSE(trialPanel->activeSelf()) << "the back key closes the trial panel first";
        }
    }
}

// When the system sends the app to the background, the pause menu opens only if the level is being
// played and no tutorial is running. Returning leaves the state alone, so the player resumes by
// hand.
TEST_F(LevelController, SystemPauseOpensThePauseMenuWhilePlaying) {
    struct Row {
        const char* name;
        bool playing;
        bool tutorialRunning;
        bool pauses;
    };
    for (Row r : {Row{"playing", true, false, true}, Row{"lost", false, false, false},
                  Row{"tutorial", true, true, false}}) {
        mctest::FreshProfile();
        LevelOptions o;
        if (r.tutorialRunning)
            o.extraObjects.push_back({{"name", "Tutorial"},
                                      {"components",
                                       {{{"type", "ControllerTutorial"},
                                         {"_ItemInfor", json::array({json::object(), json::object()})}}}}});
        auto f = Level(o);
        f->Frame();
        f->gc->isPlaying = r.playing;
        f->host.SendAppPause(true);
        EXPECT_EQ(f->gc->IsPause(), r.pauses) << r.name;
        f->host.SendAppPause(false);
        EXPECT_EQ(f->gc->IsPause(), r.pauses) << r.name << ": coming back does not resume";
    }
}

// The first level counts CounterDemo up to 1 and the trial goes on. The second ends it: both keys
// return to 0 and the player's own skin, shield and bullet type go back into Context. A third
// level, with istry at 0, must count nothing.
TEST_F(LevelController, TrialLastsTwoGameplayScenes) {
    game::SaveKeys::istry.Set(1);
    LevelOptions o;
    o.extraObjects = {{{"name", "Trial"}, {"components", {{{"type", "TryCharacter"}}}}}};
    game::Context::Id = "trialHero";
    {
        auto f = Level(o);
        f->Frame();
        EXPECT_TRUE(GameController::isTrying());
    }
    EXPECT_EQ(game::SaveKeys::CounterDemo.Get(), 1);
    EXPECT_EQ(game::SaveKeys::istry.Get(), 1);
    {
        auto f = Level(o);
        // Stands in for what the player owned before the trial. The values differ from the
        // trial's, so finding them in Context proves they were copied back.
        game::TryCharacter::instance->_DefaultSkinData.Set("own", "blue", 2, game::BulletType::LType);
        f->Frame();
    }
    EXPECT_EQ(game::SaveKeys::CounterDemo.Get(), 0);
    EXPECT_EQ(game::SaveKeys::istry.Get(), 0);
    EXPECT_EQ(game::Context::Id, "own");
    EXPECT_EQ(game::Context::skinState, "blue");
    EXPECT_EQ(game::Context::shieldAmount, 2);
    EXPECT_EQ(game::Context::bulletType, game::BulletType::LType);
    {
        auto f = Level(o);
        f->Frame();
    }
    EXPECT_EQ(game::SaveKeys::CounterDemo.Get(), 0) << "no trial, nothing counted";
    mctest::FreshProfile();
    // The restored LType would otherwise stay in the static Context and be used by later tests.
    game::Context::bulletType = game::BulletType::Basic;
}

// Exactly 1000 means unlimited and shows as the infinity sign, while 1001 is an ordinary number.
// Ammunition below zero shows as 0, but grenades show the raw value, so -1 stays "-1". Both labels
// turn red at zero or less.
TEST_F(LevelController, AmmunitionAndGrenadeLabels) {
    auto f = Level();
    mc::Text* ammo = f->Label("HUD/Ammo");
    mc::Text* grenades = f->Label("HUD/GrenadeCount");
    constexpr mc::Color white{1, 1, 1, 1}, red{1, 0, 0, 1};
    struct Row {
        int value;
        const char* text;
        mc::Color color;
    };
    for (Row r : {Row{1000, "∞", white}, Row{-3, "0", red}, Row{0, "0", red}, Row{1, "1", white},
                  Row{29, "29", white}, Row{1001, "1001", white}}) {
        f->gc->ChangeNumberOfArmor(r.value);
        EXPECT_EQ(ammo->text(), r.text) << r.value;
        EXPECT_EQ(ammo->color(), r.color) << r.value;
    }
    for (Row r : {Row{0, "0", red}, Row{-1, "-1", red}, Row{4, "4", white}}) {
        f->gc->ChangeNumberOfGrenade(r.value);
        EXPECT_EQ(grenades->text(), r.text) << r.value;
        EXPECT_EQ(grenades->color(), r.color) << r.value;
    }
}

TEST_F(LevelController, CoinLabelPulse) {
    auto f = Level();
    f->Frame();
    mc::Transform& label = f->Find("HUD/Coins")->transform();
    f->gc->SetCointTextTimeScale();
    f->Frame();
    // The pulse starts 0.7 above the resting size of 1.301128 and shrinks by 1.2 per second, which
    // is 0.024 per frame. After one frame the scale is 0.676 + 1.301128 = 1.977128.
    EXPECT_NEAR(label.localScale().x, 0.7f - 1.2f * 0.02f + 1.301128f, 1e-5f);
    EXPECT_EQ(label.localScale().x, label.localScale().y);
    // After 29 frames 0.7 - 0.696 = 0.004 is left, so the label is still a little too large. The
    // next frame ends the pulse.
    f->Frame(28);
    EXPECT_GT(label.localScale().x, 1.301128f);
    f->Frame(2);
    // The last step can overshoot by up to one frame's 0.024, so the tolerance is just wider than
    // that.
    EXPECT_NEAR(label.localScale().x, 1.301128f, 0.03f);
    float rest = label.localScale().x;
    f->Frame(10);
    EXPECT_EQ(label.localScale().x, rest) << "the pulse is over";
}

TEST_F(LevelController, ButtonRelaysTintAndReachThePlayer) {
    auto f = Level();
    // Lets the level run first, so that being airborne below comes from the jump and not from the
    // start.
    f->Frame(40);
    GameController& gc = *f->gc;
    // Pressed and released differ only in hue. The alpha stays at 0.3, which keeps the buttons
    // see-through.
    constexpr mc::Color down{1, 0, 0, 0.3f}, up{1, 1, 1, 0.3f};
    gc.OnJumpPlayer();
    EXPECT_EQ(f->Picture("HUD/Jump")->color(), down);
    EXPECT_TRUE(f->pc->state.airborne) << "the player jumped";
    gc.OnUpJumpButton();
    EXPECT_EQ(f->Picture("HUD/Jump")->color(), up);
    gc.OnThrowGrenade();
    EXPECT_EQ(f->Picture("HUD/Grenade")->color(), down);
    EXPECT_TRUE(f->pc->state.throwing);
    gc.OnUpGrenadeButton();
    EXPECT_EQ(f->Picture("HUD/Grenade")->color(), up);
    gc.SetRotateHand(true);
    EXPECT_TRUE(f->pc->state.aiming);
    gc.OnPlayerFire(true);
    EXPECT_TRUE(f->pc->state.firing);
    gc.OnPlayerFire(false);
    EXPECT_FALSE(f->pc->state.acting);
    gc.PlayerChangeGun(0);
    EXPECT_EQ(f->pc->_currentBullet, game::PlayerControl::BulletType::BulletM);
    gc.UpdateAmmo(2);
    EXPECT_EQ(f->Picture("HUD/AmmoIcon")->spriteName(), "gun_d");
    EXPECT_EQ(gc.GetSpriteTable().name, "sign");
}

// The music key is left unset and the sound key is stored as off, which covers both ways a switch
// can start. Both buttons use the same pair of sprites.
TEST_F(LevelController, MusicAndSoundSwitches) {
    game::Prefs::SetInt("sound", 0);
    auto f = Level();
    f->Frame();
    mc::Image* music = f->Picture("HUD/Pause/Music");
    mc::Image* sound = f->Picture("HUD/Pause/Sound");
    EXPECT_EQ(music->spriteName(), "music_on") << "absent counts as on";
    EXPECT_EQ(sound->spriteName(), "music_off");
    f->gc->OnClickMusic();
    // The fallback is the opposite of the expected value, so a key that was never written would
    // fail the check.
    EXPECT_EQ(game::Prefs::GetInt("music", 1), 0);
    EXPECT_EQ(music->spriteName(), "music_off");
    f->gc->OnClickSound();
    EXPECT_EQ(game::Prefs::GetInt("sound", 0), 1);
    EXPECT_EQ(sound->spriteName(), "music_on");
    f->gc->OnClickMusic();
    EXPECT_EQ(music->spriteName(), "music_on");
}

// The target of 300 is shared by three stars, 100 coins each. Earning 250 fills two stars and half
// of the third. Earned coins are the wallet minus the level's base, here 1250 - 1000.
TEST_F(LevelController, GoldChestStarsFillWithCoinsEarnedInTheLevel) {
    game::SaveKeys::USER_DATA_DOLLAR.Set(1000);
    game::SaveKeys::GoldChest.Set(300);
    auto f = Level();
    f->Frame();
    // Cuts each fill to two decimals, so 0.500000 becomes "0.50" and the three stars compare as
    // one string.
    auto fills = [&] {
        std::string s;
        for (int i = 0; i < 3; ++i)
            s += std::to_string(f->Picture("HUD/Stars/Star" + std::to_string(i))->fillAmount()).substr(0, 4) +
                 " ";
        return s;
    };
    GameController::AddDollar(250);
    f->gc->UpdateDollarStatus();
    EXPECT_EQ(f->Label("HUD/Coins")->text(), "1250");
    EXPECT_EQ(fills(), "1.00 1.00 0.50 ");
    // Spending lowers the level's base by the same amount: the coins earned stay.
    ASSERT_TRUE(GameController::SubtractDollar(200));
    // The wallet falls from 1250 to 1050 and the base from 1000 to 800, so the difference is still
    // 250 and the stars do not move.
    EXPECT_EQ(GameController::_currentGoldChest, 800);
    f->gc->UpdateDollarStatus();
    EXPECT_EQ(f->Label("HUD/Coins")->text(), "1050");
    EXPECT_EQ(fills(), "1.00 1.00 0.50 ");
    // A price above the wallet is refused as a whole: the base must not drop, or the stars would
    // fill without any coins earned.
    EXPECT_FALSE(GameController::SubtractDollar(5000));
    EXPECT_EQ(GameController::_currentGoldChest, 800);
    GameController::AddDollar(100);
    f->gc->UpdateDollarStatus();
    EXPECT_EQ(fills(), "1.00 1.00 1.00 ") << "exactly the target: no partial star";
    GameController::AddDollar(500);
    f->gc->UpdateDollarStatus();
    EXPECT_EQ(fills(), "1.00 1.00 1.00 ");
}

// The ways out only note a destination and ask for the Loading scene. The change itself takes
// place in the next frame, so the second click can still replace the first one's destination.
TEST_F(LevelController, WaysOutSetTheTimeScaleAndTheDestination) {
    auto f = Level();
    f->Frame();
    std::vector<std::string> built;
    for (auto [name, index] : {std::pair{"Loading", 3}, std::pair{"MainGame_zone4", 7}}) {
        mc::SceneSource source;
        // Copies the name into the closure, because the builder runs later, when the loop variable
        // is gone.
        source.build = [&built, n = std::string(name)](mc::Host& h, const json*, std::string&) {
            built.push_back(n);
            h.CreateObject("Built " + n);
            return true;
        };
        f->host.scenes().Register(name, index, source);
    }
    // The destinations only have to be registered. Their empty sources are never built here, as
    // Loading comes first.
    for (const char* name : {"MainMenu", "Shop"}) f->host.scenes().Register(name, 2, mc::SceneSource{});
    // Time is stopped as it would be behind the pause menu. The next scene would stand still if
    // the way out did not start time again.
    mc::Time::SetTimeScale(0);
    f->gc->OnClickHome();
    EXPECT_EQ(game::LoadingController::destinationSceneName, "MainMenu");
    // Starts from another tab, so the 1 below must have been written by the shop button.
    game::Context::TabInShop = 0;
    f->gc->OnClickButtonShop();
    EXPECT_EQ(game::LoadingController::destinationSceneName, "Shop");
    EXPECT_EQ(game::Context::TabInShop, 1);
    f->Frame();
    // Two ways out were asked for before this frame, yet Loading is built only once.
    ASSERT_EQ(built, std::vector<std::string>{"Loading"});
    EXPECT_EQ(f->host.scenes().activeName(), "Loading");
    EXPECT_EQ(f->host.Find("Main Camera"), nullptr) << "the level is gone";
    EXPECT_EQ(mc::Time::timeScale(), 1) << "the next scene runs";
}

// Leaving restarts time for the next scene, but if no scene comes, the paused level must stay
// frozen. Otherwise play would go on behind the open menu.
TEST_F(LevelController, ARefusedWayOutLeavesThePausedLevelAsItWas) {
    enum class Loading { Missing, Refuses };
    struct Row {
        const char* name;
        Loading loading;
        bool shop;
    };
    const Row rows[] = {{"home, no loading scene", Loading::Missing, false},
                        {"shop, no loading scene", Loading::Missing, true},
                        {"home, the loading scene refuses", Loading::Refuses, false},
                        {"shop, the loading scene refuses", Loading::Refuses, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto f = Level();
        // Both destinations exist, so the missing or refusing Loading scene is the only reason to
        // stay.
        for (const char* name : {"MainMenu", "Shop"}) f->host.scenes().Register(name, 2, mc::SceneSource{});
        if (r.loading == Loading::Refuses) {
            mc::SceneSource refuses;
            refuses.build = [](mc::Host&, const json*, std::string& e) {
                e = "broken";
                return false;
            };
            f->host.scenes().Register("Loading", 3, refuses);
        }
        f->Frame();
        f->gc->OnClickPause();
        f->Frame(30);
        ASSERT_EQ(mc::Time::timeScale(), 0);
        if (r.shop)
            f->gc->OnClickButtonShop();
        else
            f->gc->OnClickHome();
        // Checked right after the click and again after 50 frames, because a scene that refuses
        // does so only when it is built in a later frame.
        EXPECT_EQ(mc::Time::timeScale(), 0);
        f->Frame(50);
        ASSERT_NE(f->host.Find("Main Camera"), nullptr) << "still in the level";
        EXPECT_EQ(mc::Time::timeScale(), 0) << "play does not run on behind the menu";
        EXPECT_TRUE(f->gc->IsPause());
        EXPECT_TRUE(f->Find("HUD/Pause")->activeSelf());
    }
}

// No Loading scene is registered here, so the restart can only succeed by going straight to the
// zone's own scene.
TEST_F(LevelController, RestartReloadsTheZonesSceneDirectly) {
    LevelOptions o;
    o.zoneName = "ZONE4";
    auto f = Level(o);
    f->Frame();
    bool built = false;
    mc::SceneSource source;
    // Notes the call and, with the same expression, returns true to report success.
    source.build = [&built](mc::Host&, const json*, std::string&) { return built = true; };
    f->host.scenes().Register("MainGame_zone4", 7, source);
    game::Prefs::SetInt("CHECKPOINT_NUMBER_ZONE4", 2);
    f->gc->OnClickPause();
    f->Frame(30);
    f->gc->OnClickRestart();
    EXPECT_EQ(mc::Time::timeScale(), 1);
    f->Frame();
    EXPECT_TRUE(built);
    EXPECT_EQ(game::Prefs::GetInt("CHECKPOINT_NUMBER_ZONE4", -1), 2)
        << "a restart resumes at the last checkpoint";
    // Zone 1 has no suffix in its scene name. The other zones add theirs in lower case, whatever
    // the case of the input.
    EXPECT_EQ(GameController::GameplayScene("zone1"), "MainGame");
    EXPECT_EQ(GameController::GameplayScene("Zone1"), "MainGame");
    EXPECT_EQ(GameController::GameplayScene("Zone5"), "MainGame_zone5");
}

TEST_F(LevelController, LoseShowsTheContinueBoardAndRespawnBringsThePlayerBack) {
    auto f = Level();
    f->Frame(40);
    std::vector<int> prices;
    // Add returns the id that Remove needs further down. The list is local, so the listener must
    // be gone before the test ends.
    int id = f->gc->_updatePrice.Add([&](int p) { prices.push_back(p); });
    f->gc->UpdatePriceLife();
    EXPECT_EQ(prices, std::vector<int>{2500});
    // Both panels are opened beforehand to show that losing closes whatever lies over the board.
    f->Find("HUD/Controls")->SetActive(true);
    f->Find("HUD/Win")->SetActive(true);
    // Taken before the fatal hit, since this last grounded position is where the player must come
    // back.
    mc::Vec3 fell = f->pc->OldPos;
    f->health->TakeDamage(3);
    // Leaves 2.6 s between the hit and the board, so the death has time to play out.
    f->Frame(130);
    EXPECT_FALSE(f->gc->isPlaying);
    EXPECT_EQ(prices, (std::vector<int>{2500, 2500, 2500}))
        << "the loss, then the coin price label asking as it starts";
    EXPECT_TRUE(f->Find("HUD/Lose")->activeSelf());
    EXPECT_TRUE(f->Find("HUD/Lose/Continue")->activeSelf());
    EXPECT_TRUE(f->Find("HUD/Backdrop")->activeSelf());
    EXPECT_FALSE(f->Find("HUD/Controls")->activeSelf());
    EXPECT_FALSE(f->Find("HUD/Win")->activeSelf());
    EXPECT_FALSE(f->Find("HUD/Pause")->activeSelf());
    f->gc->_updatePrice.Remove(id);

    f->gc->Respawn();
    EXPECT_TRUE(f->gc->isPlaying);
    EXPECT_FALSE(f->health->isDied);
    EXPECT_TRUE(f->pc->enabled());
    EXPECT_EQ(f->health->health, 1) << "one point until the continue refills it";
    EXPECT_EQ(f->pc->state.anim, game::PlayerControl::AnimationName::stand_idle);
    EXPECT_FALSE(f->pc->state.acting);
    EXPECT_EQ(f->player->layer(), game::Layer::NotCollisionWithBullet);
    mc::Vec3 p = f->player->transform().position();
    EXPECT_NEAR(p.x, fell.x, 1e-4f) << "the last grounded point, on screen";
    // Set slightly above the ground point, so the player drops onto the floor instead of starting
    // inside it.
    EXPECT_NEAR(p.y, fell.y + 0.3f, 1e-4f);
    EXPECT_EQ(f->Picture("HUD/Heart0")->color(), (mc::Color{1, 1, 1, 1}));
    EXPECT_EQ(prices.size(), 3u) << "removed listeners hear nothing";
    // 148 frames are 2.96 s, just inside the 3 s of immunity. Four more make 3.04 s, and the
    // normal layer is back.
    f->Frame(148);
    EXPECT_EQ(f->player->layer(), game::Layer::NotCollisionWithBullet) << "immune to shots for 3 s";
    f->Frame(4);
    EXPECT_EQ(f->player->layer(), game::Layer::Character);
}

// The price in hearts is the number of continues times the zone index plus one. Two continues at
// index 2 cost 2 * 3 = 6, and with no continues yet the price is 0.
TEST_F(LevelController, ContinueCountersAndHeartPrice) {
    struct Row {
        int continues;
        int zone;
        int price;
    };
    for (Row r : {Row{0, 0, 0}, Row{1, 2, 3}, Row{2, 2, 6}, Row{3, 0, 3}}) {
        game::SaveKeys::countTimeDie.Set(r.continues);
        game::SaveKeys::Czone.Set(r.zone);
        EXPECT_EQ(GameController::getHeartRequiet(), r.price) << r.continues << " in zone index " << r.zone;
    }
    game::SaveKeys::countTimeDie.Set(1);
    GameController::IncreaseDieTime();
    EXPECT_EQ(GameController::getTimeDie(), 2);
}

}  // namespace
