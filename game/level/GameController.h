#pragma once
// The level controller: the spine of a gameplay scene, on its main camera object. Resets the
// per-level save data, creates and places the player, wires the HUD to it, relays the on-screen
// buttons, keeps the HUD counters, pauses and resumes, switches music and sound, fades the scene
// in and leads back to the menu or the shop. Every gameplay object reaches it through `instance`.
// The wallet operations are static and work in every scene, with or without a level; each write
// is saved at once.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprites.h"
#include "profile/GunDatabase.h"

namespace game {

class ObjectPooler;
class LosePanel;
class PlayerControl;
class PlayerHealth;
class ControllerTutorial;
class EnableEnemy;

class GameController : public mc::Component {
public:
    /// Subscribers are the price labels of the continue board; fired with the price to show.
    class UpdatePrice {
    public:
        using Listener = std::function<void(int)>;
        /// Returns an id for Remove.
        int Add(Listener listener);
        void Remove(int id);
        void Invoke(int price) const;
        bool empty() const { return _listeners.empty(); }

    private:
        std::vector<std::pair<int, Listener>> _listeners;
        int _nextId = 1;
    };

    /// Key names kept by the death and completion work.
    static constexpr std::string_view countTimeDie = "countTimeDie";
    static constexpr std::string_view numberStar = "CurrentStar";
    /// Price of a continue bought with coins.
    static constexpr int kCoinContinuePrice = 2500;
    /// ChangeNumberOfArmor shows this count as unlimited.
    static constexpr int kUnlimitedAmmo = 1000;

    // ---- Configuration ----
    mc::AssetRef<mc::AudioClip> clickedBtnSound;
    /// Edges of the playing area; their x positions are the screen bounds. The right one is a wall.
    mc::Handle<mc::GameObject> rightBounder;
    mc::Handle<mc::GameObject> leftBounder;
    /// 0: the jump button's image, 1: the grenade button's; tinted while pressed.
    std::vector<mc::Handle<mc::Image>> buttonImages;
    mc::Handle<mc::Text> grenadeLbl;
    mc::Handle<mc::Text> armorLbl;
    /// Coin balance; flying coins head for it.
    mc::Handle<mc::Text> moneyLbl;
    mc::Handle<mc::Text> HeartText;
    /// Root of the scrolling background (carries a BackgroundSpawner).
    mc::Handle<mc::GameObject> background;
    mc::AssetRef<GunDatabase> gundataBase;
    /// "zone1" to "zone5"; keys and scene names come from it.
    std::string zoneName;
    std::vector<mc::Handle<mc::GameObject>> heartSprites = std::vector<mc::Handle<mc::GameObject>>(6);
    mc::Handle<mc::GameObject> bloodyScreen;
    /// Switched off and on at every resume, which resets it.
    mc::Handle<mc::GameObject> joyStickObj;
    mc::Handle<mc::GameObject> settingControlPanel;
    /// The controls options panel (key bindings, comfort options), opened from the pause panel.
    mc::Handle<mc::GameObject> controlsOptions;
    mc::Handle<ObjectPooler> enemyPooler;
    mc::Handle<ObjectPooler> bulletPooler;
    mc::Handle<ObjectPooler> effectPooler;
    mc::Handle<mc::Image> _AmmoSprt;
    /// Icons for _AmmoSprt, indexed by the number UpdateAmmo gets.
    std::vector<mc::SpriteRef> _gunSpri;
    /// Full-screen black panel of the fade-in.
    mc::Handle<mc::Image> BackPanel;
    /// 0: "on" look, 1: "off" look; for both the music and the sound button.
    std::vector<mc::SpriteRef> musicBtnSprites = std::vector<mc::SpriteRef>(2);
    mc::Handle<mc::Image> musicBtnImage;
    mc::Handle<mc::Image> soundBtnImage;
    /// Panels with a frame animator playing "Show" and "Hide".
    mc::Handle<mc::GameObject> pausePanel;
    mc::Handle<mc::GameObject> pauseBackground;
    mc::Handle<mc::GameObject> winPanel;
    mc::Handle<LosePanel> failedPanel;
    /// Sign art of the video-reward pickups.
    mc::SpriteRef _tableSpr;
    /// Container of the gold-chest star images.
    mc::Handle<mc::GameObject> StarsPanel;

