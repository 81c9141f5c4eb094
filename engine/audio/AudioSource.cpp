/*
 * Turns calls on the component into voices of the host's audio service, which is looked up anew
 * each time. `_voice` refers just to the clip begun by Play; one-shots are reached through their
 * owner, so Stop and Pause act on both.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/Host.h"
#include "engine/data/Fields.h"

namespace mc {

void AudioSource::Bind(FieldIO& io) {
    io("clip", clip);
    io("volume", volume);
    io("pitch", pitch);
    io("loop", loop);
    io("mute", mute);
    io("playOnAwake", playOnAwake);
    io.Enum("output", output, {"Sound", "Music"});
}

Audio* AudioSource::audio() const {
    return Audio::Of(host());
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Play() {
    Audio* a = audio();
    if (!a || !clip) return;
    a->voices().Stop(_voice);
    // A pause left from before is lifted for the whole output, so held one-shots go on as well.
    if (_paused) {
        a->PauseAll(*this, false);
        _paused = false;
    }
    _voice = a->Start(*this, clip.get(), 1, true);
    // A position from SetTime serves one Play. It is cleared after Start, which gets no position
    // argument and can reach it just through the owner.
    _startTime = 0;
}

void AudioSource::Stop() {
    _paused = false;
    _startTime = 0;
    _voice = {};
    if (Audio* a = audio()) a->StopAll(*this);
}

void AudioSource::Pause() {
    if (_paused) return;
    _paused = true;
    if (Audio* a = audio()) a->PauseAll(*this, true);
}

void AudioSource::UnPause() {
    if (!_paused) return;
    _paused = false;
    if (Audio* a = audio()) a->PauseAll(*this, false);
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    Audio* a = audio();
    if (!a || !oneShot) return;
    a->Start(*this, oneShot, volumeScale, false);
}

bool AudioSource::isPlaying() const {
    Audio* a = audio();
    return a && !_paused && a->AnySounding(*this);
}

// Without an active voice this reports where the next Play would begin.
float AudioSource::time() const {
    Audio* a = audio();
    if (!a || !a->voices().IsActive(_voice)) return _startTime;
    return a->voices().Position(_voice);
}

void AudioSource::SetTime(float seconds) {
    Audio* a = audio();
    if (a && a->voices().IsActive(_voice))
        a->voices().Seek(_voice, seconds);
    else
        _startTime = seconds > 0 ? seconds : 0;
}

}  // namespace mc
