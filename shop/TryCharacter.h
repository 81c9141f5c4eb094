#pragma once
// The persistent character-trial controller: the trial panel, the selection saved during a trial,
// the zone's gold-chest target and a door to the camera shake. Grows with the character roster
// work (the panel's contents, starting a trial, granted characters).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "profile/DefaultSkinData.h"

namespace game {

class Shake_Mobile;

class TryCharacter final : public mc::Component {
public:
    // Configuration.
    mc::Handle<mc::GameObject> Panel;
    /// Gold-chest coins per zone index.
    std::vector<int> SumGoldChest;

    // Run time.
    /// The single live instance; null before the first one and after it is destroyed.
    static inline mc::Handle<TryCharacter> instance;
    DefaultSkinData _DefaultSkinData;
    mc::Handle<Shake_Mobile> _shakeCam;

    void Bind(mc::FieldIO& io) override;
    /// Becomes the instance and survives scene loads, or destroys its object when one exists.
    void Awake() override;

    /// "GoldChest" = SumGoldChest[zoneIndex] (no flush); an index outside the table is ignored.
    void UpdateGoldChest(int zoneIndex);
    /// "GoldChest", default 0.
    int GetGoldChest() const;
    void ShakeCamera(float power, float duration);
    /// Points the camera shake at the current main camera.
    void UpdateCamera();
    bool IsOpeningPanel() const;
    void CloseAllPanel();
    /// Puts the selection saved at the trial's start back into Context.
    void RestoreSkin();

    MC_CALLS(mc::Component, MC_CALL(TryCharacter, CloseAllPanel))
};

}  // namespace game
