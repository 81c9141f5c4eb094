#pragma once
// The arena inventory: guns with upgrades and ammunition, items, the two special items and the gun
// and item slots. The catalogue (data/catalogue/ArenaPlayerData.json) gives prices and upgrades;
// what the player owns lives in the save under keys built from the enumeration names, and is read
// back by GetData. Stored values that cannot be right (an upgrade past the last, a slot holding no
// known gun) are reset to the default with a log line.
#include <string>
#include <string_view>
#include <vector>

#include "arena/ArenaTypes.h"

namespace mc {
class FieldIO;
}

namespace NewMode {

struct GunUpgrade {
    int price = 0;
    int damage = 0;
    int maxBullet = 0;
    void Bind(mc::FieldIO& io);
};

struct GunInfo {
    GunName gunName = GunName::None;
    bool isUnlocked = false;
    int unlockPrice = 0;
    int upgradeNumber = 0;
    int currentBullet = 0;
    float fireRate = 0;
    float accurate = 0;
    std::vector<GunUpgrade> arrGunUpgrade;

    void Bind(mc::FieldIO& io);
    int maxBullet() const;
    int damage() const;
    void GetData();
    void SetUnlocked();
    /// One level up, stored; refused (false) at the last level.
    bool IncreaseUpgrade();
    void AddBullet(int v);
    void SetBullet(int v);
};

struct ItemInfo {
    ItemName itemName = ItemName::None;
    int number = 0;
    int upgradeNumber = 0;
    std::vector<float> arrEffectiveUpgrade;

    void Bind(mc::FieldIO& io);
    float effective() const;
    void GetData();
    void AddItemNumber(int v);
    bool IncreaseUpgrade();
};

struct SpecialItemInfo {
    SpecialItemName specialItem = SpecialItemName::DoubleReward;
    bool isUnlocked = false;
    int number = 0;

    void Bind(mc::FieldIO& io);
    void GetData();
    void SetUnlocked(bool unlocked);
    void AddItemNumber(int v);
};

struct BaseSlot {
    int slotIndex = 0;
    bool isCanReplace = true;
};

struct GunSlot : BaseSlot {
    GunName gunName = GunName::None;
    void Bind(mc::FieldIO& io);
    void GetData();
    void SetGun(GunName gun);
};

struct ItemSlot : BaseSlot {
    bool isUnlocked = true;
    ItemName itemName = ItemName::None;
    void Bind(mc::FieldIO& io);
    void GetData();
    void SetItem(ItemName item);
    void SetUnlocked();
};

struct PlayerData {
    std::vector<GunSlot> arrGunSlot;
    std::vector<ItemSlot> arrItemSlot;
    std::vector<GunInfo> arrGun;
    std::vector<ItemInfo> arrItemInfo;
    std::vector<SpecialItemInfo> arrSpecialItemInfo;

    void Bind(mc::FieldIO& io);
    /// Catalogue check: at most one entry per enumeration value, every gun with an upgrade.
    void Validate() const;
    /// Each record's position becomes its name; each slot's position its index.
    void SetupValue();
    /// Every record and slot read from the save.
    void GetData();

    GunInfo* Gun(GunName gun);
    ItemInfo* Item(ItemName item);
    SpecialItemInfo* Special(SpecialItemName item);

    static const PlayerData* LoadAsset(std::string_view name, std::string& error);
};

}  // namespace NewMode
