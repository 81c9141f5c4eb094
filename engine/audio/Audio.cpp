/*
 * Mixes the voices of audio sources and delivers them to an SDL device or to a silent output. A
 * device pulls samples through a callback, while the silent output is rendered at the end of each
 * frame by the unscaled time that passed. Each voice slot has an owner record linking it to its
 * source, which is how source settings reach playing voices and how a source's voices are found
 * again.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"

namespace mc {

namespace {
constexpr size_t kNullBlock = 2048;  // frames rendered at a time by the null output
constexpr int kDeviceChunk = 1024;   // frames per device callback: ~23 ms
}  // namespace

Audio::Audio(Host& host, const AudioMixer& mix) : _host(host), _voices(mix) {
    // Two samples per stereo frame, so 2048 frames need 4096 entries.
    _scratch.resize(kNullBlock * 2);
    _host.AddSubsystem(this);
}

Audio::~Audio() {
    // The device callback holds a pointer to this object, so it has to be unhooked before the
    // members go away.
    Close();
    _host.RemoveSubsystem(this);
}

Audio* Audio::Of(const Host& host) {
    return host.GetSubsystem<Audio>();
}

Audio::Output Audio::Open(bool tryDevice) {
    // Opening again starts from a closed state, which keeps SDL's start and quit calls paired.
    Close();
    if (!tryDevice) {
        Log::Info("audio: silent output (no device asked for)");
        return _output = Output::Null;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("audio: no audio device (", SDL_GetError(), "); playing silently");
        return _output = Output::Null;
    }
    // No format changes allowed: SDL converts for the device, and our mixer always renders 44.1 kHz stereo.
    if (Mix_OpenAudioDevice(_voices.rate(), AUDIO_S16SYS, 2, kDeviceChunk, nullptr, 0) != 0) {
        Log::Info("audio: no audio device (", Mix_GetError(), "); playing silently");
        // Undone here because Close only quits the subsystem when a device was actually opened.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return _output = Output::Null;
    }
    Mix_HookMusic(&Audio::DeviceCallback, this);
    _deviceOpen = true;
    Log::Info("audio: playing on '", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?", "'");
    return _output = Output::Device;
}

void Audio::Close() {
    if (_deviceOpen) {
        Mix_HookMusic(nullptr, nullptr);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _deviceOpen = false;
    }
    _output = Output::Null;
}

void Audio::PauseOutput(bool paused) {
    // The hook plays as the mixer's music, so pausing music pauses all of our output.
    if (!_deviceOpen) return;
    if (paused)
        Mix_PauseMusic();
    else
        Mix_ResumeMusic();
}

void Audio::DeviceCallback(void* user, unsigned char* stream, int bytes) {
    auto* self = static_cast<Audio*>(user);
    // A stereo frame of 16-bit samples takes 4 bytes, so 4096 bytes ask for 1024 frames.
    self->_voices.RenderS16(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / 4);
}

VoiceId Audio::Start(AudioSource& owner, const AudioClip* clip, float volumeScale, bool main) {
    VoiceParams p;
    // Negative factors count as zero; volume 0.8 with a scale of 0.5 gives a gain of 0.4.
    p.gain = owner.mute ? 0 : std::max(owner.volume, 0.0f) * std::max(volumeScale, 0.0f);
    p.pitch = owner.pitch;
    // Only the main voice loops and starts at the source's own time; other voices play once from
    // the beginning.
    p.loop = main && owner.loop;
    p.group = owner.output;
    p.startSeconds = main ? owner.time() : 0;
    VoiceId id = _voices.Start(clip, p);
    // The record is written only for a valid voice, replacing whatever owner the slot had before.
    if (id.valid()) _owners[id.slot] = Owner{Handle<AudioSource>(&owner), volumeScale, main};
    return id;
}

void Audio::StopAll(const AudioSource& owner) {
    for (int s = 0; s < VoiceMixer::kVoices; ++s) {
        // One source may own several voices at once, so every slot is looked at.
        VoiceId id = _voices.InSlot(s);
        if (id.valid() && _owners[id.slot].source.unchecked() == &owner) _voices.Stop(id);
    }
}

void Audio::PauseAll(const AudioSource& owner, bool paused) {
    for (int s = 0; s < VoiceMixer::kVoices; ++s) {
        VoiceId id = _voices.InSlot(s);
        if (id.valid() && _owners[id.slot].source.unchecked() == &owner) _voices.SetPaused(id, paused);
    }
}

bool Audio::AnySounding(const AudioSource& owner) {
    for (int s = 0; s < VoiceMixer::kVoices; ++s) {
        VoiceId id = _voices.InSlot(s);
        // Paused voices do not count as sounding.
        if (id.valid() && _owners[id.slot].source.unchecked() == &owner && _voices.IsActive(id) &&
            !_voices.ParamsOf(id).paused)
            return true;
    }
    return false;
}

void Audio::Sync() {
    for (int s = 0; s < VoiceMixer::kVoices; ++s) {
        VoiceId id = _voices.InSlot(s);
        if (!id.valid()) continue;
        const Owner& o = _owners[id.slot];
        AudioSource* src = o.source.get();
        if (!src) {
            _voices.Stop(id);  // its output is gone
            continue;
        }
        // The volume scale stays as given at the start, while mute and volume follow the source
        // from frame to frame.
        _voices.SetGain(id, src->mute ? 0 : std::max(src->volume, 0.0f) * std::max(o.volumeScale, 0.0f));
        _voices.SetPitch(id, src->pitch);
        _voices.SetGroup(id, src->output);
        // Other voices are left out, or a looping source would make its one-shots repeat.
        if (o.main) _voices.SetLoop(id, src->loop);
    }
}

void Audio::OnEndOfFrame() {
    // Settings are pushed before rendering, so the silent output already uses this frame's values.
    Sync();
    _voices.Collect();
    if (_output == Output::Null) Advance(_host.clock().unscaledDeltaTime);
}

void Audio::Advance(double seconds) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // times.
    if (_output != Output::Null || !(seconds > 0)) return;
    _pending += seconds * _voices.rate();
    auto frames = static_cast<size_t>(_pending);
    // The fraction is carried over so that rounding does not add up: at 44.1 kHz, 0.0001 seconds
    // is 4.41 frames, of which 4 are rendered and 0.41 waits.
    _pending -= static_cast<double>(frames);
    RenderNull(frames);
}

void Audio::RenderNull(size_t frames) {
    float peak = 0;
    double sum = 0;
    size_t count = 0;
    if (frames == 0 || !_metering) {
        _voices.Render(nullptr, frames);  // still takes the commands and advances the voices
        _lastPeak = _lastRms = 0;
        return;
    }
    while (frames > 0) {
        // Rendered in pieces that fit the scratch buffer: 5000 frames go as 2048, 2048 and 904.
        size_t n = std::min(frames, kNullBlock);
        _voices.Render(_scratch.data(), n);
        for (size_t i = 0; i < n * 2; ++i) {
            float x = _scratch[i];
            peak = std::max(peak, std::fabs(x));
            sum += static_cast<double>(x) * x;
        }
        // Both channels are counted, so the RMS is taken over left and right together.
        count += n * 2;
        frames -= n;
    }
    _lastPeak = peak;
    _lastRms = count ? static_cast<float>(std::sqrt(sum / static_cast<double>(count))) : 0.0f;
}

}  // namespace mc
