// Cost of a level's projectiles: 150 pooled shots kept in the air against a wall of enemies, each
// hit showing an impact from the effect pool and each shot going back to its pool and out again.
// One iteration is one whole frame (physics tick, frame tick, routines and scheduled calls); heap
// allocations during the measured frames are counted (the steady loop must make none).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationCount.h"
#include "game/core/GameLayers.h"
#include "tests/projectiles/ProjectileFixture.h"

namespace {

struct Barrage {
    static constexpr int kShots = 150;
    mctest::ProjectileFixture f;
    game::ObjectPooler* pool = nullptr;
    std::vector<game::BaseEnemy*> enemies;
    int next = 0;

    Barrage() {
        mc::GameObject& tmpl = f.host.CreateObject("BulletM_0");
        tmpl.SetActive(false);
        tmpl.SetLayer(game::Layer::PlayerBullet);
        tmpl.AddComponent<mc::Rigidbody2D>().SetGravityScale(0);
        auto& c = tmpl.AddComponent<mc::CircleCollider2D>();
        c.SetRadius(0.1f);
        c.SetTrigger(true);
        tmpl.AddComponent<mc::SpriteRenderer>();
        auto& b = tmpl.AddComponent<game::Bullet>();
        b.isDestroyedOnHit = true;
        b.isAoeDamage = true;
        b.aoeRange = 0.8f;
        b.layerMask = mc::LayerMask::Of(game::Layer::Enemy);
        f.effects->numberObject = 60;
        f.effects->willGrow = false;
        mc::GameObject& poolObject = f.host.CreateObject("Bullets");
        pool = &poolObject.AddComponent<game::ObjectPooler>();
        pool->pooledObjects.push_back(&tmpl);
        pool->numberObject = kShots + 30;
        for (int i = 0; i < 40; ++i)
            enemies.push_back(
                &f.Enemy("Soldier",
                         {6.0f + 0.9f * static_cast<float>(i % 4), -4.0f + 0.5f * static_cast<float>(i / 4)},
                         1000000));
        f.Frame();
        for (int i = 0; i < 400; ++i) Tick();  // every pool member and effect has flown
    }

    /// Keeps 150 shots in the air: three new ones per tick, each living a second at most.
    void Tick() {
        for (int k = 0; k < 3; ++k) {
            mc::GameObject* shot = pool->GetObject("BulletM_0");
            if (!shot) break;
            auto* b = shot->GetComponent<game::Bullet>();
            b->isDestroyed = false;
            b->autoDestroyTime = 1;
            float y = -4.0f + 0.1f * static_cast<float>(next++ % 50);
            shot->transform().SetPosition({0, y, 0});
            shot->SetActive(true);
            b->OnEnableBullet();
            shot->GetComponent<mc::Rigidbody2D>()->SetVelocity({12, 0});
        }
        f.Frame();
    }
};

void BM_ProjectileFrame(benchmark::State& state) {
    Barrage level;
    long before = mcbench::AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        level.Tick();
        ++frames;
    }
    long allocations = mcbench::AllocationCount() - before;
    int flying = 0;
    for (auto& h : level.pool->objectPooledList)
        if (mc::GameObject* o = h.get(); o && o->activeSelf()) ++flying;
    state.counters["shots_flying"] = flying;
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["pool_size"] = static_cast<double>(level.pool->objectPooledList.size());
}
BENCHMARK(BM_ProjectileFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
