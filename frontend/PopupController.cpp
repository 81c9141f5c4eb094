/*
 * Holds the shared popup state: the list of registered panels, the number showing, the default
 * popup and the toast texts. Panels count themselves in and out through the static methods, and
 * each back press is passed to the registered panels, which decide for themselves whether they are
 * topmost. The controller that wakes first stays across scene loads, and popup and toast requests
 * go through it.
 */
#include "frontend/PopupController.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "frontend/BaseBox.h"
#include "frontend/PanelPopupBase.h"
#include "profile/Texts.h"

namespace game {

void PopupController::Bind(mc::FieldIO& io) {
    Component::Bind(io);
    io("defaultPopup", defaultPopup);
    io("textPooling", textPooling);
    io("topPos", topPos);
    io("centerPos", centerPos);
    io("bottomPos", bottomPos);
}

void PopupController::Awake() {
    // A later controller destroys its own object and returns before it can replace the instance or
    // set up a second text pool.
    if (instance && instance.get() != this) {
        host().Destroy(&gameObject());
        return;
    }
    instance = this;
    host().DontDestroyOnLoad(&gameObject());
    textPooling.Init(gameObject());
}

void PopupController::Update() {
    // The claim comes last, so a back press is taken only by the live controller and only while a
    // popup is showing.
    if (instance.get() != this || !isShowing() || !BaseBox::ClaimBackPress(*this)) return;
    auto& panels = closePopup();
    // The count is frozen for the whole pass. Say two panels show and the second hides at once:
    // the live count drops to 1, and the first panel, if visited later, would match it and close
    // on the same press. Against the frozen 2 it stays open.
    _topAtBackPress = popupShowingCount;
    _inBackPass = true;
    // By index: an answer may create or remove panels.
    for (size_t i = 0; i < panels.size(); ++i)
        if (PanelPopupBase* panel = panels[i].get()) panel->BackButtonClosePopup();
    _inBackPass = false;
}

int PopupController::showingCount() {
    if (!instance) return 0;
    return instance->_inBackPass ? instance->_topAtBackPress : instance->popupShowingCount;
}

bool PopupController::isShowing() {
    return instance && instance->popupShowingCount > 0;
}

std::vector<mc::Handle<PanelPopupBase>>& PopupController::closePopup() {
    // The list does not belong to a controller instance, so panels can register before one exists.
    static std::vector<mc::Handle<PanelPopupBase>> panels;
    return panels;
}

void PopupController::AddClosePopup(PanelPopupBase& panel) {
    auto& panels = closePopup();
    std::erase_if(panels, [](const mc::Handle<PanelPopupBase>& h) { return !h; });
    panels.emplace_back(&panel);
}

void PopupController::RemoveClosePopup(PanelPopupBase& panel) {
    auto& panels = closePopup();
    std::erase_if(panels,
                  [&panel](const mc::Handle<PanelPopupBase>& h) { return !h || h.unchecked() == &panel; });
}

int PopupController::CountIn() {
    if (!instance) return 1;
    return ++instance->popupShowingCount;
}

// Closes the gap a leaving panel makes in the order. With places 1, 2 and 3, counting out place 2
// lowers the count to 2 and moves place 3 to 2, so the last panel again matches the count. The
// clamp at 0 covers a panel that was shown before a controller existed and so was never counted
// in.
void PopupController::CountOut(int showIndex) {
    if (instance) instance->popupShowingCount = std::max(0, instance->popupShowingCount - 1);
    for (auto& h : closePopup())
        if (PanelPopupBase* panel = h.get(); panel && panel->isShowing && panel->showIndex > showIndex)
            --panel->showIndex;
}

void PopupController::ShowPopup(std::string_view content, std::string_view title, Action actionOk,
                                bool isCanCancel) {
    PanelDefaultPopup* popup = instance ? instance->defaultPopup.get() : nullptr;
    if (!popup) {
        mc::Log::Warning("popup \"", content, "\" not shown: no popup layer");
        return;
    }
    popup->Setup(content, title, std::move(actionOk), isCanCancel);
}

void PopupController::ShowPopup(std::string_view content, Action actionYes, Action actionNo,
                                std::string_view title) {
    PanelDefaultPopup* popup = instance ? instance->defaultPopup.get() : nullptr;
    if (!popup) {
        mc::Log::Warning("popup \"", content, "\" not shown: no popup layer");
        return;
    }
    popup->Setup(content, std::move(actionYes), std::move(actionNo), title);
}

void PopupController::ShowPopupQuitGame() {
    // Yes quits the application; the no action is empty, so No merely closes the popup.
    ShowPopup(
        Texts::Get(kQuitQuestion), [] { mc::Application::Quit(); }, [] {});
}

void PopupController::ShowToast(std::string_view content, ToastPost pos) {
    if (PopupController* controller = instance.get())
        controller->Toast(content, pos);
    else
        mc::Log::Warning("toast \"", content, "\" not shown: no popup layer");
}

void PopupController::Toast(std::string_view content, ToastPost pos) {
    mc::Text* text = textPooling.Spawn(true);
    if (!text) return;
    text->SetText(content);
    const mc::Handle<mc::GameObject>& anchor = pos == ToastPost::Top      ? topPos
                                               : pos == ToastPost::Center ? centerPos
                                                                          : bottomPos;
    mc::Transform& t = text->transform();
    // Placed before the rise starts, because that move is relative to the position the text has
    // then. Without an anchor the text stays where it was.
    if (anchor) t.SetLocalPosition(anchor->transform().localPosition());
    // Texts from the pool are reused, so tweens left on this object are stopped before new ones
    // start.
    mc::Tween::KillTweensOf(text->gameObject());
    // Real time, like the popups: toasts also show over a paused level.
    mc::Tween::LocalMoveY(t, kToastRise, kToastRiseTime).SetRelative().SetUnscaled();
    // The fade may end after the controller or the text is gone, so both are held by handle and
    // the text returns to the pool only if both still exist.
    mc::Handle<PopupController> self(this);
    mc::Handle<mc::Text> handle(text);
    mc::Tween::Fade(*text, 0, kToastFadeTime)
        .SetDelay(kToastFadeDelay)
        .SetUnscaled()
        .OnComplete([self, handle] {
            if (self && handle) self->textPooling.Despawn(*handle);
        });
}

}  // namespace game
