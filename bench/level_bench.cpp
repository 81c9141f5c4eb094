// The test level at its busiest: 40 infantry soldiers awake around the player across the screen,
// walking, shooting, throwing and striking (or, in the second benchmark, the same 40 with the
// creatures, drones, tanks and turrets among them, one kind in two), while the player fires without pause and
// extra player shots keep about 150 projectiles and effects in flight. Killed enemies come back from the
// enemy pool, as an encounter trigger would bring them. One iteration is one frame of 1/60 s (physics, frame
// tick, routines, tweens, animations; nothing is drawn); only host.Frame is timed. Reported: mean and p99
// frame time, heap allocations per frame, pool growth in the measured window, and the objects the frames
// copied from templates (enemy shots are one-off copies by design).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "bench/AllocationCount.h"
#include "engine/anim/Animations.h"
#include "engine/core/Host.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"
#include "game/enemies/BaseEnemy.h"
#include "game/level/GameController.h"
#include "game/level/ObjectPooler.h"
#include "game/player/PlayerControl.h"
#include "game/player/PlayerHealth.h"
#include "game/projectiles/Bullet.h"
#include "profile/Prefs.h"

namespace {

constexpr double kDt = 1.0 / 60;
constexpr int kEnemies = 40;
constexpr int kInFlight = 150;
/// The warm-up lasts until the pools have gone this long without growing (they start small and
/// may grow, so the fight first takes them to the most members it ever has out), within a cap.
constexpr int kQuietPoolSeconds = 30;
constexpr int kMaxWarmUpSeconds = 300;
constexpr float kGroundTop = -2.6f;
constexpr const char* kInfantry[] = {"Soldier01_Rifle", "Soldier01_Grenade", "Soldier03_Rifle",
                                     "Soldier03_Knife", "Soldier05"};
// Infantry and the other kinds taking turns.
constexpr const char* kMixed[] = {
    "Soldier01_Rifle", "Dog",  "Soldier01_Grenade", "Bug_1",  "Soldier03_Rifle", "FlyWorm",
    "Soldier03_Knife", "UFO1", "Soldier05",         "Girida", "Soldier01_Rifle", "D-Cokka",
    "Soldier03_Rifle", "Tara", "Soldier03_Knife",   "Turret", "Soldier05",       "Predator"};
struct KindList {
    const char* const* names;
    int count;
};
constexpr KindList kInfantryOnly{kInfantry, sizeof(kInfantry) / sizeof(kInfantry[0])};
constexpr KindList kWithCreatures{kMixed, sizeof(kMixed) / sizeof(kMixed[0])};
// Extra player shots, spread over the levels of the machine gun and the other straight guns.
constexpr const char* kExtraShots[] = {"BulletM_0", "BulletM_1", "BulletM_2", "BulletN_0", "BulletN_1"};
constexpr int kShotKinds = sizeof(kExtraShots) / sizeof(kExtraShots[0]);

struct BusyLevel {
    mc::Host host;
    mc::Physics2D physics{host};
    mc::Tweens tweens{host};
    mc::Animations animations{host};
    mc::Input input{host};
    mc::UiSystem ui{host};

    game::GameController* gc = nullptr;
    game::ObjectPooler* enemyPool = nullptr;
    game::ObjectPooler* bulletPool = nullptr;
    game::ObjectPooler* effectPool = nullptr;
    mc::GameObject* player = nullptr;
    game::PlayerHealth* health = nullptr;
    /// One enemy per slot; a slot whose enemy died or left is filled again from the pool.
    std::vector<mc::Handle<game::BaseEnemy>> slots = std::vector<mc::Handle<game::BaseEnemy>>(kEnemies);
    /// One-off copies at the scene root seen after the last frame, to tell the new ones.
    std::vector<mc::Handle<mc::GameObject>> seenCopies, nowCopies;
    int nextShot = 0;
    long respawns = 0;
    int warmUpFrames = 0;
    bool ok = false;
    std::string error;

