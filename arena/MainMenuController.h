#pragma once
// The arena's menu: its six panels and the two currencies (the main game's coins and the arena's
// spin money). The panels' buttons reach the panels through `instance`.
#include "arena/BasePanelUI.h"

namespace mc {
class Text;
}

namespace NewMode {

class MainMenuController final : public mc::Component {
public:
    // Configuration.
    mc::Handle<BasePanelUI> pnlMainMenu;
    mc::Handle<BasePanelUI> pnlLuckyWheel;
    mc::Handle<BasePanelUI> pnlMission;
    mc::Handle<BasePanelUI> pnlGameShop;
    mc::Handle<BasePanelUI> pnlMoneyShop;
    mc::Handle<BasePanelUI> pnlSetting;
    mc::Handle<mc::Text> txtCoin;
    mc::Handle<mc::Text> txtMoney;

    // Run time.
    static inline mc::Handle<MainMenuController> instance;

    void Bind(mc::FieldIO& io) override;
    /// Becomes `instance` and shows both currencies.
    void Awake() override;
    void OnDestroy() override;
    /// The device back key closes the panel on top, then the menu itself.
    void Update() override;

    void UpdateCoin();
    void UpdateMoney();
    /// Hides the settings and the money shop.
    void CloseAllTopMenu();
    /// Opens the main panel (the menu button on the floor).
    void OpenMenu();

    bool isMainMenuShowing() const { return _isMainMenuShowing; }
    void SetMainMenuShowing(bool v) { _isMainMenuShowing = v; }
    bool isTopMenuShowing() const { return _isTopMenuShowing; }
    void SetTopMenuShowing(bool v) { _isTopMenuShowing = v; }

    MC_CALLS(mc::Component, MC_CALL(MainMenuController, OpenMenu),
             MC_CALL(MainMenuController, CloseAllTopMenu))

private:
    bool _isMainMenuShowing = false;
    bool _isTopMenuShowing = false;
};

}  // namespace NewMode
