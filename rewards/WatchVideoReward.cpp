/*
 * Pays the free coins when a watched video closes, not at the moment its reward is reported. The
 * button sends a request with two callbacks: the reward one only sets isRecievedReward, and the
 * close one reads it to choose between the cancelled message and the payment. A refused request
 * shows the not-available message instead.
 */
#include "rewards/WatchVideoReward.h"

#include <string>

#include "engine/data/Fields.h"
#include "game/level/GameController.h"
#include "profile/Context.h"
#include "profile/Texts.h"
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
                                     Texts::Get("box.ok"));
}

void WatchVideoReward::HandleInterstitialClosed() {
    if (!isRecievedReward) {
        Context::Confirm().AddMessageYes(Texts::Get(RewardedVideo::kCancelled), {}, {}, Texts::Get("box.ok"));
        return;
    }
    // Cleared before paying, so one reported reward pays once.
    isRecievedReward = false;
    const MoneyDatabase* money = moneyDatabase.get();
    // Without a catalogue asset the amount is the one a default MoneyDatabase carries.
    int coins = money ? money->freeCoin : MoneyDatabase{}.freeCoin;
    Context::Confirm().AddMessageYes(Texts::Format(kReceived, {std::to_string(coins)}), {}, {},
                                     Texts::Get("box.ok"));
    // The balance changes first, so the label updated below shows the new amount.
    GameController::AddDollar(coins);
    if (MainMenuScript* menu = _mainmenu.get())
        menu->RefreshMoney();
    else if (mc::Text* label = MoneyText.get())
        label->SetNumber(static_cast<int64_t>(GameController::GetDollar()));
}

}  // namespace game
