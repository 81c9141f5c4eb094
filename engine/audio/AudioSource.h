#pragma once
// A sound output on an object: one clip played with Play (restartable, loopable) plus any number of
// overlapping PlayOneShot clips, all sharing the output's volume, mute, pitch and mix group.
// Changes to the fields take effect on playing sounds by the end of the frame.
// Without an Audio subsystem on the host every call is a quiet no-op.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/core/GameObject.h"
#include "engine/data/AssetRef.h"

namespace mc {

class Audio;

class AudioSource : public Component {
public:
    // Configuration.
    AssetRef<AudioClip> clip;
    float volume = 1;                       // linear, 0..1
    float pitch = 1;                        // playback speed
    bool loop = false;                      // the clip started by Play repeats
    bool mute = false;                      // silent but still advancing
    bool playOnAwake = true;                // Play whenever the output becomes live
    AudioGroup output = AudioGroup::Sound;  // data: "output": "Sound" | "Music"

    void Bind(FieldIO& io) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Starts `clip` from the start (or from SetTime's position), replacing the one Play started before.
    void Play();
    /// Stops the clip and every one-shot of this output.
    void Stop();
    /// Holds the clip and the one-shots where they are; UnPause (or Play) goes on.
    void Pause();
    void UnPause();
    /// Plays `oneShot` once over whatever this output is playing, at volume × volumeScale.
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1);
    void PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale = 1) {
        PlayOneShot(oneShot.get(), volumeScale);
    }
    /// The clip or a one-shot is sounding (paused ones are not).
    bool isPlaying() const;
    /// Seconds into the clip started by Play.
    float time() const;
    /// Moves the clip started by Play, or sets where the next Play starts.
    void SetTime(float seconds);
    void SetClip(const AudioClip* c) { clip = AssetRef<AudioClip>(c, c ? c->name() : std::string()); }
    void SetClip(const AssetRef<AudioClip>& c) { clip = c; }
    void SetVolume(float v) { volume = v; }
    void SetMute(bool m) { mute = m; }

    MC_CALLS(Component, MC_CALL(AudioSource, Play), MC_CALL(AudioSource, Stop), MC_CALL(AudioSource, Pause),
             MC_CALL(AudioSource, UnPause))

private:
    Audio* audio() const;
    VoiceId _voice;
    float _startTime = 0;
    bool _paused = false;
};

}  // namespace mc
