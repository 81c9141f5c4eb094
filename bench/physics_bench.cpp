// Cost of a physics step with 300 dynamic boxes piled on the ground, and of queries among them.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <memory>

#include "engine/core/Host.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

constexpr int kBoxes = 300;

struct Pile {
    mc::Host host;
    mc::Physics2D physics{host, mc::PhysicsSettings{}};

    // Twelve piles of 25 boxes side by side, each box in contact with its neighbours.
    explicit Pile(bool allowSleep) {
        physics.world().SetAllowSleeping(allowSleep);
        mc::GameObject& ground = host.CreateObject("Ground");
        ground.AddComponent<mc::BoxCollider2D>().SetSize({60, 1});
        for (int i = 0; i < kBoxes; ++i) {
            int column = i % 12, row = i / 12;
            mc::GameObject& o = host.CreateObject("Box");
            o.transform().SetPosition(
                {-13.2f + 2.4f * column + 0.05f * static_cast<float>(row % 2), 1.0f + 0.52f * row, 0});
            o.AddComponent<mc::Rigidbody2D>();
            o.AddComponent<mc::BoxCollider2D>().SetSize({0.5f, 0.5f});
        }
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) physics.OnPhysicsStep(0.02f);
    }
    int TouchingContacts() {
        int n = 0;
        for (b2Contact* c = physics.world().GetContactList(); c; c = c->GetNext()) n += c->IsTouching();
        return n;
    }
};

// Settled piles, sleeping off: every body is solved every step (the worst steady case).
void BM_Step300PiledBoxes(benchmark::State& state) {
    Pile pile(false);
    pile.Steps(150);
    for (auto _ : state) pile.physics.OnPhysicsStep(0.02f);
    state.counters["contacts"] = pile.TouchingContacts();
    state.counters["bodies"] = pile.physics.world().GetBodyCount();
}
BENCHMARK(BM_Step300PiledBoxes)->Unit(benchmark::kMicrosecond);

// The first second after the drop, while the piles fall, collide and settle (50 steps per iteration).
void BM_Step300BoxesFallingIntoPiles(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto pile = std::make_unique<Pile>(true);
        state.ResumeTiming();
        pile->Steps(50);
        state.PauseTiming();
        pile.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_Step300BoxesFallingIntoPiles)->Unit(benchmark::kMillisecond);

// A whole host frame of one step, as the game runs it.
void BM_Frame300PiledBoxes(benchmark::State& state) {
    Pile pile(false);
    pile.Steps(150);
    for (auto _ : state) pile.host.Frame(0.02);
}
BENCHMARK(BM_Frame300PiledBoxes)->Unit(benchmark::kMicrosecond);

void BM_QueriesAmong300Boxes(benchmark::State& state) {
    Pile pile(false);
    pile.Steps(150);
    std::vector<mc::Collider2D*> found;
    found.reserve(64);
    float x = -14;
    for (auto _ : state) {
        x = x > 14 ? -14 : x + 0.37f;
        auto hit = mc::Physics2D::Raycast({x, 20}, {0, -1}, 30);
        auto line = mc::Physics2D::Linecast({x, 2}, {x + 1, 2});
        int n = mc::Physics2D::OverlapCircleAll({x, 1.5f}, 1.0f, mc::Physics2D::kDefaultRaycastLayers, found);
        benchmark::DoNotOptimize(hit);
        benchmark::DoNotOptimize(line);
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_QueriesAmong300Boxes)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// For reference: the bare Box2D step of the same pile, and the sync pass a moved transform costs.
void BM_Box2DStepOnly300PiledBoxes(benchmark::State& state) {
    Pile pile(false);
    pile.Steps(150);
    for (auto _ : state) pile.physics.world().Step(0.02f, 8, 3);
}
BENCHMARK(BM_Box2DStepOnly300PiledBoxes)->Unit(benchmark::kMicrosecond);

// A transform moved by code makes the next query check every body and collider once.
void BM_SyncAfterAMove300Boxes(benchmark::State& state) {
    Pile pile(false);
    pile.Steps(150);
    mc::Transform& t = pile.host.roots().back()->transform();
    float x = t.position().x;
    for (auto _ : state) {
        x = -x;
        t.SetPosition({x, 30, 0});
        pile.physics.SyncTransforms();
    }
}
BENCHMARK(BM_SyncAfterAMove300Boxes)->Unit(benchmark::kMicrosecond);

}  // namespace
