/*
 * Binds the three catalogue references to their field names in the data.
 */
#include "shop/ShopModel.h"

#include "engine/data/Fields.h"

namespace game {

void ShopModel::Bind(mc::FieldIO& io) {
    io("characterDatabase", characterDatabase);
    io("gunDatabase", gunDatabase);
    io("moneyDatabase", moneyDatabase);
}

}  // namespace game
