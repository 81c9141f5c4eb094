// Frame cost of a large scene, and loading one from JSON.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentTypes.h"
#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/data/SceneLoader.h"

namespace {

// Three small behaviours of the kind gameplay objects carry.
struct Mover : mc::Component {
    // Stays 1 in the frame benchmark; the loaded scene gives 2.0 under the same key that Bind
    // names.
    float speed = 1;
    void Update() override {
        mc::Vec3 p = transform().localPosition();
        p.x += speed * mc::Time::deltaTime();
        transform().SetLocalPosition(p);
    }
    void Bind(mc::FieldIO& io) override { io("speed", speed); }
};
struct Ticker : mc::Component {
    int ticks = 0;
    void FixedUpdate() override { ++ticks; }
    void Bind(mc::FieldIO& io) override { io("ticks", ticks); }
};
// Reads the position in LateUpdate, after Mover has written it in Update, and sums x so that the
// read has a lasting result.
struct Watcher : mc::Component {
    float seen = 0;
    void LateUpdate() override { seen += transform().position().x; }
    void Bind(mc::FieldIO& io) override { io("seen", seen); }
};

// These names must match the "type" values in MakeScene. Both benchmarks call this, since a filter
// may run either alone, and the library may enter a benchmark function repeatedly, so the same
// names get registered again.
void Register() {
    mc::ComponentTypes::Register<Mover>("BenchMover");
    mc::ComponentTypes::Register<Ticker>("BenchTicker");
    mc::ComponentTypes::Register<Watcher>("BenchWatcher");
}

// One frame of 1/50 s: one physics tick and one frame tick over 2,000 objects × 3 components.
void BM_FrameWith2000Objects(benchmark::State& state) {
    Register();
    mc::Host host;
    for (int i = 0; i < 2000; ++i) {
        mc::GameObject& o = host.CreateObject("obj");
        o.AddComponent<Mover>();
        o.AddComponent<Ticker>();
        o.AddComponent<Watcher>();
    }
    // One untimed frame first, so that work done only on the first frame stays out of the
    // measurement.
    host.Frame(0.02);
    for (auto _ : state) host.Frame(0.02);
    state.counters["components"] = static_cast<double>(host.liveComponentCount());
}
BENCHMARK(BM_FrameWith2000Objects)->Unit(benchmark::kMicrosecond);

// Object i stands at x = i * 0.5, so 2000 objects run from 0 to 999.5 with no two in one place.
nlohmann::json MakeScene(int count) {
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        objects.push_back({{"name", "obj" + std::to_string(i)},
                           {"position", {i * 0.5, 1.0}},
                           {"layer", "Enemy"},
                           {"components",
                            {{{"type", "BenchMover"}, {"speed", 2.0}},
                             {{"type", "BenchTicker"}},
                             {{"type", "BenchWatcher"}}}}});
    }
    return {{"objects", objects}};
}

// Parse the text and build every object, as a scene load does.
void BM_LoadSceneOf2000Objects(benchmark::State& state) {
    Register();
    // Made once before the loop: the timing covers parsing the text, not generating it.
    std::string text = MakeScene(2000).dump();
    for (auto _ : state) {
        mc::Host host;
        auto doc = nlohmann::json::parse(text);
        // The build is closed by EndBuild even when BuildScene fails; the roots it returns are
        // what ActivateBuilt takes.
        host.BeginBuild();
        std::string error;
        bool ok = mc::SceneLoader::BuildScene(host, doc, "bench.json", error);
        auto roots = host.EndBuild();
        host.ActivateBuilt(roots);
        if (!ok) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(roots.data());
        // Destroying the objects is left out of the load time. Constructing the host, and
        // destroying it and the parsed document at the end of the iteration, are still timed.
        state.PauseTiming();
        host.DestroyAll();
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadSceneOf2000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
