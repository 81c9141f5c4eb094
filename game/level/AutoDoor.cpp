/*
 * Resets a destructible door when it is enabled and plays its destruction in Kill. Both work on
 * the same three sets of objects, so what Kill shows, hides or shrinks is put back by
 * OnEnableEnemy for the next life.
 */
#include "game/level/AutoDoor.h"

#include "engine/data/Fields.h"
#include "engine/tween/Tween.h"

namespace game {

void AutoDoor::Bind(mc::FieldIO& io) {
    BaseEnemy::Bind(io);
    io("explosionEffects", explosionEffects);
    io("doorObj", doorObj);
    io("invisibleObjt", invisibleObjt);
}

void AutoDoor::OnEnableEnemy() {
    BaseEnemy::OnEnableEnemy();
    if (mc::GameObject* blocker = invisibleObjt.get()) blocker->SetActive(true);
    for (auto& fx : explosionEffects)
        if (mc::GameObject* o = fx.get()) o->SetActive(false);
    if (mc::GameObject* door = doorObj.get()) {
        mc::Tween::KillTweensOf(door->transform());
        door->transform().SetLocalScale(1.0f);
    }
}

void AutoDoor::Kill() {
    // isDeath must already be set; a call on a living door does nothing.
    if (!isDeath) return;
    BaseEnemy::Kill();
    for (auto& fx : explosionEffects)
        if (mc::GameObject* o = fx.get()) o->SetActive(true);
    if (mc::GameObject* door = doorObj.get()) {
        // A handle, because the object may be gone when the shrink ends 1.5 s later.
        mc::Handle<mc::GameObject> self = &gameObject();
        mc::Tween::Scale(door->transform(), mc::Vec3{1, 0, 1}, kShrinkTime)
            .SetEase(mc::Ease::Linear)
            .OnComplete([self] {
                if (mc::GameObject* o = self.get()) o->SendMessage("DisableGameObject");
            });
    }
    if (mc::GameObject* blocker = invisibleObjt.get()) blocker->SetActive(false);
}

}  // namespace game
