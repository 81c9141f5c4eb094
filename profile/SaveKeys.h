#pragma once
// Every fixed key of the save with its type and the value readers assume when it is absent. A key
// is always read with the type it is written with; Presence keys count only by existing.
#include <string>
#include <string_view>

#include "profile/KeyStringUtils.h"

namespace game {

struct IntKey {
    std::string_view name;
    int def;
    int Get() const;
    void Set(int value) const;
    bool Has() const;
};

struct FloatKey {
    std::string_view name;
    float def;
    float Get() const;
    void Set(float value) const;
    bool Has() const;
};

struct StringKey {
    std::string_view name;
    std::string_view def;
    std::string Get() const;
    void Set(std::string_view value) const;
    bool Has() const;
};

/// Present means true, whatever is stored; written as 1.
struct PresenceKey {
    std::string_view name;
    bool Get() const;
    void Set() const;
};

namespace SaveKeys {
// Wallet and arena currencies.
inline constexpr IntKey USER_DATA_DOLLAR{KeyStringUtils::USER_DATA_DOLLAR, 0};
inline constexpr IntKey USER_DATA_HEART{KeyStringUtils::USER_DATA_HEARTS, 0};
inline constexpr IntKey money{"money", 0};
// Zones (the per-zone keys come from ZoneKeys; these are zone 1's and the menu's).
inline constexpr IntKey zone0{"zone0", 0};
inline constexpr FloatKey MISSIONPROGRESS{KeyStringUtils::MISSIONPROGRESS, 0};
inline constexpr IntKey CHECKPOINT_NUMBER{KeyStringUtils::CHECKPOINT_NUMBER, -1};
inline constexpr IntKey Czone{"Czone", 0};
// Characters and guns.
inline constexpr IntKey CURRENT_PAGE{"CURRENT_PAGE", 0};
inline constexpr IntKey sex{"sex", 0};
inline constexpr StringKey KeyCharacter{"KeyCharacter", ""};
inline constexpr IntKey max{"max", 0};
inline constexpr StringKey DefaultBullet{"DefaultBullet", ""};
// One level.
inline constexpr IntKey GoldChest{"GoldChest", 0};
inline constexpr IntKey CurrentStar{"CurrentStar", 0};
inline constexpr IntKey countTimeDie{"countTimeDie", 0};
inline constexpr IntKey Ads{"Ads", 0};
inline constexpr IntKey RESPAWNED{KeyStringUtils::RESPAWNED, 0};
// Character trial.
inline constexpr IntKey istry{"istry", 0};
inline constexpr StringKey TimeToTry{"TimeToTry", ""};
inline constexpr IntKey CounterDemo{"CounterDemo", 0};
inline constexpr IntKey CheckInternet{"CheckInternet", 0};
// Rewards.
inline constexpr PresenceKey FirstTimeGoShop{"FirstTimeGoShop"};
inline constexpr IntKey dailyDay{"dailyDay", 1};
inline constexpr IntKey DayRewarded{"DayRewarded", 0};
inline constexpr StringKey SaveDate{"SaveDate", ""};
inline constexpr StringKey TimeToGift{"TimeToGift", ""};
inline constexpr IntKey RATING_OPENED_COUNT{KeyStringUtils::RATING_OPENED_COUNT, 0};
// Settings.
inline constexpr IntKey music{"music", 1};
inline constexpr IntKey sound{"sound", 1};
// Controls and tutorials.
inline constexpr StringKey CONFIG_CONTROLLER_SIZE{KeyStringUtils::CONFIG_CONTROLLER_SIZE, "0.3/0.3/0.3/0.3"};
inline constexpr StringKey CONFIG_CONTROLLER_POS{KeyStringUtils::CONFIG_CONTROLLER_POS, ""};
inline constexpr StringKey CONFIG_CONTROLLER_DEFAULT_POS_NEW{
    KeyStringUtils::CONFIG_CONTROLLER_DEFAULT_POS_NEW, ""};
inline constexpr PresenceKey reconfig{"reconfig"};
inline constexpr IntKey NEW_USER{"NEW_USER", -1};
/// Skips every tutorial only when present and 1.
inline constexpr IntKey TutorialShow{"TutorialShow", 0};
inline constexpr PresenceKey FirstTime{"FirstTime"};
inline constexpr IntKey IndexStep{"IndexStep", 0};
inline constexpr PresenceKey IsFirstDie{"IsFirstDie"};
inline constexpr PresenceKey FirstTimeStart{"1stTimeStart"};
inline constexpr PresenceKey FirstMainMenu{"1stMainMenu"};
inline constexpr IntKey IS_OPENED_LIKE{"IS_OPENED_LIKE", 0};
// Statistics.
inline constexpr IntKey MonsterKilled{"MonsterKilled", 0};
inline constexpr IntKey TankKilled{"TankKilled", 0};
inline constexpr IntKey HelicopterKilled{"HelicopterKilled", 0};
inline constexpr IntKey HumanKilled{"HumanKilled", 0};
inline constexpr IntKey BrokenObstacle{"BrokenObstacle", 0};
inline constexpr IntKey DeadTime{"DeadTime", 0};
// Arena.
inline constexpr IntKey NEW_MODE_PLAYER_HEALTH{"NEW_MODE_PLAYER_HEALTH", 100};
inline constexpr StringKey normalItemPos{"normalItemPos", ""};

// Keys built from a name.
/// "ProcessBar" + zone index + "_" + target index: that zone target's reward was taken.
std::string ProcessBar(int zoneIndex, int targetIndex);
/// "Free" + id: the character was granted for free.
std::string Free(std::string_view id);
/// "SkinID:" + product id: 1 when the character was bought.
std::string SkinID(std::string_view productId);
/// "GUN_LEVEL_" + gun id: the gun's upgrade level index.
std::string GunLevel(std::string_view gunId);
}  // namespace SaveKeys

}  // namespace game
