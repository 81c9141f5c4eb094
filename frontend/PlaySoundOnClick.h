#pragma once
// Gives a button a click sound through the shared AudioManager.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/data/Fields.h"

namespace game {

class PlaySoundOnClick : public mc::Component {
public:
    mc::AssetRef<mc::AudioClip> sound;

    void Bind(mc::FieldIO& io) override { io("sound", sound); }
    /// Plays `sound` once when an AudioManager exists; nothing otherwise. Bound to the button's
    /// click in data ("call": "PlaySound").
    void PlaySound();

    MC_CALLS(mc::Component, MC_CALL(PlaySoundOnClick, PlaySound))
};

}  // namespace game
