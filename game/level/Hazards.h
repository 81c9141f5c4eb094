#pragma once
// Shared rules of the level hazards that hurt the player.

namespace mc {
class GameObject;
}

namespace game {

class PlayerHealth;

namespace hazard {

/// The player's health behind a contact, or null when it is not the player.
PlayerHealth* PlayerOf(mc::GameObject& object);
/// The player's health when it is not on the immune layer; null otherwise.
PlayerHealth* VulnerablePlayerOf(mc::GameObject& object);

}  // namespace hazard
}  // namespace game
