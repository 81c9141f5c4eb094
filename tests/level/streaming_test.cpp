/*
 * Checks what happens as the player moves through a level: triggers wake pooled enemies, fight
 * zones lock the camera, checkpoints save progress and the camera shakes. Most tests build a
 * StreamLevel, which fills the enemy pool with templates before the first tick, then place
 * triggers around the player and advance time in steps of 1/64 s. Delays are thus counted in
 * ticks, and state is read straight from the trigger, the pool and the level controller. The
 * profile is reset before each test because checkpoints write to saved preferences.
 */
#include <gtest/gtest.h>

#include "engine/data/Fields.h"
#include "engine/render/Camera.h"
#include "game/core/GameLayers.h"
#include "game/level/CheckHeadPlayer.h"
#include "game/level/EnableEnemy.h"
#include "game/level/Shake_Mobile.h"
#include "profile/Prefs.h"
#include "tests/player/LevelFixture.h"

namespace {

using game::BaseEnemy;
using game::CheckHeadPlayer;
using game::EnableEnemy;
using mctest::LevelFixture;
using mctest::LevelOptions;

/// Stands in for the dog kind: only its bomb spot matters here.
class Dog : public BaseEnemy {
public:
    // The start value lies far from any trigger used here, so a changed spot proves that the spawn
    // wrote to it.
    mc::Vec3 bombBoxs{-99, -99, 0};
    void Bind(mc::FieldIO& io) override {
        BaseEnemy::Bind(io);
        io("bombBoxs", bombBoxs);
    }
};

class Streaming : public ::testing::Test {
protected:
    void SetUp() override { mctest::FreshProfile(); }
};

/// A level whose enemy pool holds `copies` of each named enemy kind; frames of 1/64 s.
struct StreamLevel {
    std::unique_ptr<LevelFixture> f;
    game::ObjectPooler* enemies = nullptr;

    // Templates and the copy count must be in the pool before the first Tick. The pool stores
    // plain pointers to templates that belong to the host. If the level failed to build, gc is
    // null and enemies stays null too, so tests assert gc before they use anything else.
    explicit StreamLevel(std::initializer_list<const char*> kinds, int copies = 3, LevelOptions o = {}) {
        f = std::make_unique<LevelFixture>(o);
        if (!f->gc) return;
        enemies = f->gc->enemyPooler.get();
        for (const char* kind : kinds) {
            mc::GameObject& t = f->host.templates().Create(std::string("Enemies/") + kind);
            t.SetName(kind);
            t.SetLayer(game::Layer::Enemy);
            t.AddComponent<BaseEnemy>();
            enemies->pooledObjects.push_back(&t);
        }
        enemies->numberObject = copies;
    }
    /// An encounter trigger at x, made before the scene's first frame.
    EnableEnemy& Trigger(const char* kind, float x, int number, float delay = 0.5f, float range = 2) {
        mc::GameObject& o = f->host.CreateObject(std::string("Spawn_") + kind);
        o.transform().SetPosition({x, 1, 0});
        auto& e = o.AddComponent<EnableEnemy>();
        // The fields are set after the component is added but before the next tick, so the
        // trigger's first update already sees them.
        e.name = kind;
        e.number = number;
        e.delaySpawnTime = delay;
        e.distanceToPlayer = range;
        return e;
    }
    // Only x changes. The velocity is cleared so that earlier movement does not carry the player
    // away from the chosen spot during the following ticks.
    void PlayerTo(float x) {
        mc::Vec3 p = f->player->transform().position();
        f->player->transform().SetPosition({x, p.y, p.z});
        if (f->body) f->body->SetVelocity({0, 0});
    }
    float PlayerX() const { return f->player->transform().position().x; }
    // Counts active pool entries whose name contains the text anywhere, so "Boss" also matches
    // "Boss_Tank". Null entries are skipped.
    int Awake(std::string_view kind) const {
        int n = 0;
        for (auto& m : enemies->objectPooledList)
            if (m && m->activeSelf() && m->name().find(kind) != std::string::npos) ++n;
        return n;
    }
    // One tick is 1/64 s, which a float holds exactly, so 32 ticks add up to 0.5 s without
    // rounding.
    void Tick(int n = 1) { f->FineFrame(n); }
};

TEST_F(Streaming, TriggerWakesOneEnemyAtATimeAfterTheDelayWhileThePlayerIsNear) {
    StreamLevel L({"Soldier"});
    ASSERT_TRUE(L.f->gc) << L.f->error;
    L.Tick();
    float x = L.PlayerX() + 6;
    EnableEnemy& e = L.Trigger("Soldier", x, 2, /*delay=*/0.5f, /*range=*/2);
    e.isLastEnemy = true;
    e.scaleSize = 1.5f;
    L.Tick();
    ASSERT_EQ(L.f->gc->listEnemySpawner.size(), 1u);
    // A full second is twice the delay, yet the timer must stay at zero because 6 units is beyond
    // the range of 2.
    L.Tick(64);
    EXPECT_EQ(L.Awake("Soldier"), 0) << "the player is 6 units away: nothing counts";
    EXPECT_EQ(e._currentTime, 0);

    L.PlayerTo(x - 1.5f);
    // At 1.5 units the timer runs: 31 ticks give 0.484 s, and the next one reaches exactly 0.5 s.
    L.Tick(31);
    EXPECT_EQ(L.Awake("Soldier"), 0) << "31/64 s in range: not yet";
    L.Tick();
    ASSERT_EQ(L.Awake("Soldier"), 1) << "half a second in range wakes the first";
    BaseEnemy* first = e._currentEnemy.get();
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->transform().position().x, x);
    EXPECT_EQ(first->transform().localScale(), (mc::Vec3{1.5f, 1.5f, 1.5f}));
    EXPECT_TRUE(first->isLastMonsterOfStage);
    // The number counts spawns still to come, so it drops from 2 to 1 when the enemy appears, not
    // when it dies.
    EXPECT_EQ(e.number, 1);

