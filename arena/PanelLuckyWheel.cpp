/*
 * Runs the wheel from loading to landing. Awake fetches the price and weight catalogue and copies
 * the inventory catalogue; Start then lays the saved progress over that copy, restores or draws
 * the slot layout and opens the gate for spinning. A spin rolls a slot, writes its reward to the
 * save, and only then hands the slot to a routine that animates the wheel and reveals the picture.
 * Rolling, rewarding and drawing pictures all read _currentSpecialItem and _normalItemPos, so
 * these must not change between the roll and the reveal.
 */
#include "arena/PanelLuckyWheel.h"

#include <algorithm>
#include <cmath>

#include "arena/MainMenuController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/PlayerPrefManager.h"
#include "profile/Texts.h"

namespace NewMode {
namespace {

using Normal = LuckyWheelData::NormalItem;
using Special = LuckyWheelData::SpecialItems;

constexpr size_t kDrawnRun = 10;  // normal rewards kept from one draw, before the Skull joins them

/// The gun a special item names.
GunName GunOf(Special s) {
    // Relies on both enumerations keeping the same gun order: Typhoon is 12 here and so becomes
    // gun 14. Inserting a gun into only one of them would unlock the wrong weapon.
    return static_cast<GunName>(static_cast<int>(s) + 2);
}

}  // namespace

void PanelLuckyWheel::Bind(mc::FieldIO& io) {
    BasePanelUI::Bind(io);
    io("btSpin", btSpin);
    io("btRefresh", btRefresh);
    io("btBack", btBack);
    io("cvgReward", cvgReward);
    io("imgItemRewarded", imgItemRewarded);
    io("playerData", playerData);
    io("data", data);
    io("wheel", wheel);
    io("spinAnimCurve", spinAnimCurve);
    io("arrImgItem", arrImgItem);
    io("txtFreeSpinTime", txtFreeSpinTime);
}

void PanelLuckyWheel::Awake() {
    // The listeners capture a handle instead of the raw pointer, so a click that arrives after
    // this panel is gone finds null and does nothing.
    mc::Handle<PanelLuckyWheel> self(this);
    if (mc::Button* b = btSpin.get())
        b->onClick.AddListener([self] {
            if (PanelLuckyWheel* p = self.get()) p->StartSpinOne();
        });
    if (mc::Button* b = btRefresh.get())
        b->onClick.AddListener([self] {
            if (PanelLuckyWheel* p = self.get()) p->OnClickRefresh();
        });
    std::string error;
    // A failed load leaves _data null and the panel still runs: prices fall back to 1 and the
    // slots keep the pictures they had.
    _data = LuckyWheelData::LoadAsset(data, error);
    if (!_data) mc::Log::Error("arena wheel: ", error);
    // The catalogue is const, while the inventory changes as rewards arrive, so the panel works on
    // its own copy.
    if (const PlayerData* catalogue = PlayerData::LoadAsset(playerData, error))
        _player = *catalogue;
    else
        mc::Log::Error("arena wheel: ", error);
}

// Keeps a reward left open when the panel was closed from showing, or swallowing taps, when it
// opens again.
void PanelLuckyWheel::OnEnable() {
    if (mc::CanvasGroup* g = cvgReward.get()) {
        g->alpha = 0;
        g->blocksRaycasts = false;
    }
}

void PanelLuckyWheel::Start() {
    _anglePerItem = 360.0f / _totalWheelItem;
    // Builds running sums of the refresh weights for DrawSpecialItem. Weights 2, 1, 1 become 2, 3,
    // 4, so each item owns a stretch as wide as its weight. Without a catalogue the sums stay 0.
    float sum = 0;
    for (int k = 0; k < _totalWheelItem; ++k) {
        if (_data && k < static_cast<int>(_data->specialItemInfo.size()))
            sum += _data->specialItemInfo[static_cast<size_t>(k)].refreshRatio;
        _specialItemRefreshRatioTick[static_cast<size_t>(k)] = sum;
    }
    // Must come before any spin, since the roll asks whether the gun is already unlocked and
    // rewards add to the stored counts.
    _player.GetData();
    // The first opening has no layout to restore, so one is drawn and stored at once; later
    // openings then show the same slots.
    if (LuckyWheelData::isFirstSpin()) {
        LuckyWheelData::SetFirstSpin();
        _currentSpecialItem = LuckyWheelData::GetCurrentSpecialItem();
        _normalItemPos.listNormalItem = DrawNormalList();
        LuckyWheelData::SetCurrentNormalItemPos(_normalItemPos.ToJson());
    } else {
        _currentSpecialItem = LuckyWheelData::GetCurrentSpecialItem();
        LoadNormalList();
    }
    // StartSpinOne refuses to run until this is set, so no spin can roll against an empty layout
    // or an inventory without its saved progress.
    _loaded = true;
    ShowSlots();
    ShowFreeSpins();
}

// An absent layout arrives as an empty string and takes the same path as a damaged one. The
// replacement is stored immediately, so the warning does not come back at the next opening.
void PanelLuckyWheel::LoadNormalList() {
    std::string stored = LuckyWheelData::GetCurrentNormalItem();
    if (_normalItemPos.FromJson(stored)) return;
    // A layout that cannot be read is drawn afresh rather than trusted.
    mc::Log::Warning("arena wheel: stored 'normalItemPos' cannot be read; a new one is drawn");
    _normalItemPos.listNormalItem = DrawNormalList();
    LuckyWheelData::SetCurrentNormalItemPos(_normalItemPos.ToJson());
}

// Works by cutting one run of six neighbours out of the sixteen rewards, which leaves ten; Skull
// then brings the list to the eleven entries that slots 1 to 11 need. The final shuffle hides the
// enumeration order and gives Skull a random slot.
std::vector<int> PanelLuckyWheel::DrawNormalList() {
    std::vector<int> list;
    for (int v = 0; v < LuckyWheelData::kNormalItemCount; ++v)
        if (v != static_cast<int>(Normal::Skull)) list.push_back(v);
    mc::Random& random = mc::Random::Global();
    const int n = static_cast<int>(list.size());
    const int cut = n - static_cast<int>(kDrawnRun);
    // With n = 16 and cut = 6, a is 0 to 15. A draw of 9 gives from = 3 and removes positions 3 to
    // 8, Mine to First_Aid. The largest draw, 15, gives from = 9 and an end of 15, so the erased
    // range always stays inside the list.
    int a = random.Range(0, n);
    int from = a > cut ? a - cut : a;
    list.erase(list.begin() + from, list.begin() + from + cut);
    list.push_back(static_cast<int>(Normal::Skull));
    random.Shuffle(list);
    return list;
}

Special PanelLuckyWheel::DrawSpecialItem() const {
    // Picks the first running sum that reaches r. With sums 2, 3, 4 a draw of 2.5 passes the first
    // and stops at index 1. Blackout is the answer if no sum reaches r.
    float r = mc::Random::Global().Range(0.0f, _specialItemRefreshRatioTick.back());
    for (int k = 0; k < _totalWheelItem; ++k)
        if (r <= _specialItemRefreshRatioTick[static_cast<size_t>(k)]) return static_cast<Special>(k);
    return Special::Blackout;
}

void PanelLuckyWheel::OnClickRefresh() {
    // ShowReward looks the picture up when the wheel stops, so a new layout during a spin would
    // show a different prize from the one already stored.
    if (isSpining) return;
    game::PlayerPrefManager::AddMoney(-(_data ? _data->moneyPerRefresh : 1));
    _currentSpecialItem = DrawSpecialItem();
    _normalItemPos.listNormalItem = DrawNormalList();
    // The new slots live only in these fields; the next time Start runs, it restores the stored
    // gun and layout instead.
    ShowSlots();
    ShowBalances();
}

void PanelLuckyWheel::OnClickSpin() {
    if (isSpining) return;
    isSpining = true;
    game::PlayerPrefManager::AddMoney(-(_data ? _data->moneyPerSpin : 1));
}

// For a gun still locked, the chance of slot 0 is 1 in n, where n shrinks as misses add up. This
// must run before SaveDataRewardItem, which may unlock the gun and so change the odds.
int PanelLuckyWheel::GetWinningItemIndex() {
    mc::Random& random = mc::Random::Global();
    // The index has no bounds check, so the catalogue must hold an entry for the current special
    // item.
    const int o = _data ? _data->specialItemInfo[static_cast<size_t>(_currentSpecialItem)].originSpinTime : 1;
    const int m = LuckyWheelData::GetCurrentSpecialItemSpinTime(_currentSpecialItem, o);
    const GunInfo* gun = _player.Gun(GunOf(_currentSpecialItem));
    // Once the gun is owned, all twelve slots are equally likely and the miss count is left alone.
    if (gun && gun->isUnlocked) return random.Range(0, _totalWheelItem);
    // With o = 10 and m = 3 stored misses, d is 6 and the gun wins one time in 6. With m = 8, d is
    // 1, and Range(0, 1) can only give 0, so the win is certain. The floor of 1 keeps the range
    // from being empty when m grows further.
    const int d = o - (m + 1);
    const int n = d >= 1 ? std::min(d, o) : 1;
    if (random.Range(0, n) == 0) return _wheelSpecialItemIndex;
    // The miss is saved before the wheel turns, so closing the game during the animation does not
    // undo it. The range below starts at 1 to leave out the special slot.
    LuckyWheelData::SetCurrentSpecialItemSpinTime(_currentSpecialItem, m + 1);
    return random.Range(1, _totalWheelItem);
}

void PanelLuckyWheel::SaveDataRewardItem(int slot) {
    if (slot == _wheelSpecialItemIndex) {
        GunInfo* gun = _player.Gun(GunOf(_currentSpecialItem));
        if (!gun) return;
        // A gun already owned pays out ammunition instead: a tenth of its capacity, rounded up. A
        // maxBullet of 95 gives 104 / 10 = 10, and 101 gives 11.
        if (!gun->isUnlocked)
            gun->SetUnlocked();
        else
            gun->AddBullet((gun->maxBullet() + 9) / 10);
        return;
    }
    // Slot 1 is list entry 0. A negative slot wraps to a huge size_t here and is turned away by
    // the bounds check.
    size_t index = static_cast<size_t>(slot - 1);
    if (index >= _normalItemPos.listNormalItem.size()) return;
    auto item = static_cast<Normal>(_normalItemPos.listNormalItem[index]);
    // An item the inventory has no entry for is skipped without a message.
    auto addItem = [this](ItemName name) {
        if (ItemInfo* info = _player.Item(name)) info->AddItemNumber(1);
    };
    switch (item) {
        case Normal::Grenade:
            addItem(ItemName::Grenade);
            break;
        case Normal::Molotov:
            addItem(ItemName::Molotov);
            break;
        case Normal::Plasma:
            addItem(ItemName::Plasma);
            break;
        case Normal::Mine:
            addItem(ItemName::Mine);
            break;
        case Normal::Anti_Virus:
            addItem(ItemName::Anti_Virus);
            break;
        case Normal::Freeze:
            addItem(ItemName::Freeze);
            break;
        case Normal::PipeBomb:
            addItem(ItemName::PipeBomb);
            break;
        case Normal::Magnet:
            addItem(ItemName::Magnet);
            break;
        case Normal::First_Aid:
            addItem(ItemName::FirstAid);
            break;
        case Normal::Coin_100:
            game::PlayerPrefManager::AddCoin(100);
            break;
        case Normal::Coin_200:
            game::PlayerPrefManager::AddCoin(200);
            break;
        case Normal::Coin_500:
            game::PlayerPrefManager::AddCoin(500);
            break;
        case Normal::Coin_1000:
            game::PlayerPrefManager::AddCoin(1000);
            break;
        case Normal::Coin_2000:
            game::PlayerPrefManager::AddCoin(2000);
            break;
        case Normal::MoreSpin_1:
            LuckyWheelData::AddFreeSpin(1);
            break;
        case Normal::Life:
            if (SpecialItemInfo* life = _player.Special(SpecialItemName::Life)) life->AddItemNumber(1);
            break;
        // Skull is the blank slot, so landing on it stores nothing.
        case Normal::Skull:
        case Normal::EndValue:
            break;
    }
}

void PanelLuckyWheel::StartSpinOne() {
    // A second press while the wheel turns would store a reward the player never sees land.
    if (isSpining || !_loaded) return;
    int slot = GetWinningItemIndex();
    mc::Log::Info("itemWinningIndex ", slot);
    // The order matters: the reward is in the save before any animation starts, and the routine
    // only displays it.
    SaveDataRewardItem(slot);
    _lastSlot = slot;
    // With the panel inactive the reward is kept but no wheel turns, and the reward picture and
    // balances are not refreshed from here.
    if (!gameObject().activeInHierarchy()) return;
    StartRoutine(SpinTheWheel(slot, kMinSpinTime));
}

// Turns the wheel over several frames from wherever it stands to the angle of `slot`, then reveals
// the prize. It changes only what is displayed.
mc::Routine PanelLuckyWheel::SpinTheWheel(int slot, float minSpinTime) {
    isSpining = true;
    HideReward();
    mc::Random& random = mc::Random::Global();
    // For slot 3 this is 3 * 30 + 2880 = 2970 degrees: eight full turns plus 90.
    const float total = _anglePerItem * static_cast<float>(slot) + kExtraTurns;
    // Gives a spin of 3.5 to 4.5 seconds with the usual minimum.
    const float duration = minSpinTime + random.Range(0.0f, 1.0f);
    mc::Transform* t = wheel ? &wheel->transform() : nullptr;
    const float a0 = t ? t->localRotation() : 0;
    // The pointer refers into spinAnimCurve and is used across frames, so that list must not
    // change while the wheel turns. Without a curve the turn is linear.
    const mc::EaseCurve* curve = nullptr;
    if (!spinAnimCurve.empty())
        curve = &spinAnimCurve[static_cast<size_t>(random.Range(0, static_cast<int>(spinAnimCurve.size())))];
    float elapsed = 0;
    while (elapsed < duration) {
        float k = elapsed / duration;
        float eased = curve && !curve->empty() ? curve->Evaluate(k) : k;
        // Adding a0 to the distance cancels the starting angle: at eased = 1 the result is -total
        // from any start. From 20 degrees with a total of 2970 it ends at 20 - 2990 = -2970, which
        // looks like -90. The handle is tested again each frame because the wheel may disappear
        // while the routine waits.
        if (wheel) wheel->transform().SetLocalRotation(a0 - (a0 + total) * eased);
        co_await mc::NextFrame();
        elapsed += mc::Time::deltaTime();
    }
    // The last frame rarely falls exactly on `duration`, and a curve need not end at 1, so the
    // exact final angle is set here.
    if (wheel) wheel->transform().SetLocalRotation(a0 - (a0 + total));
    isSpining = false;
    ShowReward(slot);
    // The count and balances were stored when the spin began; refreshing the labels here shows a
    // won spin or coins after the wheel has landed.
    ShowFreeSpins();
    ShowBalances();
}

void PanelLuckyWheel::ShowBalances() {
    if (MainMenuController* menu = MainMenuController::instance.get()) {
        menu->UpdateCoin();
        menu->UpdateMoney();
    }
}

// Gives null without a catalogue or for a slot beyond the list, and callers then leave the image
// as it is. The pointer refers into the catalogue and is not owned by the caller.
const mc::SpriteRef* PanelLuckyWheel::SlotSprite(int slot) const {
    if (!_data) return nullptr;
    if (slot == _wheelSpecialItemIndex)
        return &_data->specialItemInfo[static_cast<size_t>(_currentSpecialItem)].sprite;
    size_t index = static_cast<size_t>(slot - 1);
    if (index >= _normalItemPos.listNormalItem.size()) return nullptr;
    return &_data->normalItemInfo[static_cast<size_t>(_normalItemPos.listNormalItem[index])].sprite;
}

void PanelLuckyWheel::ShowSlots() {
    for (int slot = 0; slot < _totalWheelItem; ++slot) {
        mc::Image* image = arrImgItem[static_cast<size_t>(slot)].get();
        const mc::SpriteRef* sprite = SlotSprite(slot);
        if (image && sprite) image->SetSprite(sprite->sprite, sprite->name);
    }
}

void PanelLuckyWheel::ShowReward(int slot) {
    if (mc::CanvasGroup* g = cvgReward.get()) {
        g->alpha = 1;
        g->blocksRaycasts = true;
    }
    const mc::SpriteRef* sprite = SlotSprite(slot);
    if (mc::Image* image = imgItemRewarded.get(); image && sprite)
        image->SetSprite(sprite->sprite, sprite->name);
}

void PanelLuckyWheel::HideReward() {
    if (mc::CanvasGroup* g = cvgReward.get()) {
        g->alpha = 0;
        g->blocksRaycasts = false;
    }
}

void PanelLuckyWheel::ShowFreeSpins() {
    if (mc::Text* text = txtFreeSpinTime.get())
        text->SetText(
            game::Texts::Format("arena.free_spins", {std::to_string(LuckyWheelData::GetFreeSpin())}));
}

}  // namespace NewMode
