/*
 * Wires the shop's pages together at start-up and keeps the balance texts current. Awake finds the
 * model and tab chooser on the same object, and Start then passes callbacks to the pages before
 * filling them from the model's catalogues. Components that are not set are skipped, so a partly
 * configured shop still opens.
 */
#include "shop/ShopView.h"

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"
#include "game/level/GameController.h"
#include "profile/SaveKeys.h"
#include "shop/CharacterView.h"
#include "shop/GunView.h"
#include "shop/MoneyView.h"
#include "shop/ShopModel.h"
#include "shop/ShopTabChoose.h"
#include "shop/ShopTutorial.h"

namespace game {

void ShopView::Bind(mc::FieldIO& io) {
    io("characterView", characterView);
    io("gunView", gunView);
    io("moneyView", moneyView);
    io("moneyText", moneyText);
    io("HeartText", HeartText);
    io("tutorialShop", tutorialShop);
}

void ShopView::Awake() {
    _shopModel = GetComponent<ShopModel>();
    _shopTabChoose = GetComponent<ShopTabChoose>();
}

void ShopView::Start() {
    bool skipTutorial = SaveKeys::FirstTimeGoShop.Get() ||
                        (SaveKeys::TutorialShow.Has() && SaveKeys::TutorialShow.Get() == 1);
    if (!skipTutorial) {
        if (ShopTutorial* tutorial = tutorialShop.get()) tutorial->Show();
        int coins = GameController::GetDollar();
        // Adds only the shortfall: with 150 coins it grants 50, with 200 or more nothing.
        if (coins < kTutorialCoins) GameController::AddDollar(kTutorialCoins - coins);
        RefreshMoney();
    }
    // The controller's callbacks are read once here, so they must be set before Start runs; a
    // later assignment does not reach the pages.
    if (CharacterView* characters = characterView.get())
        characters->buyProductWithCoinAction = buyProductWithCoinAction;
    if (MoneyView* money = moneyView.get()) money->watchVideoAction = watchVideoAction;
    // The gun page may call back after this view is gone, so the lambda holds a handle and checks
    // it instead of keeping `this`.
    mc::Handle<ShopView> self(this);
    if (GunView* guns = gunView.get())
        guns->refreshMoneyAction = [self] {
            if (ShopView* view = self.get()) view->RefreshMoney();
        };
    if (const ShopModel* model = _shopModel.get()) {
        if (CharacterView* characters = characterView.get()) characters->Init(model->characterDatabase.get());
        if (GunView* guns = gunView.get()) guns->Init(model->gunDatabase.get());
        if (MoneyView* money = moneyView.get()) money->Init(model->moneyDatabase.get());
    }
    RefreshMoney();
    StartRoutine(OpenTabSoon());
}

mc::Routine ShopView::OpenTabSoon() {
    co_await mc::Wait(0.2f);
    // Looked up after the wait, since the chooser may have gone in the meantime.
    if (ShopTabChoose* tabs = _shopTabChoose.get()) tabs->OpenTab();
}

void ShopView::RefreshMoney() {
    if (mc::Text* coins = moneyText.get())
        coins->SetNumber(static_cast<int64_t>(GameController::GetDollar()));
    if (mc::Text* hearts = HeartText.get())
        hearts->SetNumber(static_cast<int64_t>(GameController::GetHearts()));
}

void ShopView::RefreshPage() {
    if (CharacterView* characters = characterView.get()) characters->RefreshPage();
}

}  // namespace game
