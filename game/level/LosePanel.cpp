#include "game/level/LosePanel.h"

#include "engine/core/Time.h"
#include "engine/data/Fields.h"

namespace game {

void LosePanel::Bind(mc::FieldIO& io) {
    io("animator", animator);
    io("continueGroup", continueGroup);
    io("failedGroup", failedGroup);
}

void LosePanel::OnEnable() {
    IsCancel = false;
    currentCount = 5;
}

mc::Animator* LosePanel::Anim() {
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
    if (mc::Time::timeScale() == 0) mc::Time::SetTimeScale(1);
    currentCount = 5;
    IsCancel = false;
    if (continueGroup) continueGroup->SetActive(true);
    if (failedGroup) failedGroup->SetActive(false);
}

}  // namespace game
