// The front end's two waits a player feels, on one core, with the software renderer drawing:
// - cold start: from nothing to the first drawn frame of the start screen, as the program starts
//   (the save opened, every sound rendered, the scene built, one frame run and drawn);
// - a zone start: from the main menu's Play through the loading screen to the first drawn frame of
//   zone 1 ("MainGame"), in wall time while frames run as fast as they go (the level is read on the
//   loading screen's worker thread meanwhile).
// Each also reports the process's peak memory afterwards.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>

#include "app/Session.h"
#include "engine/core/Host.h"
#include "engine/render/RenderSystem.h"
#include "frontend/MainMenuScript.h"
#include "profile/Prefs.h"
#include "profile/SaveKeys.h"

namespace {

using Clock = std::chrono::steady_clock;

double PeakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double Ms(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

void BM_ColdStartToFirstStartFrame(benchmark::State& state) {
    double total = 0, scene = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        app::SessionConfig config;  // a save in memory; sounds rendered as the program does
        app::Session session(config);
        mc::RenderSystem render(session.host(), 1280, 720);
        render.SetDrawEveryFrame(true);
        app::SyncSafeArea();
        auto built = Clock::now();
        session.host().scenes().LoadNow("Start");
        session.host().Frame(1.0 / 60);
        total += Ms(start);
        scene += Ms(built);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["first_frame_ms"] = total / n;
    state.counters["scene_and_frame_ms"] = scene / n;
    state.counters["peak_rss_MB"] = PeakMegabytes();
}
BENCHMARK(BM_ColdStartToFirstStartFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MenuPlayThroughLoadingToZoneOne(benchmark::State& state) {
    double total = 0, loading = 0, frames = 0;
    for (auto _ : state) {
        app::SessionConfig config;
        config.loadSounds = false;
        app::Session session(config);
        mc::Host& host = session.host();
        mc::RenderSystem render(host, 1280, 720);
        render.SetDrawEveryFrame(true);
        app::SyncSafeArea();
        game::SaveKeys::FirstMainMenu.Set();
        host.scenes().LoadNow("MainMenu");
        for (int i = 0; i < 60; ++i) host.Frame(1.0 / 60);
        game::MainMenuScript* menu = game::MainMenuScript::instance.get();
        if (!menu) {
            state.SkipWithError("no main menu");
            return;
        }
        auto pressed = Clock::now();
        Clock::time_point loadingShown{};
        menu->OnClickPlay();
        int n = 0;
        while (host.scenes().activeName() != "MainGame" && n < 100000) {
            host.Frame(1.0 / 60);
            ++n;
            if (loadingShown == Clock::time_point{} && host.scenes().activeName() == "Loading")
                loadingShown = Clock::now();
        }
        host.Frame(1.0 / 60);  // the zone's first frame, drawn
        total += Ms(pressed);
        loading += Ms(loadingShown);
        frames += n;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["play_to_zone_frame_ms"] = total / n;
    state.counters["loading_to_zone_frame_ms"] = loading / n;
    state.counters["frames"] = frames / n;
    state.counters["peak_rss_MB"] = PeakMegabytes();
}
BENCHMARK(BM_MenuPlayThroughLoadingToZoneOne)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
