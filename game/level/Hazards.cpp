/*
 * Matches names regardless of case and traces a touched object to the player through a health
 * component found via its parents.
 */
#include "game/level/Hazards.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "game/player/PlayerHealth.h"

namespace game::hazard {

// Only the name is folded, so a capital in `lowerWord` never matches; an empty word always does.
bool NameHas(std::string_view name, std::string_view lowerWord) {
    if (name.size() < lowerWord.size()) return false;
    for (size_t i = 0; i + lowerWord.size() <= name.size(); ++i) {
        size_t k = 0;
        while (k < lowerWord.size() && std::tolower(static_cast<unsigned char>(name[i + k])) == lowerWord[k]) ++k;
        if (k == lowerWord.size()) return true;
    }
    return false;
}

PlayerHealth* PlayerOf(mc::GameObject& object) { return object.GetComponentInParent<PlayerHealth>(); }

PlayerHealth* VulnerablePlayerOf(mc::GameObject& object) {
    PlayerHealth* health = PlayerOf(object);
    // The layer is read from the object holding the health, not from the touched part.
    if (!health || health->gameObject().layer() == mc::Layer::NotCollisionWithBullet) return nullptr;
    return health;
}

}  // namespace game::hazard
