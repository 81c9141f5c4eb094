#include "profile/PlayerPrefManager.h"

#include "profile/KeyStringUtils.h"
#include "profile/Prefs.h"

namespace game {
namespace {
constexpr std::string_view kMoney = "money";

void AddTo(std::string_view key, int v) {
    // A stored coin debt counts as nothing; the arena's money may go below zero.
    const int balance =
        key == KeyStringUtils::USER_DATA_DOLLAR ? Prefs::GetBalance(key) : Prefs::GetInt(key, 0);
    Prefs::SetInt(key, Prefs::SaturatingAdd(balance, v));
    Prefs::Save();
}
}  // namespace

int PlayerPrefManager::GetCoin() {
    return Prefs::GetBalance(KeyStringUtils::USER_DATA_DOLLAR);
}
void PlayerPrefManager::AddCoin(int v) {
    AddTo(KeyStringUtils::USER_DATA_DOLLAR, v);
}
int PlayerPrefManager::GetMoney() {
    return Prefs::GetInt(kMoney, 0);
}
void PlayerPrefManager::AddMoney(int v) {
    AddTo(kMoney, v);
}

}  // namespace game
