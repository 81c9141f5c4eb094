#pragma once
// The lucky wheel screen. Twelve slots: slot 0 holds a special gun that grows likelier with every
// miss, slots 1-11 a shuffled draw of the normal rewards with one Skull (a blank). A spin picks the
// winning slot and stores its reward first, then turns the wheel onto it, so a spin cut short by
// closing the game loses nothing.
#include <array>
#include <string>
#include <vector>

#include "arena/BasePanelUI.h"
#include "arena/LuckyWheelData.h"
#include "arena/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/tween/EaseCurve.h"

namespace mc {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace mc

namespace NewMode {

class PanelLuckyWheel : public BasePanelUI {
public:
    static constexpr int _totalWheelItem = 12;
    static constexpr int _wheelSpecialItemIndex = 0;
    static constexpr float kMinSpinTime = 3.5f;
    /// Full turns added to every spin.
    static constexpr float kExtraTurns = 2880;

    // Configuration.
    mc::Handle<mc::Button> btSpin;
    mc::Handle<mc::Button> btRefresh;
    mc::Handle<mc::Button> btBack;
    mc::Handle<mc::CanvasGroup> cvgReward;
    mc::Handle<mc::Image> imgItemRewarded;
    /// The catalogue names of the inventory and of the wheel.
    std::string playerData = "ArenaPlayerData";
    std::string data = "ArenaLuckyWheel";
    mc::Handle<mc::GameObject> wheel;
    std::vector<mc::EaseCurve> spinAnimCurve;
    std::array<mc::Handle<mc::Image>, _totalWheelItem> arrImgItem;
    mc::Handle<mc::Text> txtFreeSpinTime;

    // Run time.
    bool isSpining = false;
    float _anglePerItem = 30;
    LuckyWheelData::SpecialItems _currentSpecialItem = LuckyWheelData::SpecialItems::Blackout;
    std::array<float, _totalWheelItem> _specialItemRefreshRatioTick{};
    NormalItemPosition _normalItemPos;

    void Bind(mc::FieldIO& io) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;

    /// The spin button: picks and stores the result, then turns the wheel (free; see OnClickSpin).
    void StartSpinOne();
    /// The refresh button: a new special gun and a new draw of normal rewards, charged but not stored.
    void OnClickRefresh();
    /// Charges a spin from the arena money.
    void OnClickSpin();
    /// Hides the reward panel (a tap on it).
    void HideReward();

    /// Rolls the winning slot, counting a miss of the special slot in the save.
    int GetWinningItemIndex();
    /// Stores what `slot` gives.
    void SaveDataRewardItem(int slot);
    /// A new normal list: ten of the sixteen rewards in one run, plus Skull, shuffled.
    std::vector<int> DrawNormalList();
    /// A special item drawn by the refresh weights.
    LuckyWheelData::SpecialItems DrawSpecialItem() const;

    const LuckyWheelData* wheelData() const { return _data; }
    PlayerData& inventory() { return _player; }
    /// Slot of the last spin, -1 before any.
    int lastSlot() const { return _lastSlot; }

    MC_CALLS(BasePanelUI, MC_CALL(PanelLuckyWheel, StartSpinOne), MC_CALL(PanelLuckyWheel, OnClickRefresh),
             MC_CALL(PanelLuckyWheel, HideReward))

private:
    mc::Routine SpinTheWheel(int slot, float minSpinTime);
    void ShowSlots();
    void ShowReward(int slot);
    void ShowFreeSpins();
    void ShowBalances();
    void LoadNormalList();
    const mc::SpriteRef* SlotSprite(int slot) const;

    const LuckyWheelData* _data = nullptr;
    PlayerData _player;
    bool _loaded = false;
    int _lastSlot = -1;
};

}  // namespace NewMode
