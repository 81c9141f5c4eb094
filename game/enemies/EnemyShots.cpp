/*
 * Sets the facing on a shot's Missle component, if it has one.
 */
#include "game/enemies/EnemyShots.h"

#include "game/projectiles/Missle.h"

namespace game {

void EnemyShots::SetMissileFacing(mc::GameObject& shot, bool facingLeft) {
    if (Missle* m = shot.GetComponent<Missle>()) m->isFacingLeft = facingLeft;
}

}  // namespace game
