#include "profile/PlayerPrefManager.h"

#include "profile/KeyStringUtils.h"
#include "profile/Prefs.h"

namespace game {
namespace {
constexpr std::string_view kMoney = "money";

void AddTo(std::string_view key, int v) {
    Prefs::SetInt(key, Prefs::SaturatingAdd(Prefs::GetBalance(key), v));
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
    return Prefs::GetBalance(kMoney);
}
void PlayerPrefManager::AddMoney(int v) {
    AddTo(kMoney, v);
}

}  // namespace game
