/*
 * Finds the player's health from a touched object, optionally rejecting an immune player.
 */
#include "game/level/Hazards.h"

#include "engine/core/GameObject.h"
#include "game/core/GameLayers.h"
#include "game/player/PlayerHealth.h"

namespace game::hazard {

PlayerHealth* PlayerOf(mc::GameObject& object) {
    return object.GetComponentInParent<PlayerHealth>();
}

PlayerHealth* VulnerablePlayerOf(mc::GameObject& object) {
    PlayerHealth* health = PlayerOf(object);
    // The layer is read from the object holding the health, not from the touched `object`, whose
    // own layer may differ.
    if (!health || health->gameObject().layer() == game::Layer::NotCollisionWithBullet) return nullptr;
    return health;
}

}  // namespace game::hazard
