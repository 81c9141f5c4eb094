#pragma once
// The upgrade badge: opaque and bobbing while the coin balance covers the next upgrade of some gun,
// fully transparent otherwise. Checked whenever the badge is enabled.
#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "profile/GunDatabase.h"

namespace game {

class NotiUpdate final : public mc::Component {
public:
    // Configuration.
    mc::AssetRef<GunDatabase> _AllGun;

    // Run time.
    bool isShaking = false;
    /// The badge's height when it was created.
    float PosY = 0;

    void Bind(mc::FieldIO& io) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    /// Some gun below its top level has a next upgrade the balance covers.
    static bool AnyUpgradeAffordable(const GunDatabase& guns, int coins);
    /// The bob: rises from 0 to 3 and back every 0.6 s.
    static float Wave(float seconds);

private:
    mc::Handle<mc::CanvasGroup> _can;
};

}  // namespace game
