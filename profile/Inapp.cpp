/*
 * Binds the product id to the data name "id" without checking it.
 */
#include "profile/Inapp.h"

#include "engine/data/Fields.h"

namespace game {

void Inapp::Bind(mc::FieldIO& io) {
    io("id", id);
}

}  // namespace game
