#pragma once
// The panel shown after the player's death. First the continue board: offers to carry on for
// coins, for hearts (from the second death of a level on) or for a video (the first death only),
// with a five-second countdown that stands still while a popup is on screen. When the countdown
// runs out the failed board takes its place: the stars earned in the level, restart and home.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class ControllerTutorial;

class LosePanel final : public mc::Component {
public:
    /// Seconds on the countdown of a fresh continue board.
    static constexpr int kCountdownSeconds = 5;

    // Configuration.
    /// Shown on the continue board while Context::video is set; its action comes from data.
    mc::Handle<mc::Button> resumeButton;
    mc::Handle<mc::Button> likeButton;
    /// Coin continue; usable with at least the coin price.
    mc::Handle<mc::Button> buyLifeButton;
    /// Video continue; usable while no video continue was taken in the level.
    mc::Handle<mc::Button> ShowVideoBtn;
    /// Heart continue; usable with at least the heart price.
    mc::Handle<mc::Button> HeartLifeBtn;
    /// Replayed after the very first failed board; none in levels without the tutorial.
    mc::Handle<ControllerTutorial> _Tutorial;
    /// States "Show" and "Hide"; the object's own when not set.
    mc::Handle<mc::Animator> animator;
    mc::Handle<mc::GameObject> continueGroup;
    mc::Handle<mc::GameObject> failedGroup;
    /// Countdown digits.
    mc::Handle<mc::Text> continueText;
    /// The video offer: only on the first death of a level.
    mc::Handle<mc::GameObject> VideoRewardBuy;
    /// The heart offer: from the second death on.
    mc::Handle<mc::GameObject> HeartBuy;
    /// Its children are the star images of the failed board.
    mc::Handle<mc::GameObject> StarPanel;

    // Run time.
    /// The running countdown.
    mc::RoutineHandle Counter;
    /// A continue was taken; the countdown stops at its next step.
    bool IsCancel = false;
    /// Seconds left on the countdown.
    int currentCount = kCountdownSeconds;

    void Bind(mc::FieldIO& io) override;
    void OnEnable() override;

    void ShowAnim();
    void HideAnim();
    /// Offers for this death, buttons usable by the balances, the countdown from 5.
    void ShowContinueBoard();
    /// Stars earned; the first failed board ever also replays the controls tutorial.
    void ShowFailedBoard();
    /// Shows times, times - 1, ... 1 a second each, then the failed board; ends without it once
    /// IsCancel is set. Holds while a popup is on screen.
    mc::Routine CountDown(int times);
    void CancelFail() { IsCancel = true; }
    /// Restarts the countdown from the seconds left (a video that could not be shown).
    void ContinueCount();

    MC_CALLS(mc::Component, MC_CALL(LosePanel, ShowAnim), MC_CALL(LosePanel, HideAnim),
             MC_CALL(LosePanel, ShowContinueBoard), MC_CALL(LosePanel, ShowFailedBoard),
             MC_CALL(LosePanel, CancelFail), MC_CALL(LosePanel, ContinueCount))

private:
    mc::Animator* Anim();
};

}  // namespace game
