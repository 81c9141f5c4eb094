#pragma once
// The gift button of the main menu: offered at a menu start when five minutes have passed since it
// was last offered; a tap pays one or two random amounts of coins with a flying label, a sound and
// particles.
#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/data/AssetRef.h"
#include "engine/ui/Text.h"
#include "frontend/MainMenuScript.h"
#include "profile/DateTime.h"

namespace game {

class GiftPanel final : public mc::Component {
public:
    static constexpr std::array<int, 5> kGiftCoins = {50, 100, 150, 200, 250};
    static constexpr int kMinutesBetweenGifts = 5;

    // Configuration.
    mc::Handle<mc::GameObject> GiftBtn;
    mc::Handle<mc::Text> TextShow;
    /// The main menu, whose coin label shows the new balance; without one, MoneyText.
    mc::Handle<MainMenuScript> _menu;
    mc::Handle<mc::Text> MoneyText;
    mc::AssetRef<mc::AudioClip> BoomSound;
    mc::Handle<mc::GameObject> _party;
    /// How far the amount label flies up, in its parent's units.
    float labelRise = 1;

    // Run time.
    int RewardCoin = 0;

    void Bind(mc::FieldIO& io) override;
    void Start() override;

    /// The gift timer of a menu start at `now`: true when the gift button is offered.
    bool CheckGift(const DateTime& now);
    /// The gift button.
    void GiftReceive();

    MC_CALLS(mc::Component, MC_CALL(GiftPanel, GiftReceive))

private:
    void CoinReward();
    mc::Routine Reward();
    mc::Routine FlyingLabel();

    bool _offered = false;
};

}  // namespace game
