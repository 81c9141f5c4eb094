#pragma once
// The gift of one day of the daily-reward calendar.
#include "engine/data/FieldIO.h"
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

    void Bind(mc::FieldIO& io);
};

}  // namespace game
