/*
 * Sorts each collision into player, ground or neither: a player who can be hurt takes 1 damage,
 * ground only changes the animation, and anything else leaves the bomb as it was. A hit does not
 * remove the bomb; Start schedules the removal when isAutoDisable is set.
 */
#include "game/level/DirtyBomb.h"

#include "engine/anim/Animator.h"
#include "engine/core/Host.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collision2D.h"
#include "game/core/GameLayers.h"
#include "game/level/Hazards.h"
#include "game/player/PlayerHealth.h"

namespace game {

void DirtyBomb::Bind(mc::FieldIO& io) {
    io("isAutoDisable", isAutoDisable);
    io("disisableAfterTime", disisableAfterTime);
    io("anim", anim);
}

void DirtyBomb::Start() {
    if (isAutoDisable) host().Destroy(&gameObject(), disisableAfterTime);
}

void DirtyBomb::OnCollisionEnter2D(const mc::Collision2D& collision) {
    mc::GameObject* other = collision.gameObject;
    if (!other) return;
    if (PlayerHealth* health = hazard::VulnerablePlayerOf(*other)) {
        health->TakeDamage(1);
        if (mc::Animator* a = anim.get()) a->Play("fall");
    } else if (other->layer() == game::Layer::Ground) {
        if (mc::Animator* a = anim.get()) a->Play("grounding");
    }
}

}  // namespace game
