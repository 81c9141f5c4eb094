#pragma once
// A coin purchase as one save transaction: the item, the bonus coins and the payment are written
// and then flushed together, so a kill at any moment leaves either the whole purchase or none of it.
#include <functional>

namespace game {

class CoinPurchase {
public:
    /// When the balance covers `price`: runs `storeItem` (which writes the item without flushing and
    /// may refuse by returning false, writing nothing), adds `bonus` (>= 0) and pays `price`, all
    /// made durable by the payment's one flush; true. Otherwise nothing is written: false.
    static bool Pay(int price, int bonus, const std::function<bool()>& storeItem);
};

}  // namespace game
