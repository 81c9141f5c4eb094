/*
 * Connects the game's component classes to the names that scene data uses for them, so that data
 * can ask for a class by string. One function hands each class and its name to ComponentTypes,
 * lets the shop add its own, then offers a LaserBullet field to animation data and installs the
 * shared boxes. Nothing is stored here: the results live in ComponentTypes, AnimProperties and
 * SharedBoxes. It has to run before a scene that uses these names is loaded.
 */
#include "game/GameRegistry.h"

#include "engine/anim/Properties.h"
#include "engine/core/ComponentTypes.h"
#include "frontend/AudioManager.h"
#include "frontend/BaseBox.h"
#include "frontend/BaseScene.h"
#include "frontend/ConfirmBox.h"
#include "frontend/LineDrawner.h"
#include "frontend/LoadingController.h"
#include "frontend/MainMenuScript.h"
#include "frontend/MainMenuTutorial.h"
#include "frontend/PanelDefaultPopup.h"
#include "frontend/PanelPopupBase.h"
#include "frontend/PlaySoundOnClick.h"
#include "frontend/PopupController.h"
#include "frontend/SettingBox.h"
#include "frontend/SharedBoxes.h"
#include "frontend/StartScene.h"
#include "frontend/StartSceneTutorial.h"
#include "frontend/ToggleState.h"
#include "frontend/TutBackground.h"
#include "frontend/WaitingBox.h"
#include "game/bosses/BattleTank.h"
#include "game/bosses/Boss3.h"
#include "game/bosses/Boss_01.h"
#include "game/bosses/EggBoss.h"
#include "game/bosses/EggBoss_02.h"
#include "game/bosses/FlyingFortress.h"
#include "game/enemies/BaseEnemy.h"
#include "game/enemies/Bug_1.h"
#include "game/enemies/Captain.h"
#include "game/enemies/DCokka.h"
#include "game/enemies/Dog.h"
#include "game/enemies/FlyWorm.h"
#include "game/enemies/FrogMan.h"
#include "game/enemies/Girida.h"
#include "game/enemies/Masknell.h"
#include "game/enemies/Predator.h"
#include "game/enemies/Shobu.h"
#include "game/enemies/Soldier01.h"
#include "game/enemies/Soldier03.h"
#include "game/enemies/Soldier05.h"
#include "game/enemies/Tara.h"
#include "game/enemies/Typhoon.h"
#include "game/enemies/UFO1.h"
#include "game/level/AutoDisable.h"
#include "game/level/AutoDoor.h"
#include "game/level/BackgroundSpawner.h"
#include "game/level/CheckHeadPlayer.h"
#include "game/level/Coin.h"
#include "game/level/ContinueVideoOffer.h"
#include "game/level/DirtyBomb.h"
#include "game/level/EarnedStars.h"
#include "game/level/ElectricTrap.h"
#include "game/level/EnableEnemy.h"
#include "game/level/GameController.h"
#include "game/level/HitStop.h"
#include "game/level/Item.h"
#include "game/level/ItemVR.h"
#include "game/level/ItemVRSpawner.h"
#include "game/level/Laze.h"
#include "game/level/LosePanel.h"
#include "game/level/ObjectPooler.h"
#include "game/level/Obstacle.h"
#include "game/level/PriceLabels.h"
#include "game/level/Shake_Mobile.h"
#include "game/level/Victim.h"
#include "game/level/ViewBounders.h"
#include "game/level/WinBoard.h"
#include "game/player/ConfigController.h"
#include "game/player/ControllerTutorial.h"
#include "game/player/ControlsFraming.h"
#include "game/player/ControlsOptions.h"
#include "game/player/OnScreenControls.h"
#include "game/player/PlayerControl.h"
#include "game/player/PlayerHealth.h"
#include "game/player/SeeThroughControls.h"
#include "game/projectiles/AddForceToBullet.h"
#include "game/projectiles/AutomaticGun.h"
#include "game/projectiles/BlastShake.h"
#include "game/projectiles/Bullet.h"
#include "game/projectiles/BulletLMax.h"
#include "game/projectiles/LaserBullet.h"
#include "game/projectiles/Missle.h"
#include "game/projectiles/SinBullet.h"
#include "game/projectiles/UnitExplosion.h"
#include "profile/TemplateRegistry.h"
#include "rewards/CrashReportStarter.h"
#include "rewards/DailyItem.h"
#include "rewards/DailyRewardController.h"
#include "rewards/GiftPanel.h"
#include "rewards/NotiUpdate.h"
#include "rewards/ProgressBtn.h"
#include "rewards/RatePanelController.h"
#include "rewards/TreasueVideo.h"
#include "rewards/WatchVideoReward.h"
#include "shop/ShopComponents.h"
#include "shop/TryCharacter.h"

