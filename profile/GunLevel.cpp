/*
 * Binds a level's numbers by name; GunData::Validate checks the price.
 */
#include "profile/GunLevel.h"

#include "engine/data/Fields.h"

namespace game {

void GunLevel::Bind(mc::FieldIO& io) {
    io("cap", cap);
    io("range", range);
    io("money", money);
}

}  // namespace game
