#pragma once
// The audio service: owns the voice mixer and its output. With a device, SDL_mixer pulls samples
// on its own thread; without one (headless, servers, CI) a null output advances the voices in the
// frame loop so they still end on time. Nobody hears the null output, so it mixes samples only
// while metering is on (meters, tests). Neither way blocks the frame.
#include <array>
#include <memory>
#include <vector>

#include "engine/audio/VoiceMixer.h"
#include "engine/core/Handle.h"
#include "engine/core/Subsystem.h"

namespace mc {

class AudioSource;
class Host;

class Audio : public Subsystem {
public:
    enum class Output { Null, Device };

    /// Joins the host's services (and leaves them on destruction; it must not outlive the host).
    explicit Audio(Host& host, const AudioMixer& mix = AudioMixer::Main());
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// The service of a host, or null.
    static Audio* Of(const Host& host);

    /// Opens an audio device through SDL_mixer when `tryDevice`; otherwise, or when none opens, the null
    /// output (one log line says which and why).
    Output Open(bool tryDevice);
    void Close();
    Output output() const { return _output; }
    /// Holds or resumes the device (the app going to the background); voices keep their places.
    void PauseOutput(bool paused);
    /// In the background the device goes quiet; sounds resume where they were.
    void OnAppPause(bool paused) override { PauseOutput(paused); }
    VoiceMixer& voices() { return _voices; }

    // Used by AudioSource.
    VoiceId Start(AudioSource& owner, const AudioClip* clip, float volumeScale, bool main);
    void StopAll(const AudioSource& owner);
    void PauseAll(const AudioSource& owner, bool paused);
    bool AnySounding(const AudioSource& owner);

    /// Pushes the outputs' volume, mute, pitch, loop and group to their voices, frees ended voices and,
    /// with the null output, renders the frame's worth of sound.
    void OnEndOfFrame() override;
    /// Null output: renders `seconds` now, as frames would.
    void Advance(double seconds);

    /// Null output: mix the samples and measure them (lastPeak, lastRms). Off by default: the voices
    /// then only advance, with the same timing.
    void SetMetering(bool on) { _metering = on; }
    bool metering() const { return _metering; }
    /// Null output with metering: peak and RMS of what the last frame rendered (both channels);
    /// zero without metering.
    float lastPeak() const { return _lastPeak; }
    float lastRms() const { return _lastRms; }

private:
    struct Owner {
        Handle<AudioSource> source;
        float volumeScale = 1;
        bool main = false;
    };
    void Sync();
    void RenderNull(size_t frames);
    static void DeviceCallback(void* user, unsigned char* stream, int bytes);

    Host& _host;
    VoiceMixer _voices;
    std::array<Owner, VoiceMixer::kVoices> _owners{};
    Output _output = Output::Null;
    bool _deviceOpen = false;
    bool _metering = false;
    double _pending = 0;  // frames owed to the null output
    std::vector<float> _scratch;
    float _lastPeak = 0;
    float _lastRms = 0;
};

}  // namespace mc
