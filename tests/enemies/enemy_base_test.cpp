/*
 * Checks the rules the enemy base class keeps for damage, death, kill counters, rewards, screen
 * bounds, turning and waking. The tests build a headless level, spawn an enemy, set its fields,
 * call Wake, and then step time with Frame, where one frame is 0.02 s. Outcomes are read from the
 * enemy's own fields, from the level's controller and HUD, and from the saved Prefs. Table-driven
 * tests mostly build a new level per row so that counters start from zero, while the coin test
 * shares one level and resets its pool by hand. Fields that waking copies or resets have to be set
 * on the right side of Wake.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/PhysicsSettings.h"
#include "game/core/GameLayers.h"
#include "profile/Prefs.h"
#include "tests/enemies/EnemyFixture.h"

namespace {

using game::BaseEnemy;
using mctest::EnemyLevel;
using mctest::SpawnEnemy;
using mctest::Wake;

/// Counts the attack steps the base lets through.
class AttackProbe : public BaseEnemy {
public:
    int attacks = 0;
    // Replaces the base's attack step without calling it, so the count shows purely how often the
    // base decided that an attack step may run.
    void UpdateAttack() override { ++attacks; }
};

// Which counters rise depends on the object's name alone, since the same BaseEnemy type is spawned
// for each row. Matching works on part of the name and ignores case: "CAPTAIN" and "shobu" count,
// and so do names ending in "(Clone)". The categories are not exclusive, as "ShobuSoldier" raises
// both the human and the helicopter counter, while a dog raises only the total.
TEST(EnemyDeath, KillCountersByName) {
    struct Row {
        const char* name;
        int monster, human, helicopter, tank;
    };
    const Row rows[] = {
        {"Soldier01_Rifle(Clone)", 1, 1, 0, 0}, {"CAPTAIN", 1, 1, 0, 0},    {"FrogMan(Clone)", 1, 1, 0, 0},
        {"Masknell(Clone)", 1, 0, 1, 0},        {"shobu", 1, 0, 1, 0},      {"Girida", 1, 0, 0, 1},
        {"D-Cokka(Clone)", 1, 0, 0, 1},         {"Dog(Clone)", 1, 0, 0, 0}, {"ShobuSoldier", 1, 1, 1, 0},
    };
    for (const Row& r : rows) {
        auto f = EnemyLevel();
        // ASSERT leaves the test at once, which matters here because the next line dereferences
        // the player.
        ASSERT_TRUE(f->player) << f->error;
        mc::Vec3 p = f->player->transform().position();
        BaseEnemy& e = SpawnEnemy<BaseEnemy>(*f, r.name, {p.x + 5, p.y + 3});
        Wake(e);
        f->Frame();
        e.Hit(100);
        e.Hit(100);  // a dead enemy never counts twice
        EXPECT_EQ(game::Prefs::GetInt("MonsterKilled"), r.monster) << r.name;
        EXPECT_EQ(game::Prefs::GetInt("HumanKilled"), r.human) << r.name;
        EXPECT_EQ(game::Prefs::GetInt("HelicopterKilled"), r.helicopter) << r.name;
        EXPECT_EQ(game::Prefs::GetInt("TankKilled"), r.tank) << r.name;
    }
}

// Killing the enemy marked as last saves the zone's progress, unlocks zones and wins the level.
// "Zone2" still sets the lower-case keys "zone2" and "zone3", so the case of the zone name must
// not matter. Zone 3 sets only its own flag and unlocks nothing further. Its row also expects
// "zone2" to be absent although the row before set it, so saved values must not carry over from
// one level to the next.
TEST(EnemyDeath, LastMonsterWritesCompletionAndWins) {
    struct Row {
        const char* zone;
        const char* progressKey;
        std::vector<const char*> setFlags;
        std::vector<const char*> unsetFlags;
    };
    const Row rows[] = {
        {"zone1", "MISSIONPROGRESS", {"zone2", "zone1"}, {"zone3"}},
        {"Zone2", "MISSIONPROGRESS_ZONE2", {"zone3", "zone2"}, {"zone4"}},
        {"zone3", "MISSIONPROGRESS_ZONE3", {"zone3"}, {"zone4", "zone2"}},
    };
    for (const Row& r : rows) {
        mctest::LevelOptions o;
        o.zoneName = r.zone;
        auto f = EnemyLevel(o);
        ASSERT_TRUE(f->gc) << f->error;
        mc::Vec3 p = f->player->transform().position();
        BaseEnemy& e = SpawnEnemy<BaseEnemy>(*f, "Soldier01", {p.x + 5, p.y + 3});
        e.isLastMonsterOfStage = true;
        Wake(e);
        f->Frame();
        EXPECT_FALSE(f->gc->isWin);
        // Czone is compared with its value just before the kill, so the test relies on the
        // increase by one and not on a starting value.
        int czone = game::Prefs::GetInt("Czone");
        // Exactly the health a woken enemy has here, so this single hit is the killing one.
        e.Hit(3);
        EXPECT_FLOAT_EQ(game::Prefs::GetFloat(r.progressKey), 1) << r.zone;
        for (const char* k : r.setFlags) EXPECT_EQ(game::Prefs::GetInt(k), 1) << r.zone << " " << k;
        for (const char* k : r.unsetFlags) EXPECT_FALSE(game::Prefs::HasKey(k)) << r.zone << " " << k;
        EXPECT_TRUE(f->gc->isWin) << r.zone;
        EXPECT_FALSE(f->gc->isPlaying) << r.zone;
        EXPECT_TRUE(f->Find("HUD/Win")->activeSelf()) << r.zone;
        EXPECT_TRUE(f->Find("HUD/Backdrop")->activeSelf()) << r.zone;
        EXPECT_EQ(game::Prefs::GetInt("Czone"), czone + 1) << r.zone;
    }
}

TEST(EnemyDeath, AnOrdinaryEnemyDoesNotWin) {
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    BaseEnemy& e = SpawnEnemy<BaseEnemy>(*f, "Soldier01", {p.x + 5, p.y + 3});
    Wake(e);
    f->Frame();
    e.Hit(3);
    EXPECT_TRUE(e.isDeath);
    EXPECT_FALSE(f->gc->isWin);
    EXPECT_FALSE(game::Prefs::HasKey("MISSIONPROGRESS"));
    EXPECT_FALSE(f->Find("HUD/Win")->activeSelf());
}

// Health stops at zero instead of going negative: 3 - 7 gives 0. An enemy whose health is already
// 0 but which is not yet marked dead still dies, and is counted, on its next hit. The damage timer
// is set to 10 by a fatal hit as well as by a survivable one.
TEST(EnemyDamage, HitRules) {
    struct Row {
        const char* name;
        int hpBefore;
        int dmg;
        int hpAfter;
        bool dies;
    };
    const Row rows[] = {
        {"less than health", 3, 2, 1, false},
        {"equal to health", 3, 3, 0, true},
        {"more than health", 3, 7, 0, true},
        {"health already 0", 0, 1, 0, true},
    };
    for (const Row& r : rows) {
        auto f = EnemyLevel();
        mc::Vec3 p = f->player->transform().position();
        BaseEnemy& e = SpawnEnemy<BaseEnemy>(*f, "Dummy", {p.x + 5, p.y + 3});
        Wake(e);
        f->Frame();
        // Has to come after Wake, which puts health back to its full value.
        e._currentHp = r.hpBefore;
        e.Hit(r.dmg);
        EXPECT_EQ(e._currentHp, r.hpAfter) << r.name;
        EXPECT_EQ(e.isDeath, r.dies) << r.name;
        EXPECT_EQ(game::Prefs::GetInt("MonsterKilled"), r.dies ? 1 : 0) << r.name;
        EXPECT_EQ(e._currentDamageTime, 10) << r.name;
    }
}

TEST(EnemyDamage, DamagedSpriteIsAppliedEvenWhenDead) {
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    mctest::EnemySetup s;
    s.sprite = true;
    BaseEnemy& e = SpawnEnemy<BaseEnemy>(*f, "Dummy", {p.x + 5, p.y + 3}, s);
    e.damagedSprite = mc::AssetRef<mc::Sprite>(mc::BuiltinSprites::Circle(), "circle");
    Wake(e);
    f->Frame();
    e.Hit(5);
    ASSERT_TRUE(e.isDeath);
    // The fatal hit may already have applied the damaged sprite, so another one is put in its
    // place. Only the second hit can then bring the circle back.
    e.spriteRen->SetSprite(mc::BuiltinSprites::Square());
    e.Hit(1);
    EXPECT_EQ(e.spriteRen->GetSprite(), mc::BuiltinSprites::Circle());
    EXPECT_EQ(game::Prefs::GetInt("MonsterKilled"), 1);
}

// HitDelay applies its damage some time after the call. After 14 frames nothing has happened, and
// after 16 frames, 0.32 s, the enemy is dead, so the strike lands between those two points.
TEST(EnemyDamage, MeleeLandsLaterAndSkipsADeadEnemy) {
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    BaseEnemy& e = SpawnEnemy<BaseEnemy>(*f, "Soldier03", {p.x + 5, p.y + 3});
    Wake(e);
    f->Frame();
    e.HitDelay(3, nullptr);
    f->Frame(14);  // 0.28 s
    EXPECT_FALSE(e.isDeath);
    EXPECT_EQ(e._currentHp, 3);
    f->Frame(2);
    EXPECT_TRUE(e.isDeath);
    EXPECT_EQ(game::Prefs::GetInt("HumanKilled"), 1);

    BaseEnemy& other = SpawnEnemy<BaseEnemy>(*f, "Soldier03b", {p.x + 6, p.y + 3});
    Wake(other);
    f->Frame();
    other.HitDelay(3, nullptr);
    other.Hit(3);  // dies before the strike lands
    // 0.4 s is well past the moment the strike would land. The count goes from 1 to 2 for the
    // direct hit, and a strike that still counted would make it 3.
    f->Frame(20);
    EXPECT_EQ(game::Prefs::GetInt("HumanKilled"), 2) << "the strike on the dead one counts nothing";
}

TEST(EnemyFlash, TintedAndWhiteByFrames) {
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    mctest::EnemySetup s;
    s.sprite = true;
    BaseEnemy& e = SpawnEnemy<BaseEnemy>(*f, "Dummy", {p.x + 5, p.y + 3}, s);
    Wake(e);
    f->Frame();
    e.Hit(1);
    // The counter starts at 10 and drops by one a frame; it toggles on 9, 6 and 3 and whitens at 0.
    const bool red[] = {true, true, true, false, false, false, true, true, true, true, false, false};
    // A light red: multiplied over the drawing it keeps the outlines, shading and face apart.
    const mc::Color tint = BaseEnemy::HitTint();
    EXPECT_EQ(tint.r, 1.0f);
    EXPECT_GE(std::min(tint.g, tint.b), 0.45f);
    EXPECT_LT(std::max(tint.g, tint.b), 0.8f) << "the flash must still show";
    // Traced through the table: frames 1 to 3 bring the counter to 9, 8 and 7 and show the tint,
    // frames 4 to 6 (6, 5, 4) are white, and frames 7 to 9 (3, 2, 1) are tinted again. Frame 10
    // reaches 0 but is still expected tinted; white shows from frame 11 on.
    for (int frame = 0; frame < 12; ++frame) {
        f->Frame();
        EXPECT_EQ(e.spriteRen->color() == tint, red[frame]) << "frame " << frame + 1;
        if (!red[frame]) {
            EXPECT_EQ(e.spriteRen->color(), mc::Color::White()) << "frame " << frame + 1;
        }
    }
}

// Death acts in two stages. The hit itself disables colliders that have a material and moves the
// object to the Water layer; the object stays active until delayDieAnimTime has passed. With 0.5 s
// that is 25 frames, so the checks at 24 and 26 frames stand on either side of it.
TEST(EnemyDeath, DisablesHitBoxesMovesToWaterAndSwitchesOff) {
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    BaseEnemy& e = SpawnEnemy<BaseEnemy>(*f, "Dummy", {p.x + 5, p.y + 3});
    e.delayDieAnimTime = 0.5f;
    // The collider is handed a pointer to this material, so static storage keeps it valid for as
    // long as the level may use it.
    static const mc::PhysicsMaterial2D material{"EnemyHitBox", 0.4f, 0};
    auto* hitBox = e.gameObject().GetComponent<mc::BoxCollider2D>();
    hitBox->SetSharedMaterial(&material);
    auto& feet = e.gameObject().AddComponent<mc::BoxCollider2D>();
    feet.SetSize({0.3f, 0.2f});
    Wake(e);
    f->Frame();
    EXPECT_EQ(e.gameObject().layer(), game::Layer::Enemy);
    e.Hit(3);
    EXPECT_FALSE(hitBox->enabled()) << "a collider with a material is switched off";
    EXPECT_TRUE(feet.enabled()) << "one without stays";
    EXPECT_EQ(e.gameObject().layer(), mc::Layer::Water);
    f->Frame(24);
    EXPECT_TRUE(e.gameObject().activeSelf());
    f->Frame(2);
    EXPECT_FALSE(e.gameObject().activeSelf()) << "off after delayDieAnimTime";

    // Reuse: waking restores everything.
    e.gameObject().SetActive(true);
    // The enemy object is reused after death, so waking has to undo what dying changed: the dead
    // flag, the health, the disabled hit box and the layer.
    Wake(e);
    EXPECT_FALSE(e.isDeath);
    EXPECT_EQ(e._currentHp, 3);
    EXPECT_TRUE(hitBox->enabled());
    EXPECT_EQ(e.gameObject().layer(), game::Layer::Enemy);
}

// One coin drops per full ten dollars and the remainder is lost: 9 gives none and 35 gives three.
// The first coin appears within the fatal hit, the others follow during the next half second.
TEST(EnemyDeath, CoinsDropTenEachFromTheEffectPool) {
    auto f = EnemyLevel();
    mc::GameObject& coinTemplate = f->host.templates().Create("Effects/Dollar");
    coinTemplate.SetName("Dollar");
    coinTemplate.SetActive(false);
    mc::GameObject& poolObject = f->host.CreateObject("Coins");
    auto& pool = poolObject.AddComponent<game::ObjectPooler>();
    pool.pooledObjects.push_back(&coinTemplate);
    pool.numberObject = 6;
    // The pool is filled during this frame, which is why its size is checked only afterwards.
    f->Frame();
    ASSERT_EQ(pool.objectPooledList.size(), 6u);
    f->gc->effectPooler = &pool;
    auto activeCoins = [&] {
        int n = 0;
        for (auto& m : pool.objectPooledList) n += m && m->activeSelf();
        return n;
    };
    struct Row {
        int dollars;
        int coins;
    };
    // The level and the pool are shared by all rows, so coins left from the previous row are
    // switched off first. Each enemy stands dollars / 10 units further right, for example 3.5 for
    // 35, which gives each row its own place of death.
    for (Row r : {Row{0, 0}, Row{9, 0}, Row{10, 1}, Row{35, 3}}) {
        for (auto& m : pool.objectPooledList) m->SetActive(false);
        mc::Vec3 p = f->player->transform().position();
        BaseEnemy& e =
            SpawnEnemy<BaseEnemy>(*f, "Dummy", {p.x + 5.0f + static_cast<float>(r.dollars) / 10, p.y + 3});
        e.dollarRewared = r.dollars;
        Wake(e);
        f->Frame();
        mc::Vec3 died = e.transform().position();
        e.Hit(3);
        EXPECT_EQ(activeCoins(), r.coins > 0 ? 1 : 0) << r.dollars << ": the first coin at once";
        f->Frame(25);  // 0.5 s
        EXPECT_EQ(activeCoins(), r.coins) << r.dollars;
        if (r.coins > 0) {
            // With all coins switched off beforehand, the first one handed out is expected in slot
            // 0. Only x is compared with the place of death.
            mc::Vec3 at = pool.objectPooledList[0]->transform().position();
            EXPECT_NEAR(at.x, died.x, 1e-4) << "dropped where the enemy died";
        }
    }
}

// The bounds themselves count as on screen, so an enemy at x = 11 attacks and one at 12 does not,
// unless canAttackOnOutOfScreen is set. The step runs once per frame, hence exactly 5 calls in 5
// frames. At -11.5 the enemy has lost its attack but is not yet removed.
TEST(EnemyScreen, AttackStepOnlyOnScreenUnlessAllowed) {
    struct Row {
        const char* name;
        float x;  // the fixture's bounds are x = -11 and x = 11
        bool anywhere;
        bool attacks;
    };
    const Row rows[] = {
        {"inside", 3, false, true},
        {"on the right bound", 11, false, true},
        {"right of the right bound", 12, false, false},
        {"right of the bound, allowed", 12, true, true},
        {"left of the left bound", -11.5f, false, false},
    };
    for (const Row& r : rows) {
        auto f = EnemyLevel();
        AttackProbe& e = SpawnEnemy<AttackProbe>(*f, "Probe", {r.x, 3});
        e.canAttackOnOutOfScreen = r.anywhere;
        Wake(e);
        f->Frame(5);
        EXPECT_EQ(e.attacks, r.attacks ? 5 : 0) << r.name;
        EXPECT_FALSE(e.isDeath) << r.name << ": within 1 unit of the bound it stays";
    }
}

// Removal marks the enemy dead and switches it off without the rewards of a kill. At x = -12.5 it
// is 1.5 units past the left bound, beyond the 1 unit margin. Clearing destroyedOnOutOfScreen
// keeps it there, but does not save an enemy that fell below the level.
TEST(EnemyScreen, RemovedSilentlyLeftOfTheScreenOrBelowTheLevel) {
    struct Row {
        const char* name;
        mc::Vec2 at;
        bool destroyed;
        bool removed;
    };
    const Row rows[] = {
        {"far left", {-12.5f, 3}, true, true},
        {"far left, kept", {-12.5f, 3}, false, false},
        {"fallen out", {3, -7.5f}, true, true},
        {"fallen out, kept on screen flag", {3, -7.5f}, false, true},
    };
    for (const Row& r : rows) {
        auto f = EnemyLevel();
        BaseEnemy& e = SpawnEnemy<BaseEnemy>(*f, "Soldier01", r.at);
        e.destroyedOnOutOfScreen = r.destroyed;
        // Makes a wrong path visible: if removal were handled like an ordinary kill, the level
        // would be won.
        e.isLastMonsterOfStage = true;
        e.dollarRewared = 50;
        Wake(e);
        f->Frame();
        EXPECT_EQ(!e.gameObject().activeSelf(), r.removed) << r.name;
        EXPECT_EQ(e.isDeath, r.removed) << r.name;
        EXPECT_EQ(game::Prefs::GetInt("MonsterKilled"), 0) << r.name;
        EXPECT_FALSE(f->gc->isWin) << r.name;
    }
}

TEST(EnemyTurning, AutoFlipTowardsThePlayer) {
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    // Player on the right: turns at once, whatever the cooldown.
    BaseEnemy& right = SpawnEnemy<BaseEnemy>(*f, "Right", {p.x - 2, p.y + 3});
    // A woken enemy faces left with a positive x scale; facing right is shown by a negative one.
    right.autoFlip = true;
    Wake(right);
    f->Frame();
    EXPECT_FALSE(right._isfacingLeft);
    EXPECT_LT(right.transform().localScale().x, 0);

    // Player on the left of one facing right: only once the cooldown is over.
    BaseEnemy& left = SpawnEnemy<BaseEnemy>(*f, "Left", {p.x + 2, p.y + 3});
    left.autoFlip = true;
    // Set before Wake, because waking loads the flip countdown from this value.
    left.flipDelayTime = 0.5f;
    Wake(left);
    // Turned by hand to face right, away from the player. The 0.5 s cooldown equals 25 frames, so
    // it still faces right after 20 and has turned back after 26.
    left.Flip();
    f->Frame(20);  // 0.4 s
    EXPECT_FALSE(left._isfacingLeft);
    f->Frame(6);
    EXPECT_TRUE(left._isfacingLeft);
    EXPECT_GT(left.transform().localScale().x, 0);

    // Out of range: no turning.
    BaseEnemy& far = SpawnEnemy<BaseEnemy>(*f, "Far", {p.x - 6, p.y + 3});
    // The player is to the right of this enemy too, yet at 6 units it is out of range and keeps
    // its initial left facing.
    far.autoFlip = true;
    Wake(far);
    f->Frame(3);
    EXPECT_TRUE(far._isfacingLeft);
    EXPECT_FALSE(far._isInRange);
}

// PlayAnim with an AnimationName and true skips a request for the animation it remembers as
// current, and that memory starts at move. The string form plays without updating the memory:
// after idle and then "attack", idle is still remembered, so asking for idle again changes
// nothing.
TEST(EnemyWake, ResetsFacingHealthAndTheFirstMoveIsSkipped) {
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    BaseEnemy& e = SpawnEnemy<BaseEnemy>(*f, "Dummy", {p.x + 5, p.y + 3});
    mc::Animator& anim = mctest::AddEnemyAnimator(e.gameObject());
    e._anim = &anim;
    e.PlayAnim(BaseEnemy::AnimationName::move, true);
    EXPECT_EQ(anim.currentStateName(), "") << "move is already the current animation";
    e.PlayAnim(BaseEnemy::AnimationName::idle, true);
    EXPECT_EQ(anim.currentStateName(), "idle");
    e.PlayAnim(std::string_view("attack"), false);
    EXPECT_EQ(anim.currentStateName(), "attack");
    e.PlayAnim(BaseEnemy::AnimationName::idle, true);
    EXPECT_EQ(anim.currentStateName(), "attack") << "the string form leaves the current name alone";

    // Puts the enemy in a used state, facing right, hurt, dead and with its animator off, so that
    // each check after Wake proves a real reset.
    e.Flip();
    e._currentHp = 1;
    e.isDeath = true;
    anim.SetEnabled(false);
    Wake(e);
    EXPECT_TRUE(anim.enabled());
    EXPECT_TRUE(e._isfacingLeft);
    EXPECT_GT(e.transform().localScale().x, 0);
    EXPECT_EQ(e._currentHp, 3);
    EXPECT_FALSE(e.isDeath);
    EXPECT_EQ(e._currentFlipCount, e.flipDelayTime);
    // The remembered animation was idle at this point, so the request for move made by waking is
    // not skipped.
    EXPECT_EQ(anim.currentStateName(), "move");
}

}  // namespace
