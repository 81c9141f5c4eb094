#pragma once
// Camera shakes and pooled effects used by the enemies' deaths.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game {

namespace EnemyEffects {
/// Through the character-trial controller's camera shake; nothing without one.
void ShakeCamera(float power, float seconds);
/// Takes `name` from the level's effect pool, sets its auto-disable time (when it has a timer),
/// places it at `position` and activates it. Null when there is no level or the pool has none.
mc::GameObject* PlaceEffect(std::string_view name, mc::Vec3 position, float lifetime);
}  // namespace EnemyEffects

}  // namespace game
