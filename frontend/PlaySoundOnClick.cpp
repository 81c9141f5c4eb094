/*
 * Keeps one click listener on the button of its own object, plays the clip through the shared
 * AudioManager and removes the listener when destroyed.
 */
#include "frontend/PlaySoundOnClick.h"

#include "engine/data/Fields.h"
#include "frontend/AudioManager.h"

namespace game {

void PlaySoundOnClick::Hook() {
    mc::Button* button = GetComponent<mc::Button>();
    // Awake and Start both come here; without the second test the same button would get two
    // listeners and play twice per click.
    if (!button || _button.get() == button) return;
    _button = button;
    mc::Handle<PlaySoundOnClick> self = this;
    _listener = button->onClick.AddListener([self] {
        if (PlaySoundOnClick* me = self.get()) me->PlaySound();
    });
}

void PlaySoundOnClick::OnDestroy() {
    if (mc::Button* button = _button.get()) button->onClick.RemoveListener(_listener);
}

void PlaySoundOnClick::PlaySound() {
    if (AudioManager* manager = AudioManager::instance.get()) manager->PlayOneShot(sound);
}

void PlaySoundOnClick::Bind(mc::FieldIO& io) {
    io("sound", sound);
}

}  // namespace game
