#pragma once
// The arena's enumerations. Their value names are part of the save: stored keys are built from them
// ("Blackout" + "isUnlocked"), so neither the order nor the spelling may change.
#include <array>
#include <string_view>

namespace NewMode {

enum class GunName {
    SilverPistol,
    Ebon,
    Blackout,
    Brutality,
    Thundercall,
    Enigma,
    Dominion,
    GoldenAK,
    Deathraze,
    Crimson,
    Bloodrage,
    FallingStars,
    Rapture,
    Desolation,
    Typhoon,
    None
};
enum class ItemName { FirstAid, Magnet, Grenade, Molotov, Plasma, Mine, Anti_Virus, Freeze, PipeBomb, None };
enum class SpecialItemName { DoubleReward, Life };

inline constexpr int kGunCount = 15;  // without None
inline constexpr int kItemCount = 9;  // without None
inline constexpr int kSpecialItemCount = 2;

// One list of names each, for the tables below and for reading data by name (FieldIO::Enum).
// clang-format off
#define MC_ARENA_GUN_NAMES "SilverPistol", "Ebon", "Blackout", "Brutality", "Thundercall", "Enigma", \
    "Dominion", "GoldenAK", "Deathraze", "Crimson", "Bloodrage", "FallingStars", "Rapture", "Desolation", \
    "Typhoon", "None"
#define MC_ARENA_ITEM_NAMES "FirstAid", "Magnet", "Grenade", "Molotov", "Plasma", "Mine", "Anti_Virus", \
    "Freeze", "PipeBomb", "None"
#define MC_ARENA_SPECIAL_ITEM_NAMES "DoubleReward", "Life"
#define MC_ARENA_WHEEL_SPECIAL_NAMES "Blackout", "Brutality", "Thundercall", "Enigma", "Dominion", "GoldenAK", \
    "Deathraze", "Crimson", "Bloodrage", "FallingStars", "Rapture", "Desolation", "Typhoon"
#define MC_ARENA_WHEEL_NORMAL_NAMES "Grenade", "Molotov", "Plasma", "Mine", "Anti_Virus", "Freeze", "PipeBomb", \
    "Magnet", "First_Aid", "Coin_100", "Coin_200", "Coin_500", "Coin_1000", "Coin_2000", "MoreSpin_1", "Skull", \
    "Life", "EndValue"
// clang-format on

inline constexpr std::array<std::string_view, 16> kGunNames = {MC_ARENA_GUN_NAMES};
inline constexpr std::array<std::string_view, 10> kItemNames = {MC_ARENA_ITEM_NAMES};
inline constexpr std::array<std::string_view, 2> kSpecialItemNames = {MC_ARENA_SPECIAL_ITEM_NAMES};

inline std::string_view NameOf(GunName g) {
    return kGunNames[static_cast<size_t>(g)];
}
inline std::string_view NameOf(ItemName i) {
    return kItemNames[static_cast<size_t>(i)];
}
inline std::string_view NameOf(SpecialItemName s) {
    return kSpecialItemNames[static_cast<size_t>(s)];
}

struct Utils {
    /// The arena player's maximum health when the save names none.
    static constexpr int DefaultHealth = 100;
};

}  // namespace NewMode