namespace game {

// To add a component, include its header above and add one Register line here; a class left out
// has no name from this function for scene data to use. The function returns nothing, so a caller
// learns nothing from it about how a registration went.
void RegisterGameComponents() {
    using mc::ComponentTypes;
    // The template argument picks the class and the string is the name in the data. The compiler
    // checks only the first: a misspelt class stops the build, while a misspelt string builds and
    // shows up only when data asks for the proper name. Renaming a class therefore need not touch
    // the data, as long as its string stays the same.
    ComponentTypes::Register<AddForceToBullet>("AddForceToBullet");
    ComponentTypes::Register<AudioManager>("AudioManager");
    ComponentTypes::Register<AutoDisable>("AutoDisable");
    ComponentTypes::Register<AutoDoor>("AutoDoor");
    ComponentTypes::Register<BackgroundSpawner>("BackgroundSpawner");
    ComponentTypes::Register<BaseBox>("BaseBox");
    // The base class has a name of its own beside the classes built on it. Deriving from BaseEnemy
    // registers nothing, so BattleTank and Boss3 each need their own line too.
    ComponentTypes::Register<BaseEnemy>("BaseEnemy");
    ComponentTypes::Register<BaseScene>("BaseScene");
    // The name here selects the class; the field names inside its data come from BattleTank::Bind,
    // which runs BaseEnemy::Bind first. A renamed field is changed there, not here.
    ComponentTypes::Register<BattleTank>("BattleTank");
    ComponentTypes::Register<Boss3>("Boss3");
    // Underscore and leading zero belong to the name. "Boss_01" and "Boss3" follow no common
    // pattern, so copy a string exactly instead of working it out from a neighbour.
    ComponentTypes::Register<Boss_01>("Boss_01");
    ComponentTypes::Register<EggBoss>("EggBoss");
    ComponentTypes::Register<EggBoss_02>("EggBoss_02");
    ComponentTypes::Register<FlyingFortress>("FlyingFortress");
    ComponentTypes::Register<Bullet>("Bullet");
    ComponentTypes::Register<Captain>("Captain");
    ComponentTypes::Register<BulletLMax>("BulletLMax");
    ComponentTypes::Register<CheckHeadPlayer>("CheckHeadPlayer");
    ComponentTypes::Register<Coin>("Coin");
    ComponentTypes::Register<ContinueVideoOffer>("ContinueVideoOffer");
    ComponentTypes::Register<ConfirmBox>("ConfirmBox");
    ComponentTypes::Register<ConfigController>("ConfigController");
    ComponentTypes::Register<ControllerTutorial>("ControllerTutorial");
    ComponentTypes::Register<ControlsFraming>("ControlsFraming");
    ComponentTypes::Register<ControlsOptions>("ControlsOptions");
    ComponentTypes::Register<FrogMan>("FrogMan");
    ComponentTypes::Register<GameController>("GameController");
    // The same string "LaserBullet" is used again near the end of this function, where
    // IsStartLaser is offered to animation data. If the name changes, look at both places.
    ComponentTypes::Register<LaserBullet>("LaserBullet");
    ComponentTypes::Register<DirtyBomb>("DirtyBomb");
    ComponentTypes::Register<EarnedStars>("EarnedStars");
    ComponentTypes::Register<ElectricTrap>("ElectricTrap");
    ComponentTypes::Register<EnableEnemy>("EnableEnemy");
    ComponentTypes::Register<GameController>("GameController");
    ComponentTypes::Register<Item>("Item");
    ComponentTypes::Register<Laze>("Laze");
    ComponentTypes::Register<LineDrawner>("LineDrawner");
    ComponentTypes::Register<LoadingController>("LoadingController");
    ComponentTypes::Register<LosePanel>("LosePanel");
    ComponentTypes::Register<MainMenuScript>("MainMenuScript");
    ComponentTypes::Register<MainMenuTutorial>("MainMenuTutorial");
    ComponentTypes::Register<Masknell>("Masknell");
    // The string repeats the class's spelling letter for letter. Respelling it here alone would
    // leave data that says "Missle" without a match; the same holds for "TreasueVideo" below.
    ComponentTypes::Register<Missle>("Missle");
    ComponentTypes::Register<ObjectPooler>("ObjectPooler");
    ComponentTypes::Register<Obstacle>("Obstacle");
    ComponentTypes::Register<PanelDefaultPopup>("PanelDefaultPopup");
    ComponentTypes::Register<PanelPopupBase>("PanelPopupBase");
    ComponentTypes::Register<OnScreenControls>("OnScreenControls");
    ComponentTypes::Register<PlaySoundOnClick>("PlaySoundOnClick");
    ComponentTypes::Register<PlayerControl>("PlayerControl");
    ComponentTypes::Register<PlayerHealth>("PlayerHealth");
    ComponentTypes::Register<PopupController>("PopupController");
    ComponentTypes::Register<SettingBox>("SettingBox");
    ComponentTypes::Register<Shake_Mobile>("Shake_Mobile");
    ComponentTypes::Register<HitStop>("HitStop");
    ComponentTypes::Register<BlastShake>("BlastShake");
    ComponentTypes::Register<WinBoard>("WinBoard");
    ComponentTypes::Register<SeeThroughControls>("SeeThroughControls");
    ComponentTypes::Register<Shobu>("Shobu");
    ComponentTypes::Register<SinBullet>("SinBullet");
    ComponentTypes::Register<StartScene>("StartScene");
    ComponentTypes::Register<StartSceneTutorial>("StartSceneTutorial");
    ComponentTypes::Register<Soldier01>("Soldier01");
    ComponentTypes::Register<Soldier03>("Soldier03");
    ComponentTypes::Register<Soldier05>("Soldier05");
    // Registered as an ordinary component like its neighbours; the table this function fills
    // belongs to ComponentTypes, not to this class.
    ComponentTypes::Register<TemplateRegistry>("TemplateRegistry");
    ComponentTypes::Register<ToggleState>("ToggleState");
    ComponentTypes::Register<TryCharacter>("TryCharacter");
    ComponentTypes::Register<TutBackground>("TutBackground");
    ComponentTypes::Register<UnitExplosion>("UnitExplosion");
    // No header in the include list carries this name or that of UpdatePriceText, so both classes
    // arrive through a header named otherwise. Search for the class, not the file, when looking
    // for them.
    ComponentTypes::Register<UpdatePriceHeart>("UpdatePriceHeart");
    ComponentTypes::Register<UpdatePriceText>("UpdatePriceText");
    ComponentTypes::Register<Victim>("Victim");
    ComponentTypes::Register<ViewBounders>("ViewBounders");
    // WaitingBox and ConfirmBox are both registered by the time SharedBoxes::Install runs as the
    // last step. Keep that step at the end when adding lines.
    ComponentTypes::Register<WaitingBox>("WaitingBox");
    // The shop registers its components in its own function, so a new one can be added there
    // without touching this list. TryCharacter also comes from the shop folder but is registered
    // directly above.
    RegisterShopComponents();
    // Creatures, drones, tanks and the turret.
    ComponentTypes::Register<Bug_1>("Bug_1");
    ComponentTypes::Register<DCokka>("DCokka");
    ComponentTypes::Register<Dog>("Dog");
    ComponentTypes::Register<FlyWorm>("FlyWorm");
    ComponentTypes::Register<Girida>("Girida");
    ComponentTypes::Register<Predator>("Predator");
    ComponentTypes::Register<Tara>("Tara");
    ComponentTypes::Register<Typhoon>("Typhoon");
    ComponentTypes::Register<UFO1>("UFO1");
    // The groups only help the reader: each call stands alone with its class and string, and none
    // uses the result of another.
    ComponentTypes::Register<AutomaticGun>("AutomaticGun");
    // Rewards.
    ComponentTypes::Register<ItemVR>("ItemVR");
    ComponentTypes::Register<ItemVRSpawner>("ItemVRSpawner");
    ComponentTypes::Register<CrashReportStarter>("CrashReportStarter");
    ComponentTypes::Register<DailyItem>("DailyItem");
    ComponentTypes::Register<DailyRewardController>("DailyRewardController");
    ComponentTypes::Register<GiftPanel>("GiftPanel");
    ComponentTypes::Register<ProgressBtn>("ProgressBtn");
    ComponentTypes::Register<NotiUpdate>("NotiUpdate");
    ComponentTypes::Register<RatePanelController>("RatePanelController");
    ComponentTypes::Register<TreasueVideo>("TreasueVideo");
    // The last ComponentTypes entry. The two steps after it are of another kind: one exposes a
    // single field to animation, the other takes no class or name at all.
    ComponentTypes::Register<WatchVideoReward>("WatchVideoReward");
    // The beam is switched on and off by animation data.
    mc::AnimProperties::RegisterField<LaserBullet>("LaserBullet", "IsStartLaser", &LaserBullet::IsStartLaser);
    // Every screen's Context::Confirm and Context::Waiting are the real boxes from here on.
    SharedBoxes::Install();
}

}  // namespace game
