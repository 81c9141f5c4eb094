// The first level's props as shipped: every crate kind, the obstacles with fragments the effect
// pool can give, the hazards, the hostage, the door, two checkpoints and a fight zone that holds
// the camera until the soldiers its encounter triggers wake are dead, and a trigger for every
// infantry kind of the enemy pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/anim/Animations.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Host.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"
#include "frontend/AudioManager.h"
#include "game/GameRegistry.h"
#include "game/core/GameLayers.h"
#include "game/enemies/BaseEnemy.h"
#include "game/level/AutoDoor.h"
#include "game/level/CheckHeadPlayer.h"
#include "game/level/DirtyBomb.h"
#include "game/level/ElectricTrap.h"
#include "game/level/EnableEnemy.h"
#include "game/level/GameController.h"
#include "game/level/Item.h"
#include "game/level/Laze.h"
#include "game/level/ObjectPooler.h"
#include "game/level/Obstacle.h"
#include "game/level/Shake_Mobile.h"
#include "game/level/Victim.h"
#include "game/player/PlayerControl.h"
#include "profile/Prefs.h"
#include "shop/TryCharacter.h"
#include "tests/support/ShippedScene.h"

namespace {

// Examines the props placed in the test level, then plays parts of it to see that they work
// together. Each case loads the scene, takes the controller from its singleton and reaches the
// rest through it or by collecting components of a type. Obstacles and soldiers depend on the
// controller's pools: a prop names what it needs, and the pool must hold a template of that name.
// The longest case walks the player into a fight zone and kills what it wakes until the camera is
// released. The last one loads the level a second time to see which objects survive.
class LevelContent : public ::testing::Test, protected mctest::ShippedScene {
protected:
    game::GameController* gc = nullptr;

