/*
 * Plays one-shot clips through a single shared instance and sets the music and sound volumes on a
 * mixer. Awake settles which instance survives, and Start then finds its output, so clips asked
 * for before that are dropped silently. The switch functions are static and work from the stored
 * flags, so screens can use them before an instance exists.
 */
#include "frontend/AudioManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "profile/Prefs.h"
#include "profile/SaveKeys.h"

namespace game {

void AudioManager::Bind(mc::FieldIO& io) {
    Component::Bind(io);
    io("audioMixer", audioMixer);
    io("gogoSound", gogoSound);
    io("imReadySound", imReadySound);
}

void AudioManager::Awake() {
    if (instance && instance.get() != this) {
        host().Destroy(&gameObject());
        return;
    }
    instance = this;
    host().DontDestroyOnLoad(&gameObject());
}

void AudioManager::Start() {
    // Destroying a duplicate in Awake does not by itself keep its Start from running, hence this
    // second check.
    if (instance.get() != this) return;
    audioSource = GetComponent<mc::AudioSource>();
    if (!audioSource) mc::Log::Warning("AudioManager on '", gameObject().name(), "' has no sound output");
    PlayOneShot(Voice(imReadySound));
}

const mc::AudioClip* AudioManager::Voice(const std::vector<mc::AssetRef<mc::AudioClip>>& lines) const {
    if (lines.empty()) return nullptr;
    int v = SaveKeys::sex.Get();
    // With two lines, a stored 2 or -1 both select index 0; the empty list has already returned,
    // so that index exists.
    if (v < 0 || v >= static_cast<int>(lines.size())) v = 0;
    return lines[static_cast<size_t>(v)].get();
}

void AudioManager::PlayOneShot(const mc::AudioClip* clip) {
    if (audioSource && clip) audioSource->PlayOneShot(clip);
}

void AudioManager::PlayGoGo() {
    PlayOneShot(Voice(gogoSound));
}

const mc::AudioMixer& AudioManager::mixer() const {
    return audioMixer ? *audioMixer.get() : mc::AudioMixer::Main();
}

void AudioManager::SetMusicVolume(float dB) {
    mixer().SetFloat(kMusicParameter, dB);
}
void AudioManager::SetSoundVolume(float dB) {
    mixer().SetFloat(kSoundParameter, dB);
}

std::string AudioManager::GetMusicVolume() const {
    float dB = 0;
    mixer().GetFloat(kMusicParameter, dB);
    return mc::FloatToText(dB);
}

std::string AudioManager::GetSoundVolume() const {
    float dB = 0;
    mixer().GetFloat(kSoundParameter, dB);
    return mc::FloatToText(dB);
}

bool AudioManager::IsOn(Switch which) {
    return Prefs::GetInt(FlagKey(which), 1) != 0;
}

void AudioManager::ApplyVolume(Switch which, bool on) {
    float dB = on ? kOnDb : kOffDb;
    if (AudioManager* manager = instance.get()) {
        if (which == Switch::Music)
            manager->SetMusicVolume(dB);
        else
            manager->SetSoundVolume(dB);
        return;
    }
    // Without an instance there is no configured mixer to ask, so the main one takes the value.
    mc::AudioMixer::Main().SetFloat(which == Switch::Music ? kMusicParameter : kSoundParameter, dB);
}

bool AudioManager::ShowSwitch(Switch which) {
    bool on = IsOn(which);
    ApplyVolume(which, on);
    return on;
}

bool AudioManager::PressSwitch(Switch which) {
    // The flag is written before the volume is applied, and the new state is passed along so that
    // ApplyVolume need not read it back.
    bool on = !IsOn(which);
    Prefs::SetInt(FlagKey(which), on ? 1 : 0);
    ApplyVolume(which, on);
    Prefs::Save();
    return on;
}

}  // namespace game
