// Cost of the player in a level with its HUD: one physics tick and one frame tick of the player's
// controller and health and of the level controller, while the player runs, aims and fires; and
// the whole frame of that level for comparison, where heap allocations are counted (the steady
// loop must make none).
#include <benchmark/benchmark.h>

#include "bench/AllocationCount.h"
#include "tests/player/LevelFixture.h"

namespace {

/// A level whose player runs right, aims up-right with the joystick held and fires the default gun.
struct RunningLevel {
    std::unique_ptr<mctest::LevelFixture> f;

    RunningLevel() {
        mctest::FreshProfile();
        mctest::LevelOptions o;
        o.bulletCopies = 60;
        f = std::make_unique<mctest::LevelFixture>(o);
        f->Frame(40);
        f->gc->SetRotateHand(true);
        mc::Input::SetVirtualAxis("Horizontal", 0.8f);
        mc::Input::SetVirtualAxis("Vertical", 0.5f);
        f->gc->OnPlayerFire(true);
        f->Frame(300);  // bullets cycle through the pool; every cache is warm
    }
    ~RunningLevel() {
        mc::Input::SetVirtualAxis("Horizontal", 0);
        mc::Input::SetVirtualAxis("Vertical", 0);
    }
};

// The player's own work per tick: controller and health physics tick, then their frame tick and the
// level controller's (HUD labels, the coin pulse, the back key). Physics and the other services are
// outside the measurement. One iteration is one second of play (50 ticks), after which the bullets
// it fired go back to the pool as their lifetimes would send them; tick_time is the cost of one tick.
void BM_PlayerPhysicsAndFrameTick(benchmark::State& state) {
    constexpr int kTicks = 50;
    RunningLevel level;
    auto& f = *level.f;
    long shots = 0;
    for (auto _ : state) {
        f.gc->SetCointTextTimeScale();
        for (int i = 0; i < kTicks; ++i) {
            f.gc->FixedUpdate();
            f.pc->FixedUpdate();
            f.pc->Update();
            f.gc->Update();
        }
        for (auto& h : f.bulletPool->objectPooledList)
            if (mc::GameObject* b = h.get(); b && b->activeSelf()) {
                b->SetActive(false);
                ++shots;
            }
    }
    state.counters["shots_per_second"] = static_cast<double>(shots) / static_cast<double>(state.iterations());
    state.counters["tick_time"] = benchmark::Counter(
        kTicks, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlayerPhysicsAndFrameTick)->Unit(benchmark::kMicrosecond);

// The whole frame of the level (one physics step with the world, every handler, tweens, animations).
void BM_LevelFrameWithPlayerFiring(benchmark::State& state) {
    RunningLevel level;
    auto& f = *level.f;
    long before = mcbench::AllocationCount();
    for (auto _ : state) f.host.Frame(0.02);
    state.counters["allocations"] = static_cast<double>(mcbench::AllocationCount() - before);
    int out = 0;
    for (auto& h : f.bulletPool->objectPooledList)
        if (mc::GameObject* b = h.get()) out += b->activeSelf();
    state.counters["bullets_out"] = out;
}
BENCHMARK(BM_LevelFrameWithPlayerFiring)->Unit(benchmark::kMicrosecond);

}  // namespace
