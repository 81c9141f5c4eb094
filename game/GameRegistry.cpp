#include "game/GameRegistry.h"

#include "engine/core/ComponentTypes.h"
#include "frontend/AudioManager.h"
#include "frontend/BaseBox.h"
#include "frontend/BaseScene.h"
#include "frontend/ConfirmBox.h"
#include "frontend/LineDrawner.h"
#include "frontend/PanelDefaultPopup.h"
#include "frontend/PanelPopupBase.h"
#include "frontend/PlaySoundOnClick.h"
#include "frontend/PopupController.h"
#include "frontend/SettingBox.h"
#include "frontend/SharedBoxes.h"
#include "frontend/ToggleState.h"
#include "frontend/WaitingBox.h"
#include "game/enemies/BaseEnemy.h"
#include "game/level/AutoDisable.h"
#include "game/level/ObjectPooler.h"
#include "profile/TemplateRegistry.h"

namespace game {

void RegisterGameComponents() {
    using mc::ComponentTypes;
    ComponentTypes::Register<AudioManager>("AudioManager");
    ComponentTypes::Register<AutoDisable>("AutoDisable");
    ComponentTypes::Register<BaseBox>("BaseBox");
    ComponentTypes::Register<BaseEnemy>("BaseEnemy");
    ComponentTypes::Register<BaseScene>("BaseScene");
    ComponentTypes::Register<ConfirmBox>("ConfirmBox");
    ComponentTypes::Register<LineDrawner>("LineDrawner");
    ComponentTypes::Register<ObjectPooler>("ObjectPooler");
    ComponentTypes::Register<PanelDefaultPopup>("PanelDefaultPopup");
    ComponentTypes::Register<PanelPopupBase>("PanelPopupBase");
    ComponentTypes::Register<PlaySoundOnClick>("PlaySoundOnClick");
    ComponentTypes::Register<PopupController>("PopupController");
    ComponentTypes::Register<SettingBox>("SettingBox");
    ComponentTypes::Register<TemplateRegistry>("TemplateRegistry");
    ComponentTypes::Register<ToggleState>("ToggleState");
    ComponentTypes::Register<WaitingBox>("WaitingBox");
    // Every screen's Context::Confirm and Context::Waiting are the real boxes from here on.
    SharedBoxes::Install();
}

}  // namespace game
