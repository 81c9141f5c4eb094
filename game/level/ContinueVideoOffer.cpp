/*
 * Runs one video request at a time and turns its outcome into a continue or a resumed countdown.
 * ShowRewardedAd holds the countdown of the lose panel and hands two callbacks to the video
 * service; a refused request shows a message and lets the countdown go on. An accepted one ends in
 * Grant, which asks the GameController to revive the player, or in NotRewarded.
 */
#include "game/level/ContinueVideoOffer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "game/level/GameController.h"
#include "game/level/LosePanel.h"
#include "profile/Context.h"
#include "profile/Texts.h"
#include "rewards/RewardedVideo.h"

namespace game {

void ContinueVideoOffer::Bind(mc::FieldIO& io) {
    io("netWorkErrorText", netWorkErrorText);
    io("_panel", _panel);
}

void ContinueVideoOffer::Start() {
    counter = 0;
    if (mc::Text* label = netWorkErrorText.get()) label->SetText(Texts::Get(kNoVideo));
}

void ContinueVideoOffer::OnDisable() {
    if (!isShowing) return;
    EndShow();
    // The countdown goes on only if the board is still visible; when the board itself was switched
    // off there is nothing left to count for.
    LosePanel* panel = _panel.get();
    if (panel && panel->gameObject().activeInHierarchy()) panel->ContinueCount();
}

void ContinueVideoOffer::ShowRewardedAd() {
    if (isShowing) return;
    // The callbacks hold a handle instead of a plain pointer, so a video that ends after this
    // component is gone finds null and does nothing.
    mc::Handle<ContinueVideoOffer> self(this);
    VideoCallbacks callbacks{[self] {
                                 if (ContinueVideoOffer* o = self.get()) o->HandleRewardBasedVideoRewarded();
                             },
                             [self] {
                                 if (ContinueVideoOffer* o = self.get()) o->HandleInterstitialClosed();
                             }};
    // Set first, and the countdown held: a provider may finish the video before Request returns.
    isShowing = true;
    if (LosePanel* panel = _panel.get()) panel->CancelFail();
    if (RewardedVideo::Request(VideoPlace::Continue, std::move(callbacks))) return;
    isShowing = false;
    mc::Text* label = netWorkErrorText.get();
    if (label) label->SetText(RewardedVideo::NotAvailableText(VideoPlace::Continue, counter));
    // The text above is chosen with the old value, then the counter rises 0, 1, 2 and stays at 2.
    if (counter <= 1) ++counter;
    if (label) label->gameObject().SetActive(true);
    if (LosePanel* panel = _panel.get()) panel->ContinueCount();
}

void ContinueVideoOffer::EndShow() {
    isShowing = false;
    Context::Waiting().HideWaiting();
}

void ContinueVideoOffer::HandleInterstitialClosed() {
    isShowing = false;
    if (!isRecievedReward) {
        NotRewarded();
        return;
    }
    // The reward mark is used up here, so a later video that is closed early cannot be paid by
    // this one.
    isRecievedReward = false;
    Grant();
}

void ContinueVideoOffer::RewardedAdCompletedHandler() {
    mc::Log::Info("Rewarded ad has completed. The user should be rewarded now.");
    Grant();
}

void ContinueVideoOffer::RewardedAdSkippedHandler() {
    mc::Log::Info("Rewarded ad was skipped. The user should NOT be rewarded.");
    NotRewarded();
}

void ContinueVideoOffer::Grant() {
    if (isShowing) EndShow();
    // A continue taken another way while the video ran already brought the player back; the
    // controller refuses a second one.
    if (GameController* gc = GameController::instance.get()) gc->ContinueByVideo();
}

void ContinueVideoOffer::NotRewarded() {
    Context::Confirm().AddMessageYes(Texts::Get(kCancelled), {}, {}, Texts::Get("box.ok"));
    if (LosePanel* panel = _panel.get()) panel->ContinueCount();
    isShowing = false;
}

}  // namespace game
