#pragma once
// The video offer of the continue board. This build has no video provider: with an intermission
// time set, the offer itself stands in for one and drives the video completion contract (a
// waiting box for that many real seconds, then "watched to the end" and "closed", which grants
// the continue); with none, every request answers that no video is available and the countdown
// goes on from where it was. A real provider replaces the intermission and calls the same entry
// points.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace game {

class LosePanel;

class ContinueVideoOffer final : public mc::Component {
public:
    static constexpr const char* kNoVideo = "No videos to show!";
    static constexpr const char* kNoVideoAgain = "Oop! No videos to show!";
    static constexpr const char* kCancelled = "Video was cancelled!";

    // Configuration.
    /// Shown with the no-video answer.
    mc::Handle<mc::Text> netWorkErrorText;
    /// The continue board whose countdown a request holds and restarts; may be none.
    mc::Handle<LosePanel> _panel;
    /// Real seconds of the stand-in video; 0: no video can be shown.
    float intermissionTime = 0;

    // Run time.
    /// No-video answers since the object started.
    int counter = 0;
    bool isRecievedReward = false;
    /// A video is on screen; new requests are ignored.
    bool isShowing = false;

    void Bind(mc::FieldIO& io) override;
    void Start() override;
    /// A show cut short (the board went away) closes its waiting box.
    void OnDisable() override;

    /// The video button.
    void ShowRewardedAd();

    // The completion contract a video provider drives.
    /// Watched to the end: the reward is due when the video closes.
    void HandleRewardBasedVideoRewarded() { isRecievedReward = true; }
    /// The video closed: grants when it was watched to the end, else the not-rewarded path.
    void HandleInterstitialClosed();
    /// Grants at once.
    void RewardedAdCompletedHandler();
    void RewardedAdSkippedHandler();

    MC_CALLS(mc::Component, MC_CALL(ContinueVideoOffer, ShowRewardedAd))

private:
    void Grant();
    void NotRewarded();
    void EndShow();
    mc::Routine Intermission();
};

}  // namespace game
