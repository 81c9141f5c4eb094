#pragma once
// The shared message box: a message with one labelled button, or a Yes/No pair (and an optional
// close button). One instance for the whole run, made from the template "UI/ConfirmBox" on first use
// and kept across scenes. A new message replaces the one showing (texts, buttons and callbacks);
// messages never queue. Every button closes the box first, then runs its callback with its object.
#include <any>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "frontend/BaseBox.h"
#include "profile/Context.h"

namespace game {

class ConfirmBox final : public BaseBox, public IConfirmBox {
public:
    static constexpr std::string_view kTemplate = "UI/ConfirmBox";

    // Configuration.
    mc::Handle<mc::GameObject> yesButton, noButton, closeButton;
    /// Objects carrying a Text.
    mc::Handle<mc::GameObject> yesLabel, noLabel, messageLabel;
    /// Dimming background.
    mc::Handle<mc::GameObject> blackGround;

    // Run time.
    static inline mc::Handle<ConfirmBox> instance;
    Context::OnDeletegateObject _onYesClick, _onNoClick;
    std::any _yesObject, _noObject;

    /// The shared box, created on the first call, activated; null when the host has no such
    /// template (the error is logged).
    static ConfirmBox* Setup();

    void Bind(mc::FieldIO& io) override;
    /// Wires the buttons (yes, no, close) to their handlers.
    void Awake() override;

    void AddMessageYes(std::string_view str, OnDeletegateObject onYesClick = {}, std::any yesObject = {},
                       std::string_view yes = "") override;
    void AddMessageYesNo(std::string_view str, OnDeletegateObject onYesClick = {}, std::any yesObject = {},
                         OnDeletegateObject onNoClick = {}, std::any noObject = {}, std::string_view yes = "",
                         std::string_view no = "", bool showClose = false) override;

    /// The buttons: close the current box, then run the callback when set. The stored callbacks stay.
    void OnClickYes();
    void OnClickNo();

    MC_CALLS(BaseBox, MC_CALL(ConfirmBox, OnClickYes), MC_CALL(ConfirmBox, OnClickNo))

private:
    void SetLabel(const mc::Handle<mc::GameObject>& label, std::string_view text);
    static void SetShown(const mc::Handle<mc::GameObject>& object, bool shown);
    void WireButton(const mc::Handle<mc::GameObject>& object, void (ConfirmBox::*handler)());
};

}  // namespace game
