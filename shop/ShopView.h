#pragma once
// The shop's screens on its root object: builds the character, gun and coin pages from the
// catalogues, hands the controller's callbacks to them, shows the coin and heart balances, runs
// the first-visit tutorial (topping coins up to 200) and opens the requested tab.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace game {

class CharacterView;
class GunView;
class MoneyView;
class ShopModel;
class ShopTabChoose;
class ShopTutorial;

class ShopView final : public mc::Component {
public:
    /// The first visit tops the coin balance up to this, so the tutorial's upgrade can be bought.
    static constexpr int kTutorialCoins = 200;

    // Set by the shop controller.
    std::function<void(const std::string&)> buyProductWithCoinAction;
    std::function<void()> watchVideoAction;

    // Configuration.
    mc::Handle<CharacterView> characterView;
    mc::Handle<GunView> gunView;
    mc::Handle<MoneyView> moneyView;
    mc::Handle<mc::Text> moneyText;
    mc::Handle<mc::Text> HeartText;
    mc::Handle<ShopTutorial> tutorialShop;

    // Run time.
    mc::Handle<ShopModel> _shopModel;
    mc::Handle<ShopTabChoose> _shopTabChoose;

    void Bind(mc::FieldIO& io) override;
    void Awake() override;
    void Start() override;

    void RefreshMoney();
    void RefreshPage();

private:
    mc::Routine OpenTabSoon();
};

}  // namespace game
