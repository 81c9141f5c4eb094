// The shipped first boss: its template and skeleton from the data folder, checked for what the code
// reads from them, then fought in the headless level from waking to its switched-off wreck.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/data/DataFiles.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/PhysicsSettings.h"
#include "game/bosses/Boss_01.h"
#include "game/core/GameLayers.h"
#include "game/projectiles/Bullet.h"
#include "tests/enemies/EnemyFixture.h"

namespace {

using game::Boss_01;

// The level in f owns the scene objects, so boss and b are plain pointers that are valid only
// while f lives. Both stay null when the template fails to load, and b alone is null when the copy
// has no Boss_01 component. Tests therefore assert b before they use anything else.
struct Loaded {
    std::unique_ptr<mctest::LevelFixture> f;
    mc::GameObject* boss = nullptr;
    Boss_01* b = nullptr;
};

Loaded LoadBoss(mc::Vec2 offset) {
    Loaded l;
    l.f = mctest::EnemyLevel();
    mc::SceneLoader::Install(l.f->host);  // templates from the data folder from here on
    // The level's own layer rules are replaced pair by pair with the project's, so shots and
    // bodies meet as they do in the game. The inner loop starts at a because a pair needs setting
    // only once, which makes 528 calls for 32 layers.
    const mc::CollisionMatrix& project = mc::PhysicsSettings::Project().matrix;
    for (int a = 0; a < 32; ++a)
        for (int c = a; c < 32; ++c) l.f->physics.SetLayerCollision(a, c, project.Collides(a, c));
    std::string error;
    mc::GameObject* t = l.f->host.templates().Load("Enemies/Boss_01", error);
    EXPECT_TRUE(t) << error;
    if (!t) return l;
    // Pooled: made inactive, then placed and woken by its trigger.
    mc::Vec3 p = l.f->player->transform().position();
    // The copy is switched off right after it is made, before any frame runs, so the boss does
    // nothing until a test activates it and calls OnEnableEnemy.
    l.boss = l.f->host.Instantiate(*t, {p.x + offset.x, p.y + offset.y, 0});
    l.boss->SetActive(false);
    l.b = l.boss->GetComponent<Boss_01>();
    if (l.b) l.b->player = l.f->player;
    return l;
}

// The fields and hidden shots are checked on the sleeping copy first. The boss is woken halfway
// through, before its hit box list and its skeleton data are read.
TEST(Boss01Content, TemplateCarriesWhatTheBossReads) {
    Loaded l = LoadBoss({7, 0});
    ASSERT_TRUE(l.b);
    Boss_01& b = *l.b;
    EXPECT_EQ(l.boss->name(), "Boss_01(Clone)");
    EXPECT_TRUE(l.boss->CompareTag("Enemy"));
    EXPECT_EQ(l.boss->layer(), game::Layer::Enemy);
    EXPECT_TRUE(b.isBoss);
    EXPECT_TRUE(b.isNotAllowMeleeAttack) << "its solid hit boxes take the boss rule of the melee check";
    EXPECT_GT(b.hp, 0);
    EXPECT_GT(b.dollarRewared, 0);
    // Coins are worth 10 each and the count below is an integer division, so a reward of 305 would
    // pay out as 300.
    EXPECT_EQ(b.dollarRewared % 10, 0);
    EXPECT_TRUE(b.ExplosionSound);
    EXPECT_TRUE(b.miniExp);
    for (auto* h : {&b.gun, &b.gun_1, &b.gun_2, &b.Body}) EXPECT_TRUE(*h);
    for (auto* shot : {&b.bullet_1, &b.bullet_2, &b.bullet_3}) {
        ASSERT_TRUE(*shot);
        EXPECT_FALSE((*shot)->activeSelf()) << (*shot)->name() << ": a hidden template";
        EXPECT_TRUE((*shot)->GetComponent<game::Bullet>()) << (*shot)->name();
        EXPECT_TRUE((*shot)->GetComponent<mc::Rigidbody2D>()) << (*shot)->name();
        EXPECT_EQ((*shot)->layer(), game::Layer::EnemyBullet) << (*shot)->name();
    }
    for (auto* a : {&b.gun1_anim, &b.gun2_anim}) {
        ASSERT_TRUE(*a);
        EXPECT_TRUE((*a)->HasState(Boss_01::kGunAttackState));
    }
    ASSERT_TRUE(b._anim);
    EXPECT_TRUE(b._anim->SetTrigger(Boss_01::kCannonTrigger)) << "the body's animator knows \"Cannon\"";
    // SetTrigger leaves the trigger pending. Without the reset the body could play its cannon move
    // as soon as the boss is woken below.
    b._anim->ResetTrigger(Boss_01::kCannonTrigger);

    l.boss->SetActive(true);
    b.OnEnableEnemy();
    // An empty list would let the loop below pass without checking a single box.
    ASSERT_GE(b._boxs.size(), 1u);
    for (auto& box : b._boxs) {
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->hasMaterial()) << "so the death switches it off";
        EXPECT_FALSE(box->isTrigger());
    }

