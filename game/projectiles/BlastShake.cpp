/*
 * Hands its configured power and duration to the shared camera shake whenever it is enabled, so a
 * reused effect shakes again.
 */
#include "game/projectiles/BlastShake.h"

#include "engine/data/Fields.h"
#include "game/enemies/EnemyEffects.h"

namespace game {

void BlastShake::Bind(mc::FieldIO& io) {
    io("power", power);
    io("seconds", seconds);
}

void BlastShake::OnEnable() {
    EnemyEffects::ShakeCamera(power, seconds);
}

}  // namespace game
