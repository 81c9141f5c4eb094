/*
 * Binds and checks the coin offer, while CatalogueAsset does the loading; a grant of 0 passes the
 * check and a negative one throws.
 */
#include "profile/MoneyDatabase.h"

#include "profile/CatalogueAsset.h"

namespace game {

void MoneyDatabase::Validate() const {
    if (freeCoin < 0) throw mc::DataError("field 'freeCoin': cannot be negative");
}

const MoneyDatabase* MoneyDatabase::LoadAsset(std::string_view name, std::string& error) {
    return CatalogueAsset<MoneyDatabase>::Load(name, error);
}

void MoneyDatabase::Bind(mc::FieldIO& io) {
    io("freeCoin", freeCoin);
}

}  // namespace game
