/*
 * Drives the shop page as a small state machine, with at most one tap a call. Step starts in
 * Choose, where it picks a gun, pages to it and taps upgrade; Bought checks on a later call what
 * that tap did, and Leave tries the back button until a tap succeeds. With nothing affordable it
 * goes from Choose straight to Leave.
 */
#include "app/ShopVisit.h"

#include <cstdio>
#include <vector>

#include "engine/core/Host.h"
#include "engine/ui/Button.h"
#include "game/level/GameController.h"
#include "profile/GunDatabase.h"
#include "shop/GunView.h"
#include "shop/ShopTutorial.h"

namespace app {

const game::GunData* ShopVisit::Cheapest(const game::GunDatabase& guns, int coins) {
    const game::GunData* best = nullptr;
    for (const game::GunData& gun : guns.gunList) {
        // A gun at its top level has no further upgrade to price.
        if (gun.Index() >= gun.MaxIndex()) continue;
        int price = gun.CurrentLevel().money;
        if (price <= coins && (!best || price < best->CurrentLevel().money)) best = &gun;
    }
    return best;
}

mc::Button* ShopVisit::FindButton(const char* call) {
    std::vector<mc::Button*> buttons;
    _host.FindObjectsOfType(buttons);
    // Several buttons can be bound to the same call, so the search goes on past one that is not
    // interactable.
    for (mc::Button* b : buttons)
        for (const mc::BoundCall& bound : b->onClick.bound)
            if (bound.call == call && b->IsInteractable()) return b;
    return nullptr;
}

bool ShopVisit::Step(const Tap& tap) {
    if (_phase == Phase::Leave) {
        mc::Button* back = FindButton("OnClickBackButton");
        return back && tap(*back);
    }
    game::GunView* view = _host.FindObjectOfType<game::GunView>();
    if (!view || !view->_gunDatabase || !view->_currentGunData)
        return false;  // the gun page is not shown yet
    const int coins = game::GameController::GetDollar();

    if (_phase == Phase::Bought) {
        char line[160];
        if (_target->StoredIndex() == _level + 1)
            std::snprintf(line, sizeof line, "shop: upgraded %s to level %d for %d coins, %d left",
                          _target->bulletName.c_str(), _level + 1, _price, coins);
        else
            std::snprintf(line, sizeof line, "shop: the upgrade of %s was refused",
                          _target->bulletName.c_str());
        if (_lines) _lines(line);
        _phase = Phase::Leave;
        return false;
    }

    game::ShopTutorial* tutorial = _host.FindObjectOfType<game::ShopTutorial>();
    // While the tutorial forbids going back, only the gun in view is considered, even if another
    // is cheaper.
    bool taught = tutorial && tutorial->isShowing() && !tutorial->GetAllowBack();
    _target = taught ? view->_currentGunData : Cheapest(*view->_gunDatabase, coins);
    if (!_target || (taught && _target->CurrentLevel().money > coins)) {
        if (_lines) _lines("shop: no gun upgrade for " + std::to_string(coins) + " coins");
        _phase = Phase::Leave;
        return false;
    }
    if (_target != view->_currentGunData) {
        // One arrow tap per call; the next call chooses again and compares with the gun then in
        // view.
        bool forward = _target > view->_currentGunData;  // entries follow the catalogue's order
        if (mc::Button* arrow = FindButton(forward ? "NextPage" : "PreviousPage")) tap(*arrow);
        return false;
    }
    mc::Button* upgrade = FindButton("OnClickUpgradeButton");
    if (!upgrade) return false;
    // Noted before the tap, since the purchase moves the gun to its next level: from index 0, the
    // Bought step expects a stored index of 1.
    _price = _target->CurrentLevel().money;
    _level = _target->Index();
    if (tap(*upgrade)) _phase = Phase::Bought;
    return false;
}

}  // namespace app
