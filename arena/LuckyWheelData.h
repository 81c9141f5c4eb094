#pragma once
// The lucky wheel's catalogue (data/catalogue/ArenaLuckyWheel.json: prices, the special guns with
// their weights and spin counts, the normal rewards with their pictures) and its stored state.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/UiSprites.h"

namespace mc {
class FieldIO;
}

namespace NewMode {

struct LuckyWheelData {
    /// The guns from Blackout to Typhoon; special item v is gun v + 2.
    enum class SpecialItems {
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
        Typhoon
    };
    enum class NormalItem {
        Grenade,
        Molotov,
        Plasma,
        Mine,
        Anti_Virus,
        Freeze,
        PipeBomb,
        Magnet,
        First_Aid,
        Coin_100,
        Coin_200,
        Coin_500,
        Coin_1000,
        Coin_2000,
        MoreSpin_1,
        Skull,
        Life,
        EndValue
    };
    static constexpr int kSpecialItemCount = 13;
    static constexpr int kNormalItemCount = 17;  // without EndValue

    struct SpecialItemInfo {
        SpecialItems name = SpecialItems::Blackout;
        float refreshRatio = 1;
        int originSpinTime = 1;
        mc::SpriteRef sprite;
        void Bind(mc::FieldIO& io);
    };
    struct NormalItemInfo {
        NormalItem name = NormalItem::Grenade;
        mc::SpriteRef sprite;
        void Bind(mc::FieldIO& io);
    };

    int moneyPerSpin = 1;
    int moneyPerRefresh = 1;
    std::vector<SpecialItemInfo> specialItemInfo;
    std::vector<NormalItemInfo> normalItemInfo;

    void Bind(mc::FieldIO& io);
    /// One entry per special item and per normal reward, in enumeration order.
    void Validate() const;
    static const LuckyWheelData* LoadAsset(std::string_view name, std::string& error);

    static std::string_view NameOf(SpecialItems item);
    static std::string_view NameOf(NormalItem item);

    // The stored wheel state.
    /// True until the wheel has been opened once.
    static bool isFirstSpin();
    static void SetFirstSpin();
    /// The special item on slot 0; a stored value naming none reads as 0 (and is mended).
    static SpecialItems GetCurrentSpecialItem();
    static void SetCurrentSpecialItem(SpecialItems item);
    /// Misses counted for `item`; `originSpinTime` when none are stored.
    static int GetCurrentSpecialItemSpinTime(SpecialItems item, int originSpinTime);
    static void SetCurrentSpecialItemSpinTime(SpecialItems item, int n);
    /// The stored "normalItemPos" JSON; empty when absent.
    static std::string GetCurrentNormalItem();
    static void SetCurrentNormalItemPos(std::string_view json);
    static int GetFreeSpin();
    static void AddFreeSpin(int v);
};

/// The normal rewards on wheel slots 1 to 11, as stored under "normalItemPos".
struct NormalItemPosition {
    static constexpr size_t kSlots = 11;
    std::vector<int> listNormalItem;

    std::string ToJson() const;
    /// False when `json` is not exactly eleven distinct normal rewards holding one Skull.
    bool FromJson(std::string_view json);
    bool Valid() const;
};

}  // namespace NewMode
