/*
 * Runs one level from loading to win or loss. Awake resets the level's counters and creates the
 * player; Start then wires player, camera and HUD together and places the player at the saved
 * checkpoint. Coins, hearts and counters live in the stored preferences, while star progress is
 * measured against the balance noted in Awake. Lose opens the continue board, and the coin, heart
 * and video ways back all pass through Continue and Respawn. Pausing is spread over two flags and
 * two timed routines, which OnClickPause and OnClickResume must cancel for each other.
 */
#include "game/level/GameController.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/GridLayoutGroup.h"
#include "frontend/AudioManager.h"
#include "frontend/LoadingController.h"
#include "game/core/GameLayers.h"
#include "game/level/BackgroundSpawner.h"
#include "game/level/CheckHeadPlayer.h"
#include "game/level/Coin.h"
#include "game/level/LosePanel.h"
#include "game/level/ObjectPooler.h"
#include "game/player/ControllerTutorial.h"
#include "game/player/PlayerControl.h"
#include "game/player/PlayerHealth.h"
#include "profile/Context.h"
#include "profile/KeyStringUtils.h"
#include "profile/Prefs.h"
#include "profile/SaveKeys.h"
#include "profile/ZoneKeys.h"
#include "shop/TryCharacter.h"

namespace game {
namespace {

constexpr mc::Color kWhite{1, 1, 1, 1};
constexpr mc::Color kRed{1, 0, 0, 1};
constexpr mc::Color kButtonDown{1, 0, 0, 0.3f};
constexpr mc::Color kButtonUp{1, 1, 1, 0.3f};
/// Resting scale of the coin label; the pulse adds the time left to it.
constexpr float kCoinLabelScale = 1.301128f;

// A stored coin debt counts as nothing; hearts keep the stored value.
int Stored(std::string_view key) {
    return key == KeyStringUtils::USER_DATA_DOLLAR ? Prefs::GetBalance(key) : Prefs::GetInt(key, 0);
}

// Adds on top of what Stored reports, so a coin debt is forgiven by the next gain: a stored -50
// plus 10 is written as 10. The sum saturates instead of overflowing.
void Add(std::string_view key, int amount) {
    Prefs::SetInt(key, Prefs::SaturatingAdd(Stored(key), amount));
    Prefs::Save();
}

// Returns true only when the full amount was taken and saved; on false nothing has been written.
// An amount of 0 succeeds for any balance that is not negative.
bool Subtract(std::string_view key, int amount) {
    // Without this test a negative amount would pass the balance check below and raise the
    // balance.
    if (amount < 0) {
        mc::Log::Warning("refused to subtract a negative amount (", amount, ") from ", key);
        return false;
    }
    int balance = Stored(key);
    if (balance < amount) return false;
    Prefs::SetInt(key, balance - amount);
    Prefs::Save();
    return true;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool ActiveSelf(const mc::Handle<mc::GameObject>& h) {
    const mc::GameObject* o = h.get();
    return o && o->activeSelf();
}

void SetActive(const mc::Handle<mc::GameObject>& h, bool on) {
    if (mc::GameObject* o = h.get()) o->SetActive(on);
}

void SetButtonColor(const std::vector<mc::Handle<mc::Image>>& images, size_t index, mc::Color c) {
    if (index >= images.size()) return;
    if (mc::Image* image = images[index].get()) image->SetColor(c);
}

// A missing image or an index past the list leaves the current picture in place.
void SetSprite(const mc::Handle<mc::Image>& image, const std::vector<mc::SpriteRef>& sprites, size_t index) {
    mc::Image* target = image.get();
    if (target && index < sprites.size()) target->SetSprite(sprites[index].sprite, sprites[index].name);
}

/// The follow of the main camera (the controller's own object is the main camera).
mc::CameraFollow* MainFollow(const mc::GameObject& self) {
    if (auto* f = self.GetComponent<mc::CameraFollow>()) return f;
    mc::Camera* cam = mc::Camera::main();
    return cam ? cam->gameObject().GetComponent<mc::CameraFollow>() : nullptr;
}

mc::Transform& MainCameraTransform(mc::GameObject& self) {
    mc::Camera* cam = mc::Camera::main();
    return cam ? cam->transform() : self.transform();
}

}  // namespace

// ---- UpdatePrice ----

int GameController::UpdatePrice::Add(Listener listener) {
    // Ids only count up and are not handed out again after a removal, so an old id cannot remove a
    // newer listener.
    int id = _nextId++;
    _listeners.emplace_back(id, std::move(listener));
    return id;
}

void GameController::UpdatePrice::Remove(int id) {
    std::erase_if(_listeners, [id](const auto& l) { return l.first == id; });
}

void GameController::UpdatePrice::Invoke(int price) const {
    auto copy = _listeners;  // a listener may unsubscribe while it runs
    for (auto& [id, fn] : copy)
        if (fn) fn(price);
}

// ---- Wallet ----

int GameController::GetDollar() {
    return Prefs::GetBalance(KeyStringUtils::USER_DATA_DOLLAR);
}
void GameController::AddDollar(int dollar) {
    Add(KeyStringUtils::USER_DATA_DOLLAR, dollar);
}

// Lowers the star baseline by the same amount, so spending does not cost star progress. With a
// baseline of 500 and a balance of 620, paying 100 leaves 520 against 400, and the earned amount
// is still 120.
bool GameController::SubtractDollar(int dollar) {
    if (!Subtract(KeyStringUtils::USER_DATA_DOLLAR, dollar)) return false;
    _currentGoldChest = Prefs::SaturatingAdd(_currentGoldChest, -dollar);
    return true;
}

int GameController::GetHearts() {
    return Prefs::GetInt(KeyStringUtils::USER_DATA_HEARTS, 0);
}
void GameController::AddHearts(int hearts) {
    Add(KeyStringUtils::USER_DATA_HEARTS, hearts);
}
bool GameController::SubtractHearts(int hearts) {
    return Subtract(KeyStringUtils::USER_DATA_HEARTS, hearts);
}

void GameController::Cheat() {
    Prefs::SetInt(KeyStringUtils::USER_DATA_DOLLAR, 100000);
    Prefs::SetInt(KeyStringUtils::USER_DATA_HEARTS, 100000);
    Prefs::Save();
}

// ---- Names ----

std::string GameController::CheckpointKey(std::string_view zone) {
    return ZoneKeys::CheckpointOfZone(zone);
}

// Letter case does not matter: "Zone1" gives "MainGame" and "Zone2" gives "MainGame_zone2".
std::string GameController::GameplayScene(std::string_view zone) {
    std::string lower = Lower(zone);
    return lower == "zone1" ? std::string("MainGame") : "MainGame_" + lower;
}

// Picks a template by looking for one of the listed numbers anywhere in the id: "Hero7" loads
// "Players/Hero7" with its letter case kept, while "Hero3" falls back to "Players/NewPlayer".
std::string GameController::PlayerTemplatePath(std::string_view id) {
    std::string lower = Lower(id);
    if (!id.empty())
        for (std::string_view own : {"8", "7", "9", "10", "11", "12"})
            if (lower.find(own) != std::string::npos) return "Players/" + std::string(id);
    return "Players/NewPlayer";
}

// ---- Handlers ----

void GameController::Bind(mc::FieldIO& io) {
    io("clickedBtnSound", clickedBtnSound);
    io("rightBounder", rightBounder);
    io("leftBounder", leftBounder);
    io("buttonImages", buttonImages);
    io("grenadeLbl", grenadeLbl);
    io("armorLbl", armorLbl);
    io("moneyLbl", moneyLbl);
    io("HeartText", HeartText);
    io("background", background);
    io("gundataBase", gundataBase);
    io("zoneName", zoneName);
    io("heartSprites", heartSprites);
    io("bloodyScreen", bloodyScreen);
    io("joyStickObj", joyStickObj);
    io("settingControlPanel", settingControlPanel);
    io("controlsOptions", controlsOptions);
    io("enemyPooler", enemyPooler);
    io("bulletPooler", bulletPooler);
    io("effectPooler", effectPooler);
    io("_AmmoSprt", _AmmoSprt);
    io("_gunSpri", _gunSpri);
    io("BackPanel", BackPanel);
    io("musicBtnSprites", musicBtnSprites);
    io("musicBtnImage", musicBtnImage);
    io("soundBtnImage", soundBtnImage);
    io("pausePanel", pausePanel);
    io("pauseBackground", pauseBackground);
    io("winPanel", winPanel);
    io("failedPanel", failedPanel);
    io("_tableSpr", _tableSpr);
    io("StarsPanel", StarsPanel);
}

void GameController::Awake() {
    SaveKeys::max.Set(0);
    Prefs::Save();
    SaveKeys::CurrentStar.Set(0);
    SaveKeys::countTimeDie.Set(0);
    SaveKeys::RESPAWNED.Set(0);
    SaveKeys::Ads.Set(0);
    // Baseline for the stars: UpdateGoldChest counts only what the balance gains above this value.
    _currentGoldChest = GetDollar();
    // Without the trial object (a scene started on its own) the same stored target is read directly.
    TryCharacter* trial = TryCharacter::instance.get();
    maxGoldChest = trial ? trial->GetGoldChest() : SaveKeys::GoldChest.Get();
    isPlaying = true;
    _myTuto = host().FindObjectOfType<ControllerTutorial>(/*includeInactive=*/true);
    host().scenes().SetBackgroundLoadingPriorityHigh(true);
    // Set before the player is created, so that code running during the creation can already find
    // the controller.
    instance = this;
    InstantiatePlayerByContext();
}

void GameController::InstantiatePlayerByContext() {
    std::string path = PlayerTemplatePath(Context::Id);
    if (path != "Players/NewPlayer") mc::Log::Error("Context.Id: ", Context::Id);
    mc::GameObject* tmpl = host().templates().Load(path);
    if (!tmpl) {
        mc::Log::Error("no player template '", path, "': the level has no player");
        return;
    }
    // The tag is how Start finds the player again, and the encounter triggers look it up the same
    // way.
    if (mc::GameObject* player = host().Instantiate(*tmpl)) player->SetTag("Player");
}

// The order matters here: player and camera first, then the HUD parts handed to PlayerHealth, then
// health, skin and checkpoint position. Most steps allow for a level without a player.
void GameController::Start() {
    host().scenes().UnloadUnusedAssets();
    _playerTrans = host().FindWithTag("Player");
    mc::GameObject* player = _playerTrans.get();
    if (mc::CameraFollow* follow = MainFollow(gameObject())) {
        follow->SetTarget(player);
        follow->SetEnabled(true);
    }
    if (PlayerHealth* health = playerHealth()) {
        // The list is only grown. If the player already has more heart slots than the HUD
        // supplies, the extra ones keep their own images.
        if (health->heartSprites.size() < heartSprites.size())
            health->heartSprites.resize(heartSprites.size());
        for (size_t i = 0; i < heartSprites.size(); ++i) health->heartSprites[i] = heartSprites[i];
        health->_bloodyScreenEffect = bloodyScreen;
    }
    StartRoutine(IUpdateCamera());
    // Comes after the heart images and the blood overlay are handed over, so the health code
    // already has them when it is called.
    RestoreHealth();
    if (player && !Context::skinState.empty())
        if (auto* skeleton = player->GetComponentInChildren<mc::SkeletonAnimation>(true)) {
            // The skin name has to be in place before Initialize(true), which rebuilds the
            // skeleton.
            skeleton->initialSkinName = Context::skinState;
            skeleton->Initialize(true);
        }
    _playerControl = player ? player->GetComponent<PlayerControl>() : nullptr;
    ShowSwitch(/*music=*/true);
    ShowSwitch(/*music=*/false);
    _audioSource = GetComponent<mc::AudioSource>();

    // Checkpoints, by x; equal x keeps the order found unless a swap moves one of them.
    std::vector<CheckHeadPlayer*> found;
    host().FindObjectsOfType(found);
    listStopObject.clear();
    for (CheckHeadPlayer* c : found)
        if (c->isCheckPoint) listStopObject.emplace_back(&c->gameObject());
    auto x = [this](size_t i) { return listStopObject[i]->transform().position().x; };
    // The saved progress is an index into this list, so the order must come out the same on each
    // load. For x values 30, 10, 20 the first pass swaps to 10, 30, 20 and the second to 10, 20,
    // 30.
    for (size_t a = 0; a + 1 < listStopObject.size(); ++a)
        for (size_t b = a + 1; b < listStopObject.size(); ++b)
            if (x(b) < x(a)) std::swap(listStopObject[a], listStopObject[b]);

    if (player) {
        int index = Prefs::GetInt(CheckpointKey(zoneName), ZoneKeys::kNoCheckpoint);
        mc::Transform& pt = player->transform();
        // An index past the list (checkpoints removed from the level) starts like no checkpoint.
        mc::GameObject* checkpoint = index >= 0 && index < static_cast<int>(listStopObject.size())
                                         ? listStopObject[static_cast<size_t>(index)].get()
                                         : nullptr;
        if (checkpoint) {
            // Starts 2 units above the checkpoint object.
            pt.SetPosition(checkpoint->transform().position() + mc::Vec3{0, 2, 0});
        } else {
            mc::Vec3 own = transform().position();
            // Without a usable checkpoint the controller's own position is the start point; the
            // player keeps its own z.
            pt.SetPosition({own.x, own.y, pt.position().z});
        }
        mc::Transform& cam = MainCameraTransform(gameObject());
        mc::Vec3 c = cam.position();
        // Moves the camera to the player at once, in x only, so the level does not open on a view
        // of some other stretch.
        cam.SetPosition({pt.position().x, c.y, c.z});
        if (mc::GameObject* root = background.get())
            if (auto* spawner = root->GetComponent<BackgroundSpawner>();
                spawner && spawner->isActiveAndEnabled()) {
                // A spawner that calculates its own layout gets the player's position. Otherwise
                // the root is placed by hand, 11 units to the right: a player at x 40 puts it at
                // (51, 1, 0).
                if (spawner->isAutoCaculate)
                    spawner->SetUpPos(pt.position());
                else
                    root->transform().SetPosition({pt.position().x + 11, 1, 0});
            }
    }
    if (moneyLbl) moneyLbl->SetNumber(static_cast<int64_t>(GetDollar()));
    if (HeartText) HeartText->SetNumber(static_cast<int64_t>(GetHearts()));
    _gameTime = 0;
    StartRoutine(Faded());
}

void GameController::Update() {
    // Back works from the top layer down: an open trial panel takes the key first, then it toggles
    // the pause menu. Both flags must agree, so a press is ignored during the half second in which
    // the menu opens or closes. Any end or settings panel blocks the key.
    if (TutorialDone() && mc::Input::GetBackKey()) {
        TryCharacter* trial = TryCharacter::instance.get();
        if (trial && trial->IsOpeningPanel()) {
            trial->CloseAllPanel();
            return;
        }
        if (!_isPause && !_isShowPopup && !AnyEndPanelActive())
            OnClickPause();
        else if (_isPause && _isShowPopup && !AnyEndPanelActive())
            OnClickResume();
    }
    if (_coinTextScaleTime > 0) {
        // A paid coin sets the time to 0.7, so the label jumps to a scale of about 2 and shrinks
        // back at 1.2 per second, in a little under 0.6 s.
        _coinTextScaleTime -= 1.2f * mc::Time::deltaTime();
        if (moneyLbl) moneyLbl->transform().SetLocalScale(_coinTextScaleTime + kCoinLabelScale);
    }
}

void GameController::FixedUpdate() {
    // The flag is needed beside the time scale, because the clock still runs for the half second
    // in which the pause menu opens.
    if (!_isPause) _gameTime += mc::Time::fixedDeltaTime();
}

void GameController::OnApplicationPause(bool paused) {
    // isPlaying keeps the pause menu from opening over a win or lose panel when the app goes to
    // the background.
    if (paused && TutorialDoneForPause() && !_isPause && isPlaying) OnClickPause();
}

// Ends a trial character at the second switch-off, not the first. The first one finds CounterDemo
// at 0, sets it to 1 and leaves the trial running; the next one clears both keys and gives the old
// skin back.
void GameController::OnDisable() {
    if (SaveKeys::istry.Get() != 1) return;
    if (SaveKeys::CounterDemo.Get() == 0) {
        SaveKeys::CounterDemo.Set(1);
        return;
    }
    SaveKeys::CounterDemo.Set(0);
    SaveKeys::istry.Set(0);
    if (TryCharacter* trial = TryCharacter::instance.get()) trial->RestoreSkin();
    Prefs::Save();
}

// ---- Helpers ----

PlayerHealth* GameController::playerHealth() const {
    mc::GameObject* player = _playerTrans.get();
    return player ? player->GetComponent<PlayerHealth>() : nullptr;
}

void GameController::PlayClick() {
    if (mc::AudioSource* source = _audioSource.get()) source->PlayOneShot(clickedBtnSound);
}

// The clock may stop when there is no tutorial, when its state allows it, or when its object is
// hidden.
bool GameController::TutorialAllowsFreeze() const {
    ControllerTutorial* tuto = _myTuto.get();
    return !tuto || tuto->GetStateTutorial() || !tuto->gameObject().activeInHierarchy();
}

// Used for the Back key: the stored FirstTime mark is enough, even if this level's tutorial object
// has not finished. TutorialDoneForPause below ignores that mark and asks the object alone.
bool GameController::TutorialDone() const {
    ControllerTutorial* tuto = _myTuto.get();
    return SaveKeys::FirstTime.Get() || !tuto || tuto->DoneFirstTutorial;
}

bool GameController::TutorialDoneForPause() const {
    ControllerTutorial* tuto = _myTuto.get();
    return !tuto || tuto->DoneFirstTutorial;
}

bool GameController::AnyEndPanelActive() const {
    LosePanel* lose = failedPanel.get();
    return ActiveSelf(winPanel) || (lose && lose->gameObject().activeSelf()) ||
           ActiveSelf(settingControlPanel) || ActiveSelf(controlsOptions);
}

void GameController::PlayPanelState(mc::GameObject* panel, std::string_view state) {
    if (!panel) return;
    if (auto* animator = panel->GetComponent<mc::Animator>()) animator->Play(state);
}

void GameController::ShowSwitch(bool music) {
    bool on = AudioManager::ShowSwitch(music ? AudioManager::Switch::Music : AudioManager::Switch::Sound);
    // Music and sound share one sprite list, and the state picks the entry, so both buttons need
    // the same on and off order.
    SetSprite(music ? musicBtnImage : soundBtnImage, musicBtnSprites,
              static_cast<size_t>(AudioManager::SpriteIndex(on)));
}

void GameController::PressSwitch(bool music) {
    PlayClick();
    bool on = AudioManager::PressSwitch(music ? AudioManager::Switch::Music : AudioManager::Switch::Sound);
    SetSprite(music ? musicBtnImage : soundBtnImage, musicBtnSprites,
              static_cast<size_t>(AudioManager::SpriteIndex(on)));
}

// ---- HUD ----

void GameController::UpdateDollarStatus() {
    if (moneyLbl) moneyLbl->SetNumber(static_cast<int64_t>(GetDollar()));
    UpdateGoldChest();
}

void GameController::ChangeNumberOfArmor(int armor) {
    mc::Text* label = armorLbl.get();
    if (!label) return;
    // The unlimited mark is tested before the sign, so it shows as infinity whatever its value is.
    if (armor == kUnlimitedAmmo) {
        label->SetText("∞");
        label->SetColor(kWhite);
    } else if (armor < 0) {
        label->SetText("0");
        label->SetColor(kRed);
    } else {
        label->SetNumber(static_cast<int64_t>(armor));
        label->SetColor(armor > 0 ? kWhite : kRed);
    }
}

void GameController::ChangeNumberOfGrenade(int grenadeNum) {
    mc::Text* label = grenadeLbl.get();
    if (!label) return;
    label->SetNumber(static_cast<int64_t>(grenadeNum));
    label->SetColor(grenadeNum > 0 ? kWhite : kRed);
}

void GameController::UpdateAmmo(int Sprt) {
    // The sign is checked before the cast, since a negative number would turn into a huge index.
    if (Sprt >= 0) SetSprite(_AmmoSprt, _gunSpri, static_cast<size_t>(Sprt));
}

void GameController::PlayerChangeGun(int number) {
    if (PlayerControl* pc = _playerControl.get()) pc->ChangeGun(number);
}

void GameController::BonusHealth(int j) {
    if (PlayerHealth* health = playerHealth())
        for (int i = 0; i < j; ++i) health->BonusHealth();
}

void GameController::RestoreHealth() {
    if (PlayerHealth* health = playerHealth()) health->OnEnableHealth();
}

// Spreads the coins earned in this level over the star images. With a target of 300 and 3 stars,
// each star takes 100; 250 earned coins fill two stars and half of the third.
void GameController::UpdateGoldChest() {
    mc::GameObject* panel = StarsPanel.get();
    if (!panel) return;
    int n = panel->transform().childCount();
    if (n < 1) return;
    // Whole-number division drops the remainder: a target of 100 with 3 stars gives 33 per star,
    // so 99 coins already fill the row.
    int per = maxGoldChest / n;
    if (per <= 0) return;  // a target below the number of stars fills nothing
    // A balance below the baseline counts as nothing earned instead of giving negative fills.
    int earned = std::max(GetDollar() - _currentGoldChest, 0);
    int full = std::min(earned / per, n);
    // Past the target this exceeds 1, for example 1.5 at 450 coins with 100 per star, but then
    // full equals n and no star has that index, so the value is not used.
    float part = static_cast<float>(earned - full * per) / static_cast<float>(per);
    for (int i = 0; i < n; ++i)
        if (auto* star = panel->transform().GetChild(i)->gameObject().GetComponent<mc::Image>())
            star->SetFillAmount(i < full ? 1.0f : i == full ? part : 0.0f);
    // Started on each update; the routine ends at once when the number of full stars is 0 or has
    // not changed.
    StartRoutine(HightLightStar(full));
}

bool GameController::isTrying() {
    return SaveKeys::istry.Get() == 1;
}

// ---- Input relays ----

void GameController::OnJumpPlayer() {
    // Entry 0 of buttonImages is the jump button and entry 1 the grenade button, so the order of
    // the configured list matters.
    SetButtonColor(buttonImages, 0, kButtonDown);
    if (PlayerControl* pc = _playerControl.get()) pc->Jump();
}

void GameController::OnUpJumpButton() {
    SetButtonColor(buttonImages, 0, kButtonUp);
}

void GameController::OnThrowGrenade() {
    SetButtonColor(buttonImages, 1, kButtonDown);
    if (PlayerControl* pc = _playerControl.get()) pc->ThrowGrenade();
}

void GameController::OnUpGrenadeButton() {
    SetButtonColor(buttonImages, 1, kButtonUp);
}

void GameController::OnPlayerFire(bool isFire) {
    if (PlayerControl* pc = _playerControl.get()) pc->OnFire(isFire);
}

void GameController::SetRotateHand(bool isRotate) {
    if (PlayerControl* pc = _playerControl.get()) pc->SetRotateHand(isRotate);
}

void GameController::ResetHandRotation() {
    if (PlayerControl* pc = _playerControl.get()) pc->ResetHandRotation();
}

// ---- Pause and the way out ----

void GameController::OnClickPause() {
    // A second press must not restart the opening animation and its timer.
    if (_isPause) return;
    _isPause = true;
    PlayClick();
    if (TutorialAllowsFreeze())
        if (mc::AudioSource* source = _audioSource.get()) source->SetMute(true);
    SetActive(pauseBackground, true);
    SetActive(pausePanel, true);
    PlayPanelState(pausePanel.get(), "Show");
    // A closing menu from a resume moments ago must not unfreeze or reset the one opening now.
    StopRoutine(_hidePause);
    StopRoutine(_showPausePopup);
    _showPausePopup = StartRoutine(ShowPausePopup());
}

mc::Routine GameController::ShowPausePopup() {
    // Gives the "Show" animation half a second of running clock before the time scale may drop to
    // 0.
    co_await mc::Wait(0.5f);
    _isShowPopup = true;
    // The panel is checked again after the wait, because Lose or Win may have hidden it meanwhile;
    // a freeze would then stop the game behind the end panel.
    if (ActiveSelf(pausePanel) && TutorialAllowsFreeze()) mc::Time::SetTimeScale(0);
}

void GameController::OnClickResume() {
    // A menu still opening must not freeze the game after this resume.
    StopRoutine(_showPausePopup);
    if (joyStickObj) {
        // Switching the stick off and on sends its components through disable and enable, so input
        // starts afresh after the menu.
        joyStickObj->SetActive(false);
        joyStickObj->SetActive(true);
    }
    // OnSound waits in scaled time, so it can finish only because the time scale goes back to 1 in
    // this same call.
    StartRoutine(OnSound());
    _isPause = false;
    mc::Time::SetTimeScale(1);
    SetActive(pauseBackground, false);
    // The pause panel is open only when resuming from the menu. Respawn and OnClickRestart also
    // come through here, and then the win or lose panel may be the one to hide.
    if (ActiveSelf(pausePanel)) {
        PlayPanelState(pausePanel.get(), "Hide");
        StopRoutine(_hidePause);
        _hidePause = StartRoutine(HidePause());
    }
    if (ActiveSelf(winPanel)) PlayPanelState(winPanel.get(), "Hide");
    if (LosePanel* lose = failedPanel.get(); lose && lose->gameObject().activeSelf()) lose->HideAnim();
}

mc::Routine GameController::OnSound() {
    co_await mc::Wait(0.5f);
    PlayClick();
    if (mc::AudioSource* source = _audioSource.get()) source->SetMute(false);
}

mc::Routine GameController::HidePause() {
    // Real time: a wait in scaled time would never end if anything froze the clock meanwhile.
    co_await mc::WaitReal(0.5f);
    // Until this point _isShowPopup is still true while _isPause is already false, which makes the
    // Back key do nothing while the menu closes.
    _isShowPopup = false;
    mc::Time::SetTimeScale(1);
}

void GameController::OnClickRestart() {
    std::string scene = GameplayScene(zoneName);
    // Checked before resuming, so a missing scene leaves the pause menu and the frozen clock as
    // they were.
    if (!host().scenes().Has(scene)) {
        mc::Log::Warning("cannot restart: no scene '", scene, "'");
        return;
    }
    OnClickResume();
    host().scenes().Load(scene);
}

void GameController::OnClickHome() {
    PlayClick();
    LeaveLevel("MainMenu");
}

void GameController::OnClickButtonShop() {
    PlayClick();
    // The shop settings are written only once the switch has been accepted, so a refused one
    // leaves no trace in Context.
    if (!LeaveLevel("Shop")) return;
    Context::TabInShop = 1;
    Context::currentScene = host().scenes().activeName();
}

// Goes through the "Loading" scene, which needs the destination name set beforehand. Both scenes
// must exist; otherwise it returns false and nothing has changed.
bool GameController::LeaveLevel(std::string_view destination) {
    mc::Scenes& scenes = host().scenes();
    if (!scenes.Has("Loading") || !scenes.Has(destination)) {
        mc::Log::Warning("cannot leave the level for '", destination, "': the scene is missing");
        return false;
    }
    LoadingController::destinationSceneName = std::string(destination);
    // The time scale goes back to 1 when the level is torn down (OnDestroy), not here: a switch
    // refused at the frame's end leaves the level as it was, paused or not.
    return scenes.Load("Loading");
}

void GameController::OnDestroy() {
    mc::Time::SetTimeScale(1);
}

void GameController::OnClickSound() {
    PressSwitch(/*music=*/false);
}
void GameController::OnClickMusic() {
    PressSwitch(/*music=*/true);
}

mc::Routine GameController::IUpdateCamera() {
    // Waits one frame, so the trial code sees the camera after Start has moved it to the player.
    co_await mc::NextFrame();
    if (TryCharacter* trial = TryCharacter::instance.get()) trial->UpdateCamera();
}

mc::Routine GameController::Faded() {
    mc::Image* panel = BackPanel.get();
    if (!panel) co_return;
    panel->gameObject().SetActive(true);
    // Over everything of the HUD, whatever was added to it after the panel.
    panel->transform().SetAsLastSibling();
    panel->SetColor({0, 0, 0, 1});
    mc::Tween::Fade(*panel, 0, 4);
    co_await mc::Wait(4);
    // The image is fetched through its handle again, since it may have been destroyed during the 4
    // seconds.
    if (mc::Image* p = BackPanel.get()) p->gameObject().SetActive(false);
}

// ---- Death and continue ----

int GameController::getTimeDie() {
    return SaveKeys::countTimeDie.Get();
}

// Price in hearts: the stored count times Czone plus 1. A count of 2 with Czone at 3 costs 2 × 4 =
// 8, and a count of 0 costs nothing. The product is formed in 64 bits, where two int factors
// cannot overflow, and then clamped to int.
int GameController::getHeartRequiet() {
    // Stored counters may be anything: the price saturates instead of wrapping.
    const int64_t price =
        static_cast<int64_t>(getTimeDie()) * (static_cast<int64_t>(SaveKeys::Czone.Get()) + 1);
    return static_cast<int>(
        std::clamp<int64_t>(price, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void GameController::IncreaseDieTime() {
    SaveKeys::countTimeDie.Set(Prefs::SaturatingAdd(getTimeDie(), 1));
}

void GameController::UpdatePriceLife() {
    if (!_updatePrice.empty()) _updatePrice.Invoke(kCoinContinuePrice);
}

// True only while the player is dead and the zone is not won. Respawn clears isDied, so a second
// request in the same frame is refused.
bool GameController::ContinueOffered() const {
    PlayerHealth* health = playerHealth();
    return !isWin && health && health->isDied;
}

// Common end of all three ways back, called after the payment. The countdown is cancelled first so
// it cannot declare a loss during the revival, and the count is raised before Respawn so that its
// save includes it.
void GameController::Continue() {
    if (LosePanel* lose = failedPanel.get()) lose->CancelFail();
    IncreaseDieTime();
    Respawn();  // saves
    RestoreHealth();
}

// Each continue checks the death it buys for first: two buttons tapped in one frame, or a
// payment the balance cannot cover, must not bring the player back twice or for nothing.
void GameController::OnClickBuyToRespawn() {
    // The death is checked first, so nothing is charged when there is no death to buy back.
    if (!ContinueOffered() || !SubtractDollar(kCoinContinuePrice)) return;
    UpdateDollarStatus();
    Continue();
}

void GameController::OnClickBuyHeartsToRespawn() {
    // The price is read before Continue raises the count, so the player pays the amount valid for
    // this death and only the next one costs more.
    if (!ContinueOffered() || !SubtractHearts(getHeartRequiet())) return;
    Continue();
    if (HeartText) HeartText->SetNumber(static_cast<int64_t>(GetHearts()));
}

void GameController::ContinueByVideo() {
    if (!ContinueOffered()) return;
    // Set before Continue, whose save in Respawn then stores this count as well.
    SaveKeys::Ads.Set(Prefs::SaturatingAdd(SaveKeys::Ads.Get(), 1));
    Continue();
}

void GameController::OnClickLike() {
    PlayClick();
    Context::SetOpenedLike(true);
    Prefs::Save();
}

void GameController::Lose() {
    // The last monster may fall after the player (a shot in flight): a won zone stays won.
    if (isWin) return;
    // From here until Respawn, sending the app to the background no longer opens the pause menu.
    isPlaying = false;
    _updatePrice.Invoke(kCoinContinuePrice);
    if (LosePanel* lose = failedPanel.get()) {
        // Switched on before the animation and the board are started, as both act on this object.
        lose->gameObject().SetActive(true);
        lose->ShowAnim();
        lose->ShowContinueBoard();
    }
    SetActive(settingControlPanel, false);
    SetActive(pauseBackground, true);
    // Hiding the pause panel also disarms an opening menu: ShowPausePopup finds it inactive and
    // leaves the clock running.
    SetActive(pausePanel, false);
    SetActive(winPanel, false);
}

// Brings the player back in place. The death mark is cleared and the control enabled before the
// player is moved, then the camera follows, the panels close and the immunity starts. Continue
// calls RestoreHealth afterwards.
void GameController::Respawn() {
    isPlaying = true;
    Prefs::Save();
    mc::GameObject* player = _playerTrans.get();
    PlayerHealth* health = playerHealth();
    PlayerControl* pc = _playerControl.get();
    if (health) health->isDied = false;
    if (pc) {
        pc->SetEnabled(true);
        pc->Respawn();
    }
    if (health) health->health += 1;
    // Releases the trigger, so a fire button held at the moment of death does not keep shooting.
    if (pc) pc->OnFire(false);
    if (player) {
        // On this layer the player counts as immune to hazards; SetVulnerable puts the normal
        // layer back.
        player->SetLayer(game::Layer::NotCollisionWithBullet);
        if (pc) {
            mc::Vec2 p = pc->UpdatePos();
            player->transform().SetPosition({p.x, p.y, 0});
        }
        mc::CameraFollow* follow = GetComponent<mc::CameraFollow>();
        // With the follow switched off the view is being held in place, so the camera must not
        // jump to the player.
        if (follow && follow->enabled()) {
            mc::Vec3 c = transform().position();
            transform().SetPosition({player->transform().position().x, c.y, c.z});
        }
    }
    if (pc) pc->ResetHandRotation();
    mc::GameObject* firstHeart =
        health && !health->heartSprites.empty() ? health->heartSprites[0].get() : nullptr;
    if (firstHeart)
        if (auto* image = firstHeart->GetComponent<mc::Image>()) image->SetColor(kWhite);
    // Reuses the resume path to set the clock to 1, lift the mute and hide the lose panel.
    OnClickResume();
    // Each respawn gets its full immunity: an earlier one's must not end it.
    StopRoutine(_vulnerable);
    _vulnerable = StartRoutine(SetVulnerable());
}

mc::Routine GameController::SetVulnerable() {
    // Counted in scaled time, so pausing the game does not use up the immunity.
    co_await mc::Wait(3);
    PlayerHealth* health = playerHealth();
    if (health && health->isDied) co_return;  // the dead stay off the player's layer
    if (mc::GameObject* player = _playerTrans.get()) player->SetLayer(game::Layer::Character);
}

}  // namespace game

// ---- Level completion ----
namespace game {

int GameController::getNumberStar() {
    return SaveKeys::CurrentStar.Get();
}

// Closes the level as won. isWin makes a later Lose return at once and refuses further continues.
void GameController::Win() {
    isPlaying = false;
    isWin = true;
    SetActive(settingControlPanel, false);
    SetActive(pauseBackground, true);
    SetActive(pausePanel, false);
    // Covers the case where the player died before the last monster fell and the lose panel is
    // already showing.
    if (LosePanel* lose = failedPanel.get()) lose->gameObject().SetActive(false);
    SetActive(winPanel, true);
    PlayPanelState(winPanel.get(), "Show");
    // Also raises the heart price: with a count of 2, going from Czone 3 to 4 changes it from 8 to
    // 10.
    SaveKeys::Czone.Set(Prefs::SaturatingAdd(SaveKeys::Czone.Get(), 1));
}

// Sends out one flying coin per 10 coins, so 35 gives three. Nothing is added to the balance here;
// each coin pays for itself when it reaches the label.
mc::Routine GameController::CollectDollar(int dollar, mc::Vec3 pos) {
    int count = dollar / 10;
    for (int i = 0; i < count; ++i) {
        // Looked up again on each turn, because the pool may disappear during the wait between
        // coins.
        ObjectPooler* pool = effectPooler.get();
        if (mc::GameObject* coin = pool ? pool->GetObject("Dollar") : nullptr) {
            // Position and target are set before the coin is switched on, so its first Update
            // already flies from the right place; a reused coin would otherwise still carry its
            // old ones.
            coin->transform().SetPosition(pos);
            if (auto* flying = coin->GetComponent<Coin>())
                flying->target = moneyLbl ? &moneyLbl->gameObject() : nullptr;
            coin->SetActive(true);
            mc::Tween::Scale(coin->transform(), 2, 0.5f).SetEase(mc::Ease::InOutSine);
        }
        // Staggers the coins by 0.2 s, so the fifth leaves 0.8 s after the first. A single coin
        // needs no wait.
        if (count > 1) co_await mc::Wait(0.2f);
    }
}

}  // namespace game

namespace game {

// Pulses the full stars when their number changes, and stores that number as the level's star
// count.
mc::Routine GameController::HightLightStar(int numberFullStar) {
    if (numberFullStar == 0 || numberFullStar == getNumberStar()) co_return;
    mc::GameObject* panel = StarsPanel.get();
    auto* grid = panel ? panel->GetComponent<mc::GridLayoutGroup>() : nullptr;
    if (grid) grid->SetEnabled(false);  // scaling must not move the stars
    // Stored before the pulse, so the next paid coin that fills no further star finds the same
    // number and ends at the first line.
    SaveKeys::CurrentStar.Set(numberFullStar);
    Prefs::Save();
    if (panel) {
        mc::Transform& stars = panel->transform();
        // All full stars pulse together, including those earned earlier; the second limit guards
        // against a row with fewer children.
        for (int i = 0; i < numberFullStar && i < stars.childCount(); ++i) {
            mc::Transform& star = *stars.GetChild(i);
            // A pulse still running ends at its resting scale first, so s is always the rest.
            mc::Tween::KillTweensOf(star, /*complete=*/true);
            mc::Vec3 s = star.localScale();
            // Up to s + 1 in 0.2 s, then the second cycle plays it back down to s in 0.2 s.
            mc::Tween::Scale(star, s + mc::Vec3{1, 1, 1}, 0.2f).SetLoops(2, mc::LoopType::Yoyo);
        }
    }
    if (grid) grid->SetEnabled(true);
}

}  // namespace game