    KindList kinds;

    explicit BusyLevel(KindList k) : kinds(k) {
        seenCopies.reserve(4096);
        nowCopies.reserve(4096);
        game::Prefs::DeleteAll();
        ui.ConnectInput();
        mc::Camera::SetScreenSize(1280, 720);
        mc::SceneLoader::Install(host);
        if (!host.scenes().LoadNow("TestLevel")) {
            error = "TestLevel did not load";
            return;
        }
        Frames(90);  // the player drops onto the ground
        gc = game::GameController::instance.get();
        player = host.FindWithTag("Player");
        if (!gc || !player || !gc->enemyPooler || !gc->bulletPooler || !gc->effectPooler) {
            error = "the level has no controller, player or pools";
            return;
        }
        enemyPool = gc->enemyPooler.get();
        bulletPool = gc->bulletPooler.get();
        effectPool = gc->effectPooler.get();
        health = player->GetComponent<game::PlayerHealth>();
        FillEnemyPool();

        // The player stands between the start and the first encounter, aims ahead and fires.
        player->transform().SetPosition({2, kGroundTop + 0.1f, 0});
        Frames(30);
        gc->OnPlayerFire(true);
        for (int i = 0; i < kEnemies; ++i) Respawn(i);
        int quiet = 0, growth = PoolGrowth();
        for (warmUpFrames = 0; warmUpFrames < 60 * kMaxWarmUpSeconds && quiet < 60 * kQuietPoolSeconds;
             ++warmUpFrames) {
            Tick();
            int now = PoolGrowth();
            quiet = now == growth ? quiet + 1 : 0;
            growth = now;
        }
        ok = true;
    }
    ~BusyLevel() {
        host.DestroyAll();
        game::Prefs::DeleteAll();
    }

    int PoolGrowth() const {
        return enemyPool->GrowthCount() + bulletPool->GrowthCount() + effectPool->GrowthCount();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) host.Frame(kDt);
    }

    /// The scene's enemy pool lists its kinds; one still empty gets the kinds' templates here and
    /// is filled the way its start would fill it.
    void FillEnemyPool() {
        bool hasKinds = false;
        for (auto& t : enemyPool->pooledObjects)
            for (int i = 0; i < kinds.count; ++i) hasKinds = hasKinds || (t && t->name() == kinds.names[i]);
        if (hasKinds) return;
        for (int i = 0; i < kinds.count; ++i)
            if (mc::GameObject* t = host.templates().Load(std::string("Enemies/") + kinds.names[i]))
                enemyPool->pooledObjects.push_back(t);
        enemyPool->numberObject = kEnemies / kinds.count + 4;
        enemyPool->Start();
    }

    /// Slot i: kinds in turn; two thirds stand right of the player facing left, the rest left of
    /// it facing right, all within the screen and their attack range.
    void Respawn(int i) {
        const char* kind = kinds.names[i % kinds.count];
        mc::GameObject* e = enemyPool->GetObject(kind);
        if (!e) return;
        mc::Vec3 p = player->transform().position();
        bool right = i % 3 != 2;
        float spread = static_cast<float>((i * 7) % 13) / 12.0f;  // 0..1
        float x = right ? p.x + 1.2f + 3.6f * spread : p.x - 1.2f - 3.4f * spread;
        e->transform().SetPosition({x, kGroundTop + 0.05f + 0.4f * spread, 0});
        e->transform().SetLocalScale(1);
        e->SetActive(true);
        auto* enemy = e->GetComponent<game::BaseEnemy>();
        if (!enemy) return;
        enemy->isLastMonsterOfStage = false;
        enemy->OnEnableEnemy();
        if (!right) enemy->Flip();
        slots[static_cast<size_t>(i)] = enemy;
        ++respawns;
    }