    // ---- Run time ----
    /// The controller of the current gameplay scene; null once it is destroyed.
    static inline mc::Handle<GameController> instance;
    /// Coin balance at level start, lowered by every spending, so that the balance minus it is the
    /// coins earned in the level.
    static inline int _currentGoldChest = 0;
    mc::Handle<mc::GameObject> _playerTrans;
    /// Checkpoints, sorted by x at scene start.
    std::vector<mc::Handle<mc::GameObject>> listStopObject;
    /// Encounter triggers; each adds itself when its scene starts.
    std::vector<mc::Handle<EnableEnemy>> listEnemySpawner;
    UpdatePrice _updatePrice;
    /// Coins that fill every gold-chest star.
    int maxGoldChest = 0;
    mc::Handle<PlayerControl> _playerControl;
    mc::Handle<mc::AudioSource> _audioSource;
    mc::Handle<ControllerTutorial> _myTuto;
    bool _isPause = false;
    /// The pause menu has finished opening (0.5 s after the pause).
    bool _isShowPopup = false;
    /// Seconds of unpaused play, counted on physics ticks.
    float _gameTime = 0;
    /// Remaining time of the coin label's pulse.
    float _coinTextScaleTime = 0;
    bool isWin = false;
    bool isPlaying = false;

    // ---- Handlers ----
    void Bind(mc::FieldIO& io) override;
    /// Resets the level's save data and creates the player (before any scene start).
    void Awake() override;
    /// Places the player, wires the HUD, applies the switches and fades in.
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;
    /// Counts a running character trial down.
    void OnDisable() override;
    /// Leaving the level ends its pause: the next scene starts at time scale 1.
    void OnDestroy() override;

    // ---- Wallet (static) ----
    /// Coin balance ("USER_DATA_DOLLAR"), 0 when absent.
    static int GetDollar();
    /// Adds a signed amount; no lower bound, so a balance may go negative. Saturates at the int range.
    static void AddDollar(int dollar);
    /// Pays `dollar` if the balance covers it: true and the level's gold-chest base lowered by the
    /// same amount. Otherwise nothing changes and the result is false; a negative amount is refused.
    static bool SubtractDollar(int dollar);
    /// Heart balance ("USER_DATA_HEART"), 0 when absent.
    static int GetHearts();
    static void AddHearts(int hearts);
    /// Like SubtractDollar, for hearts.
    static bool SubtractHearts(int hearts);
    /// Debug: both balances to 100000.
    static void Cheat();

    // ---- HUD ----
    void UpdateDollarStatus();
    /// Starts the coin label's pulse.
    void SetCointTextTimeScale() { _coinTextScaleTime = 0.7f; }
    /// 1000: "∞" in white; below 0: "0" in red; else the number, red at 0.
    void ChangeNumberOfArmor(int armor);
    /// The number, white above 0, red otherwise.
    void ChangeNumberOfGrenade(int grenadeNum);
    /// The ammunition icon shows _gunSpri[Sprt]; an index outside the list changes nothing.
    void UpdateAmmo(int Sprt);
    void PlayerChangeGun(int number);
    /// The player's health gains a point j times.
    void BonusHealth(int j);
    /// Refills the player's health to its maximum.
    void RestoreHealth();
    /// Gold-chest star fills from the coins earned in the level.
    void UpdateGoldChest();
    const mc::SpriteRef& GetSpriteTable() const { return _tableSpr; }
    float GetGameTime() const { return _gameTime; }
    bool IsPause() const { return _isPause; }
    /// A character trial is running ("istry" is 1).
    static bool isTrying();

    // ---- Input relays ----
    void OnJumpPlayer();
    void OnUpJumpButton();
    void OnThrowGrenade();
    void OnUpGrenadeButton();
    void OnPlayerFire(bool isFire);
    void SetRotateHand(bool isRotate);
    void ResetHandRotation();

    // ---- Pause menu and end panels ----
    void OnClickPause();
    void OnClickResume();
    /// Reloads the zone's scene directly; the checkpoint key stays, so play resumes there.
    void OnClickRestart();
    /// Home and Shop go through "Loading"; when that or the destination is missing, or the switch
    /// is refused, the level stays as it was (paused stays paused).
    void OnClickHome();
    void OnClickButtonShop();
    void OnClickSound();
    void OnClickMusic();

    // ---- Level completion ----
    /// The mission is won: play stops, the win board shows and the menu opens at the next zone.
    void Win();
    /// Drops dollar / 10 pooled "Dollar" coins at `pos`, 0.2 s apart when more than one, each
    /// flying to the coin label and paying 10 there. Runs as a routine of the caller (an enemy's
    /// death), so it ends when the caller is switched off.
    mc::Routine CollectDollar(int dollar, mc::Vec3 pos);
    /// Records a new count of full gold-chest stars and pulses every full star; nothing when the
    /// count is 0 or unchanged.
    mc::Routine HightLightStar(int numberFullStar);
    /// Full gold-chest stars earned in this level ("CurrentStar").
    static int getNumberStar();

