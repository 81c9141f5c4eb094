/*
 * Maps a gift's fields to their stored names and, when reading, throws DataError for an unknown
 * type or a negative amount.
 */
#include "rewards/GiftData.h"

#include "engine/data/Fields.h"

namespace game {

void GiftData::Bind(mc::FieldIO& io) {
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

}  // namespace game
