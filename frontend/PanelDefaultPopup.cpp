/*
 * Drives one reusable popup through show, answer and hide. A Setup call fills in the texts,
 * buttons, pending actions and popupType, then OnShow slides the panel in; an answer runs its
 * action and OnHide slides it out. Slide's completion callback hands over to OnCompleteShow or
 * OnCompleteHide of the base, which own the input switch and the showing count. The stored rest
 * height is the fixed point that both slides are measured from.
 */
#include "frontend/PanelDefaultPopup.h"

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"

namespace game {

void PanelDefaultPopup::Bind(mc::FieldIO& io) {
    PanelPopupBase::Bind(io);
    io("showTime", showTime);
    io("hideTime", hideTime);
    io("slidingPanel", slidingPanel);
    io("txtContent", txtContent);
    io("txtTitle", txtTitle);
    io("btOk", btOk);
    io("btYes", btYes);
    io("btNo", btNo);
    io("btExit", btExit);
    // Checked only while reading data. Zero passes, and when both times are negative the error
    // names showTime.
    if (io.reading() && (showTime < 0 || hideTime < 0))
        throw mc::DataError(std::string("field '") + (showTime < 0 ? "showTime" : "hideTime") +
                            "': must be 0 or more");
}

void PanelDefaultPopup::Awake() {
    PanelPopupBase::Awake();
    // The listeners hold a handle instead of a raw pointer, so a click that arrives after the
    // popup is gone does nothing. Buttons that are not set are skipped.
    mc::Handle<PanelDefaultPopup> self(this);
    auto wire = [&self](const mc::Handle<mc::Button>& button, void (PanelDefaultPopup::*handler)()) {
        if (!button) return;
        button->onClick.AddListener([self, handler] {
            if (PanelDefaultPopup* popup = self.get()) (popup->*handler)();
        });
    };
    wire(btOk, &PanelDefaultPopup::OnClickOk);
    wire(btYes, &PanelDefaultPopup::OnClickYes);
    wire(btNo, &PanelDefaultPopup::OnClickNo);
    wire(btExit, &PanelDefaultPopup::OnClickExit);
    if (slidingPanel) {
        _restY = slidingPanel->anchoredPosition().y;
        _hasRest = true;
    }
    // A popup that is already showing when this runs keeps the input state its show gave it.
    if (!isShowing) SetInteractable(false);
}

void PanelDefaultPopup::SetTexts(std::string_view content, std::string_view title) {
    if (txtTitle) txtTitle->SetText(title);
    if (txtContent) txtContent->SetText(content);
}

void PanelDefaultPopup::SetButtons(bool ok, bool yesNo, bool exit) {
    auto show = [](const mc::Handle<mc::Button>& button, bool on) {
        if (button) button->gameObject().SetActive(on);
    };
    show(btOk, ok);
    show(btYes, yesNo);
    show(btNo, yesNo);
    show(btExit, exit);
}

void PanelDefaultPopup::Setup(std::string_view content, std::string_view title, Action actionOk,
                              bool isCanCancel) {
    if (isShowing) return;
    SetTexts(content, title);
    SetButtons(true, false, isCanCancel);
    _actionYes = std::move(actionOk);
    // Both actions are overwritten at each setup, since closing with Exit leaves the pending ones
    // in place. Without this an earlier Yes/No popup's no action would stay stored.
    _actionNo = nullptr;
    // The type must agree with the buttons, because the back key reads it to choose its answer.
    popupType = isCanCancel ? PopupType::Popup_OK_Cancel : PopupType::Popup_OK;
    OnShow();
}

void PanelDefaultPopup::Setup(std::string_view content, Action actionYes, Action actionNo,
                              std::string_view title) {
    if (isShowing) return;
    SetTexts(content, title);
    SetButtons(false, true, false);
    _actionYes = std::move(actionYes);
    _actionNo = std::move(actionNo);
    popupType = PopupType::Popup_Yes_No;
    OnShow();
}

float PanelDefaultPopup::PanelY() {
    return slidingPanel ? slidingPanel->anchoredPosition().y : 0;
}

void PanelDefaultPopup::SetPanelY(float y) {
    if (mc::RectTransform* panel = slidingPanel.get()) {
        mc::Vec2 p = panel->anchoredPosition();
        panel->SetAnchoredPosition({p.x, y});
    }
}

// Moves the panel from its current height to toY and then reports the end to the base. The
// previous slide is killed first, so two tweens never write the height at once. The callbacks go
// through a handle because the popup may be destroyed during the slide.
void PanelDefaultPopup::Slide(float toY, float duration, mc::Ease ease, bool showing) {
    _slide.Kill();
    mc::Handle<PanelDefaultPopup> self(this);
    _slide = mc::Tween::To([self] { return self ? self->PanelY() : 0.0f; },
                           [self](float y) {
                               if (self) self->SetPanelY(y);
                           },
                           toY, duration, &gameObject())
                 .SetEase(ease)
                 .SetUnscaled()
                 .OnComplete([self, showing] {
                     if (!self) return;
                     if (showing)
                         self->OnCompleteShow();
                     else
                         self->OnCompleteHide();
                 });
}

void PanelDefaultPopup::OnShow() {
    if (!BeginShow()) return;
    // Covers a show that comes before Awake has recorded the rest height. It has to be read before
    // the next step moves the panel, or the raised start height would be taken as the rest. With a
    // rest of 0 the panel starts at 800 and slides to 0.
    if (!_hasRest && slidingPanel) {
        _restY = slidingPanel->anchoredPosition().y;
        _hasRest = true;
    }
    SetPanelY(_restY + kSlideDistance);
    Slide(_restY, showTime, mc::Ease::OutQuart, true);
}

void PanelDefaultPopup::OnHide() {
    // A second request stops here, so a slide-out under way is not restarted and its completion
    // still comes once.
    if (!BeginHide()) return;
    Slide(_restY + kSlideDistance, hideTime, mc::Ease::InQuart, false);
}

void PanelDefaultPopup::BackButtonClosePopup() {
    // Only the press that starts the hide answers; a press during the slide-out runs nothing.
    bool answers = IsTopmost();
    PanelPopupBase::BackButtonClosePopup();
    if (!answers) return;
    // Popup_OK_Cancel matches neither case, so there the back key closes the popup without running
    // an action.
    Action* pending = nullptr;
    if (popupType == PopupType::Popup_Yes_No)
        pending = &_actionNo;
    else if (popupType == PopupType::Popup_OK)
        pending = &_actionYes;
    if (!pending || !*pending) return;
    Action action = std::move(*pending);
    *pending = nullptr;
    action();
}

void PanelDefaultPopup::OnClickOk() {
    if (_actionYes) {
        // The action is moved out and the member cleared before the call, so it cannot run twice.
        // The explicit nullptr is needed because a moved-from std::function is left in an
        // unspecified state. The popup still counts as showing during the call, so a Setup made
        // from inside the action is dropped.
        Action action = std::move(_actionYes);
        _actionYes = nullptr;
        action();
    }
    OnHide();
}

void PanelDefaultPopup::OnClickYes() {
    OnClickOk();
}

void PanelDefaultPopup::OnClickNo() {
    if (_actionNo) {
        Action action = std::move(_actionNo);
        _actionNo = nullptr;
        action();
    }
    OnHide();
}

void PanelDefaultPopup::OnClickExit() {
    OnHide();
}

}  // namespace game
