/*
 * Leads the player from the buy button to the back button by moving each in turn onto the
 * tutorial's own object, with a hand pointing at it. Show comes first, then Clicked, which allows
 * leaving, then Done; _showing and isAllowBack record the step. PutBack returns a button to its
 * panel at the sibling index read before the move.
 */
#include "shop/ShopTutorial.h"

#include "engine/data/Fields.h"
#include "profile/SaveKeys.h"

namespace game {

void ShopTutorial::Bind(mc::FieldIO& io) {
    io("BuyBtn", BuyBtn);
    io("BackBtn", BackBtn);
    io("HandOne", HandOne);
    io("HandTwo", HandTwo);
    io("Hand", Hand);
    io("PanelBuy", PanelBuy);
    io("Bg", Bg);
    io("_UpgradeShopPanel", _UpgradeShopPanel);
}

void ShopTutorial::OnDisable() {
    if (!_showing) return;
    _showing = false;
    gameObject().SetActive(false);
    PutBack(BuyBtn.get(), PanelBuy.get(), _buyIndex);
}

void ShopTutorial::Show() {
    _showing = true;
    gameObject().SetActive(true);
    if (mc::GameObject* buy = BuyBtn.get()) _buyIndex = buy->transform().GetSiblingIndex();
    Highlight(BuyBtn.get(), HandOne.get());
    isAllowBack = false;
}

void ShopTutorial::Clicked() {
    if (SaveKeys::FirstTimeGoShop.Get() || !_showing || isAllowBack) return;
    PutBack(BuyBtn.get(), PanelBuy.get(), _buyIndex);
    if (mc::GameObject* back = BackBtn.get()) _backIndex = back->transform().GetSiblingIndex();
    Highlight(BackBtn.get(), HandTwo.get());
    isAllowBack = true;
}

void ShopTutorial::Done() {
    PutBack(BackBtn.get(), _UpgradeShopPanel.get(), _backIndex);
    // Cleared before the object is switched off, so OnDisable returns at once.
    _showing = false;
    gameObject().SetActive(false);
}

void ShopTutorial::Highlight(mc::GameObject* button, mc::GameObject* anchor) {
    if (!button) return;
    button->transform().SetParent(&transform(), true);
    button->transform().SetAsLastSibling();
    if (mc::GameObject* hand = Hand.get()) {
        hand->SetActive(true);
        if (anchor) {
            // The anchor moves to the button and the hand to the anchor's origin, so the hand
            // lands on the button wherever the layout put it.
            anchor->transform().SetPosition(button->transform().position());
            hand->transform().SetParent(&anchor->transform(), false);
            hand->transform().SetLocalPosition({0, 0, 0});
        }
    }
}

void ShopTutorial::PutBack(mc::GameObject* button, mc::GameObject* home, int siblingIndex) {
    // A button already at home keeps its current place, so a repeated call changes nothing.
    if (!button || !home || button->transform().parent() == &home->transform()) return;
    button->transform().SetParent(&home->transform(), true);
    if (siblingIndex >= 0) button->transform().SetSiblingIndex(siblingIndex);
}

}  // namespace game
