#pragma once
// The video offer of the continue board. It asks the rewarded-video service, which has no provider
// in this build, so every request answers that no video is available, grants nothing and lets the
// countdown go on from where it was. A provider drives the completion contract below: its
// "watched to the end" and "closed" calls, or the completed handler, are the one way to a grant.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace game {

class LosePanel;

class ContinueVideoOffer final : public mc::Component {
public:
    static constexpr const char* kNoVideo = "video.none";
    static constexpr const char* kNoVideoAgain = "video.none_again";
    static constexpr const char* kCancelled = "video.cancelled";

    // Configuration.
    /// Shown with the no-video answer.
    mc::Handle<mc::Text> netWorkErrorText;
    /// The continue board whose countdown a request restarts; may be none.
    mc::Handle<LosePanel> _panel;

    // Run time.
    /// No-video answers since the object started.
    int counter = 0;
    bool isRecievedReward = false;
    /// A video is on screen (the countdown holds); new requests are ignored.
    bool isShowing = false;

    void Bind(mc::FieldIO& io) override;
    void Start() override;
    /// A show cut short (the board went away) closes its waiting box.
    void OnDisable() override;

    /// The video button: with no provider, the no-video answer and the countdown restarted.
    void ShowRewardedAd();

    // The completion contract a video provider drives.
    /// Watched to the end: the reward is due when the video closes.
    void HandleRewardBasedVideoRewarded() { isRecievedReward = true; }
    /// The video closed: grants when it was watched to the end, else the not-rewarded path.
    void HandleInterstitialClosed();
    /// Grants at once (the continue, when the player is still dead).
    void RewardedAdCompletedHandler();
    void RewardedAdSkippedHandler();

    MC_CALLS(mc::Component, MC_CALL(ContinueVideoOffer, ShowRewardedAd))

private:
    void Grant();
    void NotRewarded();
    void EndShow();
};

}  // namespace game