    int InFlight() const {
        int n = 0;
        for (const game::ObjectPooler* pool : {bulletPool, effectPool})
            for (auto& h : pool->objectPooledList)
                if (mc::GameObject* o = h.get(); o && o->activeSelf()) ++n;
        return n + static_cast<int>(nowCopies.size());
    }

    /// An extra player shot from the muzzle height, fanned between level and steeply up.
    void ExtraShot() {
        int k = nextShot++;
        mc::GameObject* shot = bulletPool->GetObject(kExtraShots[k % kShotKinds]);
        if (!shot) return;
        auto* b = shot->GetComponent<game::Bullet>();
        if (b) {
            b->isDestroyed = false;
            b->autoDestroyTime = 1.2f;
        }
        float degrees = static_cast<float>((k * 37) % 70);
        bool right = k % 4 != 3;
        if (!right) degrees = 180 - degrees;
        mc::Vec3 p = player->transform().position();
        shot->transform().SetPosition({p.x, p.y + 1.0f, 0});
        shot->transform().SetRotation(degrees);
        shot->SetActive(true);
        if (b) b->OnEnableBullet();
        float r = degrees * mc::kDeg2Rad;
        if (auto* rb = shot->GetComponent<mc::Rigidbody2D>())
            rb->SetVelocity({12 * std::cos(r), 12 * std::sin(r)});
    }

    /// What the game and the player would do between frames: the fight goes on.
    void KeepBusy() {
        if (health) {
            health->health = 1000;  // the player outlives the fight
            health->isDied = false;
        }
        for (int i = 0; i < kEnemies; ++i) {
            game::BaseEnemy* e = slots[static_cast<size_t>(i)].get();
            if (!e || e->isDeath || !e->gameObject().activeInHierarchy()) Respawn(i);
        }
        // A few per frame up to the mark, not a wall at once.
        for (int n = InFlight(), k = 0; n < kInFlight && k < 4; ++n, ++k) ExtraShot();
    }

    struct CopyTraffic {
        int made = 0;
        int gone = 0;
    };
    /// Collects the one-off copies now at the root (the player aside); counts those made and those
    /// destroyed since the last call. A destroyed copy's handle reads null, so a new copy at a
    /// reused address still counts as new.
    CopyTraffic NoteCopies() {
        CopyTraffic t;
        for (auto& h : seenCopies) t.gone += !h;
        nowCopies.clear();
        for (const auto& root : host.roots()) {
            mc::GameObject* o = root.get();
            if (!o->name().ends_with("(Clone)") || o->CompareTag("Player")) continue;
            nowCopies.push_back(o);
            bool seen = false;
            for (auto& h : seenCopies) seen = seen || h.get() == o;
            t.made += !seen;
        }
        seenCopies.assign(nowCopies.begin(), nowCopies.end());
        return t;
    }

    void Tick() {
        KeepBusy();
        host.Frame(kDt);
        NoteCopies();
    }
};

