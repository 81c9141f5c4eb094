/*
 * Holds the arena inventory as catalogue defaults overlaid with saved progress. Bind fills the
 * entries from data, SetupValue gives them their identities by position, and GetData replaces the
 * defaults with stored values, mending some that are out of range. From then on the setters change
 * the field and the save together, so code that writes a field directly loses the change at the
 * next load. Save keys are built from names and slot numbers, which makes both part of the save
 * format.
 */
#include "arena/PlayerData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "profile/CatalogueAsset.h"
#include "profile/Prefs.h"

namespace NewMode {
namespace {

using game::Prefs;

// The suffixes are not uniform: "isUnlocked" has no leading underscore while "_Number" has one.
// Altering either form would orphan existing saves.
std::string Key(std::string_view name, std::string_view suffix) {
    std::string k(name);
    k += suffix;
    return k;
}

/// The stored int, or `current` when absent.
int Stored(const std::string& key, int current) {
    // Testing for the key first lets a stored 0 count as a real value, while a missing key keeps
    // the catalogue default.
    return Prefs::HasKey(key) ? Prefs::GetInt(key, current) : current;
}

// Saves on every call, so a change survives the game closing right after it.
void Store(const std::string& key, int value) {
    Prefs::SetInt(key, value);
    Prefs::Save();
}

/// A stored level outside 0..count-1 is reset (and the save mended) so lookups stay in range.
int CheckedLevel(const std::string& key, int level, size_t count) {
    // With 5 levels, last is 4, so a stored 7 goes back to 0. With no levels, last is held at 0
    // and only level 0 passes.
    int last = std::max(static_cast<int>(count) - 1, 0);
    if (level >= 0 && level <= last) return level;
    mc::Log::Warning("arena: stored '" + key + "' = " + std::to_string(level) +
                     " is out of range; reset to 0");
    Store(key, 0);
    return 0;
}

}  // namespace

void GunUpgrade::Bind(mc::FieldIO& io) {
    io("price", price);
    io("damage", damage);
    io("maxBullet", maxBullet);
}

void GunInfo::Bind(mc::FieldIO& io) {
    io.Enum("gunName", gunName, {MC_ARENA_GUN_NAMES});
    io("isUnlocked", isUnlocked);
    io("unlockPrice", unlockPrice);
    io("upgradeNumber", upgradeNumber);
    io("currentBullet", currentBullet);
    io("fireRate", fireRate);
    io("accurate", accurate);
    io("arrGunUpgrade", arrGunUpgrade);
}

int GunInfo::maxBullet() const {
    // Must precede the clamp, whose upper bound would be -1 for an empty list, below its lower
    // bound, which std::clamp does not allow. The clamp itself covers a catalogue level not yet
    // checked by GetData.
    if (arrGunUpgrade.empty()) return 0;
    return arrGunUpgrade[static_cast<size_t>(
                             std::clamp(upgradeNumber, 0, static_cast<int>(arrGunUpgrade.size()) - 1))]
        .maxBullet;
}

int GunInfo::damage() const {
    if (arrGunUpgrade.empty()) return 0;
    return arrGunUpgrade[static_cast<size_t>(
                             std::clamp(upgradeNumber, 0, static_cast<int>(arrGunUpgrade.size()) - 1))]
        .damage;
}

void GunInfo::GetData() {
    std::string_view n = NameOf(gunName);
    // Unlike the other fields, the catalogue's isUnlocked is ignored: a gun is owned only if the
    // save holds 1 or its unlock price is 0.
    isUnlocked = Prefs::GetInt(Key(n, "isUnlocked"), 0) == 1 || unlockPrice == 0;
    std::string upgradeKey = Key(n, "_UpgradeNumber");
    // The upgrade list must already be bound, since its size decides which levels are accepted.
    upgradeNumber = CheckedLevel(upgradeKey, Stored(upgradeKey, upgradeNumber), arrGunUpgrade.size());
    std::string bulletKey = Key(n, "_CurrentBullet");
    currentBullet = Stored(bulletKey, currentBullet);
    if (currentBullet < 0) {
        mc::Log::Warning("arena: stored '" + bulletKey + "' is negative; reset to 0");
        SetBullet(0);
    }
}

void GunInfo::SetUnlocked() {
    isUnlocked = true;
    Store(Key(NameOf(gunName), "isUnlocked"), 1);
}

// Levels run from 0 to size - 1: with 5 levels, level 3 becomes 4, and level 4 returns false with
// nothing stored. No price is charged here; that is up to the caller.
bool GunInfo::IncreaseUpgrade() {
    if (upgradeNumber + 1 >= static_cast<int>(arrGunUpgrade.size())) return false;
    ++upgradeNumber;
    Store(Key(NameOf(gunName), "_UpgradeNumber"), upgradeNumber);
    return true;
}

void GunInfo::AddBullet(int v) {
    // A plain sum could overflow int, which is undefined in C++. maxBullet is not consulted, so a
    // caller that wants that limit must apply it.
    SetBullet(Prefs::SaturatingAdd(currentBullet, v));
}

void GunInfo::SetBullet(int v) {
    currentBullet = v;
    Store(Key(NameOf(gunName), "_CurrentBullet"), v);
}

void ItemInfo::Bind(mc::FieldIO& io) {
    io.Enum("itemName", itemName, {MC_ARENA_ITEM_NAMES});
    io("number", number);
    io("upgradeNumber", upgradeNumber);
    io("arrEffectiveUpgrade", arrEffectiveUpgrade);
}

float ItemInfo::effective() const {
    if (arrEffectiveUpgrade.empty()) return 0;
    return arrEffectiveUpgrade[static_cast<size_t>(
        std::clamp(upgradeNumber, 0, static_cast<int>(arrEffectiveUpgrade.size()) - 1))];
}

// Overlays the saved count and level on the catalogue's. Only the level is range-checked, because
// it is used as an index.
void ItemInfo::GetData() {
    std::string_view n = NameOf(itemName);
    number = Stored(Key(n, "_Number"), number);
    std::string upgradeKey = Key(n, "_UpgradeNumber");
    upgradeNumber = CheckedLevel(upgradeKey, Stored(upgradeKey, upgradeNumber), arrEffectiveUpgrade.size());
}

void ItemInfo::AddItemNumber(int v) {
    number = Prefs::SaturatingAdd(number, v);
    Store(Key(NameOf(itemName), "_Number"), number);
}

// Follows the same rule as the gun upgrade: false at the last level, with the save untouched.
bool ItemInfo::IncreaseUpgrade() {
    if (upgradeNumber + 1 >= static_cast<int>(arrEffectiveUpgrade.size())) return false;
    ++upgradeNumber;
    Store(Key(NameOf(itemName), "_UpgradeNumber"), upgradeNumber);
    return true;
}

void SpecialItemInfo::Bind(mc::FieldIO& io) {
    io.Enum("specialItem", specialItem, {MC_ARENA_SPECIAL_ITEM_NAMES});
    io("isUnlocked", isUnlocked);
    io("number", number);
}

void SpecialItemInfo::GetData() {
    std::string_view n = NameOf(specialItem);
    std::string unlockedKey = Key(n, "isUnlocked");
    // The catalogue's flag survives when nothing is stored, so an item can start out unlocked; a
    // stored 0 locks it again.
    if (Prefs::HasKey(unlockedKey)) isUnlocked = Prefs::GetInt(unlockedKey, 0) > 0;
    number = Stored(Key(n, "_Number"), number);
}

void SpecialItemInfo::SetUnlocked(bool unlocked) {
    isUnlocked = unlocked;
    Store(Key(NameOf(specialItem), "isUnlocked"), unlocked ? 1 : 0);
}

void SpecialItemInfo::AddItemNumber(int v) {
    number = Prefs::SaturatingAdd(number, v);
    Store(Key(NameOf(specialItem), "_Number"), number);
}

void GunSlot::Bind(mc::FieldIO& io) {
    io("isCanReplace", isCanReplace);
    io.Enum("gunName", gunName, {MC_ARENA_GUN_NAMES});
}

// Without a stored value the slot keeps the catalogue's gun. None is the highest accepted number
// and means an empty slot, so an emptied slot is restored as empty.
void GunSlot::GetData() {
    std::string key = "GunSlot_" + std::to_string(slotIndex);
    if (!Prefs::HasKey(key)) return;
    int v = Prefs::GetInt(key, static_cast<int>(GunName::None));
    if (v < 0 || v > static_cast<int>(GunName::None)) {
        mc::Log::Warning("arena: stored '" + key + "' names no gun; the slot is emptied");
        // Writes None back to the save, so the warning appears once and not at every load.
        SetGun(GunName::None);
        return;
    }
    gunName = static_cast<GunName>(v);
}

void GunSlot::SetGun(GunName gun) {
    gunName = gun;
    Store("GunSlot_" + std::to_string(slotIndex), static_cast<int>(gun));
}

void ItemSlot::Bind(mc::FieldIO& io) {
    io("isCanReplace", isCanReplace);
    io("isUnlocked", isUnlocked);
    io.Enum("itemName", itemName, {MC_ARENA_ITEM_NAMES});
}

void ItemSlot::GetData() {
    std::string key = "ItemSlot_" + std::to_string(slotIndex);
    // No early return here, unlike the gun slot: the unlocked flag has its own key and must be
    // read even when no item was ever stored.
    if (Prefs::HasKey(key)) {
        int v = Prefs::GetInt(key, static_cast<int>(ItemName::None));
        if (v < 0 || v > static_cast<int>(ItemName::None)) {
            mc::Log::Warning("arena: stored '" + key + "' names no item; the slot is emptied");
            SetItem(ItemName::None);
        } else {
            itemName = static_cast<ItemName>(v);
        }
    }
    // Slot 2 uses "ItemSlot_2" for its item and "ItemSlot_2Unlocked" for the flag; SetItem and
    // SetUnlocked must build the same strings.
    std::string unlockedKey = key + "Unlocked";
    if (Prefs::HasKey(unlockedKey)) isUnlocked = Prefs::GetInt(unlockedKey, 0) > 0;
}

void ItemSlot::SetItem(ItemName item) {
    itemName = item;
    Store("ItemSlot_" + std::to_string(slotIndex), static_cast<int>(item));
}

void ItemSlot::SetUnlocked() {
    isUnlocked = true;
    Store("ItemSlot_" + std::to_string(slotIndex) + "Unlocked", 1);
}

void PlayerData::Bind(mc::FieldIO& io) {
    io("arrGunSlot", arrGunSlot);
    io("arrItemSlot", arrItemSlot);
    io("arrGun", arrGun);
    io("arrItemInfo", arrItemInfo);
    io("arrSpecialItemInfo", arrSpecialItemInfo);
}

// Entries are matched to names by position, so a surplus entry would have no name. Shorter lists
// are accepted, and lookups past their end give null.
void PlayerData::Validate() const {
    if (arrGun.size() > static_cast<size_t>(kGunCount))
        throw mc::DataError("field 'arrGun': more entries than there are guns");
    if (arrItemInfo.size() > static_cast<size_t>(kItemCount))
        throw mc::DataError("field 'arrItemInfo': more entries than there are items");
    if (arrSpecialItemInfo.size() > static_cast<size_t>(kSpecialItemCount))
        throw mc::DataError("field 'arrSpecialItemInfo': more entries than there are special items");
    for (size_t i = 0; i < arrGun.size(); ++i)
        if (arrGun[i].arrGunUpgrade.empty())
            throw mc::DataError("field 'arrGun[" + std::to_string(i) +
                                "].arrGunUpgrade': needs at least one level");
}

// Position decides identity and overrides any name read from the data. Reordering the catalogue
// therefore attaches saved progress to different entries.
void PlayerData::SetupValue() {
    for (size_t i = 0; i < arrGun.size(); ++i) arrGun[i].gunName = static_cast<GunName>(i);
    for (size_t i = 0; i < arrItemInfo.size(); ++i) arrItemInfo[i].itemName = static_cast<ItemName>(i);
    for (size_t i = 0; i < arrSpecialItemInfo.size(); ++i)
        arrSpecialItemInfo[i].specialItem = static_cast<SpecialItemName>(i);
    for (size_t i = 0; i < arrGunSlot.size(); ++i) arrGunSlot[i].slotIndex = static_cast<int>(i);
    for (size_t i = 0; i < arrItemSlot.size(); ++i) arrItemSlot[i].slotIndex = static_cast<int>(i);
}

void PlayerData::GetData() {
    // Must run first, because each entry builds its save keys from the name or slot index set
    // here.
    SetupValue();
    for (auto& g : arrGun) g.GetData();
    for (auto& i : arrItemInfo) i.GetData();
    for (auto& s : arrSpecialItemInfo) s.GetData();
    for (auto& s : arrGunSlot) s.GetData();
    for (auto& s : arrItemSlot) s.GetData();
}

// Null for a gun without an entry; a negative value turns into a huge index and is refused too.
// The pointer refers into arrGun and lasts only until that list is resized or replaced.
GunInfo* PlayerData::Gun(GunName gun) {
    size_t i = static_cast<size_t>(gun);
    return i < arrGun.size() ? &arrGun[i] : nullptr;
}

ItemInfo* PlayerData::Item(ItemName item) {
    size_t i = static_cast<size_t>(item);
    return i < arrItemInfo.size() ? &arrItemInfo[i] : nullptr;
}

SpecialItemInfo* PlayerData::Special(SpecialItemName item) {
    size_t i = static_cast<size_t>(item);
    return i < arrSpecialItemInfo.size() ? &arrSpecialItemInfo[i] : nullptr;
}

// The result is const, so a caller copies it before calling GetData, as PanelLuckyWheel does. On a
// null result the caller reports `error`.
const PlayerData* PlayerData::LoadAsset(std::string_view name, std::string& error) {
    const PlayerData* data = game::CatalogueAsset<PlayerData>::Load(name, error);
    return data;
}

}  // namespace NewMode