    ASSERT_TRUE(b.skeletonAnim);
    const mc::SkeletonData* data = b.skeletonAnim->data();
    ASSERT_TRUE(data);
    for (std::string_view a : {Boss_01::kStart, Boss_01::kNormalIdle, Boss_01::kHurtIdle,
                               Boss_01::kNormalAttack, Boss_01::kHurtAttack, Boss_01::kDie})
        EXPECT_TRUE(data->FindAnimation(a)) << a;
    for (std::string_view a : {Boss_01::kStart, Boss_01::kNormalAttack, Boss_01::kHurtAttack})
        EXPECT_GT(data->AnimationDuration(a), 0) << a;
    // The shell leaves 1.5 s into the attack animation, which must still be playing then.
    EXPECT_GT(data->AnimationDuration(Boss_01::kNormalAttack),
              b._delayAttackTime + Boss_01::kCannonExtraDelay);
    EXPECT_GT(data->AnimationDuration(Boss_01::kHurtAttack), b._delayAttackTime + Boss_01::kCannonExtraDelay);

    // Every event of "die" is an operation of the boss, and the three it needs are there.
    const mc::BoneAnimation* die = data->FindAnimation(Boss_01::kDie);
    ASSERT_TRUE(die);
    std::vector<std::string> names;
    for (auto& e : die->events) {
        EXPECT_TRUE(b.Calls()->Find(e.name)) << e.name;
        names.push_back(e.name);
    }
    for (const char* needed : {"TransitionBody", "PlayExplosionSound", "playMiniDieSound"})
        EXPECT_NE(std::find(names.begin(), names.end(), needed), names.end()) << needed;
    // The value stays at -1 if no event matches, but the name check above has already failed the
    // test in that case. With several matching events the last one in the list counts.
    float sinkAt = -1;
    for (auto& e : die->events)
        if (e.name == "TransitionBody") sinkAt = e.time;
    // The show fits before the object switches off: "die" after 1 s, and the coins of 10 at 0.2 s.
    EXPECT_GT(b.delayDieAnimTime, Boss_01::kDieDelay + sinkAt);
    // The coins come out one after another and must all be out before the object switches off. A
    // reward of 300 makes 30 coins, which need a delay of at least 6 s.
    EXPECT_GE(b.delayDieAnimTime, 0.2f * static_cast<float>(b.dollarRewared / 10));
}

// Reads the template's JSON directly, without building an object, and returns the first component
// of the given type. Both ways of failing record a test failure before they return an empty value.
nlohmann::json ComponentOf(const char* templatePath, std::string_view type) {
    std::string error;
    auto text = mc::DataFiles::ReadText(std::string("templates/") + templatePath + ".json", &error);
    EXPECT_TRUE(text) << templatePath << ": " << error;
    if (!text) return {};
    nlohmann::json doc = nlohmann::json::parse(*text);
    for (auto& c : doc["components"])
        if (c.value("type", "") == type) return c;
    ADD_FAILURE() << templatePath << " has no " << type;
    return {};
}

