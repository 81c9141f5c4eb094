#pragma once
// The main menu: a row of zone cards slid through with arrows; the selected zone's name, detail,
// mission-progress bar with its reward targets and "Cleared" mark; buying a locked zone with coins;
// starting the selected zone through the loading scene; resetting a zone or all progress; the
// settings panel; the shop buttons; the quit dialog and the back key; the coin and heart balances
// (the coin label counts towards a new balance).
//
// A zone is unlocked when its flag ("zone0" for zone 1, "zone2".."zone5") is 1. Its scene is
// "MainGame" for zone 1 and "MainGame_zone" + number for the others; a zone whose scene is not
// built answers Play with a message and stays on the menu.
#include <array>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/AssetRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprites.h"
#include "frontend/ZoneProperties.h"
#include "rewards/RatePanelController.h"

namespace game {

class MainMenuScript final : public mc::Component {
public:
    static constexpr const char* kNotEnoughCoin = "menu.not_enough_coin";
    static constexpr const char* kUnlocked = "menu.unlocked";
    static constexpr const char* kZoneNotReady = "menu.zone_not_ready";
    static constexpr const char* kShopClosed = "menu.shop_closed";
    static constexpr float kDialogHideTime = 0.5f;
    static constexpr float kRowEnterTime = 0.5f;
    /// The coin label counts a change in steps of a fifteenth.
    static constexpr int kCounterSteps = 15;
    static constexpr int kCoinShopTab = 2;

    // Configuration.
    mc::Handle<mc::Text> zoneNameText;
    /// Row of zone cards; each child is one card with an image.
    mc::Handle<mc::GameObject> zoneObject;
    mc::Handle<mc::Text> _ZoneRequest, _ZoneCoin;
    mc::Handle<mc::Button> resetButton;
    mc::Handle<mc::GameObject> clearedText;
    /// The unlock offer, shown for a locked zone.
    mc::Handle<mc::CanvasGroup> BuyPanel;
    /// The rating prompt; the back key cancels it while it is open.
    mc::Handle<RatePanelController> _Rater;
    mc::Handle<mc::GameObject> nextZoneButton, previousZoneButton;
    mc::Handle<mc::GameObject> quitPanel, resetPanel, resetAllPanel, settingPanel;
    /// Made (and named "AudioManager") when no object of that name exists.
    std::string audioManagerTemplate;
    mc::Handle<mc::GameObject> playButton;
    mc::Handle<mc::Slider> progressBar;
    mc::Handle<mc::Text> percentText;
    std::vector<ZoneProperties> _zoneProperties;
    /// A notice panel; hidden on creation and by the back key.
    mc::Handle<mc::GameObject> UnlockRequest;
    mc::Handle<mc::Text> ZoneDetailText;
    /// Its children are the reward buttons of the progress bar, each with a text child.
    mc::Handle<mc::RectTransform> TargetPanel;
    std::vector<mc::SpriteRef> musicBtnSprites = std::vector<mc::SpriteRef>(2);
    mc::Handle<mc::Image> musicBtnImage, soundBtnImage;
    mc::AssetRef<mc::AudioClip> clickedBtnSound;
    mc::Handle<mc::Text> MoneyText, HeartText;
    /// Character portraits for character rewards (index = character number - 1).
    std::vector<mc::SpriteRef> Avatars;
    std::vector<std::string> zoneNameArrays = {"MISSION 1", "MISSION 2", "MISSION 3", "MISSION 4",
                                               "MISSION 5"};
    /// Presses of the two hidden buttons that unlock the zone shown.
    int hiddenUnlockPresses = 7;
    int keyUnlockPresses = 3;

    // Run time.
    static inline mc::Handle<MainMenuScript> instance;
    float TransitionTime = 0;
    mc::Handle<mc::Animator> _myAnim;
    bool isTransiting = false;
    int _currenZoneIndex = 0;
    float zoneOffset = 0;
    bool clickedPlay = false, clickNoReset = false, clickYesReset = false, clickNoQuit = false,
         clickYesQuit = false;
    mc::Handle<mc::AudioSource> _audioSource;
    mc::RoutineHandle c;
    bool _isShowQuitPopup = false;
    int _hiddenCount = 0, _keyCount = 0;

