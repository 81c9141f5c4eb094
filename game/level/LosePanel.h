#pragma once
// The continue and failed panel shown after the player's death. Grows with the death and continue
// work (offers, prices, countdown, failed board).
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class LosePanel final : public mc::Component {
public:
    // Configuration.
    mc::Handle<mc::Animator> animator;  // states "Show" and "Hide"; the object's own when not set
    mc::Handle<mc::GameObject> continueGroup;
    mc::Handle<mc::GameObject> failedGroup;

    // Run time.
    /// A continue was taken; the countdown stops at its next step.
    bool IsCancel = false;
    /// Seconds left on the countdown.
    int currentCount = 5;

    void Bind(mc::FieldIO& io) override;
    void OnEnable() override;

    void ShowAnim();
    void HideAnim();
    void ShowContinueBoard();
    void CancelFail() { IsCancel = true; }

private:
    mc::Animator* Anim();
};

}  // namespace game
