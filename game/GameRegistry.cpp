#include "game/GameRegistry.h"

#include "engine/core/ComponentTypes.h"
#include "game/enemies/BaseEnemy.h"
#include "game/level/AutoDisable.h"
#include "game/level/ObjectPooler.h"

namespace game {

void RegisterGameComponents() {
    using mc::ComponentTypes;
    ComponentTypes::Register<AutoDisable>("AutoDisable");
    ComponentTypes::Register<BaseEnemy>("BaseEnemy");
    ComponentTypes::Register<ObjectPooler>("ObjectPooler");
}

}  // namespace game