    L.Tick(64);
    EXPECT_EQ(L.Awake("Soldier"), 1) << "the next waits for the first to die";
    first->Hit(100);
    ASSERT_TRUE(first->isDeath);
    L.Tick();
    BaseEnemy* second = e._currentEnemy.get();
    ASSERT_NE(second, first) << "the delay had long passed: the next comes on the next tick";
    EXPECT_EQ(e.number, 0);
    EXPECT_TRUE(e._isActived);
    // With the number already at 0, neither putting the second enemy away nor killing it may bring
    // out another one.
    second->gameObject().SetActive(false);  // put away without dying, as off screen
    L.Tick();
    EXPECT_EQ(e._currentEnemy.get(), second);
    second->gameObject().SetActive(true);
    second->Hit(100);
    L.Tick(64);
    EXPECT_EQ(e._currentEnemy.get(), second) << "a finished trigger spawns no more";
    EXPECT_EQ(e.number, 0);
}

TEST_F(Streaming, AnEnemyPutAwayWithoutDyingLetsTheNextCome) {
    StreamLevel L({"Soldier"});
    ASSERT_TRUE(L.f->gc) << L.f->error;
    L.Tick();
    EnableEnemy& e = L.Trigger("Soldier", L.PlayerX() + 1, 2, 0.25f);
    // The delay of 0.25 s is 16 ticks, and one more leaves a tick to spare.
    L.Tick(17);
    BaseEnemy* first = e._currentEnemy.get();
    ASSERT_NE(first, nullptr);
    // This is twice the delay, so only the living first enemy can be holding the second back.
    L.Tick(32);
    EXPECT_EQ(e._currentEnemy.get(), first) << "alive and out: the next waits";
    EXPECT_EQ(e.number, 1);
    first->gameObject().SetActive(false);
    L.Tick();
    // The pool returns the same object, so comparing pointers would show no change. The drop from
    // 1 to 0 is what proves a second spawn.
    EXPECT_EQ(e.number, 0) << "the second came";
    EXPECT_TRUE(first->gameObject().activeSelf()) << "the pool hands the same copy out again";
    EXPECT_EQ(L.Awake("Soldier"), 1);
}

TEST_F(Streaming, ZeroNumberIsDoneOnEntryAndAPassedBossCountsDownWithoutSpawning) {
    StreamLevel L({"Soldier", "Boss_Tank"});
    ASSERT_TRUE(L.f->gc) << L.f->error;
    L.Tick();
    float px = L.PlayerX();
    // With no delay and nothing to spawn, the trigger has to finish on its first tick in range
    // without taking its number to -1.
    EnableEnemy& none = L.Trigger("Soldier", px + 1, 0, /*delay=*/0);
    EnableEnemy& boss = L.Trigger("Boss_Tank", px + 1.5f, 2, /*delay=*/0.25f, /*range=*/3);
    EXPECT_TRUE(boss.IsBossTrigger());
    L.Tick();
    EXPECT_TRUE(none._isActived) << "in range at once, nothing to spawn";
    EXPECT_EQ(none.number, 0) << "never below zero";
    // The player ends 1 unit beyond the marker, well within the range of 3, so being past it is
    // what stops the spawn and not the distance.
    L.PlayerTo(px + 2.5f);  // past the boss marker, still within its range
    // Each block of 16 ticks is one delay of 0.25 s and accounts for one skipped spawn: 2 to 1,
    // then 1 to 0.
    L.Tick(16);
    EXPECT_EQ(boss.number, 1) << "a passed boss spawn is skipped but counted";
    L.Tick(16);
    EXPECT_EQ(boss.number, 0);
    EXPECT_TRUE(boss._isActived);
    EXPECT_EQ(L.Awake("Boss"), 0);
    EXPECT_EQ(L.Awake("Soldier"), 0);
}