    void SetUp() override {
        ASSERT_TRUE(LoadScene("TestLevel"));
        gc = game::GameController::instance.get();
        ASSERT_NE(gc, nullptr);
    }
    void TearDown() override { CloseScene(); }
};

TEST_F(LevelContent, EveryCrateKindIsThereAndHasLanded) {
    // A set folds crates of the same kind together, so the final count of seven is of distinct
    // kinds, however many crates are placed.
    std::set<int> kinds;
    for (game::Item* item : All<game::Item>()) {
        SCOPED_TRACE(item->gameObject().name());
        kinds.insert(static_cast<int>(item->iType));
        EXPECT_TRUE(item->pickUpSound);
        EXPECT_TRUE(item->itemEffect);
        EXPECT_NE(item->transform().Find("Icon"), nullptr);
        EXPECT_TRUE(item->islanded) << "dropped at the start, on the ground by now";
        auto* anim = item->GetComponent<mc::Animator>();
        ASSERT_NE(anim, nullptr);
        EXPECT_TRUE(anim->HasState("landing"));
        // Once landed, a crate's collider must be solid and no longer a trigger.
        EXPECT_FALSE(item->GetComponent<mc::Collider2D>()->isTrigger());
    }
    EXPECT_EQ(kinds.size(), 7u);
}

TEST_F(LevelContent, ObstaclesBreakIntoFragmentsTheEffectPoolHolds) {
    game::ObjectPooler* fx = gc->effectPooler.get();
    ASSERT_NE(fx, nullptr);
    auto obstacles = All<game::Obstacle>();
    ASSERT_GE(obstacles.size(), 3u);
    // Looks for a template with exactly this name, passing over empty entries. Effects and
    // fragments are asked for by name, so a misspelt one would show up only here or when the
    // obstacle breaks.
    auto pooled = [&](const std::string& name) {
        for (auto& t : fx->pooledObjects)
            if (t && t->name() == name) return true;
        return false;
    };
    for (game::Obstacle* ob : obstacles) {
        SCOPED_TRACE(ob->gameObject().name());
        EXPECT_GT(ob->Hp, 0);
        EXPECT_TRUE(ob->damagedSprite);
        EXPECT_TRUE(pooled(ob->effectName));
        // An empty list would let the shard count further down pass as 0 equal to 0.
        ASSERT_FALSE(ob->fragmentsName.empty());
        for (auto& f : ob->fragmentsName) EXPECT_TRUE(pooled(f)) << f;
    }
    // Shatter one for real.
    game::Obstacle* ob = obstacles[0];
    // At most eleven hits are given, and the loop stops at the one that breaks it, so no further
    // hit lands on a broken obstacle.
    for (int i = 0; i <= 10 && !ob->broken(); ++i) ob->Hit(1, {0, 0});
    EXPECT_TRUE(ob->broken());
    // Fragments come from the shared pool, so they are told apart from other pooled objects by
    // being active and on the Fragment layer. One is expected for each name listed, a repeated
    // name counting again.
    int shards = 0;
    for (auto& m : fx->objectPooledList)
        shards += m && m->activeSelf() && m->layer() == game::Layer::Fragment;
    EXPECT_EQ(shards, static_cast<int>(ob->fragmentsName.size()));
}

TEST_F(LevelContent, HazardsHostageAndDoorCarryWhatTheyPlay) {
    auto traps = All<game::ElectricTrap>();
    ASSERT_FALSE(traps.empty());
    EXPECT_TRUE(traps[0]->_electricAnim && traps[0]->_electricAnim->HasState("triggerDamage"));
    auto bombs = All<game::DirtyBomb>();
    ASSERT_FALSE(bombs.empty());
    ASSERT_TRUE(bombs[0]->anim);
    EXPECT_TRUE(bombs[0]->anim->HasState("fall"));
    EXPECT_TRUE(bombs[0]->anim->HasState("grounding"));
    EXPECT_TRUE(bombs[0]->anim->IsInState("grounding")) << "it fell onto the ground at the start";
    EXPECT_FALSE(All<game::Laze>().empty());
    auto hostages = All<game::Victim>();
    ASSERT_FALSE(hostages.empty());
    ASSERT_TRUE(hostages[0]->_anim && hostages[0]->_rigidbody);
    mc::GameObject& hostage = hostages[0]->gameObject();
    float x = hostage.transform().position().x;
    // The hostage is freed by message name, and the result must show that something on the object
    // answered to it.
    EXPECT_TRUE(hostage.SendMessage("Free"));
    Frames(90);
    EXPECT_TRUE(hostages[0]->_anim->IsInState("running"));
    // In the 90 frames since, it must have covered more than one unit, so the running state alone
    // is not enough.
    EXPECT_LT(hostage.transform().position().x, x - 1) << "runs off to the left";
    auto doors = All<game::AutoDoor>();
    ASSERT_FALSE(doors.empty());
    EXPECT_TRUE(doors[0]->doorObj && doors[0]->invisibleObjt);
    EXPECT_EQ(doors[0]->explosionEffects.size(), 2u);
    EXPECT_TRUE(doors[0]->invisibleObjt->activeSelf()) << "the way is closed";
}

TEST_F(LevelContent, TwoCheckpointsAndAFightZoneThatHoldsTheCameraUntilItsSoldiersAreDead) {
    ASSERT_EQ(gc->listStopObject.size(), 2u);
    // Triggers are matched to templates by name. A template added to the enemy pool needs a
    // trigger of the same name in the controller's list, and the count of 18 below has to change
    // with it.
    std::set<std::string> kinds;
    for (auto& t : gc->listEnemySpawner) {
        ASSERT_TRUE(t);
        kinds.insert(t->name);
    }
    // Every template of the pool (the infantry, then the creatures, drones, tanks and the turret)
    // has a trigger of its own.
    game::ObjectPooler* enemies = gc->enemyPooler.get();
    ASSERT_NE(enemies, nullptr);
    ASSERT_EQ(enemies->pooledObjects.size(), 18u);
    for (auto& t : enemies->pooledObjects) {
        ASSERT_TRUE(t);
        EXPECT_TRUE(kinds.count(t->name())) << t->name();
    }
    game::CheckHeadPlayer* fight = nullptr;
    // Checkpoints and fight zones share one component, told apart by isCheckPoint.
    for (auto* z : All<game::CheckHeadPlayer>())
        if (!z->isCheckPoint) fight = z;
    ASSERT_NE(fight, nullptr);

    mc::GameObject* player = host.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    auto* body = player->GetComponent<mc::Rigidbody2D>();
    // Moves the player along x only, keeping its height and depth, and clears its velocity so that
    // no earlier motion carries it on past the chosen spot.
    auto carry = [&](float x) {
        mc::Vec3 p = player->transform().position();
        player->transform().SetPosition({x, p.y, p.z});
        body->SetVelocity({0, 0});
    };
    float zoneX = fight->transform().position().x;
    // Walk up to the fight as a player would, the camera catching up on the way.
    carry(zoneX - 6);
    // Two seconds here, and 40 frames after the next step, let the camera close in before the zone
    // stops it. The place where it stops sets the bounds used for the fight.
    Frames(120);
    carry(zoneX - 1.5f);
    Frames(40);
    // At 1.5 units short the player must still be outside, which shows that the entry below comes
    // from the last step.
    ASSERT_FALSE(fight->isIn);
    carry(zoneX + 0.2f);
    Frames(3);
    ASSERT_TRUE(fight->isIn) << "the player's body enters the area";
    ASSERT_EQ(fight->_spawnerListInRange.size(), 2u);
    auto* follow = mc::Camera::main()->gameObject().GetComponent<mc::CameraFollow>();
    // The camera is held by switching its follow component off, and the right bounder closes the
    // screen at the same time.
    EXPECT_FALSE(follow->enabled());
    EXPECT_TRUE(gc->rightBounder->activeSelf());
    // Each trigger wakes its soldiers one at a time; the fight holds while one lives on screen.
    float left = gc->leftBounder->transform().position().x,
          right = gc->rightBounder->transform().position().x;
    std::set<std::string> killed;
    std::map<mc::GameObject*, int> aliveFor;  // frames each has lived; shot only once it has started
    int kills = 0, frames = 0;
    // The limit of 1800 frames, thirty seconds, ends the loop if the zone is not cleared; the
    // check after it then reports the failure.
    while (fight->enabled() && frames < 60 * 30) {
        Frames(1);
        ++frames;
        for (auto& h : enemies->activeObjectList) {
            mc::GameObject* o = h.get();
            auto* e = o ? o->GetComponent<game::BaseEnemy>() : nullptr;
            // Enemies come from a pool, so one object may live more than once. Dropping its count
            // when it is dead or inactive makes a reused soldier start again from zero.
            if (!e || e->isDeath || !o->activeInHierarchy()) {
                aliveFor.erase(o);
                continue;
            }
            float x = o->transform().position().x;
            ASSERT_GT(x, left);
            ASSERT_LT(x, right) << "spawned on the stopped screen";
            // This runs after the frame has been played, for each soldier still alive, so a zone
            // that clears between two spawns or with one left standing is caught.
            EXPECT_TRUE(fight->enabled()) << "not cleared while " << o->name() << " lives";
            // A soldier is left alone for its first 29 counted frames and shot on the 30th.
            if (++aliveFor[o] < 30) continue;
            // Damage equal to its current health must kill in one hit, whatever the health of its
            // kind.
            e->Hit(e->GetCurrentHP());
            ASSERT_TRUE(e->isDeath);
            ++kills;
            // Keeps the name up to the first bracket, so a copy called "Soldier03_Knife(...)"
            // counts as "Soldier03_Knife". A name without a bracket is kept whole.
            killed.insert(o->name().substr(0, o->name().find('(')));
        }
    }
    EXPECT_FALSE(fight->enabled()) << "cleared once both triggers are spent and their soldiers dead";
    EXPECT_EQ(kills, 4) << "two of each";
    EXPECT_EQ(killed, (std::set<std::string>{"Soldier01_Rifle", "Soldier03_Knife"}));
    // Clearing the zone has to undo what entering it did: the follow comes back on, the right
    // bounder goes and the player is not held.
    EXPECT_TRUE(follow->enabled());
    EXPECT_FALSE(gc->rightBounder->activeSelf());
    EXPECT_FALSE(player->GetComponent<game::PlayerControl>()->forceStop);
}

}  // namespace

