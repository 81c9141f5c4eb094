// Cost of the input phase in a busy touch frame: three fingers moving, keys, a pad stick, the UI
// hook and the world picker, with the axes and buttons read the way gameplay reads them.
#include <benchmark/benchmark.h>

#include "engine/core/Host.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace {

void BM_InputBusyTouchFrame(benchmark::State& state) {
    mc::Host host;
    mc::Input input(host);
    mc::GameObject& cam = host.CreateObject("Camera");
    cam.AddComponent<mc::Camera>();
    mc::GameObject& target = host.CreateObject("Target");
    mc::Input::SetUiPointerHandler([](const mc::PointerEvent& e) { return e.position.x < 200; });
    mc::Input::SetWorldPicker([&](mc::Vec2 p) { return p.x > 0 ? &target : nullptr; });
    for (int f = 0; f < 3; ++f)
        mc::Input::InjectTouch(f, mc::PointerAction::Down, {100.0f + 300.0f * f, 200});
    input.OnInputPhase();
    float t = 0, sink = 0;
    for (auto _ : state) {
        t += 1;
        for (int f = 0; f < 3; ++f)
            mc::Input::InjectTouch(f, mc::PointerAction::Move, {100.0f + 300.0f * f + t, 200 + t * 0.5f});
        mc::Input::InjectKey(mc::Key::J, (static_cast<int>(t) & 1) != 0);
        mc::Input::InjectPadAxis(0, 0, static_cast<int16_t>(static_cast<int>(t * 97) % 30000));
        input.OnInputPhase();
        sink += mc::Input::GetAxis("Horizontal") + mc::Input::GetAxis("Vertical");
        sink += mc::Input::GetButton("Fire") ? 1.0f : 0.0f;
        sink += mc::Input::primaryPointerPosition().x;
        benchmark::DoNotOptimize(sink);
    }
    host.DestroyAll();
}
BENCHMARK(BM_InputBusyTouchFrame);

}  // namespace
