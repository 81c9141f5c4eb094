#include "game/level/CheckHeadPlayer.h"

#include <algorithm>

#include "engine/data/Fields.h"
#include "engine/physics/Collider2D.h"
#include "game/level/GameController.h"
#include "game/player/PlayerControl.h"
#include "profile/Prefs.h"
#include "profile/ZoneKeys.h"

namespace game {

void CheckHeadPlayer::Bind(mc::FieldIO& io) {
    io("isCheckPoint", isCheckPoint);
    io("isHideOnStart", isHideOnStart);
}

void CheckHeadPlayer::OnTriggerEnter2D(mc::Collider2D& other) {
    if (isIn || !other.gameObject().GetComponent<PlayerControl>()) return;
    GameController* gc = GameController::instance.get();
    if (!isCheckPoint || !gc) return;
    auto& list = gc->listStopObject;
    auto it = std::find_if(list.begin(), list.end(), [&](const mc::Handle<mc::GameObject>& h) {
        return h.get() == &gameObject();
    });
    // A checkpoint the level did not collect has no index to store.
    if (it == list.end()) return;
    int i = static_cast<int>(it - list.begin());
    int count = static_cast<int>(list.size());
    Prefs::SetFloat(ZoneKeys::MissionProgressOfZone(gc->zoneName), static_cast<float>(i) / static_cast<float>(count));
    Prefs::SetInt(ZoneKeys::CheckpointOfZone(gc->zoneName), i);
    Prefs::Save();
    isIn = true;
}

}  // namespace game
