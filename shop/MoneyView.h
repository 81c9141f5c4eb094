#pragma once
// The shop's coin page: shows how many coins the free-coin offer gives. The offer asks the video
// service; with no provider it answers nothing at all, and a watched video grants the shop's free coins.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "profile/MoneyDatabase.h"

namespace game {

class MoneyView final : public mc::Component {
public:
    // Configuration.
    mc::Handle<mc::Text> freeCoinText;

    // Run time.
    const MoneyDatabase* _moneyDatabase = nullptr;
    /// Set by the shop view: the shop controller's free-coin grant.
    std::function<void()> watchVideoAction;
    bool isRecievedReward = false;

    void Bind(mc::FieldIO& io) override;

    void Init(const MoneyDatabase* moneyDatabase);
    /// The free-coin button: asks for a video; refused, it gives no feedback.
    void OnClickWatchRewardVideo();

    // The completion contract a video provider drives.
    void HandleRewardBasedVideoRewarded() { isRecievedReward = true; }
    /// Grants through watchVideoAction when the video was watched to the end.
    void HandleInterstitialClosed();

    MC_CALLS(mc::Component, MC_CALL(MoneyView, OnClickWatchRewardVideo))
};

}  // namespace game