TEST_F(Streaming, ASpawnedDogCollectsItsBombsWhereItsTriggerStands) {
    // This replaces the game's own type under the same name for the whole process, which is why
    // the end of the test registers the game components again.
    mc::ComponentTypes::Register<Dog>("Dog");
    // The list is empty because the constructor would give its templates a plain BaseEnemy. The
    // template is built by hand below to carry the Dog above.
    StreamLevel L({});
    ASSERT_TRUE(L.f->gc) << L.f->error;
    mc::GameObject& t = L.f->host.templates().Create("Enemies/Dog");
    t.SetName("Dog");
    t.AddComponent<Dog>();
    L.enemies->pooledObjects.push_back(&t);
    L.Tick();
    float x = L.PlayerX() + 1;
    EnableEnemy& e = L.Trigger("Dog", x, 1, 0);
    L.Tick(2);
    BaseEnemy* spawned = e._currentEnemy.get();
    ASSERT_NE(spawned, nullptr);
    // The trigger keeps a BaseEnemy pointer, so the cast also proves that the pool copied the
    // test's own class.
    auto* dog = dynamic_cast<Dog*>(spawned);
    ASSERT_NE(dog, nullptr);
    EXPECT_FLOAT_EQ(dog->bombBoxs.x, x);
    // Trigger places its object at y = 1, so the bomb spot moves from (-99, -99) to (x, 1).
    EXPECT_FLOAT_EQ(dog->bombBoxs.y, 1);
    EXPECT_EQ(dog->hp, 3) << "nothing else of the dog is touched";
    // The level is destroyed first, so none of its Dog objects is alive when the name is bound to
    // another type.
    L.f.reset();
    game::RegisterGameComponents();  // data naming "Dog" makes the game's own kind again
}

TEST_F(Streaming, ATriggerThePlayerStartsPastIsSpent) {
    StreamLevel L({"Soldier"});
    ASSERT_TRUE(L.f->gc) << L.f->error;
    L.Tick();
    // The trigger stands 1 unit behind the player. It must switch itself off and stay out of the
    // level's spawner list instead of waking an enemy at once, as its zero delay would allow.
    EnableEnemy& e = L.Trigger("Soldier", L.PlayerX() - 1, 1, 0);
    L.Tick(4);
    EXPECT_FALSE(e.gameObject().activeSelf());
    EXPECT_TRUE(L.f->gc->listEnemySpawner.empty());
    EXPECT_EQ(L.Awake("Soldier"), 0);
}

