/*
 * Keeps each panel's showing state in step with the popup controller's count. BeginShow and
 * BeginHide are the gates that derived panels pass before animating, and OnCompleteShow and
 * OnCompleteHide finish the job; the base calls each pair back to back. A panel is counted in once
 * per show and out once, either at the end of its hide or on destruction.
 */
#include "frontend/PanelPopupBase.h"

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"
#include "frontend/PopupController.h"

namespace game {

void PanelPopupBase::Bind(mc::FieldIO& io) {
    Component::Bind(io);
    io("m_CanvasGroup", m_CanvasGroup);
}

void PanelPopupBase::Awake() {
    PopupController::AddClosePopup(*this);
}

void PanelPopupBase::OnDestroy() {
    PopupController::RemoveClosePopup(*this);
    if (isShowing) {
        // Gone while showing: the panels shown after it move down, so the topmost stays reachable.
        _hiding = false;
        isShowing = false;
        PopupController::CountOut(showIndex);
    }
}

void PanelPopupBase::SetInteractable(bool on) {
    if (mc::CanvasGroup* group = m_CanvasGroup.get()) group->interactable = on;
}

bool PanelPopupBase::BeginShow() {
    if (isShowing) return false;
    isShowing = true;
    _hiding = false;
    showIndex = PopupController::CountIn();
    SetInteractable(false);
    gameObject().SetActive(true);
    return true;
}

bool PanelPopupBase::BeginHide() {
    if (!isShowing || _hiding) return false;
    _hiding = true;
    SetInteractable(false);
    return true;
}

void PanelPopupBase::OnShow() {
    if (BeginShow()) OnCompleteShow();
}

void PanelPopupBase::OnHide() {
    if (BeginHide()) OnCompleteHide();
}

void PanelPopupBase::OnCompleteShow() {
    SetInteractable(true);
}

void PanelPopupBase::OnCompleteHide() {
    // Guards the count: a completion that arrives for a panel no longer showing must not count it
    // out again.
    if (!isShowing) return;
    _hiding = false;
    isShowing = false;
    PopupController::CountOut(showIndex);
    gameObject().SetActive(false);
}

bool PanelPopupBase::IsTopmost() const {
    // With three panels showing, only the one whose place is 3 matches. A panel on its way out
    // still holds its place, so the one below it does not become topmost until that hide ends.
    return isShowing && !_hiding && showIndex == PopupController::showingCount();
}

void PanelPopupBase::BackButtonClosePopup() {
    if (IsTopmost()) OnHide();
}

}  // namespace game
