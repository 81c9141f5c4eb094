#include "shop/CoinPurchase.h"

#include "game/level/GameController.h"
#include "profile/KeyStringUtils.h"
#include "profile/Prefs.h"

namespace game {

bool CoinPurchase::Pay(int price, int bonus, const std::function<bool()>& storeItem) {
    int balance = GameController::GetDollar();
    if (price < 0 || bonus < 0 || balance < price) return false;
    if (storeItem && !storeItem()) return false;
    // The bonus goes in unflushed before the payment: the wallet's flush after paying then commits
    // the item, the bonus and the payment in one transaction.
    if (bonus > 0) Prefs::SetInt(KeyStringUtils::USER_DATA_DOLLAR, Prefs::SaturatingAdd(balance, bonus));
    return GameController::SubtractDollar(price);
}

}  // namespace game
