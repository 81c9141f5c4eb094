#pragma once
// The arena menu's first panel: its buttons open the other panels.
#include "arena/BasePanelUI.h"

namespace mc {
class Button;
}

namespace NewMode {

class PanelMainMenu final : public BasePanelUI {
public:
    // Configuration.
    mc::Handle<mc::Button> btSetting;
    mc::Handle<mc::Button> btFreeMoney;
    mc::Handle<mc::Button> btAddMoney;
    mc::Handle<mc::Button> btBack;
    mc::Handle<mc::Button> btMission;
    mc::Handle<mc::Button> btLuckyWheel;
    mc::Handle<mc::Button> btGameShop;

    void Bind(mc::FieldIO& io) override;

    void OnClickSetting();
    void OnClickAddMoney();
    void OnClickMission();
    void OnClickLuckyWheel();
    void OnClickGameShop();
    /// No free-money offer exists in the arena.
    void OnClickFreeMoney() {}
    /// Back out of the menu to the floor.
    void OnClickBack();

    MC_CALLS(BasePanelUI, MC_CALL(PanelMainMenu, OnClickSetting), MC_CALL(PanelMainMenu, OnClickAddMoney),
             MC_CALL(PanelMainMenu, OnClickMission), MC_CALL(PanelMainMenu, OnClickLuckyWheel),
             MC_CALL(PanelMainMenu, OnClickGameShop), MC_CALL(PanelMainMenu, OnClickFreeMoney),
             MC_CALL(PanelMainMenu, OnClickBack))
};

}  // namespace NewMode
