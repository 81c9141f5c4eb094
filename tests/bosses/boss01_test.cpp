// The first boss on a small rig built in code (tests/bosses/BossFixture.h), stepped in frames of
// 1/64 s so every timer sums exactly: weapon timings, aiming, the screen rule, damaged looks,
// the death show with its events, the mission and coins, waking again, and the melee rule.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "game/core/GameLayers.h"
#include "game/level/Shake_Mobile.h"
#include "profile/Prefs.h"
#include "profile/SaveKeys.h"
#include "shop/TryCharacter.h"
#include "tests/bosses/BossFixture.h"

namespace {

using game::Boss_01;
using mctest::BossRig;
using mctest::EnemyLevel;
using mctest::SpawnBoss;

// Returns the first root with this name in the host's list, or null. Unlike Copies it also finds
// inactive objects.
mc::GameObject* FirstRoot(const mctest::LevelFixture& f, std::string_view name) {
    for (auto& o : f.host.roots())
        if (o->name() == name) return o.get();
    return nullptr;
}

/// Frames (from waking) in which each weapon fired and the cannon's attack animation started.
struct Timeline {
    // All values are taken from the rig's frame counter, which SpawnBoss does not reset. They
    // count from waking only if the boss was woken at frame 0, and otherwise carry the earlier
    // frames with them.
    std::vector<int> gun1, gun2, shells, attacks, cannonTriggers;
};

// Steps one frame at a time and notes a shot whenever the number of active copies of a template
// has risen. Two copies of the same weapon in one frame would be noted once.
Timeline Record(mctest::LevelFixture& f, BossRig& r, int frames) {
    Timeline t;
    int g1 = 0, g2 = 0, sh = 0;
    for (int i = 0; i < frames; ++i) {
        // Read before the step, so the change from "ready" to "charge" is credited to the frame in
        // which it happens. The charge lasts 0.5 s, or 32 frames, so the body is back in "ready"
        // long before the next cannon attack 96 frames later.
        bool readyBefore = r.bodyAnim->IsInState("ready");
        r.Run(f);
        int n1 = mctest::Copies(f, "Shot1(Clone)"), n2 = mctest::Copies(f, "Shot2(Clone)"),
            n3 = mctest::Copies(f, "Shell(Clone)");
        if (n1 > g1) t.gun1.push_back(r.frame);
        if (n2 > g2) t.gun2.push_back(r.frame);
        if (n3 > sh) t.shells.push_back(r.frame);
        if (readyBefore && r.bodyAnim->IsInState("charge")) t.cannonTriggers.push_back(r.frame);
        // The counts are taken over even when they have fallen, so a copy that goes away does not
        // hide the next shot.
        g1 = n1, g2 = n2, sh = n3;
    }
    // This is the rig's whole history, including attacks from before this call. "hurt_attack" is
    // not counted, so it suits only a boss above half health.
    t.attacks = r.StartsOf("normal_attack");
    return t;
}

TEST(Boss01Weapons, ThreeCyclesKeepTheirOwnTimes) {
    // Frame k ends at k/64 s. A burst starts when its timer reaches attackSpeed; its shot timer
    // counts from that frame, so the first shot comes 31 frames later and then every 32. The cannon
    // waits 96 frames after each attack animation (95 after the one that opens a burst).
    struct Row {
        const char* name;
        float speed2;
        int max2;
        std::vector<int> gun2;
    };
    // With attackSpeed_1 at 2 s a burst opens every 128 frames, at 128, 256, 384 and 512. The
    // first gives shots at 128 + 31 = 159, then 191 and 223.
    const std::vector<int> gun1 = {159, 191, 223, 287, 319, 351, 415, 447, 479, 543, 575, 607};
    // The first cannon burst runs from 128 to its third shell at 415, so it is still going at 384
    // and the next one opens only at 512. That one's first shell comes at 512 + 95 = 607.
    const std::vector<int> shells = {223, 319, 415, 607};
    const std::vector<int> attacks = {128, 224, 320, 512, 608};
    const Row rows[] = {
        {"gun 2 every 3 s, 2 a burst", 3, 2, {223, 255, 415, 447, 607}},
        {"gun 2 every second, 1 a burst", 1, 1, {95, 159, 223, 287, 351, 415, 479, 543, 607}},
    };
    for (const Row& row : rows) {
        // The rig must be declared before the level. Locals are destroyed in reverse order, so the
        // level goes first, while the skeleton data, the hit box material and the rig captured by
        // the listener still exist.
        BossRig r;
        auto f = EnemyLevel();
        mc::Vec3 p = f->player->transform().position();
        SpawnBoss(*f, r, {p.x + 7, p.y});
        Boss_01& b = *r.boss;
        // SpawnBoss has already woken the boss, but no frame has run yet, so the timers start out
        // with these values.
        b.attackSpeed_1 = 2, b.maxBulletGun_1 = 3;
        b.attackSpeed_2 = row.speed2, b.maxBulletGun_2 = row.max2;
        b.attackSpeed_3 = 2, b.maxBulletGun_3 = 3;
        b._delayAttackTime = 0.5f;
        // Ends shortly after frame 608, the last one expected in the lists.
        Timeline t = Record(*f, r, 620);
        EXPECT_EQ(t.gun1, gun1) << row.name;
        EXPECT_EQ(t.gun2, row.gun2) << row.name;
        EXPECT_EQ(t.shells, shells) << row.name;
        EXPECT_EQ(t.attacks, attacks) << row.name << ": the attack animation before every shell";
        EXPECT_EQ(t.cannonTriggers, attacks) << row.name << ": and the body's \"Cannon\" trigger with it";
    }
}

TEST(Boss01Weapons, ShotsFlyAlongTheBarrelsAndShellsGoLeft) {
    struct Row {
        const char* name;
        bool facingRight;
        mc::Vec2 playerOffset;  // from the turret
    };
    const Row rows[] = {
        {"facing left, player low left", false, {-6, -2.3f}},
        {"facing left, player behind", false, {4, -1}},
        {"facing right, player right", true, {5, -2}},
        {"facing right, player up left", true, {-3, 2}},
    };
    for (const Row& row : rows) {
        BossRig r;
        auto f = EnemyLevel();
        mc::Vec3 p = f->player->transform().position();
        SpawnBoss(*f, r, {p.x + 8, p.y});
        Boss_01& b = *r.boss;
        if (row.facingRight) b.Flip();
        // A quarter of a second is 16 frames, so gun 1 fires first at 16 + 31 = 47 and the cannon
        // at 16 + 95 = 111.
        b.attackSpeed_1 = 0.25f;
        b.attackSpeed_3 = 0.25f;
        // A stand-in target keeps still where the player would be.
        mc::GameObject& target = f->host.CreateObject("Target");
        mc::Vec3 gunAt = r.turret->transform().position();
        target.transform().SetPosition({gunAt.x + row.playerOffset.x, gunAt.y + row.playerOffset.y, 0});
        // Swapped in before the first frame, so no shot is ever aimed at the real player.
        b.player = &target;
        r.Run(*f, 120);  // gun 1 fires first at frame 47, the cannon at 111
        // At rotation 0 the barrel points to +x, and after Flip to -x, which is why x is negated
        // for a boss facing right. For the offset {5, -2} this gives atan2(-2, -5), about -158
        // degrees.
        float expected =
            std::atan2(row.playerOffset.y, row.facingRight ? -row.playerOffset.x : row.playerOffset.x) *
            mc::kRad2Deg;
        EXPECT_NEAR(r.turret->transform().rotation(), expected, 1e-3) << row.name;
        EXPECT_NEAR(b.gunRotateDirection.x, row.playerOffset.x, 1e-4) << row.name;
        EXPECT_NEAR(b.gunRotateDirection.y, row.playerOffset.y, 1e-4) << row.name;

        mc::GameObject* shot = FirstRoot(*f, "Shot1(Clone)");
        ASSERT_TRUE(shot) << row.name;
        mc::Vec2 v = shot->GetComponent<mc::Rigidbody2D>()->velocity();
        mc::Vec2 aim = row.playerOffset;
        // The dot product over both lengths is the cosine of the angle between flight and aim. A
        // value of 0.999 allows about 2.6 degrees.
        float cosine = (v.x * aim.x + v.y * aim.y) / (v.Length() * aim.Length());
        EXPECT_GT(cosine, 0.999f) << row.name << ": along the barrel, at the target";
        // 500 times the 0.85 muzzle offset, for one step of 0.02 s on a body of 1 kg.
        EXPECT_NEAR(v.Length(), 500 * 0.85f * 0.02f, 0.05f) << row.name;
        EXPECT_NEAR(shot->transform().localScale().x, 0.5f, 1e-4) << row.name << ": grown to half size";

        mc::GameObject* shell = mctest::LastRoot(*f, "Shell(Clone)");
        ASSERT_TRUE(shell) << row.name;
        mc::Vec2 sv = shell->GetComponent<mc::Rigidbody2D>()->velocity();
        EXPECT_NEAR(sv.x, -10, 0.05f) << row.name << ": always to the world's left";
        EXPECT_NEAR(sv.y, 0, 1e-4) << row.name;
        // The shell left at frame 111, so by frame 184 it has had 73 frames, more than the 64 it
        // needs to grow.
        r.Run(*f, 64);
        EXPECT_NEAR(shell->transform().localScale().x, 1, 1e-4)
            << row.name << ": grown to full size over 1 s";
    }
}

TEST(Boss01Weapons, OffScreenNeitherAimsNorFiresAndItsTimersWait) {
    BossRig r;
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    SpawnBoss(*f, r, {12, p.y});  // the fixture's right bound is x = 11
    Boss_01& b = *r.boss;
    // More than 6 s, enough for every weapon to have fired if its timer ran.
    r.Run(*f, 400);
    EXPECT_EQ(mctest::Copies(*f, "Shot1(Clone)") + mctest::Copies(*f, "Shot2(Clone)") +
                  mctest::Copies(*f, "Shell(Clone)"),
              0);
    EXPECT_EQ(r.turret->transform().rotation(), 0) << "no aim";
    // The timers must stand at 0, not merely hold their fire. Time saved up off screen would let
    // the boss shoot the moment it appears.
    EXPECT_EQ(b._currentAttackTime_1, 0);
    EXPECT_EQ(b._currentAttackTime_2, 0);
    EXPECT_EQ(b._currentAttackTime_3, 0);
    EXPECT_TRUE(r.StartsOf("normal_attack").empty());

    b.transform().SetPosition({8, p.y, 0});
    // One frame more than the 159 that gun 1 needs for its first shot. The rig's counter goes on
    // from 400.
    Timeline t = Record(*f, r, 160);
    ASSERT_FALSE(t.gun1.empty());
    EXPECT_EQ(t.gun1.front(), 400 + 159) << "counted from the first frame on screen";
    EXPECT_NE(r.turret->transform().rotation(), 0);
}

TEST(Boss01Weapons, KilledDuringABurstFiresNoMore) {
    BossRig r;
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    SpawnBoss(*f, r, {p.x + 7, p.y});
    r.Run(*f, 160);  // gun 1's first shot of the burst is out, the cannon is charging
    Boss_01& b = *r.boss;
    // Both flags are checked first, so that the kill really falls inside a gun burst and a cannon
    // charge.
    ASSERT_TRUE(b.isAttack_Gun_1);
    ASSERT_TRUE(b.Shooting);
    int shots = mctest::Copies(*f, "Shot1(Clone)") + mctest::Copies(*f, "Shot2(Clone)");
    b.Hit(b.hp);
    ASSERT_TRUE(b.isDeath);
    // Runs to frame 410, past the shots due at 191 and 223 and the shells due at 223 and 319.
    r.Run(*f, 250);
    EXPECT_EQ(mctest::Copies(*f, "Shot1(Clone)") + mctest::Copies(*f, "Shot2(Clone)"), shots);
    EXPECT_EQ(mctest::Copies(*f, "Shell(Clone)"), 0);
}

TEST(Boss01Looks, DamagedVariantsFromHalfHealthOn) {
    struct Row {
        int hp, current;
        bool hurt;
    };
    // The damaged look needs the current health to be at most half of the full. Of 9 that means 4
    // but not 5, and a boss with 1 of 1 is still undamaged.
    const Row rows[] = {{20, 20, false}, {20, 11, false}, {20, 10, true}, {20, 1, true},
                        {9, 5, false},   {9, 4, true},    {1, 1, false}};
    for (const Row& row : rows) {
        BossRig r;
        auto f = EnemyLevel();
        mc::Vec3 p = f->player->transform().position();
        SpawnBoss(*f, r, {p.x + 7, p.y});
        Boss_01& b = *r.boss;
        b.hp = row.hp;
        b.maxBulletGun_3 = 1;  // one attack animation, then the idle
        // Woken a second time because hp was changed after SpawnBoss had already woken it. The
        // damage has to wait until after the next frame, or the refill would undo it.
        b.OnEnableEnemy();
        r.Run(*f);  // its scene start fills the health up
        if (row.current < row.hp) b.Hit(row.hp - row.current);
        ASSERT_EQ(b._currentHp, row.current);
        // The cannon's first attack (frame 128) and the idle after it.
        r.Run(*f, 127 + static_cast<int>(mctest::kAttackLength * 64) + 2);
        // The attack starts at frame 128 and lasts 1.75 s, or 112 frames, so it ends at 240. The
        // run stops at 242, when the idle is playing.
        const char* attack = row.hurt ? "hurt_attack" : "normal_attack";
        const char* idle = row.hurt ? "hurt_idle" : "normal_idle";
        EXPECT_EQ(r.StartsOf(attack).size(), 1u) << row.hp << "/" << row.current;
        EXPECT_EQ(r.skeleton->currentAnimationName(), idle) << row.hp << "/" << row.current;
    }
}

TEST(Boss01Looks, IntroPlaysStartThenTheIdleChosenWhenItBegan) {
    BossRig r;
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    SpawnBoss(*f, r, {30, p.y});  // off screen: no cannon animations in between
    Boss_01& b = *r.boss;
    r.Run(*f, 47);
    EXPECT_TRUE(r.StartsOf("start").empty()) << "not before 0.75 s";
    r.Run(*f, 1);
    EXPECT_EQ(r.StartsOf("start"), std::vector<int>{48});
    // Leaves 10 of 20, which would already call for the damaged idle. The normal one must still
    // follow, since it was queued when "start" began.
    b.Hit(b.hp / 2);  // hurt while "start" plays
    r.Run(*f, static_cast<int>(mctest::kStartLength * 64));
    EXPECT_EQ(r.StartsOf("normal_idle"), std::vector<int>{48 + 128});
    EXPECT_TRUE(r.StartsOf("hurt_idle").empty());
    EXPECT_EQ(r.skeleton->currentAnimationName(), "normal_idle");
}

TEST(Boss01Death, ShowSinksTheWreckCompletesTheMissionOnceAndDropsCoins) {
    BossRig r;
    auto f = EnemyLevel();
    mc::GameObject& shaker = f->host.CreateObject("Trial");
    auto& shake = shaker.AddComponent<game::Shake_Mobile>();
    shaker.AddComponent<game::TryCharacter>();
    // The coin template has to exist before the pool is given it, and the pool gets a frame of its
    // own before the game controller uses it. That frame is not counted by the rig.
    mc::GameObject& coinTemplate = f->host.templates().Create("Effects/Dollar");
    coinTemplate.SetName("Dollar");
    coinTemplate.SetActive(false);
    mc::GameObject& poolObject = f->host.CreateObject("Coins");
    auto& pool = poolObject.AddComponent<game::ObjectPooler>();
    pool.pooledObjects.push_back(&coinTemplate);
    // Exactly as many as a reward of 300 needs at 10 a coin.
    pool.numberObject = 30;
    f->Frame();
    f->gc->effectPooler = &pool;
    auto activeCoins = [&] {
        int n = 0;
        for (auto& m : pool.objectPooledList) n += m && m->activeSelf();
        return n;
    };

    mc::Vec3 p = f->player->transform().position();
    SpawnBoss(*f, r, {p.x + 7, p.y});
    Boss_01& b = *r.boss;
    b.isLastMonsterOfStage = true;
    b.dollarRewared = 300;
    // Thirty coins at 0.2 s each take 6 s, so all of them are out before the boss switches off.
    b.delayDieAnimTime = 7;
    // Read before the kill, so the test checks the increase and does not depend on the saved value
    // it starts from.
    int czone = game::SaveKeys::Czone.Get();
    // Stops short of frame 128, where the first burst would open.
    r.Run(*f, 100);
    b.Hit(b.hp);
    b.Hit(5);  // a shot on the wreck changes nothing
    EXPECT_TRUE(f->gc->isWin);
    EXPECT_EQ(game::SaveKeys::Czone.Get(), czone + 1) << "won once";
    EXPECT_EQ(game::Prefs::GetFloat("MISSIONPROGRESS"), 1);
    EXPECT_EQ(game::Prefs::GetInt("zone2"), 1);
    EXPECT_EQ(game::Prefs::GetInt("zone1"), 1);
    EXPECT_EQ(game::Prefs::GetInt("MonsterKilled"), 1);
    EXPECT_FLOAT_EQ(shake.shakeAmount, 0.3f);
    EXPECT_FLOAT_EQ(shake.shakeTimer, 3);
    // The layer and the hit boxes change with the kill itself, before another frame runs, so the
    // wreck stops taking part in hits at once.
    EXPECT_EQ(r.root->layer(), mc::Layer::Water);
    EXPECT_FALSE(r.hull->enabled());

    r.Run(*f, 63);
    EXPECT_TRUE(r.StartsOf("die").empty()) << "not before 1 s";
    r.Run(*f, 1);
    EXPECT_EQ(r.StartsOf("die").size(), 1u);
    EXPECT_EQ(r.body->transform().localPosition(), (mc::Vec3{0, 0, 0}));
    // 96 frames bring "die" to its event at 1.5 s, and one more makes sure it has been sent.
    r.Run(*f, static_cast<int>(mctest::kSinkAt * 64) + 1);
    // The skeleton's event, by name, on the boss.
    EXPECT_EQ(r.body->transform().localPosition(), Boss_01::kSunkBody);
    EXPECT_FALSE(r.hull->enabled());
    EXPECT_FALSE(r.top->enabled());

    // After 64 and 97 frames this adds 285, which makes 446, two short of the 448 frames in 7 s.
    // The 4 frames that follow cross that mark.
    r.Run(*f, 7 * 64 - 64 - 97 - 2);  // just before 7 s after the kill
    EXPECT_EQ(activeCoins(), 30) << "300 in coins of 10";
    EXPECT_TRUE(r.root->activeSelf());
    r.Run(*f, 4);
    EXPECT_FALSE(r.root->activeSelf()) << "off after delayDieAnimTime";
    EXPECT_EQ(game::SaveKeys::Czone.Get(), czone + 1);
    EXPECT_EQ(game::Prefs::GetInt("MonsterKilled"), 1);
}

TEST(Boss01Death, WakingAgainRestoresTheBodyAndHitBoxes) {
    BossRig r;
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    SpawnBoss(*f, r, {p.x + 7, p.y});
    Boss_01& b = *r.boss;
    b.delayDieAnimTime = 3;
    r.Run(*f, 10);
    b.Hit(b.hp);
    // This is 194 frames. The wreck sinks at about 64 + 96 = 160 and the object switches off at
    // 192, so both have happened.
    r.Run(*f, 64 * 3 + 2);
    ASSERT_FALSE(r.root->activeSelf());
    ASSERT_EQ(r.body->transform().localPosition(), Boss_01::kSunkBody);

    r.root->SetActive(true);
    b.OnEnableEnemy();
    // No frame has run since the wake, so everything checked here must be restored by the waking
    // calls themselves.
    EXPECT_EQ(r.body->transform().localPosition(), (mc::Vec3{0, 0, 0}));
    EXPECT_TRUE(r.hull->enabled());
    EXPECT_TRUE(r.top->enabled());
    EXPECT_FALSE(b.isDeath);
    EXPECT_EQ(b._currentHp, b.hp);
    EXPECT_EQ(r.root->layer(), game::Layer::Enemy);
    // Drops the entries of the first life, so the count of "start" below covers only the second.
    r.started.clear();
    Timeline t = Record(*f, r, 200);
    EXPECT_EQ(r.StartsOf("start").size(), 1u) << "the intro again";
    EXPECT_FALSE(t.gun1.empty()) << "and it fights again";
}

// Calls the operations by name, as the skeleton's events do, on a living boss. The two sounds are
// only checked for being found.
TEST(Boss01Death, TransitionBodyAndItsWayBackByName) {
    BossRig r;
    auto f = EnemyLevel();
    mc::Vec3 p = f->player->transform().position();
    SpawnBoss(*f, r, {p.x + 7, p.y});
    ASSERT_TRUE(r.boss->CallByName("TransitionBody"));
    EXPECT_EQ(r.body->transform().localPosition(), Boss_01::kSunkBody);
    EXPECT_FALSE(r.hull->enabled());
    ASSERT_TRUE(r.boss->CallByName("ReTurnBasePosition"));
    EXPECT_EQ(r.body->transform().localPosition(), (mc::Vec3{0, 0, 0}));
    EXPECT_TRUE(r.hull->enabled());
    EXPECT_TRUE(r.top->enabled());
    EXPECT_TRUE(r.boss->CallByName("PlayExplosionSound"));
    EXPECT_TRUE(r.boss->CallByName("playMiniDieSound"));
}

TEST(Boss01Melee, APressByTheBossShootsAndNeverStrikes) {
    BossRig r;
    auto f = EnemyLevel();
    ASSERT_TRUE(f->pc);
    mc::Vec3 p = f->player->transform().position();
    // The hull is 3 wide and centred 0.25 to the right of the boss, so its left edge lies 2.2 +
    // 0.25 - 1.5 = 0.95 from the player.
    SpawnBoss(*f, r, {p.x + 2.2f, p.y});  // the hull box reaches into the melee circle
    Boss_01& b = *r.boss;
    r.Run(*f);
    // Recording must be on before the press, or the shot it fires would be missed.
    f->RecordShots();
    f->pc->OnFire(true);
    EXPECT_GE(f->shots.size(), 1u) << "the press fires instead";
    EXPECT_FALSE(f->pc->state.melee);
    f->pc->OnFire(false);
    // 40 frames are 0.625 s. A strike that began in spite of the rule would show up as lost
    // health.
    r.Run(*f, 40);  // past when a strike would land
    EXPECT_EQ(b._currentHp, b.hp);
    EXPECT_FALSE(b.isDeath);
}

}  // namespace
