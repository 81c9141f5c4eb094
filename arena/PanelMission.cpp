/*
 * Adds the back button to the fields the base panel binds.
 */
#include "arena/PanelMission.h"

#include "engine/data/Fields.h"
#include "engine/ui/Button.h"

namespace NewMode {

void PanelMission::Bind(mc::FieldIO& io) {
    BasePanelUI::Bind(io);
    io("btBack", btBack);
}

}  // namespace NewMode
