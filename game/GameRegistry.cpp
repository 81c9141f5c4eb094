#include "game/GameRegistry.h"

#include "engine/core/ComponentTypes.h"
#include "frontend/AudioManager.h"
#include "frontend/LineDrawner.h"
#include "frontend/LoadingController.h"
#include "frontend/PlaySoundOnClick.h"
#include "frontend/ToggleState.h"
#include "game/enemies/BaseEnemy.h"
#include "game/level/AutoDisable.h"
#include "game/level/BackgroundSpawner.h"
#include "game/level/CheckHeadPlayer.h"
#include "game/level/GameController.h"
#include "game/level/LosePanel.h"
#include "game/level/ObjectPooler.h"
#include "game/level/Shake_Mobile.h"
#include "game/player/ControllerTutorial.h"
#include "game/player/PlayerControl.h"
#include "game/player/PlayerHealth.h"
#include "game/projectiles/AddForceToBullet.h"
#include "game/projectiles/Bullet.h"
#include "game/projectiles/SinBullet.h"
#include "profile/TemplateRegistry.h"
#include "shop/TryCharacter.h"

namespace game {

void RegisterGameComponents() {
    using mc::ComponentTypes;
    ComponentTypes::Register<AddForceToBullet>("AddForceToBullet");
    ComponentTypes::Register<AudioManager>("AudioManager");
    ComponentTypes::Register<AutoDisable>("AutoDisable");
    ComponentTypes::Register<BackgroundSpawner>("BackgroundSpawner");
    ComponentTypes::Register<BaseEnemy>("BaseEnemy");
    ComponentTypes::Register<Bullet>("Bullet");
    ComponentTypes::Register<CheckHeadPlayer>("CheckHeadPlayer");
    ComponentTypes::Register<ControllerTutorial>("ControllerTutorial");
    ComponentTypes::Register<GameController>("GameController");
    ComponentTypes::Register<LineDrawner>("LineDrawner");
    ComponentTypes::Register<LoadingController>("LoadingController");
    ComponentTypes::Register<LosePanel>("LosePanel");
    ComponentTypes::Register<ObjectPooler>("ObjectPooler");
    ComponentTypes::Register<PlayerControl>("PlayerControl");
    ComponentTypes::Register<PlayerHealth>("PlayerHealth");
    ComponentTypes::Register<PlaySoundOnClick>("PlaySoundOnClick");
    ComponentTypes::Register<Shake_Mobile>("Shake_Mobile");
    ComponentTypes::Register<SinBullet>("SinBullet");
    ComponentTypes::Register<TemplateRegistry>("TemplateRegistry");
    ComponentTypes::Register<ToggleState>("ToggleState");
    ComponentTypes::Register<TryCharacter>("TryCharacter");
}

}  // namespace game
