#pragma once
// The gift of one day of the daily-reward calendar.
#include "engine/data/Fields.h"
#include "engine/ui/UiSprites.h"

namespace game {

enum class GiftDailyType { Coin = 0, AirBag = 1 };

struct GiftData {
    GiftDailyType _type = GiftDailyType::Coin;
    /// Coins from MinCoin included to MaxCoin excluded; an AirBag day gives exactly MaxCoin hearts.
    int MinCoin = 0;
    int MaxCoin = 0;
    /// Shown in the day's picture once it is claimed.
    mc::SpriteRef DoneImage;

    void Bind(mc::FieldIO& io) {
        io.Enum("_type", _type, {"Coin", "AirBag"});
        io("MinCoin", MinCoin);
        io("MaxCoin", MaxCoin);
        io("DoneImage", DoneImage);
        if (io.reading()) {
            if (_type != GiftDailyType::Coin && _type != GiftDailyType::AirBag)
                throw mc::DataError("field '_type': expected Coin or AirBag");
            if (MinCoin < 0 || MaxCoin < 0)
                throw mc::DataError("fields 'MinCoin', 'MaxCoin': cannot be negative");
        }
    }
};

}  // namespace game
