#pragma once
// The first shop visit's two steps over a dimmed screen: the hand points at the highlighted buy
// button; once it is pressed, at the back button, which only then leaves the shop.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

class ShopTutorial final : public mc::Component {
public:
    // Configuration.
    /// The button the tutorial points at first, and its normal parent.
    mc::Handle<mc::GameObject> BuyBtn;
    mc::Handle<mc::GameObject> PanelBuy;
    /// The shop's back button, and its normal parent.
    mc::Handle<mc::GameObject> BackBtn;
    mc::Handle<mc::GameObject> _UpgradeShopPanel;
    /// Where the hand sits in each step.
    mc::Handle<mc::GameObject> HandOne;
    mc::Handle<mc::GameObject> HandTwo;
    mc::Handle<mc::GameObject> Hand;
    /// The dimming backdrop; what the tutorial lifts above it is drawn and pressed over it.
    mc::Handle<mc::GameObject> Bg;

    // Run time.
    bool isAllowBack = false;

    void Bind(mc::FieldIO& io) override;
    /// Hidden while still marked shown: the buy button goes home.
    void OnDisable() override;

    /// Shows the tutorial at its first step.
    void Show();
    bool GetAllowBack() const { return isAllowBack; }
    /// The highlighted button was pressed: the second step, pointing at the back button.
    void Clicked();
    /// The shop is being left: the back button goes home and the tutorial hides.
    void Done();
    bool isShowing() const { return _showing; }

    MC_CALLS(mc::Component, MC_CALL(ShopTutorial, Clicked))

private:
    /// Moves `button` over the backdrop (keeping its place on screen) and puts the hand on it.
    void Highlight(mc::GameObject* button, mc::GameObject* anchor);
    void PutBack(mc::GameObject* button, mc::GameObject* home, int siblingIndex);

    bool _showing = false;
    int _buyIndex = -1;
    int _backIndex = -1;
};

}  // namespace game
