#pragma once
// The one shared sound-effect player: every gameplay effect and click goes out through its output
// as a one-shot, and it owns the mix's two volumes. The first instance created lives on across
// scenes; a later one destroys its own object. Music and sound are switched by volume (on 0 dB,
// off -80 dB); the choice is kept in the profile ints "music" and "sound" (1 on, 0 off, absent on).
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/data/AssetRef.h"

namespace game {

class AudioManager : public mc::Component {
public:
    static constexpr float kOnDb = 0;
    static constexpr float kOffDb = -80;
    static constexpr std::string_view kMusicParameter = "MusicVolume";
    static constexpr std::string_view kSoundParameter = "SoundVolume";
    enum class Switch { Music, Sound };

    // Configuration.
    /// The mix with "MusicVolume" and "SoundVolume"; the process-wide mix when not set.
    mc::AssetRef<mc::AudioMixer> audioMixer;
    /// Voice lines indexed by the profile int "sex" (0 male, 1 female).
    std::vector<mc::AssetRef<mc::AudioClip>> gogoSound;
    std::vector<mc::AssetRef<mc::AudioClip>> imReadySound;

    // Run time.
    /// The single live instance; null before the first one and after it is destroyed.
    static inline mc::Handle<AudioManager> instance;
    /// The output of every one-shot: the sound output on this object, found when its scene starts.
    mc::Handle<mc::AudioSource> audioSource;

    void Bind(mc::FieldIO& io) override;
    /// Becomes the instance and survives scene loads, or destroys its object when one exists.
    void Awake() override;
    /// Takes the object's sound output and plays the "I'm ready" line once. A duplicate waiting
    /// for its destruction stays silent.
    void Start() override;

    /// Plays the clip once over whatever is playing.
    void PlayOneShot(const mc::AudioClip* clip);
    void PlayOneShot(const mc::AssetRef<mc::AudioClip>& clip) { PlayOneShot(clip.get()); }
    /// The "go go" line in the selected character's voice; nothing when no line is set.
    void PlayGoGo();
    void SetMusicVolume(float dB);
    void SetSoundVolume(float dB);
    /// The parameter as text ("0", "-80").
    std::string GetMusicVolume() const;
    std::string GetSoundVolume() const;
    const mc::AudioMixer& mixer() const;

    // The switch rule of every screen that shows a music or sound button.
    /// The stored flag: on unless it holds 0; absent counts as on.
    static bool IsOn(Switch which);
    /// Sprite of the button's pair: 0 for on, 1 for off.
    static int SpriteIndex(bool on) { return on ? 0 : 1; }
    /// Showing: reads the flag, applies its volume, returns whether it is on.
    static bool ShowSwitch(Switch which);
    /// Pressing: writes the opposite of the flag, applies its volume, saves the store; returns the
    /// new state.
    static bool PressSwitch(Switch which);
    /// 0 dB or -80 dB on that switch's parameter, through the instance's mix or, with no instance
    /// yet, the process-wide one (volumes are process-wide either way).
    static void ApplyVolume(Switch which, bool on);
    static std::string_view FlagKey(Switch which) { return which == Switch::Music ? "music" : "sound"; }

    MC_CALLS(mc::Component, MC_CALL(AudioManager, PlayGoGo), MC_CALL_ARG(AudioManager, SetMusicVolume, float),
             MC_CALL_ARG(AudioManager, SetSoundVolume, float))

private:
    /// The line for the selected voice; a stored voice without a line reads as the first one.
    const mc::AudioClip* Voice(const std::vector<mc::AssetRef<mc::AudioClip>>& lines) const;
};

}  // namespace game
