/*
 * Filters what enters the trap by name and layer, then plays the spark and sound, and last of all
 * deals 1 damage if the visitor is a player who can be hurt.
 */
#include "game/level/ElectricTrap.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider2D.h"
#include "frontend/AudioManager.h"
#include "game/core/GameLayers.h"
#include "game/core/Names.h"
#include "game/level/Hazards.h"
#include "game/player/PlayerHealth.h"

namespace game {

void ElectricTrap::Bind(mc::FieldIO& io) {
    io("electrictSound", electrictSound);
}

void ElectricTrap::Awake() {
    _electricAnim = GetComponentInChildren<mc::Animator>(/*includeInactive=*/true);
}

void ElectricTrap::OnTriggerEnter2D(mc::Collider2D& other) {
    mc::GameObject& o = other.gameObject();
    // The name test comes before the layer test, so a projectile that shares a layer with the
    // player or an enemy still does not set off the trap.
    if (NameHas(o.name(), "bomb") || NameHas(o.name(), "bullet")) return;
    int layer = o.layer();
    // Other objects may share the immune layer, so the object must also prove to be a player.
    bool immunePlayer = layer == game::Layer::NotCollisionWithBullet && hazard::PlayerOf(o);
    if (layer != game::Layer::Enemy && layer != game::Layer::Character && !immunePlayer) return;
    if (mc::Animator* anim = _electricAnim.get()) anim->Play("triggerDamage");
    if (electrictSound)
        if (AudioManager* audio = AudioManager::instance.get()) audio->PlayOneShot(electrictSound);
    if (PlayerHealth* health = hazard::VulnerablePlayerOf(o)) health->TakeDamage(1);
}

}  // namespace game
