/*
 * Connects the menu's buttons to the other panels through the shared MainMenuController. The click
 * handlers differ only in which of the controller's handles they name; one helper does the opening
 * and refreshes the balances. Opening a panel does not hide this one, so it stays underneath.
 */
#include "arena/PanelMainMenu.h"

#include "arena/MainMenuController.h"
#include "engine/data/Fields.h"
#include "engine/ui/Button.h"

namespace NewMode {
namespace {

// Takes a pointer to member so the handle is looked up at click time on the current controller.
// Without a controller the click does nothing; with an unset panel the balances are still
// refreshed.
void ShowPanel(mc::Handle<BasePanelUI> MainMenuController::*panel) {
    MainMenuController* menu = MainMenuController::instance.get();
    if (!menu) return;
    if (BasePanelUI* p = (menu->*panel).get()) p->Show();
    menu->UpdateCoin();
    menu->UpdateMoney();
}

}  // namespace

void PanelMainMenu::Bind(mc::FieldIO& io) {
    BasePanelUI::Bind(io);
    io("btSetting", btSetting);
    io("btFreeMoney", btFreeMoney);
    io("btAddMoney", btAddMoney);
    io("btBack", btBack);
    io("btMission", btMission);
    io("btLuckyWheel", btLuckyWheel);
    io("btGameShop", btGameShop);
}

void PanelMainMenu::OnClickSetting() {
    ShowPanel(&MainMenuController::pnlSetting);
}
void PanelMainMenu::OnClickAddMoney() {
    ShowPanel(&MainMenuController::pnlMoneyShop);
}
void PanelMainMenu::OnClickMission() {
    ShowPanel(&MainMenuController::pnlMission);
}
void PanelMainMenu::OnClickLuckyWheel() {
    ShowPanel(&MainMenuController::pnlLuckyWheel);
}
void PanelMainMenu::OnClickGameShop() {
    ShowPanel(&MainMenuController::pnlGameShop);
}
void PanelMainMenu::OnClickBack() {
    Hide();
}

}  // namespace NewMode
