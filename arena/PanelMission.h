#pragma once
// An arena menu panel with a back button that closes it; its contents are pictures from data.
#include "arena/BasePanelUI.h"

namespace mc {
class Button;
}

namespace NewMode {

class PanelMission final : public BasePanelUI {
public:
    // Configuration.
    mc::Handle<mc::Button> btBack;

    void Bind(mc::FieldIO& io) override;
};

}  // namespace NewMode
