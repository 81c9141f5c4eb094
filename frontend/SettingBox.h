#pragma once
// The settings box: music and sound on/off buttons. One instance for the whole run, made from the
// template "UI/SettingBox" on first use and kept across scenes. The switches follow the rule every
// screen uses (AudioManager::ShowSwitch / PressSwitch): profile ints "music" and "sound", absent
// counts as on; on shows sprite 0 at 0 dB, off sprite 1 at -80 dB.
#include <array>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSprites.h"
#include "frontend/AudioManager.h"
#include "frontend/BaseBox.h"

namespace game {

class SettingBox final : public BaseBox {
public:
    static constexpr std::string_view kTemplate = "UI/SettingBox";

    // Configuration.
    /// Index 0 on, 1 off.
    std::array<mc::SpriteRef, 2> musicBtnSprites;
    std::array<mc::SpriteRef, 2> soundBtnSprites;
    mc::Handle<mc::Image> musicImage;
    mc::Handle<mc::Image> soundImage;

    // Run time.
    /// The settings box object, once made.
    static inline mc::Handle<mc::GameObject> instance;

    /// Makes the box on the first call, activates it and returns it; null when the host has no
    /// such template.
    static SettingBox* Setup();

    void Bind(mc::FieldIO& io) override;
    /// The box opens (stack, grow-in), then both switches show and apply their stored state.
    void OnEnable() override;

    /// Toggle the flag, apply its volume, show its sprite, save the store.
    void OnClickSound();
    void OnClickMusic();

    MC_CALLS(BaseBox, MC_CALL(SettingBox, OnClickSound), MC_CALL(SettingBox, OnClickMusic))

private:
    void ShowState(AudioManager::Switch which, bool on);
};

}  // namespace game
