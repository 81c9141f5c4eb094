/*
 * Ties the fields of a zone and its reward targets to their names in the data.
 */
#include "frontend/ZoneProperties.h"

#include "engine/data/Fields.h"

namespace game {

void ZoneTarget::Bind(mc::FieldIO& io) {
    io("Percent", Percent);
    // The names follow BonusTarget's order, Gold 0 and Character 1.
    io.Enum("_bonusTarget", _bonusTarget, {"Gold", "Character"});
    io("BonusNumber", BonusNumber);
}

void ZoneProperties::Bind(mc::FieldIO& io) {
    io("ZoneDetail", ZoneDetail);
    io("CoinToUnlock", CoinToUnlock);
    io("ZoneRequest", ZoneRequest);
    io("_zoneTarget", _zoneTarget);
}

}  // namespace game
