// Frame cost of drawing in the software renderer: 1,500 world sprites and 200 UI rects and texts at
// 1280 x 720, as a busy level would; plus what rasterising a sprite costs once.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "bench/AllocationCount.h"
#include "engine/core/Host.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Raster.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// Builds a repeatable scene, draws it over and over and reports time, allocations and sprite
// counts. Scene does all its setup in its constructor, including the hook that paints the UI and
// one first frame, so RunFrames starts counting on a finished scene. Both frame benchmarks go
// through RunFrames and differ only in the sprite count; the last one rasterises a sprite straight
// into a canvas.
const char* const kSprites[] = {
    "Props/Crate",  "Props/Barrel",       "Props/Rock",          "Pickups/Coin",       "Pickups/Heart",
    "Pickups/Star", "Projectiles/Bullet", "Projectiles/Missile", "Characters/Soldier", "Effects/Spark"};

// render is built on host, so host must be declared first; it is then also destroyed last. The UI
// hook captures this, so a Scene must not be copied or moved.
struct Scene {
    mc::Host host;
    mc::RenderSystem render{host, 1280, 720};
    std::vector<std::string> labels;

    explicit Scene(int sprites, int uiRects, int uiTexts) {
        mc::GameObject& cam = host.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 0, -10});
        cam.AddComponent<mc::Camera>().orthographicSize = 5;
        // The fixed seed repeats the same scene on each run. Adding or reordering an rng call
        // shifts what later sprites get, and timings stop being comparable.
        mc::Random rng(7);
        const float scales[] = {0.5f, 0.7f, 0.8f, 1.0f, 1.2f};
        for (int i = 0; i < sprites; ++i) {
            mc::GameObject& o = host.CreateObject("S");
            o.transform().SetPosition(
                {rng.Range(-8.5f, 8.5f), rng.Range(-4.5f, 4.5f), rng.Range(0.0f, 5.0f)});
            // 5 is the length of scales, as 10 below is that of kSprites, so both lookups rely on
            // the integer Range excluding its upper bound.
            float s = scales[rng.Range(0, 5)];
            bool mirror = rng.Value() < 0.1f;
            o.transform().SetLocalScale({mirror ? -s : s, s, 1});
            if (rng.Value() < 0.2f) o.transform().SetRotation(rng.Range(-40.0f, 40.0f));
            auto& r = o.AddComponent<mc::SpriteRenderer>();
            r.SetSprite(kSprites[rng.Range(0, 10)]);
            if (rng.Value() < 0.15f) r.SetColor({1, 0.6f, 0.6f, 1});
            r.sortingOrder = rng.Range(0, 4);
        }
        // Built ahead so the hook formats no strings during counted frames; label 1 is "Score
        // 1037".
        for (int i = 0; i < uiTexts; ++i)
            labels.push_back(i % 3 == 0 ? "x\u221E" : "Score " + std::to_string(1000 + 37 * i));
        render.SetUiHook([this, uiRects, uiTexts](mc::UiPainter& p) {
            mc::TextStyle style;
            style.fontSize = 22;
            style.color = mc::Color::White();
            for (int i = 0; i < uiRects; ++i) {
                // x stays below 1180 and y below 680, so a 90 by 28 box fits the screen. Item 13
                // gets x = 1261 % 1180 = 81 and y = 689 % 680 = 9. The text loop repeats the
                // formula, so text i lies on rect i.
                float x = static_cast<float>((i * 97) % 1180), y = static_cast<float>((i * 53) % 680);
                p.FillRect({x, y, 90, 28}, mc::Color{0.1f, 0.1f, 0.2f, 0.6f});
            }
            for (int i = 0; i < uiTexts; ++i) {
                float x = static_cast<float>((i * 97) % 1180), y = static_cast<float>((i * 53) % 680);
                p.DrawText(labels[static_cast<size_t>(i)], {x, y, 90, 28}, style);
            }
        });
        render.DrawFrame();  // warm: textures and glyphs are made once
    }
    ~Scene() { host.DestroyAll(); }
};

void RunFrames(benchmark::State& state, Scene& scene) {
    long before = mcbench::AllocationCount();
    for (auto _ : state) {
        scene.render.DrawFrame();
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(mcbench::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["sprites_drawn"] = scene.render.stats().spriteDraws - scene.render.stats().culled;
    state.counters["textures"] = static_cast<double>(scene.render.textures().textureCount());
}

void BM_SoftwareFrame1500SpritesAnd200Ui(benchmark::State& state) {
    Scene scene(1500, 100, 100);
    RunFrames(state, scene);
}
BENCHMARK(BM_SoftwareFrame1500SpritesAnd200Ui)->Unit(benchmark::kMillisecond);

void BM_SoftwareFrameUiOnly200(benchmark::State& state) {
    Scene scene(0, 100, 100);
    RunFrames(state, scene);
}
BENCHMARK(BM_SoftwareFrameUiOnly200)->Unit(benchmark::kMillisecond);

// One rasterisation of the crate at 128 x 128 pixels (done once per scale, never per frame).
void BM_RasteriseCrate128(benchmark::State& state) {
    const mc::Sprite* crate = mc::Sprite::Find("Props/Crate");
    mc::raster::Canvas canvas;
    for (auto _ : state) {
        crate->Rasterise(128, 128, canvas);
        benchmark::DoNotOptimize(canvas.px.data());
    }
}
BENCHMARK(BM_RasteriseCrate128)->Unit(benchmark::kMicrosecond);

}  // namespace
