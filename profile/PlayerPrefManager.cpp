/*
 * Keeps two separate balances in Prefs; every change goes through AddTo, which adds and saves at
 * once.
 */
#include "profile/PlayerPrefManager.h"

#include "profile/KeyStringUtils.h"
#include "profile/Prefs.h"

namespace game {
namespace {
constexpr std::string_view kMoney = "money";

// A negative v subtracts, and nothing here stops the balance at zero.
void AddTo(std::string_view key, int v) {
    Prefs::SetInt(key, Prefs::SaturatingAdd(Prefs::GetInt(key, 0), v));
    Prefs::Save();
}
}  // namespace

int PlayerPrefManager::GetCoin() {
    return Prefs::GetInt(KeyStringUtils::USER_DATA_DOLLAR, 0);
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
