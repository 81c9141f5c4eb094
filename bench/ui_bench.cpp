// Cost of the UI's own work per frame on a 200-element HUD: layout, drawing calls (into a painter
// that only counts them, so the renderer's cost is left out) and hit testing.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Host.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiSystem.h"

namespace {

// Clip pushes and pops count as calls too, so one clipped region adds two. MeasureText is not
// counted and returns a default Vec2, so a layout that depends on text size sees no real
// measurements here.
class CountingPainter : public mc::UiPainter {
public:
    int calls = 0;
    void PushClip(const mc::Rect&) override { ++calls; }
    void PopClip() override { ++calls; }
    void FillRect(const mc::Rect&, mc::Color) override { ++calls; }
    void DrawSprite(const mc::Sprite*, const mc::Rect&, mc::Color, float, const mc::ImageFill*) override {
        ++calls;
    }
    void DrawText(std::string_view, const mc::Rect&, const mc::TextStyle&) override { ++calls; }
    mc::Vec2 MeasureText(std::string_view, const mc::TextStyle&, float) override { return {}; }
};

// 20 panels of 9 elements (a button image, a label, icons) under canvas groups, plus 20 loose icons.
void BuildHud(mc::Host& host) {
    // The pointer benchmark wraps x at this width and holds y at half this height, so these
    // numbers change together.
    mc::Camera::SetScreenSize(1280, 720);
    mc::GameObject& canvas = host.CreateObject("Canvas");
    canvas.AddComponent<mc::RectTransform>();
    canvas.AddComponent<mc::Canvas>();
    // 20 panels of 9 make 180 elements, and the loose icons bring the total to 200; the panels
    // themselves are not in that figure.
    for (int p = 0; p < 20; ++p) {
        mc::GameObject& panel = host.CreateObject("Panel" + std::to_string(p), &canvas.transform());
        auto& prt = panel.AddComponent<mc::RectTransform>();
        // Ten columns in two rows, the row coming from integer division: p = 13 gives column 3,
        // row 1, so anchors (0.15, 0.5) to (0.25, 1). Columns step by 0.05 but are 0.1 wide, so
        // neighbours overlap by half.
        prt.SetAnchors({0.05f * static_cast<float>(p % 10), 0.5f * static_cast<float>(p / 10)},
                       {0.05f * static_cast<float>(p % 10) + 0.1f, 0.5f * static_cast<float>(p / 10) + 0.5f});
        prt.SetSizeDelta({0, 0});
        panel.AddComponent<mc::CanvasGroup>().alpha = 0.9f;
        for (int e = 0; e < 9; ++e) {
            mc::GameObject& el = host.CreateObject("E", &panel.transform());
            auto& rt = el.AddComponent<mc::RectTransform>();
            rt.SetSizeDelta({40, 30});
            // A 3 x 3 grid centred on zero: e = 5 is column 2, row 1, so (40, 0). At 40 x 30 the
            // elements touch sideways and leave 10 between rows.
            rt.SetAnchoredPosition(
                {static_cast<float>(e % 3) * 40 - 40, static_cast<float>(e / 3) * 40 - 40});
            if (e == 4) {
                el.AddComponent<mc::Text>().SetNumber(int64_t{1000 + p});
            } else {
                el.AddComponent<mc::Image>();
                if (e == 0) el.AddComponent<mc::Button>();
            }
        }
    }
    for (int i = 0; i < 20; ++i) {
        mc::GameObject& el = host.CreateObject("Icon", &canvas.transform());
        el.AddComponent<mc::RectTransform>().SetAnchoredPosition({static_cast<float>(i) * 30 - 300, -300});
        el.AddComponent<mc::Image>();
    }
}

void BM_UiLayoutAndDraw200(benchmark::State& state) {
    mc::Host host;
    mc::UiSystem ui(host);
    BuildHud(host);
    CountingPainter painter;
    for (auto _ : state) {
        // Reset per iteration, so the counter reported after the loop is the calls of one frame
        // and not a sum.
        painter.calls = 0;
        ui.Draw(painter);
        benchmark::DoNotOptimize(painter.calls);
    }
    state.counters["drawCalls"] = painter.calls;
}
BENCHMARK(BM_UiLayoutAndDraw200)->Unit(benchmark::kMicrosecond);

void BM_UiPressAndRelease200(benchmark::State& state) {
    mc::Host host;
    mc::UiSystem ui(host);
    BuildHud(host);
    float x = 0;
    for (auto _ : state) {
        // The press walks across the screen in steps of 37 so that it meets different elements: 34
        // steps give 1258, and the 35th, 1295, wraps to 15.
        mc::Vec2 p{std::fmod(x, 1280.0f), 360};
        x += 37;
        benchmark::DoNotOptimize(ui.HandlePointer(1, mc::UiPointerPhase::Down, p));
        // Ends the press, so the next Down with pointer 1 starts a new one.
        ui.HandlePointer(1, mc::UiPointerPhase::Up, p);
    }
}
BENCHMARK(BM_UiPressAndRelease200)->Unit(benchmark::kMicrosecond);

}  // namespace