TEST_F(Streaming, FightZoneHoldsUntilBothTriggersAreDoneAndNoEnemyStandsStrictlyInside) {
    StreamLevel L({"Soldier", "Drone"});
    ASSERT_TRUE(L.f->gc) << L.f->error;
    mc::GameObject& go = L.f->host.CreateObject("GoText");
    go.transform().SetParent(&L.f->camera->transform(), false);
    // The sign starts at zero size, so the growth at the end is measured from a known value.
    go.transform().SetLocalScale(0.0f);
    L.Tick();
    float px = L.PlayerX();
    // Bounds are -11 and 11; only triggers inside (-10, 10) belong to the fight.
    EnableEnemy& a = L.Trigger("Soldier", 2, 1, 0.1f, 30);
    // A range of 30 covers the whole fight area, so both triggers run wherever the player stands.
    // Their delay of 0.1 s is 6.4 ticks, so it takes 7.
    EnableEnemy& b = L.Trigger("Drone", 5, 2, 0.1f, 30);
    // At 10.5 this trigger is within the bounds of 11 but outside the inner limit of 10. Its tiny
    // range keeps it from spawning, so its number can be compared later.
    EnableEnemy& outside = L.Trigger("Soldier", 10.5f, 3, 0.1f, 0.01f);
    ASSERT_LT(px, 2);
    mc::GameObject& zoneObj = L.f->host.CreateObject("Fight");
    auto& zone = zoneObj.AddComponent<CheckHeadPlayer>();
    L.Tick();
    // Entry is called directly with the player's collider, after a tick in which the zone and the
    // triggers have started.
    zone.OnTriggerEnter2D(*L.f->player->GetComponent<mc::Collider2D>());
    ASSERT_TRUE(zone.isIn);
    ASSERT_EQ(zone._spawnerListInRange.size(), 2u);
    EXPECT_EQ(zone._spawnerListInRange[0].get(), &a);
    EXPECT_EQ(zone._spawnerListInRange[1].get(), &b);
    EXPECT_TRUE(L.f->gc->rightBounder->activeSelf()) << "the wall closes";
    EXPECT_TRUE(L.f->pc->forceStop);
    auto* follow = L.f->camera->GetComponent<mc::CameraFollow>();
    EXPECT_FALSE(follow->enabled()) << "the camera stops";

    // Kill every enemy as it appears, except the last drone, which is kept alive.
    BaseEnemy* lastDrone = nullptr;
    // The limit of 200 ticks, about 3 s, ends the loop even if a trigger stalls. It normally stops
    // once both numbers reach zero.
    for (int i = 0; i < 200 && (a.number > 0 || b.number > 0); ++i) {
        L.Tick();
        for (EnableEnemy* t : {&a, &b}) {
            BaseEnemy* e = t->_currentEnemy.get();
            if (!e || e->isDeath) continue;
            // The number falls at the spawn, so zero together with a living enemy means that this
            // is the last drone.
            if (t == &b && b.number == 0) {
                lastDrone = e;
                continue;
            }
            e->Hit(100);
        }
        EXPECT_TRUE(zone.enabled()) << "enemies still to come hold the zone";
    }
    ASSERT_EQ(a.number, 0);
    ASSERT_EQ(b.number, 0);
    ASSERT_NE(lastDrone, nullptr);
    EXPECT_EQ(outside.number, 3) << "the trigger off screen is not part of it";
    // Both triggers are finished and the soldier is dead, so the drone alone keeps the zone
    // closed.
    L.Tick(8);
    EXPECT_TRUE(zone.enabled()) << "a live drone at x = 5 holds it";
    EXPECT_TRUE(L.f->gc->rightBounder->activeSelf());

    // The drone is still alive here. Since the bound is at 11 and the test is strict, 11 does not
    // lie inside and the zone lets go.
    lastDrone->transform().SetPosition({11, 1, 0});  // exactly on the right bound
    L.Tick(2);
    EXPECT_FALSE(zone.enabled()) << "an enemy on the bound does not count";
    EXPECT_FALSE(L.f->gc->rightBounder->activeSelf());
    EXPECT_FALSE(L.f->pc->forceStop);
    EXPECT_TRUE(follow->enabled());
    L.Tick(64);
    EXPECT_NEAR(go.transform().localScale().x, 1, 1e-3) << "the go sign grows over 1 s";
    // Three seconds cover the 2 s wait and leave a second for the shrinking.
    L.Tick(64 * 3);
    EXPECT_NEAR(go.transform().localScale().x, 0, 1e-3) << "and shrinks after 2 s more";
}

TEST_F(Streaming, FightZoneHiddenAtStartNeverReleasesTheCamera) {
    StreamLevel L({"Soldier"});
    ASSERT_TRUE(L.f->gc) << L.f->error;
    auto& zone = L.f->host.CreateObject("Fight").AddComponent<CheckHeadPlayer>();
    // Set before the first tick, so the zone reads it when it starts and disables itself. The
    // entry handler still works when called directly, but no release follows.
    zone.isHideOnStart = true;
    L.Tick();
    EXPECT_FALSE(zone.enabled());
    zone.OnTriggerEnter2D(*L.f->player->GetComponent<mc::Collider2D>());
    EXPECT_TRUE(zone.isIn) << "entering still works";
    L.Tick(32);
    EXPECT_TRUE(L.f->gc->rightBounder->activeSelf()) << "nothing to fight, yet it stays closed";
    EXPECT_TRUE(L.f->pc->forceStop);
}

// Pairs a zone with the preference keys it saves under: zone1 uses the plain names, Zone3 uses
// names with a suffix.
struct CheckpointCase {
    const char* zone;
    const char* progressKey;
    const char* checkpointKey;
};

