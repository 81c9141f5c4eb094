/*
 * Shows a bobbing badge when the coins cover some gun's next upgrade. OnEnable makes the check and
 * sets isShaking, which lets Update move the badge from the height Awake stored. A balance that
 * changes while the badge is enabled has no effect until it is enabled again.
 */
#include "rewards/NotiUpdate.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "game/level/GameController.h"

namespace game {

void NotiUpdate::Bind(mc::FieldIO& io) {
    io("_AllGun", _AllGun);
}

void NotiUpdate::Awake() {
    _can = GetComponent<mc::CanvasGroup>();
    PosY = transform().localPosition().y;
}

bool NotiUpdate::AnyUpgradeAffordable(const GunDatabase& guns, int coins) {
    for (const GunData& gun : guns.gunList) {
        // Skips guns without levels and guns at their last one: with 4 levels, index 3 is the top.
        if (gun.gunList.empty() || gun.Index() + 1 == static_cast<int>(gun.gunList.size())) continue;
        if (gun.CurrentLevel().money <= coins) return true;
    }
    return false;
}

float NotiUpdate::Wave(float seconds) {
    // A triangle wave: 0.15 s gives 1.5, 0.3 s gives 3, 0.45 s gives 1.5 again.
    return 3 - std::fabs(std::fmod(seconds * 10, 6.0f) - 3);
}

void NotiUpdate::OnEnable() {
    isShaking = false;
    mc::CanvasGroup* group = _can.get();
    if (group) group->alpha = 0;
    const GunDatabase* guns = _AllGun.get();
    if (!guns || !AnyUpgradeAffordable(*guns, GameController::GetDollar())) return;
    if (group) group->alpha = 1;
    isShaking = true;
}

void NotiUpdate::Update() {
    if (!isShaking) return;
    mc::Vec3 p = transform().localPosition();
    transform().SetLocalPosition({p.x, PosY + Wave(mc::Time::time()), p.z});
}

}  // namespace game
