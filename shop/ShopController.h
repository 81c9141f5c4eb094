#pragma once
// The shop scene's root: wires the shop screens to the operations that change what the player owns
// (characters bought with coins, the free-coin grant), keeps the owned-character record and leads
// back to the scene the player came from (Context::currentScene) on the back button or back key.
#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "frontend/BaseScene.h"

namespace game {

class ShopModel;
class ShopView;

class ShopController final : public BaseScene {
public:
    static constexpr std::string_view kNotEnoughCoins = "shop.not_enough_coins";
    static constexpr std::string_view kReceived = "shop.received";

    // Configuration.
    mc::Handle<mc::AudioSource> bgmSource;

    // Run time.
    /// The controller of the running shop scene; null outside it.
    static inline mc::Handle<ShopController> instance;
    mc::Handle<ShopView> _shopView;
    mc::Handle<ShopModel> _shopModel;
    /// Names of received items whose message is still due, newest last.
    std::vector<std::string> purchaseList;

    void Bind(mc::FieldIO& io) override;
    /// Becomes the instance, finds the view and the catalogues, wires the callbacks, starts the music.
    void Awake() override;
    void OnDestroy() override;

    void RefreshPage();
    void RefreshMoney();
    /// Leaves for Context::currentScene through the loading scene, or for the main menu when none
    /// was set; refused while the first-visit tutorial does not yet allow it.
    void OnClickBackButton();
    void OnPressEscape() override;
    /// Buys the catalogue character with this product id with coins; the purchase (character, its
    /// bonus coins and the payment) is in the save before the message says so. Unknown ids: nothing.
    void BuyProductIdWithCoin(const std::string& productId);
    /// "SkinID:" + productId = 1, without a flush.
    static void SaveProductIDCache(std::string_view productId);
    static bool HaveProductIDCache(std::string_view productId);
    /// The coin page's video grant: the catalogue's free coins.
    void WatchVideoReward();

    MC_CALLS(mc::Component, MC_CALL(ShopController, OnClickBackButton))

private:
    void PurchaseResult(const std::string& name, int bonus);
    /// The "OK" of a received message: shows the queued ones one after the other, newest first.
    void StackStep(const std::any& arg);
};

}  // namespace game
