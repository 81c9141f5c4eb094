/*
 * Asks for a rewarded video and pays out when it closes. The reward callback only sets
 * isRecievedReward and the close callback reads it, so the reward must arrive before the close for
 * the grant to happen.
 */
#include "shop/MoneyView.h"

#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "profile/Context.h"
#include "profile/Texts.h"
#include "rewards/RewardedVideo.h"

namespace game {

void MoneyView::Bind(mc::FieldIO& io) {
    io("freeCoinText", freeCoinText);
}

void MoneyView::Init(const MoneyDatabase* moneyDatabase) {
    mc::Log::Info("init");
    _moneyDatabase = moneyDatabase;
    if (mc::Text* label = freeCoinText.get(); label && moneyDatabase)
        label->SetNumber(static_cast<int64_t>(moneyDatabase->freeCoin));
}

void MoneyView::OnClickWatchRewardVideo() {
    mc::Handle<MoneyView> self(this);
    VideoCallbacks callbacks{[self] {
                                 if (MoneyView* m = self.get()) m->HandleRewardBasedVideoRewarded();
                             },
                             [self] {
                                 if (MoneyView* m = self.get()) m->HandleInterstitialClosed();
                             }};
    // On true the two callbacks are left to the video service; otherwise a message appears only
    // when the service has an answer to give.
    if (RewardedVideo::Request(VideoPlace::ShopFreeCoins, std::move(callbacks))) return;
    std::string_view answer = RewardedVideo::NotAvailableText(VideoPlace::ShopFreeCoins);
    if (!answer.empty()) Context::Confirm().AddMessageYes(answer, {}, {}, Texts::Get("box.ok"));
}

void MoneyView::HandleInterstitialClosed() {
    if (!isRecievedReward) {
        Context::Confirm().AddMessageYes(Texts::Get(RewardedVideo::kCancelled), {}, {}, Texts::Get("box.ok"));
        return;
    }
    if (watchVideoAction) watchVideoAction();
    // Cleared after the grant, so the next video must earn its own reward.
    isRecievedReward = false;
}

}  // namespace game
