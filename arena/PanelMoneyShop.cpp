/*
 * Adds the back button to what the base panel binds.
 */
#include "arena/PanelMoneyShop.h"

#include "engine/data/Fields.h"
#include "engine/ui/Button.h"

namespace NewMode {

void PanelMoneyShop::Bind(mc::FieldIO& io) {
    BasePanelUI::Bind(io);
    io("btBack", btBack);
}

}  // namespace NewMode