    // ---- Death and continue ----
    /// Shows the lose panel (the player's health calls it 2.5 s after the death); nothing once the
    /// zone is won.
    void Lose();
    /// Brings the player back at a safe point with 3 s of immunity to enemy shots.
    void Respawn();
    /// Continues used in this level.
    static int getTimeDie();
    /// Heart price of the next continue: continues so far × (zone index + 1).
    static int getHeartRequiet();
    static void IncreaseDieTime();
    void UpdatePriceLife();
    /// Coin continue (the button is only usable when the balance covers the price). Each continue
    /// does nothing unless the player is dead in a zone not won, and the paid ones unless paid.
    void OnClickBuyToRespawn();
    /// Heart continue at the current heart price.
    void OnClickBuyHeartsToRespawn();
    /// The continue a watched video grants: back with full health, counted as a continue and as
    /// the level's one video continue.
    void ContinueByVideo();
    /// Remembers that the like button was pressed ("IS_OPENED_LIKE").
    void OnClickLike();

    /// "CHECKPOINT_NUMBER" for zone 1, else with "_" and the upper-cased zone name.
    static std::string CheckpointKey(std::string_view zoneName);
    /// "MainGame" for zone 1, else "MainGame_" + the lower-cased zone name.
    static std::string GameplayScene(std::string_view zoneName);
    /// "Players/" + id for the characters with their own body, else "Players/NewPlayer".
    static std::string PlayerTemplatePath(std::string_view id);

    MC_CALLS(mc::Component, MC_CALL(GameController, OnJumpPlayer), MC_CALL(GameController, OnUpJumpButton),
             MC_CALL(GameController, OnThrowGrenade), MC_CALL(GameController, OnUpGrenadeButton),
             MC_CALL_ARG(GameController, OnPlayerFire, bool),
             MC_CALL_ARG(GameController, SetRotateHand, bool), MC_CALL(GameController, ResetHandRotation),
             MC_CALL(GameController, OnClickPause), MC_CALL(GameController, OnClickResume),
             MC_CALL(GameController, OnClickRestart), MC_CALL(GameController, OnClickHome),
             MC_CALL(GameController, OnClickButtonShop), MC_CALL(GameController, OnClickSound),
             MC_CALL(GameController, OnClickMusic), MC_CALL_ARG(GameController, PlayerChangeGun, int),
             MC_CALL_ARG(GameController, BonusHealth, int), MC_CALL(GameController, RestoreHealth),
             MC_CALL(GameController, Respawn), MC_CALL(GameController, Lose), MC_CALL(GameController, Cheat),
             MC_CALL(GameController, UpdateDollarStatus), MC_CALL(GameController, SetCointTextTimeScale),
             MC_CALL(GameController, OnClickBuyToRespawn), MC_CALL(GameController, OnClickBuyHeartsToRespawn),
             MC_CALL(GameController, ContinueByVideo), MC_CALL(GameController, OnClickLike),
             MC_CALL(GameController, Win))

private:
    /// What every continue does once it is paid for: the countdown stops, the continue is counted
    /// and the player comes back with full health.
    void Continue();
    /// Asks for "Loading" on the way to `destination`; false when a scene is missing.
    bool LeaveLevel(std::string_view destination);
    /// The player is dead in a zone not yet won: there is a death for a continue to buy.
    bool ContinueOffered() const;
    void InstantiatePlayerByContext();
    PlayerHealth* playerHealth() const;
    void PlayClick();
    /// No tutorial, or it is at its last step, or its object is off: a pause may freeze time.
    bool TutorialAllowsFreeze() const;
    /// The back key is honoured.
    bool TutorialDone() const;
    /// The system pause is honoured.
    bool TutorialDoneForPause() const;
    bool AnyEndPanelActive() const;
    void ShowSwitch(bool music);
    void PressSwitch(bool music);
    void PlayPanelState(mc::GameObject* panel, std::string_view state);

    mc::Routine IUpdateCamera();
    mc::Routine Faded();
    mc::Routine ShowPausePopup();
    mc::Routine OnSound();
    mc::Routine HidePause();
    mc::Routine SetVulnerable();

    mc::RoutineHandle _showPausePopup;
    mc::RoutineHandle _hidePause;
    mc::RoutineHandle _vulnerable;
};

}  // namespace game
