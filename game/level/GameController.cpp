#include "game/level/GameController.h"

#include "engine/core/Log.h"
#include "profile/KeyStringUtils.h"
#include "profile/Prefs.h"

namespace game {
namespace {

void Add(std::string_view key, int amount) {
    Prefs::SetInt(key, Prefs::SaturatingAdd(Prefs::GetInt(key, 0), amount));
    Prefs::Save();
}

bool Subtract(std::string_view key, int amount) {
    if (amount < 0) {
        mc::Log::Warning("refused to subtract a negative amount (", amount, ") from ", key);
        return false;
    }
    int balance = Prefs::GetInt(key, 0);
    if (balance < amount) return false;
    Prefs::SetInt(key, balance - amount);
    Prefs::Save();
    return true;
}

}  // namespace

int GameController::GetDollar() {
    return Prefs::GetInt(KeyStringUtils::USER_DATA_DOLLAR, 0);
}
void GameController::AddDollar(int dollar) {
    Add(KeyStringUtils::USER_DATA_DOLLAR, dollar);
}

bool GameController::SubtractDollar(int dollar) {
    if (!Subtract(KeyStringUtils::USER_DATA_DOLLAR, dollar)) return false;
    _currentGoldChest = Prefs::SaturatingAdd(_currentGoldChest, -dollar);
    return true;
}

int GameController::GetHearts() {
    return Prefs::GetInt(KeyStringUtils::USER_DATA_HEARTS, 0);
}
void GameController::AddHearts(int hearts) {
    Add(KeyStringUtils::USER_DATA_HEARTS, hearts);
}
bool GameController::SubtractHearts(int hearts) {
    return Subtract(KeyStringUtils::USER_DATA_HEARTS, hearts);
}

void GameController::Cheat() {
    Prefs::SetInt(KeyStringUtils::USER_DATA_DOLLAR, 100000);
    Prefs::SetInt(KeyStringUtils::USER_DATA_HEARTS, 100000);
    Prefs::Save();
}

}  // namespace game
