#pragma once
// The mix: a "Music" and a "Sound" group, each with a volume in decibels exposed as the parameters
// "MusicVolume" and "SoundVolume". 0 dB plays at full gain; -80 dB and below is silent.
// One mix serves the whole process, so volumes stay in force across scenes. Parameters are atomics:
// the game thread sets them, the audio thread reads them.
#include <atomic>
#include <string>
#include <string_view>

namespace mc {

enum class AudioGroup { Sound, Music };
constexpr int kAudioGroupCount = 2;

class AudioMixer {
public:
    static constexpr float kSilentDb = -80;
    static constexpr float kMaxDb = 20;

    /// The process-wide mix.
    static AudioMixer& Main();
    /// AssetRef<AudioMixer> support: "Main" (or "") names the process-wide mix.
    static const AudioMixer* LoadAsset(std::string_view name, std::string& error);

    /// 10^(dB/20), with -80 dB and below giving exactly 0.
    static float DbToGain(float db);
    /// Inverse of DbToGain; 0 gives -80.
    static float GainToDb(float gain);

    /// Sets an exposed parameter (clamped to -80..20 dB); false when no parameter has that name.
    /// Run-time state shared by every reference to the mix, hence callable through a const reference.
    bool SetFloat(std::string_view name, float db) const;
    /// Reads an exposed parameter; false (value untouched) when no parameter has that name.
    bool GetFloat(std::string_view name, float& db) const;
    /// Puts a parameter back to 0 dB.
    bool ClearFloat(std::string_view name) const;

    /// Name of a group ("Sound", "Music") and the parameter that drives it.
    static const char* GroupName(AudioGroup group);
    static const char* ParameterName(AudioGroup group);
    /// Linear gain of a group now; safe from any thread.
    float GroupGain(AudioGroup group) const {
        return _gain[static_cast<int>(group)].load(std::memory_order_relaxed);
    }
    float GroupDb(AudioGroup group) const {
        return _db[static_cast<int>(group)].load(std::memory_order_relaxed);
    }
    /// Every parameter back to 0 dB (tests, a fresh profile).
    void Reset() const;

    AudioMixer();

private:
    int Find(std::string_view name) const;
    mutable std::atomic<float> _db[kAudioGroupCount];
    mutable std::atomic<float> _gain[kAudioGroupCount];
};

}  // namespace mc
