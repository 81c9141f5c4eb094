/*
 * Creates the one shared message box and swaps its content for each message. Setup finds or makes
 * the box and activates it; the AddMessage methods only fill in texts, buttons and callbacks, so
 * the box has to be activated by Setup to be seen. A press closes the box and then passes the
 * stored object to the stored callback.
 */
#include "frontend/ConfirmBox.h"

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"
#include "engine/ui/Text.h"
#include "frontend/SharedBoxes.h"

namespace game {

ConfirmBox* ConfirmBox::Setup() {
    if (!instance) {
        mc::GameObject* object = SharedBoxes::Create(kTemplate);
        instance = object ? object->GetComponent<ConfirmBox>() : nullptr;
        // A template without a ConfirmBox on its object is refused and instance stays null, so the
        // next call tries to create the box again.
        if (object && !instance) SharedBoxes::Refuse(*object, kTemplate, "ConfirmBox");
    }
    if (!instance) return nullptr;
    instance->gameObject().SetActive(true);
    return instance.get();
}

void ConfirmBox::Bind(mc::FieldIO& io) {
    BaseBox::Bind(io);
    io("yesButton", yesButton);
    io("noButton", noButton);
    io("closeButton", closeButton);
    io("yesLabel", yesLabel);
    io("noLabel", noLabel);
    io("messageLabel", messageLabel);
    io("blackGround", blackGround);
}

void ConfirmBox::WireButton(const mc::Handle<mc::GameObject>& object, void (ConfirmBox::*handler)()) {
    mc::Button* button = object ? object->GetComponent<mc::Button>() : nullptr;
    if (!button) return;
    // The listener keeps a handle and looks the box up at press time, so a press after the box is
    // gone does nothing.
    mc::Handle<ConfirmBox> self(this);
    button->onClick.AddListener([self, handler] {
        if (ConfirmBox* box = self.get()) (box->*handler)();
    });
}

void ConfirmBox::Awake() {
    BaseBox::Awake();
    WireButton(yesButton, &ConfirmBox::OnClickYes);
    WireButton(noButton, &ConfirmBox::OnClickNo);
    // Closing this way runs neither the yes nor the no callback.
    WireButton(closeButton, &ConfirmBox::OnClickCloseButton);
}

void ConfirmBox::SetLabel(const mc::Handle<mc::GameObject>& label, std::string_view text) {
    if (mc::Text* t = label ? label->GetComponent<mc::Text>() : nullptr) t->SetText(text);
}

void ConfirmBox::SetShown(const mc::Handle<mc::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void ConfirmBox::AddMessageYes(std::string_view str, OnDeletegateObject onYesClick, std::any yesObject,
                               std::string_view yes) {
    SetShown(blackGround, true);
    SetLabel(messageLabel, str);
    // A no callback from an earlier message stays stored; hiding its button keeps a press from
    // reaching it.
    SetShown(noButton, false);
    SetShown(closeButton, false);
    SetShown(yesButton, true);
    _onYesClick = std::move(onYesClick);
    _yesObject = std::move(yesObject);
    SetLabel(yesLabel, yes);
}

void ConfirmBox::AddMessageYesNo(std::string_view str, OnDeletegateObject onYesClick, std::any yesObject,
                                 OnDeletegateObject onNoClick, std::any noObject, std::string_view yes,
                                 std::string_view no, bool showClose) {
    SetShown(blackGround, true);
    SetLabel(messageLabel, str);
    SetShown(yesButton, true);
    SetShown(noButton, true);
    SetShown(closeButton, showClose);
    _onYesClick = std::move(onYesClick);
    _yesObject = std::move(yesObject);
    _onNoClick = std::move(onNoClick);
    _noObject = std::move(noObject);
    SetLabel(yesLabel, yes);
    SetLabel(noLabel, no);
}

void ConfirmBox::OnClickYes() {
    // Closing comes first because a callback that shows a new message reuses this same box;
    // closing afterwards would hide that message.
    CloseCurrentBox();
    // Copies: the callback may show the next message, which replaces the stored ones.
    auto callback = _onYesClick;
    auto object = _yesObject;
    if (callback) callback(object);
}

void ConfirmBox::OnClickNo() {
    CloseCurrentBox();
    auto callback = _onNoClick;
    auto object = _noObject;
    if (callback) callback(object);
}

}  // namespace game
