#pragma once
// Small helpers the enemy kinds share for their shots.
#include "engine/core/GameObject.h"

namespace game {

namespace EnemyShots {
/// Tells a missile carried by `shot` which way it dashes; nothing when it carries none.
void SetMissileFacing(mc::GameObject& shot, bool facingLeft);
}  // namespace EnemyShots

}  // namespace game
