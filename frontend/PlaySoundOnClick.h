#pragma once
// Gives a button a click sound through the shared AudioManager: on creation it adds its sound to
// the click of the button on the same object, so data only names the sound.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/FieldIO.h"
#include "engine/ui/Button.h"

namespace game {

class PlaySoundOnClick : public mc::Component {
public:
    mc::AssetRef<mc::AudioClip> sound;

    void Bind(mc::FieldIO& io) override;
    /// Hooks PlaySound to the click of the object's button (none: nothing to hook); Start hooks a
    /// button added after this component.
    void Awake() override { Hook(); }
    void Start() override { Hook(); }
    void OnDestroy() override;
    /// Plays `sound` once when an AudioManager exists; nothing otherwise.
    void PlaySound();

    MC_CALLS(mc::Component, MC_CALL(PlaySoundOnClick, PlaySound))

private:
    void Hook();

    mc::Handle<mc::Button> _button;
    int _listener = 0;
};

}  // namespace game
