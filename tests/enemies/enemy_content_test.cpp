// The shipped enemy templates, loaded from the data folder into the headless level and woken next
// to the player: each kind must hurt the player in its own way, and its name must drive the right
// kill counter.
#include <gtest/gtest.h>

#include "engine/anim/SkeletonData.h"
#include "engine/data/DataFiles.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/PhysicsSettings.h"
#include "game/enemies/BaseEnemy.h"
#include "profile/Prefs.h"
#include "tests/enemies/EnemyFixture.h"

namespace {

struct Kind {
    const char* path;
    const char* type;  // the component the template must carry
    mc::Vec2 offset;   // from the player's feet
    float seconds;     // within which the player is hurt (0: it never attacks)
    const char* counter;
    /// Placed this far inside the left screen bound (facing left) rather than beside the player.
    float fromLeftBound = 0;
};

const Kind kKinds[] = {
    {"Enemies/Soldier01_Rifle", "Soldier01", {3, 0.1f}, 3, "HumanKilled"},
    {"Enemies/Soldier01_Grenade", "Soldier01", {3, 0.1f}, 5, "HumanKilled"},
    {"Enemies/Soldier03_Knife", "Soldier03", {0.8f, 0.1f}, 2, "HumanKilled"},
    {"Enemies/Soldier03_Rifle", "Soldier03", {3, 0.1f}, 3, "HumanKilled"},
    {"Enemies/Soldier05", "Soldier05", {5, 0.1f}, 3, "HumanKilled"},
    {"Enemies/Captain", "Captain", {3, 5}, 3, "HumanKilled"},
    {"Enemies/FrogMan", "FrogMan", {3, 0.1f}, 3, "HumanKilled"},
    {"Enemies/Masknell", "Masknell", {2, 4}, 4, "HelicopterKilled"},
    {"Enemies/Shobu", "Shobu", {0.3f, 4}, 4, "HelicopterKilled"},
    {"Enemies/Dog", "Dog", {5, 0.1f}, 8, "MonsterKilled"},
    {"Enemies/Bug_1", "Bug_1", {0.5f, 0.1f}, 3, "MonsterKilled"},
    {"Enemies/FlyWorm", "FlyWorm", {3, 2}, 4, "MonsterKilled"},
    {"Enemies/UFO1", "UFO1", {2, 4}, 4, "MonsterKilled"},
    {"Enemies/Girida", "Girida", {4, 0.1f}, 6, "TankKilled"},
    {"Enemies/D-Cokka", "DCokka", {4, 0.1f}, 5, "TankKilled"},
    {"Enemies/Tara", "Tara", {0, 0.1f}, 5, "MonsterKilled", 3.5f},
    {"Enemies/Turret", "AutomaticGun", {4, 0.1f}, 4, "MonsterKilled"},
    {"Enemies/Predator", "Predator", {2, 0.1f}, 0, "MonsterKilled"},
};

TEST(EnemyContent, EveryKindHurtsThePlayerAndCountsByName) {
    for (const Kind& k : kKinds) {
        auto f = mctest::EnemyLevel();
        ASSERT_TRUE(f->health);
        mc::SceneLoader::Install(f->host);  // templates from the data folder from here on
        // The project's layer matrix: enemy shots pass through enemies, enemies through each other.
        const mc::CollisionMatrix& project = mc::PhysicsSettings::Project().matrix;
        for (int a = 0; a < 32; ++a)
            for (int b = a; b < 32; ++b) f->physics.SetLayerCollision(a, b, project.Collides(a, b));
        std::string error;
        mc::GameObject* t = f->host.templates().Load(k.path, error);
        ASSERT_TRUE(t) << k.path << ": " << error;
        mc::Vec3 p = f->player->transform().position();
        float x = p.x + k.offset.x;
        if (k.fromLeftBound > 0) x = f->gc->leftBounder->transform().position().x + k.fromLeftBound;
        mc::GameObject* o = f->host.Instantiate(*t, {x, p.y + k.offset.y, 0});
        ASSERT_TRUE(o);
        auto* e = o->GetComponent<game::BaseEnemy>();
        ASSERT_TRUE(e) << k.path;
        EXPECT_EQ(e->typeName(), k.type) << k.path;
        e->player = f->player;
        e->OnEnableEnemy();
        int before = f->health->health;
        int frames = static_cast<int>(k.seconds * 50);
        int hurtAt = -1;
        for (int i = 0; i < frames && hurtAt < 0; ++i) {
            f->Frame();
            if (f->health->health < before) hurtAt = i;
        }
        if (k.seconds > 0)
            EXPECT_GE(hurtAt, 0) << k.path << " did not hurt the player in " << k.seconds << " s";
        else
            EXPECT_EQ(f->health->health, before) << k.path;
        e->Hit(1000);
        EXPECT_TRUE(e->isDeath) << k.path;
        EXPECT_EQ(game::Prefs::GetInt(k.counter), 1) << k.path;
        EXPECT_EQ(game::Prefs::GetInt("MonsterKilled"), 1) << k.path;
        f->Frame(300);  // the death plays out and the object switches itself off
        EXPECT_FALSE(o->activeSelf()) << k.path;
    }
}

TEST(EnemyContent, SkeletonsHaveTheAnimationsTheKindsPlay) {
    struct Rig {
        const char* name;
        std::vector<const char*> animations;
    };
    const Rig rigs[] = {{"Infantry", {"move", "idle", "attack", "die"}},
                        {"Bomber", {"idle", "die"}},
                        {"Dog", {"move", "idle", "die"}},
                        {"Bug", {"move"}},
                        {"FlyWorm", {"move"}},
                        {"UFO", {"move", "attack"}},
                        {"Girida", {"move", "attack"}},
                        {"DCokka", {"idle", "attack", "move", "die"}},
                        {"Tara", {"idle", "attack", "die"}}};
    for (const Rig& r : rigs) {
        std::string error;
        const mc::SkeletonData* data = mc::SkeletonData::LoadAsset(r.name, error);
        ASSERT_TRUE(data) << r.name << ": " << error;
        for (const char* a : r.animations) EXPECT_TRUE(data->FindAnimation(a)) << r.name << " " << a;
    }
}

}  // namespace
