/*
 * Handles character purchases, the free-coin grant and the way out of the shop. Awake hooks two
 * callbacks into the view; a buy request then looks up the character, pays through CoinPurchase
 * and ends in PurchaseResult, which shows a message and refreshes the page. Purchases with a bonus
 * also pass through purchaseList, which StackStep works off as messages are confirmed. Leaving the
 * shop for the first time also ends the tutorial.
 */
#include "shop/ShopController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "frontend/LoadingController.h"
#include "game/level/GameController.h"
#include "profile/Context.h"
#include "profile/Prefs.h"
#include "profile/SaveKeys.h"
#include "profile/Texts.h"
#include "shop/CoinPurchase.h"
#include "shop/ShopModel.h"
#include "shop/ShopTutorial.h"
#include "shop/ShopView.h"

namespace game {

void ShopController::Bind(mc::FieldIO& io) {
    io("bgmSource", bgmSource);
}

void ShopController::Awake() {
    instance = this;
    Context::Init();
    _shopView = GetComponent<ShopView>();
    _shopModel = GetComponent<ShopModel>();
    purchaseList.clear();
    // The callbacks hold a handle, so one that fires after this controller is gone does nothing.
    mc::Handle<ShopController> self(this);
    if (ShopView* view = _shopView.get()) {
        view->buyProductWithCoinAction = [self](const std::string& productId) {
            if (ShopController* shop = self.get()) shop->BuyProductIdWithCoin(productId);
        };
        view->watchVideoAction = [self] {
            if (ShopController* shop = self.get()) shop->WatchVideoReward();
        };
    }
    if (mc::AudioSource* music = bgmSource.get()) music->Play();
}

void ShopController::OnDestroy() {
    // Clears only its own entry: if another controller has already become the instance, that one
    // stays.
    if (instance.get() == this) instance = nullptr;
}

void ShopController::RefreshPage() {
    if (ShopView* view = _shopView.get()) view->RefreshPage();
}

void ShopController::RefreshMoney() {
    if (ShopView* view = _shopView.get()) view->RefreshMoney();
}

void ShopController::OnClickBackButton() {
    ShopView* view = _shopView.get();
    ShopTutorial* tutorial = view ? view->tutorialShop.get() : nullptr;
    if (tutorial && tutorial->gameObject().activeInHierarchy() && !tutorial->GetAllowBack()) return;
    if (!SaveKeys::FirstTimeGoShop.Get()) {
        SaveKeys::FirstTimeGoShop.Set();
        // Flushed, so the tutorial and its coin top-up never come back after a kill.
        Prefs::Save();
        if (tutorial) tutorial->Done();
    }
    mc::Scenes& scenes = host().scenes();
    if (Context::currentScene.empty()) {
        scenes.Load("MainMenu");
        return;
    }
    // Set before the load, so the loading scene finds its destination in place.
    LoadingController::destinationSceneName = Context::currentScene;
    // A build without the loading scene still gets back, only without the progress bar.
    if (!scenes.Has("Loading") || !scenes.Load("Loading")) scenes.Load(Context::currentScene);
}

// The back key takes the same path as the button, so the tutorial can refuse it too.
void ShopController::OnPressEscape() {
    BaseScene::OnPressEscape();
    OnClickBackButton();
}

void ShopController::BuyProductIdWithCoin(const std::string& productId) {
    ShopModel* model = _shopModel.get();
    const CharacterDatabase* db = model ? model->characterDatabase.get() : nullptr;
    const SkinData* skin = db ? db->FindById(productId) : nullptr;
    if (!skin) return;
    // The bonus does not count towards the price: with 70 coins, a price of 80 and a bonus of 30,
    // Pay refuses and writes nothing. The lambda runs inside Pay, while the locals it captures by
    // reference still exist.
    bool paid = CoinPurchase::Pay(skin->coinPrice, skin->coinBonus, [&] {
        SaveProductIDCache(productId);
        return true;
    });
    if (!paid) {
        Context::Confirm().AddMessageYes(Texts::Get(kNotEnoughCoins), {}, {}, Texts::Get("box.ok"));
        return;
    }
    PurchaseResult(skin->SkinName, skin->coinBonus);
}

void ShopController::PurchaseResult(const std::string& name, int bonus) {
    // The character, its bonus and the payment are already saved together (CoinPurchase).
    if (bonus != 0) {
        // Queued before its message is added; the message carries the name, which tells StackStep
        // to take an entry off again.
        purchaseList.push_back(name);
        mc::Handle<ShopController> self(this);
        Context::Confirm().AddMessageYes(
            Texts::Format("shop.received_bonus", {name, std::to_string(bonus)}),
            [self](const std::any& arg) {
                if (ShopController* shop = self.get()) shop->StackStep(arg);
            },
            name, Texts::Get("box.ok"));
        RefreshMoney();
        Context::JustBought = true;
        RefreshPage();
    } else {
        Context::Confirm().AddMessageYes(Texts::Format(kReceived, {name}), {}, {}, Texts::Get("box.ok"));
        RefreshPage();
        RefreshMoney();
    }
}

// A non-empty name in the argument drops the newest queue entry, without comparing names; then the
// next newest is shown. With A and B queued, the argument "B" drops B, and A is taken off and
// shown. A's message carries an empty argument, so its OK drops nothing and the chain ends.
void ShopController::StackStep(const std::any& arg) {
    const std::string* name = std::any_cast<std::string>(&arg);
    if (name && !name->empty() && !purchaseList.empty()) purchaseList.pop_back();
    if (purchaseList.empty()) return;
    std::string next = std::move(purchaseList.back());
    purchaseList.pop_back();
    mc::Handle<ShopController> self(this);
    Context::Confirm().AddMessageYes(
        Texts::Format(kReceived, {next}),
        [self](const std::any& a) {
            if (ShopController* shop = self.get()) shop->StackStep(a);
        },
        {}, Texts::Get("box.ok"));
}

void ShopController::SaveProductIDCache(std::string_view productId) {
    // Relies on the payment in CoinPurchase to flush; another caller has to save by itself.
    Prefs::SetInt(SaveKeys::SkinID(productId), 1);
}

bool ShopController::HaveProductIDCache(std::string_view productId) {
    // A key that was never written reads as 0, which means not owned.
    return Prefs::GetInt(SaveKeys::SkinID(productId), 0) == 1;
}

void ShopController::WatchVideoReward() {
    ShopModel* model = _shopModel.get();
    const MoneyDatabase* money = model ? model->moneyDatabase.get() : nullptr;
    // Without a catalogue, a default-constructed MoneyDatabase supplies the amount.
    int coins = money ? money->freeCoin : MoneyDatabase{}.freeCoin;
    Context::Confirm().AddMessageYes(Texts::Format("shop.received_coins", {std::to_string(coins)}), {}, {},
                                     Texts::Get("box.ok"));
    GameController::AddDollar(coins);
    RefreshMoney();
}

}  // namespace game