TEST(Boss01Content, TakesHalfAMinuteOfTheDefaultGunHeldDown) {
    // A careful player fires about half the time and dodges the rest: 30 to 60 s of fighting.
    nlohmann::json control = ComponentOf("Players/NewPlayer", "PlayerControl");
    std::string gun = control.value("defaultBullet", "");
    ASSERT_FALSE(gun.empty());
    nlohmann::json bullet = ComponentOf(("Bullets/" + gun + "_0").c_str(), "Bullet");
    int damage = bullet.value("damage", 1);
    // The fire counter gains 70 a physics tick of 0.02 s; the default gun fires at fireSpeed.
    float fireSpeed = control.value("fireSpeed", 500.0f);
    // A shot can leave only on a whole tick, hence the rounding up. At a fireSpeed of 500 that is
    // 7.14, so 8 ticks, and 50 ticks a second then give 6.25 shots a second.
    float ticks = std::ceil(fireSpeed / 70);
    float perSecond = 50 / ticks;
    int hp = ComponentOf("Enemies/Boss_01", "Boss_01").value("hp", 0);
    float seconds = static_cast<float>(hp) / (static_cast<float>(damage) * perSecond);
    // These bounds are for fire that never stops, half of the 30 to 60 s meant for a real fight.
    // At 6.25 shots a second and 1 damage, 125 health would last 20 s. A missing hp reads as 0 and
    // fails the lower bound.
    EXPECT_GE(seconds, 15) << gun;
    EXPECT_LE(seconds, 30) << gun;
}

TEST(Boss01Content, NoOtherEnemyTemplateAnswersToItsName) {
    for (const std::string& file : mc::DataFiles::List("templates/Enemies", ".json", false)) {
        std::string error;
        auto text = mc::DataFiles::ReadText(file, &error);
        ASSERT_TRUE(text) << file << ": " << error;
        auto doc = nlohmann::json::parse(*text);
        std::string name = doc.value("name", "");
        if (name == "Boss_01") continue;
        // The name is searched for as a part, so a template called "Boss_01b" fails as well as one
        // that merely starts or ends with it.
        EXPECT_EQ(name.find("Boss_01"), std::string::npos) << file;
    }
}

TEST(Boss01Content, FightsFromWakingToItsSwitchedOffWreck) {
    Loaded l = LoadBoss({6, 0});
    ASSERT_TRUE(l.b && l.f->health);
    Boss_01& b = *l.b;
    mctest::LevelFixture& f = *l.f;
    l.boss->SetActive(true);
    b.isLastMonsterOfStage = true;
    b.OnEnableEnemy();
    int before = f.health->health;
    int hurtAt = -1;
    // Gives the guns up to 8 s at 50 frames a second and stops at the first loss of health.
    for (int i = 0; i < 50 * 8 && hurtAt < 0; ++i) {
        f.Frame();
        if (f.health->health < before) hurtAt = i;
    }
    EXPECT_GE(hurtAt, 0) << "its guns reach the player";
    EXPECT_EQ(b.skeletonAnim->currentAnimationName().empty(), false);

    // hp is the full health, not what is left, so this one hit kills whatever the boss has lost
    // before.
    b.Hit(b.hp);
    ASSERT_TRUE(b.isDeath);
    EXPECT_TRUE(f.gc->isWin);
    mc::GameObject* body = b.Body.get();
    ASSERT_TRUE(body);
    // This makes 1.2 s, just past the 1 s wait before "die" starts.
    f.Frame(50 + 10);
    EXPECT_EQ(b.skeletonAnim->currentAnimationName(), Boss_01::kDie);
    f.Frame(150);  // the skeleton's own event sinks the wreck
    EXPECT_EQ(body->transform().localPosition(), Boss_01::kSunkBody);
    for (auto& box : b._boxs) EXPECT_FALSE(box->enabled());
    // About 4.2 s have already passed since the kill, so running the whole delay again ends well
    // after the switch-off.
    f.Frame(static_cast<int>(b.delayDieAnimTime * 50));
    EXPECT_FALSE(l.boss->activeSelf());
}

}  // namespace
