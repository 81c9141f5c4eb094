#include "rewards/WatchVideoReward.h"

#include <string>

#include "engine/data/Fields.h"
#include "game/level/GameController.h"
#include "profile/Context.h"
#include "rewards/RewardedVideo.h"

namespace game {

void WatchVideoReward::Bind(mc::FieldIO& io) {
    io("moneyDatabase", moneyDatabase);
    io("_mainmenu", _mainmenu);
    io("MoneyText", MoneyText);
}

void WatchVideoReward::OnClickWatchRewardVideo() {
    mc::Handle<WatchVideoReward> self(this);
    VideoCallbacks callbacks{[self] {
                                 if (WatchVideoReward* w = self.get()) w->HandleRewardBasedVideoRewarded();
                             },
                             [self] {
                                 if (WatchVideoReward* w = self.get()) w->HandleInterstitialClosed();
                             }};
    if (RewardedVideo::Request(VideoPlace::MenuFreeCoins, std::move(callbacks))) return;
    Context::Confirm().AddMessageYes(RewardedVideo::NotAvailableText(VideoPlace::MenuFreeCoins), {}, {},
                                     "OK");
}

void WatchVideoReward::HandleInterstitialClosed() {
    if (!isRecievedReward) {
        Context::Confirm().AddMessageYes(RewardedVideo::kCancelled, {}, {}, "OK");
        return;
    }
    isRecievedReward = false;
    const MoneyDatabase* money = moneyDatabase.get();
    int coins = money ? money->freeCoin : MoneyDatabase{}.freeCoin;
    std::string message = kReceived;
    message.replace(message.find("{0}"), 3, std::to_string(coins));
    Context::Confirm().AddMessageYes(message, {}, {}, "OK");
    GameController::AddDollar(coins);
    if (mc::Text* label = MoneyText.get())
        label->SetNumber(static_cast<int64_t>(GameController::GetDollar()));
}

}  // namespace game
