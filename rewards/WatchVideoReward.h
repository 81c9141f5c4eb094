#pragma once
// The free-coin video of the main menu: a watched video pays the coin catalogue's free coins.
#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "frontend/MainMenuScript.h"
#include "profile/MoneyDatabase.h"

namespace game {

class WatchVideoReward final : public mc::Component {
public:
    static constexpr const char* kReceived = "reward.received_coins";

    // Configuration.
    mc::AssetRef<MoneyDatabase> moneyDatabase;
    /// The main menu, whose coin label shows the new balance after a grant; without one, MoneyText.
    mc::Handle<MainMenuScript> _mainmenu;
    mc::Handle<mc::Text> MoneyText;

    // Run time.
    bool isRecievedReward = false;

    void Bind(mc::FieldIO& io) override;

    /// The free-coin button.
    void OnClickWatchRewardVideo();

    // The completion contract a video provider drives.
    void HandleRewardBasedVideoRewarded() { isRecievedReward = true; }
    void HandleInterstitialClosed();

    MC_CALLS(mc::Component, MC_CALL(WatchVideoReward, OnClickWatchRewardVideo))
};

}  // namespace game
