/*
 * ShowContinueBoard sets up the offers and starts CountDown, which ends either in ShowFailedBoard
 * or, once CancelFail has set IsCancel, silently. ContinueCount starts the routine again from
 * currentCount, the number last shown. Counter holds the running routine, and both starters stop
 * it first so that two countdowns never share the digits and the flag.
 */
#include "game/level/LosePanel.h"

#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "game/level/EarnedStars.h"
#include "game/level/GameController.h"
#include "game/player/ControllerTutorial.h"
#include "profile/Context.h"
#include "profile/Prefs.h"
#include "profile/SaveKeys.h"

namespace game {
namespace {

void SetActive(const mc::Handle<mc::GameObject>& h, bool on) {
    if (mc::GameObject* o = h.get()) o->SetActive(on);
}

void SetUsable(const mc::Handle<mc::Button>& h, bool on) {
    if (mc::Button* b = h.get()) b->SetInteractable(on);
}

}  // namespace

void LosePanel::Bind(mc::FieldIO& io) {
    io("resumeButton", resumeButton);
    io("likeButton", likeButton);
    io("buyLifeButton", buyLifeButton);
    io("ShowVideoBtn", ShowVideoBtn);
    io("HeartLifeBtn", HeartLifeBtn);
    io("_Tutorial", _Tutorial);
    io("animator", animator);
    io("continueGroup", continueGroup);
    io("failedGroup", failedGroup);
    io("continueText", continueText);
    io("VideoRewardBuy", VideoRewardBuy);
    io("HeartBuy", HeartBuy);
    io("StarPanel", StarPanel);
}

void LosePanel::OnEnable() {
    // Enabling only resets the state; the countdown itself waits for ShowContinueBoard.
    IsCancel = false;
    currentCount = kCountdownSeconds;
}

mc::Animator* LosePanel::Anim() {
    // Looked up on first use and kept, so an animator set in the data takes precedence over the
    // object's own.
    if (!animator) animator = GetComponent<mc::Animator>();
    return animator.get();
}

void LosePanel::ShowAnim() {
    if (mc::Animator* a = Anim()) a->Play("Show");
}

void LosePanel::HideAnim() {
    if (mc::Animator* a = Anim()) a->Play("Hide");
}

void LosePanel::ShowContinueBoard() {
    // A game frozen at time scale 0 is set running again; any other scale is left as it is.
    if (mc::Time::timeScale() == 0) mc::Time::SetTimeScale(1);
    currentCount = kCountdownSeconds;
    IsCancel = false;
    // The death count is still 0 on the first death, so exactly one of the video and heart offers
    // is shown.
    bool firstDeath = GameController::getTimeDie() == 0;
    SetActive(VideoRewardBuy, firstDeath);
    SetActive(HeartBuy, !firstDeath);
    SetActive(continueGroup, true);
    SetActive(failedGroup, false);
    if (mc::Button* resume = resumeButton.get()) resume->gameObject().SetActive(Context::video);
    SetUsable(buyLifeButton, GameController::GetDollar() >= GameController::kCoinContinuePrice);
    SetUsable(HeartLifeBtn, GameController::GetHearts() >= GameController::getHeartRequiet());
    SetUsable(ShowVideoBtn, SaveKeys::Ads.Get() < 1);
    // A countdown left over from a death moments ago must not run beside the new one.
    StopRoutine(Counter);
    // An inactive panel gets its board prepared but no countdown.
    if (gameObject().activeInHierarchy()) Counter = StartRoutine(CountDown(currentCount));
}

mc::Routine LosePanel::CountDown(int times) {
    // With times = 5, i runs from 0 to 4 and shows 5, 4, 3, 2, 1; at i = 5 the failed board comes
    // up.
    for (int i = 0;; ++i) {
        if (i >= times) {
            ShowFailedBoard();
            co_return;
        }
        if (Context::isShowingPopUp) co_await mc::WaitUntil([] { return !Context::isShowingPopUp; });
        currentCount = times - i;
        if (mc::Text* digits = continueText.get()) digits->SetNumber(static_cast<int64_t>(currentCount));
        co_await mc::Wait(1);
        // The flag is read only after each one-second wait, so a cancel can take up to a second to
        // end the routine. A cancel during the last second still prevents the failed board.
        if (IsCancel) co_return;
    }
}

void LosePanel::ContinueCount() {
    StopRoutine(Counter);
    // Left set, the flag would end the new countdown after its first second. If the digits stood
    // at 3, counting resumes at 3 with a full second for it.
    IsCancel = false;
    if (gameObject().activeInHierarchy()) Counter = StartRoutine(CountDown(currentCount));
}

void LosePanel::ShowFailedBoard() {
    if (!SaveKeys::IsFirstDie.Get()) {
        // The key is stored and saved before the tutorial is called, so later failed boards skip
        // this branch.
        SaveKeys::IsFirstDie.Set();
        Prefs::Save();
        if (ControllerTutorial* tutorial = _Tutorial.get()) tutorial->OnFirstDie();
    }
    SetActive(continueGroup, false);
    SetActive(failedGroup, true);
    if (mc::GameObject* stars = StarPanel.get()) EarnedStars::Paint(stars->transform());
}

}  // namespace game
