// Start-up synthesis of every sound and music piece, and the per-frame cost of the voice mixer.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/MusicDef.h"
#include "engine/audio/Synth.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/data/DataFiles.h"

namespace {

// Reads and renders every sound of data/sounds, as start-up does (nothing cached between runs).
void BM_SynthesizeAllSounds(benchmark::State& state) {
    size_t sounds = 0, frames = 0;
    for (auto _ : state) {
        sounds = frames = 0;
        for (const std::string& file : mc::DataFiles::List("sounds", ".json", false)) {
            auto text = mc::DataFiles::ReadText(file);
            for (const auto& [name, def] : mc::AudioLibrary::ParseSoundFile(*text, file)) {
                auto samples = mc::Synth::Render(def);
                benchmark::DoNotOptimize(samples.data());
                ++sounds;
                frames += samples.size();
            }
        }
    }
    state.counters["sounds"] = static_cast<double>(sounds);
    state.counters["audio_s"] = static_cast<double>(frames) / mc::kAudioRate;
}
BENCHMARK(BM_SynthesizeAllSounds)->Unit(benchmark::kMillisecond);

// Reads and renders every piece of data/music.
void BM_SynthesizeAllMusic(benchmark::State& state) {
    auto& lib = mc::AudioLibrary::Instance();
    size_t pieces = 0, frames = 0;
    for (auto _ : state) {
        pieces = frames = 0;
        for (const std::string& name : lib.MusicNames()) {
            const std::string file = "music/" + name + ".json";
            mc::MusicDef music = mc::ParseMusic(mc::DataFiles::ReadJson(file));
            auto samples = lib.RenderMusic(music, file);
            benchmark::DoNotOptimize(samples.data());
            ++pieces;
            frames += samples.size();
        }
    }
    state.counters["pieces"] = static_cast<double>(pieces);
    state.counters["audio_s"] = static_cast<double>(frames) / mc::kAudioRate;
}
BENCHMARK(BM_SynthesizeAllMusic)->Unit(benchmark::kMillisecond);

// One 60 fps frame of output (735 stereo frames) with N voices sounding.
void BM_MixOneFrame(benchmark::State& state) {
    mc::AudioMixer mix;
    mc::VoiceMixer voices(mix);
    std::string error;
    const mc::AudioClip* clip = mc::AudioLibrary::Instance().Get("zone1", error);
    if (!clip) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < state.range(0); ++i) {
        mc::VoiceParams p;
        p.loop = true;
        p.pitch = 1.0f + 0.01f * static_cast<float>(i);  // fractional steps: the interpolating path
        p.gain = 0.02f;
        voices.Start(clip, p);
    }
    std::vector<int16_t> out(735 * 2);
    for (auto _ : state) {
        voices.RenderS16(out.data(), 735);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixOneFrame)->Arg(8)->Arg(48)->Unit(benchmark::kMicrosecond);

}  // namespace
