/*
 * Plays the component's sound through the shared AudioManager when one exists.
 */
#include "frontend/PlaySoundOnClick.h"

#include "frontend/AudioManager.h"

namespace game {

void PlaySoundOnClick::PlaySound() {
    if (AudioManager* manager = AudioManager::instance.get()) manager->PlayOneShot(sound);
}

}  // namespace game
