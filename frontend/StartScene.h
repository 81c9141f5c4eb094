#pragma once
// The start scene's controller: the first screen of the app. It fixes the frame rate, restores the
// chosen character into Context (so a level makes the right player), applies the stored music and
// sound switches and starts the title music; its buttons lead to the main menu, the shop and the
// settings box, and the back key asks whether to quit.
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/data/AssetRef.h"
#include "frontend/BaseScene.h"
#include "profile/CharacterDatabase.h"

namespace game {

class StartScene final : public BaseScene {
public:
    static constexpr int kFrameRate = 60;
    static constexpr const char* kQuitQuestion = "start.quit_q";
    static constexpr const char* kShopClosed = "menu.shop_closed";

    // Configuration.
    /// Plays the title music (routed to the music group).
    mc::Handle<mc::AudioSource> bgmSource;
    mc::AssetRef<CharacterDatabase> characterDatabase;

    void Bind(mc::FieldIO& io) override;
    void Awake() override;

    void OnClickPlayButton();
    void OnClickShopButton();
    void OnClickSettingButton();
    void OnPressEscape() override;
    /// Erases the whole save (nothing in the game calls it).
    void DeleteAll();

    /// The selected character ("CURRENT_PAGE") into Context; an index beyond the catalogue leaves
    /// Context as it was.
    static void RestoreCharacter(const CharacterDatabase& database);

    MC_CALLS(BaseScene, MC_CALL(StartScene, OnClickPlayButton), MC_CALL(StartScene, OnClickShopButton),
             MC_CALL(StartScene, OnClickSettingButton), MC_CALL(StartScene, DeleteAll))

private:
    mc::Routine ApplySound();
};

}  // namespace game
