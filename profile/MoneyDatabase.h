#pragma once
// The coin offers of the shop's coin page.
#include <string>
#include <string_view>

#include "engine/data/FieldIO.h"

namespace game {

struct MoneyDatabase {
    /// Coins a free-coin video grants.
    int freeCoin = 200;

    void Bind(mc::FieldIO& io);
    void Validate() const;
    /// The catalogue "catalogue/NAME.json", shared once loaded.
    static const MoneyDatabase* LoadAsset(std::string_view name, std::string& error);
};

}  // namespace game
