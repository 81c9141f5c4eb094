#include "game/GameRegistry.h"

#include "engine/core/ComponentTypes.h"
#include "frontend/AudioManager.h"
#include "frontend/LineDrawner.h"
#include "frontend/PlaySoundOnClick.h"
#include "frontend/ToggleState.h"
#include "game/enemies/BaseEnemy.h"
#include "game/level/AutoDisable.h"
#include "game/level/ObjectPooler.h"
#include "game/player/OnScreenControls.h"
#include "profile/TemplateRegistry.h"

namespace game {

void RegisterGameComponents() {
    using mc::ComponentTypes;
    ComponentTypes::Register<AudioManager>("AudioManager");
    ComponentTypes::Register<AutoDisable>("AutoDisable");
    ComponentTypes::Register<BaseEnemy>("BaseEnemy");
    ComponentTypes::Register<LineDrawner>("LineDrawner");
    ComponentTypes::Register<ObjectPooler>("ObjectPooler");
    ComponentTypes::Register<OnScreenControls>("OnScreenControls");
    ComponentTypes::Register<PlaySoundOnClick>("PlaySoundOnClick");
    ComponentTypes::Register<TemplateRegistry>("TemplateRegistry");
    ComponentTypes::Register<ToggleState>("ToggleState");
}

}  // namespace game