    void Bind(mc::FieldIO& io) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Buttons.
    void ChooZone(bool IsNext);
    void OnClickPlay();
    void OnClickUnlockNowBtn();
    void OnClickReset();
    void OnClickYes();
    void OnClickNo();
    void OnClickResetAll();
    void OnClickYesOnResetAllButton();
    void OnClickNoOnResetAllButton();
    void OnClickSetting();
    void OnClickHideSetting();
    void OnClickSound();
    void OnClickMusic();
    void OnClickButtonShop(int TabNumber);
    void Quit();
    void OnClickYesQuit();
    void OnClickNoQuit();
    void OnClickLike();
    void ClickUnlockHiddenButton();
    void ClickUnlockKeyButton();

    // For other screens.
    /// Restarts the coin counter (after a reward).
    void RefreshMoney();
    /// "Czone", default 0.
    static int GetCurrentZone();
    void SetCurrentZone();
    /// Length of this object's "Show" clip.
    float GetFirstShowTime() const;
    void OnClickNextZone();
    void OnClickPreviousZone();
    /// Takes reward target `j` of the selected zone.
    void RewardBonus(int j);

    // Zone facts.
    static bool IsZoneUnlocked(int zoneIndex);
    static float ZoneProgress(int zoneIndex);
    /// "MainGame" for index 0, "MainGame_zone" + (index + 1) otherwise.
    static std::string SceneOfZone(int zoneIndex);
    int zoneCount() const;

    MC_CALLS(mc::Component, MC_CALL_ARG(MainMenuScript, ChooZone, bool), MC_CALL(MainMenuScript, OnClickPlay),
             MC_CALL(MainMenuScript, OnClickUnlockNowBtn), MC_CALL(MainMenuScript, OnClickReset),
             MC_CALL(MainMenuScript, OnClickYes), MC_CALL(MainMenuScript, OnClickNo),
             MC_CALL(MainMenuScript, OnClickResetAll), MC_CALL(MainMenuScript, OnClickYesOnResetAllButton),
             MC_CALL(MainMenuScript, OnClickNoOnResetAllButton), MC_CALL(MainMenuScript, OnClickSetting),
             MC_CALL(MainMenuScript, OnClickHideSetting), MC_CALL(MainMenuScript, OnClickSound),
             MC_CALL(MainMenuScript, OnClickMusic), MC_CALL_ARG(MainMenuScript, OnClickButtonShop, int),
             MC_CALL(MainMenuScript, Quit), MC_CALL(MainMenuScript, OnClickYesQuit),
             MC_CALL(MainMenuScript, OnClickNoQuit), MC_CALL(MainMenuScript, OnClickLike),
             MC_CALL(MainMenuScript, ClickUnlockHiddenButton), MC_CALL(MainMenuScript, ClickUnlockKeyButton),
             MC_CALL(MainMenuScript, RefreshMoney))

private:
    void PlayClick();
    mc::Routine CountCoins();
    mc::Routine ChangeZone(bool next);
    mc::Routine PlayRoutine();
    mc::Routine HideDialog(mc::Handle<mc::GameObject> panel, bool settings);
    mc::Routine MarkQuitShown();
    void StartZone();
    void ShowLocked();
    void ShowZoneProgress();
    void ShowProgressValue(float p, bool truncate);
    void ShowZoneTexts();
    void BuildTargets();
    void MoveRow(float duration);
    void SetBuyPanel(bool shown);
    void ShowDialog(mc::GameObject* panel, bool settings);
    void ShowSwitches();
    void SwitchSprite(const mc::Handle<mc::Image>& image, bool on);
    void TryHiddenUnlock();
    const ZoneProperties* Zone() const;
    mc::Image* CardImage(int index) const;
    void Message(const char* text);

    mc::RoutineHandle _counter;
};

}  // namespace game