TEST_F(Streaming, CheckpointStoresIndexOverCountOncePerScene) {
    const CheckpointCase cases[] = {{"zone1", "MISSIONPROGRESS", "CHECKPOINT_NUMBER"},
                                    {"Zone3", "MISSIONPROGRESS_ZONE3", "CHECKPOINT_NUMBER_ZONE3"}};
    for (const CheckpointCase& c : cases) {
        SCOPED_TRACE(c.zone);
        mctest::FreshProfile();
        // Both runs share one profile, as the reset is outside this loop. The second run shows
        // that a new scene may write again although the first one has already stored its
        // checkpoint.
        for (int run = 0; run < 2; ++run) {
            LevelOptions o;
            o.zoneName = c.zone;
            // Listed out of order: the level sorts them by x.
            for (float x : {60.0f, 20.0f, 40.0f, 80.0f})
                o.extraObjects.push_back(
                    {{"name", "Check" + std::to_string(static_cast<int>(x))},
                     {"position", {x, 1}},
                     {"components",
                      {{{"type", "BoxCollider2D"}, {"size", {1, 4}}, {"isTrigger", true}},
                       {{"type", "CheckHeadPlayer"}, {"isCheckPoint", true}}}}});
            LevelFixture f(o);
            ASSERT_TRUE(f.gc) << f.error;
            f.Frame();
            ASSERT_EQ(f.gc->listStopObject.size(), 4u);
            // Sorted by x the checkpoints are 20, 40, 60 and 80, so this one has index 2 and
            // progress 2 / 4 = 0.5. In listed order it would have had index 0.
            auto* third = f.Find("Check60")->GetComponent<CheckHeadPlayer>();
            // A real contact: the player is carried into the checkpoint's area.
            f.player->transform().SetPosition({60, 0.6f, 0});
            f.body->SetVelocity({0, 0});
            // A few frames let physics report the contact, unlike the fight tests, which call the
            // handler themselves.
            f.Frame(3);
            ASSERT_TRUE(third->isIn);
            EXPECT_FLOAT_EQ(game::Prefs::GetFloat(c.progressKey, -1), 2.0f / 4.0f);
            EXPECT_EQ(game::Prefs::GetInt(c.checkpointKey, -5), 2);
            // Leaving and coming back in the same scene writes nothing.
            game::Prefs::SetInt(c.checkpointKey, 7);
            // The area is 1 wide, from 59.5 to 60.5, so 66 is clearly outside it and still far
            // from the next checkpoint at 80.
            f.player->transform().SetPosition({66, 0.6f, 0});
            f.Frame(3);
            f.player->transform().SetPosition({60, 0.6f, 0});
            f.Frame(3);
            EXPECT_EQ(game::Prefs::GetInt(c.checkpointKey, -5), 7);
            game::Prefs::SetInt(c.checkpointKey, 2);  // the next run restarts there
        }
    }
}

TEST_F(Streaming, ShakeJittersAroundTheRestPointAndZoneTwoOnlyVertically) {
    // The other shake test spells the second zone "Zone2". Both spellings are expected to give the
    // vertical shake.
    for (const char* zone : {"zone1", "zone2"}) {
        SCOPED_TRACE(zone);
        LevelOptions o;
        o.zoneName = zone;
        LevelFixture f(o);
        ASSERT_TRUE(f.gc) << f.error;
        f.Frame();
        f.pc->forceStop = true;
        f.camera->GetComponent<mc::CameraFollow>()->SetEnabled(false);
        auto& shaker = f.host.CreateObject("Trial").AddComponent<game::Shake_Mobile>();
        mc::Vec3 rest = f.camera->transform().position();
        shaker.ShakeCamera(0.4f, 0.5f);
        bool xMoved = false, yMoved = false;
        // The shake lasts 32 ticks, so all 31 samples fall while it is still running. The 4 ticks
        // after the loop take it past its end.
        for (int i = 0; i < 31; ++i) {
            f.FineFrame();
            mc::Vec3 p = f.camera->transform().position();
            xMoved = xMoved || p.x != rest.x;
            yMoved = yMoved || p.y != rest.y;
            EXPECT_LE(std::fabs(p.x - rest.x), 0.4f + 1e-5f);
            EXPECT_LE(std::fabs(p.y - rest.y), 0.4f + 1e-5f);
            EXPECT_GE(p.y, 0);
        }
        EXPECT_TRUE(yMoved);
        // One check serves both zones: x has to move in zone1 and must not move in zone2.
        EXPECT_EQ(xMoved, std::string(zone) == "zone1");
        f.FineFrame(4);
        EXPECT_EQ(shaker.CameraOldYPos, game::Shake_Mobile::kNoShake);
        EXPECT_NEAR(f.camera->transform().position().x, rest.x, 1e-5f) << "back where it stood";
        EXPECT_FLOAT_EQ(f.camera->transform().position().y, rest.y);
    }
}

}  // namespace
