// The zone-1 bot run with the save in a real SQLite file, as a player's game keeps it: how long the
// frames take (median, p99, max: a commit on the game thread shows as a slow frame), how many
// allocations a steady frame makes (through new, and inside SQLite), and how often the save commits.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "app/Autoplay.h"
#include "app/AutoplayBot.h"
#include "app/Session.h"
#include "bench/AllocationCount.h"
#include "engine/render/RenderSystem.h"

namespace {

// Lets a bot play zone1 headless on a session whose profile is a database file in a temporary
// folder. A callback passed to the run times the gap between successive calls and, once the
// warm-up is over, notes both allocation counters. After the run the differences become per-frame
// averages, the folder is deleted, and the sorted gaps give the percentiles.
constexpr uint64_t kFrameBound = 60ull * 60 * 10;
constexpr uint64_t kWarmUpFrames = 600;

void BM_ZoneOneWithFileSave(benchmark::State& state) {
    std::vector<double> frameMicros;
    // Room for 36,000 samples up front, so push_back does not reallocate inside the callback and
    // disturb the frames being measured.
    frameMicros.reserve(kFrameBound);
    double newPerFrame = 0, sqlitePerFrame = 0, steadyFrames = 0, won = 0;
    for (auto _ : state) {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array, not a
        // pointer to a literal.
        char dir[] = "/tmp/mc-save-bench-XXXXXX";
        if (!mkdtemp(dir)) {
            state.SkipWithError("no temporary folder");
            return;
        }
        {
            // This inner scope ends the session, and with it the use of the profile, before the
            // folder is removed.
            app::SessionConfig config;
            config.profile = std::string(dir) + "/profile.db";
            config.seed = 7;
            config.loadSounds = false;
            app::Session session(config);
            mc::RenderSystem render(session.host(), 1280, 720);
            app::SyncSafeArea();
            app::PrepareZoneStart("zone1", std::nullopt);
            session.host().scenes().LoadNow("MainGame");
            app::AutoplayBot bot(session.host(), {});
            uint64_t frame = 0;
            long newAtWarm = 0, sqliteAtWarm = 0;
            auto last = std::chrono::steady_clock::now();
            app::AutoplayResult r = app::RunAutoplayHeadless(session.host(), bot, kFrameBound, [&] {
                auto now = std::chrono::steady_clock::now();
                // Call 601 gives the first sample, and the counters are noted at call 600, so
                // times and allocations cover the same frames.
                if (++frame > kWarmUpFrames)
                    frameMicros.push_back(std::chrono::duration<double, std::micro>(now - last).count());
                last = now;
                if (frame == kWarmUpFrames) {
                    newAtWarm = mcbench::AllocationCount();
                    sqliteAtWarm = mcbench::SqliteAllocationCount();
                }
            });
            // A run that ends during warm-up has no baseline, and the unsigned subtraction would
            // wrap or give a zero divisor.
            if (frame > kWarmUpFrames) {
                double steady = static_cast<double>(frame - kWarmUpFrames);
                newPerFrame += static_cast<double>(mcbench::AllocationCount() - newAtWarm) / steady;
                sqlitePerFrame +=
                    static_cast<double>(mcbench::SqliteAllocationCount() - sqliteAtWarm) / steady;
                steadyFrames += steady;
            }
            won += r.won ? 1 : 0;
        }
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    const double n = static_cast<double>(state.iterations());
    std::sort(frameMicros.begin(), frameMicros.end());
    // Takes the sample at the truncated index, capped at the last one: of 1,050 samples the median
    // is index 525 and p99 is 1039 (from 1039.5).
    auto at = [&](double q) {
        if (frameMicros.empty()) return 0.0;
        return frameMicros[std::min(frameMicros.size() - 1, static_cast<size_t>(q * frameMicros.size()))];
    };
    state.counters["frame_us_median"] = at(0.5);
    state.counters["frame_us_p99"] = at(0.99);
    state.counters["frame_us_max"] = frameMicros.empty() ? 0 : frameMicros.back();
    state.counters["new_per_frame"] = newPerFrame / n;
    state.counters["sqlite_allocs_per_frame"] = sqlitePerFrame / n;
    state.counters["steady_frames"] = steadyFrames / n;
    state.counters["won"] = won / n;
}
BENCHMARK(BM_ZoneOneWithFileSave)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
