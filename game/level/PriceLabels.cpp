/*
 * Keeps two price labels current in different ways: one is subscribed to the controller's price
 * callback between OnEnable and OnDisable, the other pulls its number once per enable. The
 * subscribing label remembers which controller it registered with and under which id, so the
 * removal goes to that same controller.
 */
#include "game/level/PriceLabels.h"

#include "engine/data/Fields.h"
#include "game/level/GameController.h"

namespace game {

void UpdatePriceText::Bind(mc::FieldIO& io) {
    io("_t", _t);
}

void UpdatePriceText::OnEnable() {
    if (!_t) _t = GetComponent<mc::Text>();
    GameController* gc = GameController::instance.get();
    if (!gc) return;
    _listening = gc;
    mc::Handle<UpdatePriceText> self(this);
    // The callback captures a handle instead of a bare pointer, so a call after the label is gone
    // writes nothing.
    _listenId = gc->_updatePrice.Add([self](int price) {
        if (UpdatePriceText* label = self.get()) label->SetPrice(price);
    });
}

void UpdatePriceText::OnDisable() {
    if (GameController* gc = _listening.get()) gc->_updatePrice.Remove(_listenId);
    _listening = nullptr;
    _listenId = 0;
}

void UpdatePriceText::Start() {
    if (GameController* gc = GameController::instance.get()) gc->UpdatePriceLife();
}

void UpdatePriceText::SetPrice(int price) {
    if (mc::Text* label = _t.get()) label->SetNumber(static_cast<int64_t>(price));
}

void UpdatePriceHeart::Bind(mc::FieldIO& io) {
    io("_t", _t);
}

void UpdatePriceHeart::OnEnable() {
    if (!_t) _t = GetComponent<mc::Text>();
    if (mc::Text* label = _t.get()) label->SetNumber(static_cast<int64_t>(GameController::getHeartRequiet()));
}

}  // namespace game
