/*
 * Ties each arena component class to the name under which scene data refers to it. A single
 * function makes all the registrations in the engine's ComponentTypes table, so it has to run
 * before a scene that uses these names is loaded. The shared bases BaseWeapon and BaseGun are left
 * out, while the gun kinds derived from them are entered.
 */
#include "arena/ArenaRegistry.h"

#include "arena/ArenaControls.h"
#include "arena/BasePanelUI.h"
#include "arena/Cannon.h"
#include "arena/CharacterHealthSlant.h"
#include "arena/FireGun.h"
#include "arena/LazerGun.h"
#include "arena/MainMenuController.h"
#include "arena/NormalGun.h"
#include "arena/PanelGameShop.h"
#include "arena/PanelLuckyWheel.h"
#include "arena/PanelMainMenu.h"
#include "arena/PanelMission.h"
#include "arena/PanelMoneyShop.h"
#include "arena/PanelSetting.h"
#include "arena/Pistol.h"
#include "arena/PlayerCtrl.h"
#include "arena/TrainingDummy.h"
#include "engine/core/ComponentTypes.h"

namespace NewMode {

void RegisterArenaComponents() {
    using mc::ComponentTypes;
    // The string is the key that data uses and does not follow a rename of the class, so change it
    // only together with the data.
    ComponentTypes::Register<ArenaControls>("ArenaControls");
    ComponentTypes::Register<BasePanelUI>("BasePanelUI");
    ComponentTypes::Register<Cannon>("Cannon");
    // Its declaration arrives through CharacterHealthSlant.h.
    ComponentTypes::Register<CharacterHealth>("CharacterHealth");
    ComponentTypes::Register<CharacterHealthSlant>("CharacterHealthSlant");
    ComponentTypes::Register<FireGun>("FireGun");
    ComponentTypes::Register<LazerGun>("LazerGun");
    ComponentTypes::Register<MainMenuController>("MainMenuController");
    ComponentTypes::Register<NormalGun>("NormalGun");
    ComponentTypes::Register<PanelGameShop>("PanelGameShop");
    ComponentTypes::Register<PanelLuckyWheel>("PanelLuckyWheel");
    ComponentTypes::Register<PanelMainMenu>("PanelMainMenu");
    ComponentTypes::Register<PanelMission>("PanelMission");
    ComponentTypes::Register<PanelMoneyShop>("PanelMoneyShop");
    ComponentTypes::Register<PanelSetting>("PanelSetting");
    ComponentTypes::Register<Pistol>("Pistol");
    ComponentTypes::Register<PlayerCtrl>("PlayerCtrl");
    ComponentTypes::Register<TrainingDummy>("TrainingDummy");
}

}  // namespace NewMode
