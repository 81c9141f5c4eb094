/*
 * Keeps a volume for each mix group in two forms, the decibels that were set and the linear gain
 * worked out from them. SetFloat does the conversion once, so a reader on the audio thread just
 * loads a number. Parameters are found by name, and a group's enum value is its index in both
 * arrays.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace mc {

AudioMixer::AudioMixer() {
    // Gains must start at 1, since a zero gain would mute the group.
    Reset();
}

AudioMixer& AudioMixer::Main() {
    static AudioMixer mixer;
    return mixer;
}

const AudioMixer* AudioMixer::LoadAsset(std::string_view name, std::string& error) {
    if (name.empty() || name == "Main") return &Main();
    error = "no audio mix named '" + std::string(name) + "' (the game has one: \"Main\")";
    return nullptr;
}

float AudioMixer::DbToGain(float db) {
    // Written as a negated test so that NaN also gives 0. Above it, -20 dB gives 0.1, and anything
    // over 20 dB is held at a gain of 10.
    if (!(db > kSilentDb)) return 0;
    return std::pow(10.0f, std::min(db, kMaxDb) / 20.0f);
}

float AudioMixer::GainToDb(float gain) {
    if (!(gain > 0)) return kSilentDb;
    return std::clamp(20.0f * std::log10(gain), kSilentDb, kMaxDb);
}

const char* AudioMixer::GroupName(AudioGroup group) {
    return group == AudioGroup::Music ? "Music" : "Sound";
}

// Any group other than Music gets "SoundVolume". A new group needs its own name here, or Find
// would return Sound's index for it.
const char* AudioMixer::ParameterName(AudioGroup group) {
    return group == AudioGroup::Music ? "MusicVolume" : "SoundVolume";
}

int AudioMixer::Find(std::string_view name) const {
    for (int g = 0; g < kAudioGroupCount; ++g)
        if (name == ParameterName(static_cast<AudioGroup>(g))) return g;
    return -1;
}

bool AudioMixer::SetFloat(std::string_view name, float db) const {
    int g = Find(name);
    if (g < 0) return false;
    // clamp would let NaN through, so it is turned into silence first.
    db = std::isnan(db) ? kSilentDb : std::clamp(db, kSilentDb, kMaxDb);
    _db[g].store(db, std::memory_order_relaxed);
    _gain[g].store(DbToGain(db), std::memory_order_relaxed);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& db) const {
    int g = Find(name);
    if (g < 0) return false;
    db = _db[g].load(std::memory_order_relaxed);
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) const {
    return SetFloat(name, 0);
}

void AudioMixer::Reset() const {
    for (int g = 0; g < kAudioGroupCount; ++g) {
        _db[g].store(0, std::memory_order_relaxed);
        _gain[g].store(1, std::memory_order_relaxed);
    }
}

}  // namespace mc