namespace {

TEST_F(LevelContent, TheSoundPlayerAndTheCameraShakeAreThereAndOutliveTheScene) {
    game::AudioManager* audio = game::AudioManager::instance.get();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->gameObject().name(), "AudioManager") << "the menu finds it by this name";
    EXPECT_TRUE(audio->audioSource);
    ASSERT_EQ(audio->gogoSound.size(), 2u);
    for (const auto& clip : audio->gogoSound) EXPECT_TRUE(clip);

    game::TryCharacter* trial = game::TryCharacter::instance.get();
    ASSERT_NE(trial, nullptr);
    game::Shake_Mobile* shake = trial->_shakeCam.get();
    ASSERT_NE(shake, nullptr);
    EXPECT_EQ(shake->_usingCam.get(), mc::Camera::main()) << "pointed at the level's camera when it started";

    // The player stands still here, so the camera's height before the shake serves as the rest
    // value for both checks.
    const float restY = mc::Camera::main()->transform().position().y;
    trial->ShakeCamera(0.3f, 1.0f);
    float most = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        // Keeps the largest offset over half a second, because a shaking camera may be near rest
        // on any single frame.
        most = std::max(most, std::abs(mc::Camera::main()->transform().position().y - restY));
    }
    EXPECT_GT(most, 0.01f) << "a boss's death shakes the camera";
    // With the 30 frames above, this makes 90, a second and a half, which outlasts the shake of
    // one second. The camera must then be back at its old height, with no offset left behind.
    Frames(60);
    EXPECT_NEAR(mc::Camera::main()->transform().position().y, restY, 1e-4f);

    // A restart loads the level again: its copies give way to the ones already living.
    ASSERT_TRUE(host.scenes().LoadNow("TestLevel"));
    // A few frames pass so that the second copies can remove themselves before they are counted.
    Frames(5);
    // Comparing with the pointers taken before the load shows that the old objects stayed; a count
    // of one alone could also mean that the new ones had replaced them.
    EXPECT_EQ(game::AudioManager::instance.get(), audio);
    EXPECT_EQ(game::TryCharacter::instance.get(), trial);
    EXPECT_EQ(All<game::AudioManager>().size(), 1u);
    EXPECT_EQ(All<game::TryCharacter>().size(), 1u);
    // The shake outlives the level but the camera does not, so it has to be pointed at the new one
    // after each load.
    EXPECT_EQ(trial->_shakeCam->_usingCam.get(), mc::Camera::main()) << "the new level's camera";
}

}  // namespace
