#pragma once
// The persistent character-trial controller: the trial panel (a character's preview, texts and the
// try button), the selection saved during a trial, the zone's gold-chest target, the record of
// characters granted by zone rewards ("KeyCharacter") and a door to the camera shake.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/CharacterDatabase.h"
#include "profile/DefaultSkinData.h"

namespace game {

class Shake_Mobile;

class TryCharacter final : public mc::Component {
public:
    static constexpr std::string_view KeyCharacter = "KeyCharacter";
    /// Seconds between the panel preview's animations.
    static constexpr float kPreviewStep = 5;

    // Configuration.
    mc::AssetRef<CharacterDatabase> _characterDatabase;
    mc::Handle<mc::GameObject> Panel;
    mc::Handle<mc::SkeletonGraphic> graphic;
    mc::Handle<mc::Text> nameText;
    mc::Handle<mc::Text> decriptionText;
    mc::Handle<mc::Text> shieldText;
    mc::Handle<mc::GameObject> shieldIcon;
    mc::Handle<mc::Image> bulletIcon;
    std::vector<mc::Handle<mc::Image>> StarCounter;
    /// Gold-chest coins per zone index.
    std::vector<int> SumGoldChest;

    // Run time.
    /// The single live instance; null before the first one and after it is destroyed.
    static inline mc::Handle<TryCharacter> instance;
    DefaultSkinData _DefaultSkinData;
    const SkinData* _currentSkinData = nullptr;
    std::vector<std::string> states;
    int _stateIndex = 0;
    /// No-video answers of the try button since the panel was last closed.
    int counter = 0;
    bool isRecievedReward = false;
    mc::Handle<Shake_Mobile> _shakeCam;
    int counterCharacter = 0;

    void Bind(mc::FieldIO& io) override;
    /// Becomes the instance and survives scene loads, or destroys its object when one exists; makes
    /// sure "KeyCharacter" covers the catalogue.
    void Awake() override;
    void OnApplicationQuit() override;

    /// "GoldChest" = SumGoldChest[zoneIndex] (no flush); an index outside the table is ignored.
    void UpdateGoldChest(int zoneIndex);
    /// "GoldChest", default 0.
    int GetGoldChest() const;
    /// Marks catalogue entry `index` as granted in "KeyCharacter" (no flush).
    void BoughtItemAtIndex(int index);
    void ShakeCamera(float power, float duration);
    /// Points the camera shake at the current main camera.
    void UpdateCamera();
    bool IsOpeningPanel() const;
    void CloseAllPanel();
    /// The try button: asks for a video; refused, it says no video is there (a second text from
    /// the third refusal on, until the panel closes). A watched video starts the trial.
    void OnClickTry();
    /// The panel's back button.
    void OnClickBackBtn();
    /// Puts the selection saved at the trial's start back into Context.
    void RestoreSkin();
    /// Shows `skin` in the trial panel.
    void SelectItem(const SkinData& skin);
    /// Opens the trial panel on `skin`.
    void OpenPanel(const SkinData& skin);
    /// Starts a trial with the character on show: the grant of the trial video.
    void ApplyNewDemo();

    // The completion contract a video provider drives.
    void HandleRewardBasedVideoRewarded() { isRecievedReward = true; }
    void HandleInterstitialClosed();

    MC_CALLS(mc::Component, MC_CALL(TryCharacter, CloseAllPanel), MC_CALL(TryCharacter, OnClickTry),
             MC_CALL(TryCharacter, OnClickBackBtn))

private:
    mc::Routine Preview();
};

}  // namespace game