void BusyLevelFrame(benchmark::State& state, KindList kinds) {
    BusyLevel level(kinds);
    if (!level.ok) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    const size_t frames = static_cast<size_t>(state.max_iterations);
    std::vector<double> times;
    times.reserve(frames);
    const int growthBefore = level.PoolGrowth();
    const long respawnsBefore = level.respawns;
    long keepAllocs = 0, allocs = 0, quietAllocs = 0, quietFrames = 0, made = 0, gone = 0;
    double alive = 0, inRange = 0, inFlight = 0, bodies = 0, awake = 0, contacts = 0, touching = 0;
    for (auto _ : state) {
        long a0 = mcbench::AllocationCount();
        level.KeepBusy();
        long a1 = mcbench::AllocationCount();
        auto t0 = std::chrono::steady_clock::now();
        level.host.Frame(kDt);
        auto t1 = std::chrono::steady_clock::now();
        long frameAllocs = mcbench::AllocationCount() - a1;
        double seconds = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(seconds);
        times.push_back(seconds);
        keepAllocs += a1 - a0;
        allocs += frameAllocs;
        BusyLevel::CopyTraffic t = level.NoteCopies();
        made += t.made;
        gone += t.gone;
        if (t.made == 0 && t.gone == 0) {
            quietAllocs += frameAllocs;
            ++quietFrames;
        }
        for (auto& h : level.slots)
            if (game::BaseEnemy* e = h.get(); e && !e->isDeath && e->gameObject().activeInHierarchy()) {
                alive += 1;
                inRange += e->OnScreen() && e->_isInRange;
            }
        inFlight += level.InFlight();
        b2World& world = level.physics.world();
        bodies += world.GetBodyCount();
        contacts += world.GetContactCount();
        for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) awake += b->IsAwake() && b->IsEnabled();
        for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) touching += c->IsTouching();
    }
    const double n = static_cast<double>(times.size());
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    double mean = 0;
    for (double t : times) mean += t;
    mean /= n;
    state.counters["mean_ms"] = mean * 1e3;
    state.counters["p99_ms"] = sorted[std::min(sorted.size() - 1, static_cast<size_t>(0.99 * n))] * 1e3;
    state.counters["max_ms"] = sorted.back() * 1e3;
    // Heap allocations inside host.Frame, all of them; then those of frames in which no one-off copy
    // was made or destroyed (the pools, routines, physics, animation and the AI on their own).
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
    state.counters["allocs_in_quiet_frames"] = static_cast<double>(quietAllocs);
    state.counters["quiet_frames"] = static_cast<double>(quietFrames);
    state.counters["copies_per_frame"] = static_cast<double>(made) / n;
    state.counters["allocs_per_copy"] =
        made ? static_cast<double>(allocs - quietAllocs) / static_cast<double>(made) : 0;
    state.counters["copies_destroyed"] = static_cast<double>(gone);
    // Taking enemies and shots from the pools between frames.
    state.counters["bench_allocs"] = static_cast<double>(keepAllocs);
    state.counters["pool_growth"] = level.PoolGrowth() - growthBefore;
    state.counters["pool_growth_warmup"] = growthBefore;
    state.counters["warmup_s"] = level.warmUpFrames * kDt;
    // Members per kind wherever a pool grew: the initial fill a fight like this one needs.
    std::string sizes;
    for (const game::ObjectPooler* pool : {level.enemyPool, level.bulletPool, level.effectPool}) {
        if (pool->GrowthCount() == 0) continue;
        for (auto& t : pool->pooledObjects) {
            if (!t) continue;
            int members = 0;
            for (auto& h : pool->objectPooledList)
                if (mc::GameObject* o = h.get(); o && o->name() == t->name() + "(Clone)") ++members;
            if (members > pool->numberObject) sizes += t->name() + "=" + std::to_string(members) + " ";
        }
    }
    state.SetLabel(sizes);
    state.counters["enemies_alive"] = alive / n;
    state.counters["enemies_in_range"] = inRange / n;
    state.counters["in_flight"] = inFlight / n;
    // The physics the frames carried: bodies (awake ones are what the solver steps, one island each
    // unless touching), and contact pairs the broad phase keeps (touching ones are what narrow phase found).
    state.counters["bodies"] = bodies / n;
    state.counters["bodies_awake"] = awake / n;
    state.counters["contacts"] = contacts / n;
    state.counters["contacts_touching"] = touching / n;
    state.counters["respawns"] = static_cast<double>(level.respawns - respawnsBefore);
}
void BM_BusyLevelFrame(benchmark::State& state) {
    BusyLevelFrame(state, kInfantryOnly);
}
void BM_BusyLevelFrameWithCreatures(benchmark::State& state) {
    BusyLevelFrame(state, kWithCreatures);
}
BENCHMARK(BM_BusyLevelFrame)->Iterations(60 * 60)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusyLevelFrameWithCreatures)
    ->Iterations(60 * 60)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
