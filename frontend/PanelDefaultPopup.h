#pragma once
// The popup layer's one default popup: a title, a message and OK, Yes/No or OK-and-exit buttons.
// It slides down 800 units into place when shown and back up when hidden (real time, so it works
// over a paused level) and takes presses only once fully in. Answers: OK and Yes run the pending
// yes/OK action, No the pending no action, Exit nothing; each clears only the action it ran.
// The back key on the topmost popup answers No on a Yes/No popup and OK on a plain OK popup, and
// only as the press that starts its hide: during the slide-out that follows an answer it runs nothing.
#include <functional>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/PanelPopupBase.h"

namespace game {

enum class PopupType { Popup_OK = 0, Popup_OK_Cancel = 1, Popup_Yes_No = 2 };

class PanelDefaultPopup final : public PanelPopupBase {
public:
    using Action = std::function<void()>;
    static constexpr float kSlideDistance = 800;

    // Configuration.
    float showTime = 1;
    float hideTime = 1;
    /// The part that slides in and out; its place when the popup is created is its rest.
    mc::Handle<mc::RectTransform> slidingPanel;
    mc::Handle<mc::Text> txtContent, txtTitle;
    mc::Handle<mc::Button> btOk, btYes, btNo, btExit;

    // Run time.
    Action _actionYes, _actionNo;
    PopupType popupType = PopupType::Popup_OK;

    void Bind(mc::FieldIO& io) override;
    /// Registers with the controller, wires the buttons, remembers the rest place.
    void Awake() override;

    /// The OK form: OK button, exit button only when the popup may be cancelled. Dropped while
    /// the popup is showing (its slide-out included).
    void Setup(std::string_view content, std::string_view title, Action actionOk, bool isCanCancel);
    /// The Yes/No form. Dropped while showing.
    void Setup(std::string_view content, Action actionYes, Action actionNo, std::string_view title);

    void OnShow() override;
    void OnHide() override;
    void BackButtonClosePopup() override;

    void OnClickOk();
    void OnClickYes();
    void OnClickNo();
    void OnClickExit();

    MC_CALLS(PanelPopupBase, MC_CALL(PanelDefaultPopup, OnClickOk), MC_CALL(PanelDefaultPopup, OnClickYes),
             MC_CALL(PanelDefaultPopup, OnClickNo), MC_CALL(PanelDefaultPopup, OnClickExit))

private:
    void SetTexts(std::string_view content, std::string_view title);
    void SetButtons(bool ok, bool yesNo, bool exit);
    void Slide(float toY, float duration, mc::Ease ease, bool showing);
    void SetPanelY(float y);
    float PanelY();

    float _restY = 0;
    bool _hasRest = false;
    mc::Tween _slide;
};

}  // namespace game
