/*
 * A trigger entry deals one point of damage, while an optional routine begun in Start ends the
 * beam after disisableAfterTime seconds.
 */
#include "game/level/Laze.h"

#include "engine/core/GameObject.h"
#include "engine/core/Host.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider2D.h"
#include "game/level/Hazards.h"
#include "game/player/PlayerHealth.h"

namespace game {

void Laze::Bind(mc::FieldIO& io) {
    io("isAutoDisable", isAutoDisable);
    io("disisableAfterTime", disisableAfterTime);
    io("isAutoDestroyed", isAutoDestroyed);
}

void Laze::Start() {
    if (isAutoDisable) StartRoutine(SwitchOffLater());
}

mc::Routine Laze::SwitchOffLater() {
    co_await mc::Wait(disisableAfterTime);
    if (isAutoDestroyed)
        host().Destroy(&gameObject());
    else
        gameObject().SetActive(false);
}

void Laze::OnTriggerEnter2D(mc::Collider2D& other) {
    // Only the entry counts: a player who stays in the beam is not hurt again until a new contact
    // begins.
    if (PlayerHealth* health = hazard::VulnerablePlayerOf(other.gameObject())) health->TakeDamage(1);
}

}  // namespace game
