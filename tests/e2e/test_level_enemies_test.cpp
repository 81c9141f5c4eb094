// The test level played headless: enemies come out of the pool when the player reaches their
// triggers and fight, the default gun kills them, and a grenade bursting beside the player hurts
// the enemies standing there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/anim/Animations.h"
#include "engine/core/Host.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"
#include "game/GameRegistry.h"
#include "game/enemies/BaseEnemy.h"
#include "game/level/EnableEnemy.h"
#include "game/level/GameController.h"
#include "game/level/ObjectPooler.h"
#include "game/player/PlayerControl.h"
#include "game/player/PlayerHealth.h"
#include "profile/Prefs.h"
#include "tests/support/ShippedScene.h"

namespace {

constexpr float kGroundTop = -2.6f;

class TestLevelEnemies : public ::testing::Test, protected mctest::ShippedScene {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadScene("TestLevel"));
        gc = game::GameController::instance.get();
        ASSERT_NE(gc, nullptr);
        pool = gc->enemyPooler.get();
        ASSERT_NE(pool, nullptr);
        player = host.FindWithTag("Player");
        ASSERT_NE(player, nullptr);
        health = player->GetComponent<game::PlayerHealth>();
        control = player->GetComponent<game::PlayerControl>();
        ASSERT_TRUE(health && control);
    }
    void TearDown() override {
        for (mc::Key k : {mc::Key::X, mc::Key::Z, mc::Key::Right, mc::Key::Left})
            mc::Input::InjectKey(k, false);
        CloseScene();
    }
    void Key(mc::Key k, bool down, int frames = 1) {
        mc::Input::InjectKey(k, down);
        Frames(frames);
    }
    /// Puts the player on the ground at x and lets the camera catch up.
    void StandAt(float x, int settle = 40) {
        player->transform().SetPosition({x, kGroundTop + 0.3f, 0});
        player->GetComponent<mc::Rigidbody2D>()->SetVelocity({0, 0});
        Frames(settle);
    }
    game::EnableEnemy* Trigger(const std::string& name) {
        for (auto& h : gc->listEnemySpawner)
            if (h && h->gameObject().name() == name) return h.get();
        ADD_FAILURE() << "no trigger " << name;
        return nullptr;
    }
    /// The pooled enemy of the given template that lives, or null.
    game::BaseEnemy* Living(const std::string& kind) {
        for (auto& h : pool->activeObjectList) {
            mc::GameObject* o = h.get();
            if (!o || !o->activeInHierarchy() || o->name().rfind(kind, 0) != 0) continue;
            if (auto* e = o->GetComponent<game::BaseEnemy>(); e && !e->isDeath) return e;
        }
        return nullptr;
    }
    /// An enemy taken from the pool and woken at x, as its trigger would.
    game::BaseEnemy& Wake(const std::string& kind, float x) {
        mc::GameObject* o = pool->GetObject(kind);
        EXPECT_NE(o, nullptr) << kind;
        o->transform().SetPosition({x, kGroundTop, 0});
        o->SetActive(true);
        auto* e = o->GetComponent<game::BaseEnemy>();
        e->OnEnableEnemy();
        return *e;
    }
    float X() const { return player->transform().position().x; }

    game::GameController* gc = nullptr;
    game::ObjectPooler* pool = nullptr;
    mc::GameObject* player = nullptr;
    game::PlayerHealth* health = nullptr;
    game::PlayerControl* control = nullptr;
};

TEST_F(TestLevelEnemies, ARiflemanWokenByItsTriggerShootsThePlayerStandingInRange) {
    game::EnableEnemy* t = Trigger("Spawner_Soldier03_Rifle");
    ASSERT_NE(t, nullptr);
    float tx = t->transform().position().x;
    StandAt(tx - t->distanceToPlayer - 2, 60);
    EXPECT_EQ(Living("Soldier03_Rifle"), nullptr) << "out of its range: nothing yet";
    int before = health->health;
    StandAt(tx - 2.5f, 0);
    game::BaseEnemy* soldier = nullptr;
    for (int i = 0; i < 120 && !soldier; ++i) {
        Frames(1);
        soldier = Living("Soldier03_Rifle");
    }
    ASSERT_NE(soldier, nullptr) << "woken within two seconds of the player coming near";
    EXPECT_EQ(soldier->transform().parent(), &pool->transform()) << "a member of the level's enemy pool";
    EXPECT_NEAR(soldier->transform().position().x, tx, 0.5f) << "where its trigger stands";
    EXPECT_EQ(t->number, 0);
    int frames = 0;
    while (health->health == before && frames < 60 * 8) {
        Frames(1);
        ++frames;
    }
    EXPECT_LT(health->health, before) << "its shots hit the player";
    EXPECT_FALSE(soldier->isDeath);
}

TEST_F(TestLevelEnemies, TheDefaultGunKillsAChargerComingOutOfItsTrigger) {
    game::EnableEnemy* t = Trigger("Spawner_Soldier05");
    ASSERT_NE(t, nullptr);
    float tx = t->transform().position().x;
    StandAt(tx - t->distanceToPlayer + 0.5f, 1);
    ASSERT_TRUE(control->facingRight);
    game::BaseEnemy* charger = nullptr;
    for (int i = 0; i < 120 && !charger; ++i) {
        Frames(1);
        charger = Living("Soldier05");
    }
    ASSERT_NE(charger, nullptr);
    mc::Handle<game::BaseEnemy> held = charger;
    Key(mc::Key::X, true);
    int frames = 0;
    while (held && !held->isDeath && frames < 60 * 6) {
        Frames(1);
        ++frames;
    }
    Key(mc::Key::X, false);
    ASSERT_TRUE(held);
    EXPECT_TRUE(held->isDeath) << "the pistol brought it down";
    EXPECT_GT(held->transform().position().x, X()) << "in front of the player";
    EXPECT_EQ(game::Prefs::GetInt("MonsterKilled", 0), 1);
    EXPECT_EQ(game::Prefs::GetInt("HumanKilled", 0), 1);
}

TEST_F(TestLevelEnemies, AGrenadeBurstingBesideThePlayerHurtsTheEnemiesStandingThere) {
    // On open ground past the door and before the triggers: knife men touching the player in front
    // and behind, and one a step further on. The grenade bursts on the first at once.
    StandAt(88, 60);
    float x = X();
    struct Case {
        float dx;  // from the player
    };
    const Case cases[] = {{0.9f}, {2.0f}, {-0.9f}};
    std::vector<mc::Handle<game::BaseEnemy>> enemies;
    for (const Case& c : cases) {
        game::BaseEnemy& e = Wake("Soldier03_Knife", x + c.dx);
        e.hp = 50;  // tough enough to stand through the blast, so what it took can be read
        e.OnEnableEnemy();
        enemies.push_back(&e);
    }
    Frames(2);
    Key(mc::Key::Z, true, 2);
    Key(mc::Key::Z, false);
    Frames(120);
    for (size_t i = 0; i < enemies.size(); ++i) {
        SCOPED_TRACE("enemy at " + std::to_string(cases[i].dx));
        ASSERT_TRUE(enemies[i]);
        EXPECT_LT(enemies[i]->GetCurrentHP(), 50) << "inside the blast";
    }
}

}  // namespace
