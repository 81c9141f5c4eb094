/*
 * Ties the arena's six panels and two currency labels to one object that others reach through a
 * shared handle. Balances are read from PlayerPrefManager at each refresh and not cached here, so
 * code that changes coins or money must call the matching update method afterwards.
 */
#include "arena/MainMenuController.h"

#include "engine/data/Fields.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "profile/PlayerPrefManager.h"

namespace NewMode {

void MainMenuController::Bind(mc::FieldIO& io) {
    Component::Bind(io);
    io("pnlMainMenu", pnlMainMenu);
    io("pnlLuckyWheel", pnlLuckyWheel);
    io("pnlMission", pnlMission);
    io("pnlGameShop", pnlGameShop);
    io("pnlMoneyShop", pnlMoneyShop);
    io("pnlSetting", pnlSetting);
    io("txtCoin", txtCoin);
    io("txtMoney", txtMoney);
}

void MainMenuController::Awake() {
    instance = this;
    UpdateCoin();
    UpdateMoney();
}

void MainMenuController::OnDestroy() {
    // Clears the handle only while it still names this controller; one that woke later keeps its
    // claim.
    if (instance.get() == this) instance.reset();
}

void MainMenuController::Update() {
    // Panels answer the back key top first: the ones over the menu, then the menu itself.
    if (!mc::Input::GetBackKeyDown()) return;
    // The order is the closing priority, and the return after the first visible panel makes one
    // key press close one panel. Null handles are skipped.
    for (mc::Handle<BasePanelUI>* panel :
         {&pnlSetting, &pnlMoneyShop, &pnlLuckyWheel, &pnlMission, &pnlGameShop, &pnlMainMenu}) {
        BasePanelUI* p = panel->get();
        if (p && p->showing()) {
            p->Hide();
            return;
        }
    }
}

void MainMenuController::UpdateCoin() {
    if (mc::Text* t = txtCoin.get()) t->SetNumber(static_cast<int64_t>(game::PlayerPrefManager::GetCoin()));
}

void MainMenuController::UpdateMoney() {
    if (mc::Text* t = txtMoney.get()) t->SetNumber(static_cast<int64_t>(game::PlayerPrefManager::GetMoney()));
}

void MainMenuController::CloseAllTopMenu() {
    if (BasePanelUI* p = pnlSetting.get()) p->Hide();
    if (BasePanelUI* p = pnlMoneyShop.get()) p->Hide();
}

void MainMenuController::OpenMenu() {
    if (BasePanelUI* p = pnlMainMenu.get()) p->Show();
    UpdateCoin();
    UpdateMoney();
}

}  // namespace NewMode
