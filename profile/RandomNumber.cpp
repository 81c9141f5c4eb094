/*
 * Names the two bounds for data loading, without checking their order.
 */
#include "profile/RandomNumber.h"

#include "engine/data/Fields.h"

namespace game {

void RandomNumber::Bind(mc::FieldIO& io) {
    io("minNumber", minNumber);
    io("maxNumber", maxNumber);
}

}  // namespace game
