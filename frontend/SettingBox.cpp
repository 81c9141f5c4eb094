/*
 * Opens the one shared settings box and keeps its two buttons in step with the stored switches.
 * Setup reuses the object held in instance or makes it, then activates it. Opening and pressing
 * both end in ShowState, which only draws: the state comes from ShowSwitch or PressSwitch, called
 * first.
 */
#include "frontend/SettingBox.h"

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"
#include "frontend/SharedBoxes.h"

namespace game {

using Switch = AudioManager::Switch;

SettingBox* SettingBox::Setup() {
    if (!instance) {
        mc::GameObject* object = SharedBoxes::Create(kTemplate);
        if (object && !object->GetComponent<SettingBox>()) {
            SharedBoxes::Refuse(*object, kTemplate, "SettingBox");
            object = nullptr;
        }
        // A failed make leaves the handle empty, so the next call tries again.
        instance = object;
    }
    if (!instance) return nullptr;
    instance->SetActive(true);
    return instance->GetComponent<SettingBox>();
}

void SettingBox::Bind(mc::FieldIO& io) {
    BaseBox::Bind(io);
    io("musicBtnSprites", musicBtnSprites);
    io("soundBtnSprites", soundBtnSprites);
    io("musicImage", musicImage);
    io("soundImage", soundImage);
}

void SettingBox::OnEnable() {
    BaseBox::OnEnable();
    ShowState(Switch::Music, AudioManager::ShowSwitch(Switch::Music));
    ShowState(Switch::Sound, AudioManager::ShowSwitch(Switch::Sound));
}

void SettingBox::ShowState(Switch which, bool on) {
    const auto& sprites = which == Switch::Music ? musicBtnSprites : soundBtnSprites;
    mc::Image* image = (which == Switch::Music ? musicImage : soundImage).get();
    // With no image only the drawing is skipped; the caller has already applied the switch.
    if (!image) return;
    // Music switched off, for example, draws musicBtnSprites[1].
    const mc::SpriteRef& sprite = sprites[static_cast<size_t>(AudioManager::SpriteIndex(on))];
    image->SetSprite(sprite.sprite, sprite.name);
}

void SettingBox::OnClickSound() {
    ShowState(Switch::Sound, AudioManager::PressSwitch(Switch::Sound));
}

void SettingBox::OnClickMusic() {
    ShowState(Switch::Music, AudioManager::PressSwitch(Switch::Music));
}

}  // namespace game
