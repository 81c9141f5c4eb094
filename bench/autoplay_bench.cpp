// The built-in player's headless run of zone 1 on one core: game seconds simulated per wall second
// (the whole frame: physics, gameplay, the bot and the HUD, with the renderer idle as in a headless
// run) and the process's peak memory afterwards. One iteration is one whole run, from the scene load
// to the win, the loss or ten game-minutes.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>

#include "app/Autoplay.h"
#include "app/AutoplayBot.h"
#include "app/Session.h"
#include "bench/AllocationCount.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

namespace {

constexpr uint64_t kFrameBound = 60ull * 60 * 10;

double PeakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_AutoplayZoneOne(benchmark::State& state) {
    double gameSeconds = 0, wallSeconds = 0, frames = 0, won = 0;
    long long steadyAllocations = 0, windows = 0;
    for (auto _ : state) {
        app::SessionConfig config;  // a save in memory
        config.seed = 7;
        config.loadSounds = false;
        app::Session session(config);
        mc::RenderSystem render(session.host(), 1280, 720);
        app::SyncSafeArea();
        app::PrepareZoneStart("zone1", std::nullopt);
        session.host().scenes().LoadNow("MainGame");
        app::AutoplayBot bot(session.host(), {});
        auto start = std::chrono::steady_clock::now();
        // Allocations are counted over the second half of each second of play, once the level runs.
        uint64_t frame = 0;
        long before = 0;
        app::AutoplayResult r = app::RunAutoplayHeadless(session.host(), bot, kFrameBound, [&] {
            ++frame;
            if (frame < 300) return;
            if (frame % 60 == 30) before = mcbench::AllocationCount();
            if (frame % 60 == 59) {
                steadyAllocations += mcbench::AllocationCount() - before;
                ++windows;
            }
        });
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += r.gameTime;
        frames += static_cast<double>(r.frames);
        won += r.won ? 1 : 0;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["game_s"] = gameSeconds / n;
    state.counters["frames"] = frames / n;
    state.counters["won"] = won / n;
    state.counters["peak_rss_MB"] = PeakMegabytes();
    state.counters["allocs_per_half_second"] =
        windows > 0 ? static_cast<double>(steadyAllocations) / static_cast<double>(windows) : 0;
}
BENCHMARK(BM_AutoplayZoneOne)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
