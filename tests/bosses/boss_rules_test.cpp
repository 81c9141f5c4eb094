// What every later boss shares, checked on each shipped template: the boss flags and what the
// melee makes of them, the skeleton holding every animation the code names, a fight of sensible
// length with the default gun, a name no other enemy template shares, and the death of the
// stage's last enemy completing its zone once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/data/DataFiles.h"
#include "game/core/GameLayers.h"
#include "game/enemies/BaseEnemy.h"
#include "game/player/PlayerControl.h"
#include "profile/Prefs.h"
#include "profile/SaveKeys.h"
#include "profile/ZoneKeys.h"
#include "tests/bosses/ShippedBoss.h"

namespace {

using game::BaseEnemy;

// One row for each boss template, and every test below loops over these rows. The path does two
// jobs: it names the file under templates/, and its part after "Enemies/" must equal the
// template's own name field. The type picks the component whose hp is read straight from the JSON.
struct Boss {
    const char* path;  // template
    const char* type;  // component
    mc::Vec2 offset;   // of its origin from the player's feet
    std::vector<const char*> animations;
    float shake;  // camera shake power at death; 0 for none
};

// Built once on the first call and returned by reference, so the tests can hold a row by reference
// across a whole loop. A row without "die" among its animations, such as FlyingFortress, skips the
// checks on the death animation.
const std::vector<Boss>& Bosses() {
    static const std::vector<Boss> all = {
        {"Enemies/EggBoss01", "EggBoss", {6, 3.3f}, {"hurt", "idle", "attack", "attack2", "die"}, 0.3f},
        {"Enemies/EggBoss_02", "EggBoss_02", {6, 3}, {"hurt", "idle", "attack", "die"}, 0.3f},
        {"Enemies/Boss3", "Boss3", {6, 3}, {"start", "idle", "attack", "die"}, 0.3f},
        {"Enemies/Boss_BattleTank",
         "BattleTank",
         {6, 0},
         {"skill1_open", "skill1_attack", "skill1_close", "skill2", "skill3", "move", "idle", "die"},
         0.4f},
        {"Enemies/Boss_FlyingFortress", "FlyingFortress", {5, -1}, {"move"}, 0},
    };
    return all;
}

std::string Lower(std::string s) {
    // The cast to unsigned char matters: std::tolower is undefined for a negative value other than
    // EOF, which a plain char may hold.
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// Reads the shipped JSON directly, without building the object, and returns the first component
// with this type. On failure it records a non-fatal failure and returns a null json; ASSERT_TRUE
// is no option here because it can't leave a function that returns a value. Calling value() on
// that null throws, so the calling test ends there too.
nlohmann::json ComponentOf(const std::string& templatePath, std::string_view type) {
    std::string error;
    auto text = mc::DataFiles::ReadText("templates/" + templatePath + ".json", &error);
    EXPECT_TRUE(text) << templatePath << ": " << error;
    if (!text) return {};
    nlohmann::json doc = nlohmann::json::parse(*text);
    // A document without "components" gets a null one from operator[], so the loop runs zero times
    // and the failure below is reported.
    for (auto& c : doc["components"])
        if (c.value("type", "") == type) return c;
    ADD_FAILURE() << templatePath << " has no " << type;
    return {};
}

TEST(BossRules, EachTemplateIsABossWithEveryAnimationItsCodeNames) {
    for (const Boss& row : Bosses()) {
        auto l = mctest::LoadShippedBoss<BaseEnemy>(row.path, row.offset);
        ASSERT_TRUE(l.boss) << row.path;
        BaseEnemy& b = *l.boss;
        EXPECT_TRUE(b.isBoss) << row.path;
        EXPECT_TRUE(b.isNotAllowMeleeAttack) << row.path;
        EXPECT_TRUE(l.root->CompareTag("Enemy")) << row.path;
        EXPECT_EQ(l.root->layer(), game::Layer::Enemy) << row.path;
        EXPECT_GT(b.dollarRewared, 0) << row.path;
        // The reward must divide evenly into coins of 10. A reward of 50, for instance, makes five
        // coins and so asks for a death delay of at least 5 * 0.2 = 1 s.
        EXPECT_EQ(b.dollarRewared % 10, 0) << row.path;
        EXPECT_NE(Lower(l.root->name()).find("boss"), std::string::npos)
            << row.path << ": its trigger marks a boss";
        // The coins of 10 fly out 0.2 s apart before the wreck is switched off.
        EXPECT_GE(b.delayDieAnimTime, 0.2f * static_cast<float>(b.dollarRewared / 10)) << row.path;
        if (row.animations.empty()) continue;
        // A failed ASSERT leaves the whole test, so the bosses after this row go unchecked, while
        // a failed EXPECT carries on to the next check. ASSERT is used where the next lines
        // dereference the pointer.
        ASSERT_TRUE(b.skeletonAnim) << row.path;
        const mc::SkeletonData* data = b.skeletonAnim->data();
        ASSERT_TRUE(data) << row.path;
        for (const char* a : row.animations) {
            EXPECT_TRUE(data->FindAnimation(a)) << row.path << ": " << a;
            EXPECT_GT(data->AnimationDuration(a), 0) << row.path << ": " << a;
        }
        const mc::BoneAnimation* die = data->FindAnimation("die");
        if (!die) continue;
        // Events in the death animation are matched to the component by name, so each one needs an
        // entry in the table that Calls() returns.
        for (auto& e : die->events) EXPECT_TRUE(b.Calls()->Find(e.name)) << row.path << ": event " << e.name;
    }
}

TEST(BossRules, TakesHalfAMinuteOrMoreOfTheDefaultGunHeldDown) {
    // A careful player fires about half the time and dodges the rest: 30 to 90 s of fighting.
    nlohmann::json control = ComponentOf("Players/NewPlayer", "PlayerControl");
    std::string gun = control.value("defaultBullet", "");
    ASSERT_FALSE(gun.empty());
    int damage = ComponentOf("Bullets/" + gun + "_0", "Bullet").value("damage", 1);
    // Rounded up because a shot leaves on a whole tick. With the fallback of 500, 500 / 70 = 7.14
    // becomes 8 ticks, and at 50 ticks a second that is 6.25 shots a second. At 1 damage a shot,
    // the limits below would then admit a boss of 94 to 281 hp.
    float ticks = std::ceil(control.value("fireSpeed", 500.0f) / 70);  // the fire counter gains 70 a tick
    float perSecond = 50 / ticks;
    for (const Boss& row : Bosses()) {
        int hp = ComponentOf(row.path, row.type).value("hp", 0);
        float seconds = static_cast<float>(hp) / (static_cast<float>(damage) * perSecond);
        // The limits are for the trigger held down without a pause, so they are half of the 30 to
        // 90 s a player who fires half the time would need. A template without hp reads as 0 and
        // fails here.
        EXPECT_GE(seconds, 15) << row.path;
        EXPECT_LE(seconds, 45) << row.path;
    }
}

TEST(BossRules, NoEnemyTemplateNameHoldsAnother) {
    std::vector<std::string> names;
    for (const std::string& file : mc::DataFiles::List("templates/Enemies", ".json", false)) {
        std::string error;
        auto text = mc::DataFiles::ReadText(file, &error);
        ASSERT_TRUE(text) << file << ": " << error;
        names.push_back(nlohmann::json::parse(*text).value("name", ""));
    }
    // Compares in both directions, as either name could hold the other: "Boss3" would clash with a
    // template called "MiniBoss3", and equally with one called "Boss".
    for (const Boss& row : Bosses()) {
        std::string mine = std::string(row.path).substr(std::string("Enemies/").size());
        ASSERT_NE(std::find(names.begin(), names.end(), mine), names.end()) << mine;
        for (const std::string& other : names) {
            // An empty name has to be skipped, since find("") succeeds at position 0 of every
            // string and would fail the second check.
            if (other == mine || other.empty()) continue;
            EXPECT_EQ(other.find(mine), std::string::npos) << other << " answers a request for " << mine;
            EXPECT_EQ(mine.find(other), std::string::npos) << mine << " answers a request for " << other;
        }
    }
}

TEST(BossRules, AFirePressByTheBossShootsAndNeverStrikes) {
    for (const Boss& row : Bosses()) {
        auto l = mctest::LoadShippedBoss<BaseEnemy>(row.path, {row.offset.x, row.offset.y});
        ASSERT_TRUE(l.boss) << row.path;
        l.Wake();
        l.Run();
        // Right up against its hit boxes, well inside the melee reach.
        mc::Vec3 p = l.f->player->transform().position();
        // Finds the leftmost edge among the colliders that have a material. The huge start value
        // doubles as a marker for "none found", which the ASSERT after the loop catches before the
        // value is used to move the boss.
        float nearest = 1e9f;
        std::vector<mc::Collider2D*> boxes;
        l.root->GetComponentsInChildren(boxes, false);
        for (mc::Collider2D* c : boxes)
            if (c->hasMaterial()) nearest = std::min(nearest, c->bounds().min().x);
        ASSERT_LT(nearest, 1e8f) << row.path;
        // Shifts the whole boss sideways so that this leftmost edge ends 0.5 to the right of the
        // player. With the player at 0 and the edge at 4, it moves by -3.5.
        l.root->transform().SetPosition(l.root->transform().position() +
                                        mc::Vec3{p.x + 0.5f - nearest, 0, 0});
        l.f->FineFrame();
        l.f->RecordShots();
        int before = l.boss->_currentHp;
        l.f->pc->OnFire(true);
        EXPECT_GE(l.f->shots.size(), 1u) << row.path << ": the press fires instead";
        EXPECT_FALSE(l.f->pc->state.melee) << row.path;
        l.f->pc->OnFire(false);
        l.f->shots.clear();
        l.f->FineFrame(40);  // past when a strike would land
        EXPECT_LE(before - l.boss->_currentHp, 1) << row.path << ": at most the one shot, no strike of 5";
    }
}

TEST(BossRules, TheLastEnemysDeathWinsItsZoneOnceAndTheWreckGoesOff) {
    for (const Boss& row : Bosses()) {
        // Each pass loads a fresh level. Two zones are needed because zone 2 has a side effect,
        // opening zone 3, that a win in zone 4 must not have.
        for (const char* zone : {"zone2", "zone4"}) {
            mctest::LevelOptions o;
            o.zoneName = zone;
            auto l = mctest::LoadShippedBoss<BaseEnemy>(row.path, row.offset, o);
            ASSERT_TRUE(l.boss) << row.path;
            BaseEnemy& b = *l.boss;
            int czone = game::SaveKeys::Czone.Get();
            l.Wake(true);
            l.Run(30);
            // The boss is still at full health, so one hit of its whole hp kills it. The checks
            // below expect exactly one win and one kill even though a second hit follows.
            b.Hit(b.hp);
            b.Hit(5);  // a shot at the wreck changes nothing
            EXPECT_TRUE(b.isDeath) << row.path;
            EXPECT_TRUE(l.f->gc->isWin) << row.path << " " << zone;
            EXPECT_EQ(game::SaveKeys::Czone.Get(), czone + 1) << row.path << " " << zone << ": won once";
            EXPECT_EQ(game::Prefs::GetFloat(game::ZoneKeys::MissionProgressOfZone(zone)), 1)
                << row.path << zone;
            EXPECT_EQ(game::Prefs::GetInt(zone), 1) << row.path << " " << zone;
            EXPECT_EQ(game::Prefs::GetInt("zone3"), std::string(zone) == "zone2" ? 1 : 0)
                << row.path << " " << zone << ": winning zone 2 also opens zone 3";
            EXPECT_EQ(game::Prefs::GetInt("MonsterKilled"), 1) << row.path;
            EXPECT_EQ(l.root->layer(), mc::Layer::Water) << row.path;
            EXPECT_FLOAT_EQ(l.shake->shakeAmount, row.shake) << row.path;
            // The names are C strings, so each is turned into a std::string first; comparing the
            // pointers would compare addresses rather than text.
            bool hasDie = std::find_if(row.animations.begin(), row.animations.end(), [](const char* a) {
                              return std::string(a) == "die";
                          }) != row.animations.end();
            if (hasDie) {
                EXPECT_EQ(l.Animation(), "die") << row.path;
            }
            // Brackets the switch-off to within two frames on each side. With a delay of 3 s this
            // gives 192 frames: still active after 190, off after 194.
            int offAfter = static_cast<int>(std::ceil(b.delayDieAnimTime * 64));
            l.Run(offAfter - 2);
            EXPECT_TRUE(l.root->activeSelf()) << row.path;
            l.Run(4);
            EXPECT_FALSE(l.root->activeSelf()) << row.path << ": off after delayDieAnimTime";
            EXPECT_EQ(game::SaveKeys::Czone.Get(), czone + 1) << row.path;
        }
    }
}

}  // namespace
