// Cost of the tween pass, the skeleton pass and the animator pass at sizes above what a level runs.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animations.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Host.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace {

// 2,000 running tweens (endless yoyo moves, as bobbing pickups do), advanced once per iteration.
void BM_Advance2000Tweens(benchmark::State& state) {
    mc::Host host;
    mc::Tweens tweens(host, 2048);
    for (int i = 0; i < 2000; ++i) {
        mc::GameObject& o = host.CreateObject("t");
        mc::Tween::LocalMoveY(o.transform(), 1, 0.5f + 0.001f * static_cast<float>(i))
            .SetEase(mc::Ease::InOutSine)
            .SetLoops(-1, mc::LoopType::Yoyo);
    }
    for (auto _ : state) tweens.Advance(1.0f / 60, 1.0f / 60);
    state.counters["tweens"] = static_cast<double>(tweens.activeCount());
}
BENCHMARK(BM_Advance2000Tweens)->Unit(benchmark::kMicrosecond);

// 2,000 short tweens made and finished every frame: the pool is reused, nothing is allocated.
void BM_Churn2000Tweens(benchmark::State& state) {
    mc::Host host;
    mc::Tweens tweens(host, 4096);
    mc::GameObject& o = host.CreateObject("t");
    int done = 0;
    for (auto _ : state) {
        for (int i = 0; i < 2000; ++i) mc::Tween::Scale(o.transform(), 2, 0).OnComplete([&done] { ++done; });
        tweens.Advance(1.0f / 60, 1.0f / 60);
    }
    benchmark::DoNotOptimize(done);
}
BENCHMARK(BM_Churn2000Tweens)->Unit(benchmark::kMicrosecond);

// 200 humanoid skeletons running (14 bones, 12 slots each): update, pose, world matrices.
void BM_Pose200Skeletons(benchmark::State& state) {
    std::string error;
    const mc::SkeletonData* data = mc::SkeletonData::LoadAsset("humanoid", error);
    if (!data) {
        state.SkipWithError(error.c_str());
        return;
    }
    mc::Host host;
    mc::Animations animations(host);
    for (int i = 0; i < 200; ++i) {
        auto& s = host.CreateObject("s").AddComponent<mc::SkeletonAnimation>();
        s.SetSkeletonData(data);
        s.SetAnimation(0, i % 2 ? "run" : "idle", true);
    }
    for (auto _ : state) animations.Advance(1.0f / 60, 1.0f / 60);
}
BENCHMARK(BM_Pose200Skeletons)->Unit(benchmark::kMicrosecond);

// 200 animators looping a three-curve clip.
void BM_Step200Animators(benchmark::State& state) {
    auto controller =
        mc::AnimatorController::FromJson(nlohmann::json::parse(R"({"clips": [{"name": "bob", "loop": true,
        "curves": [{"property": "position.y", "keys": [[0, 0], [0.5, 1], [1, 0]]},
                   {"property": "scale", "keys": [[0, 1], [0.5, 1.2], [1, 1]]}]}], "default": "bob"})"),
                                         "bench");
    mc::Host host;
    mc::Animations animations(host);
    for (int i = 0; i < 200; ++i)
        host.CreateObject("a").AddComponent<mc::Animator>().SetController(controller);
    for (auto _ : state) animations.Advance(1.0f / 60, 1.0f / 60);
}
BENCHMARK(BM_Step200Animators)->Unit(benchmark::kMicrosecond);

}  // namespace
