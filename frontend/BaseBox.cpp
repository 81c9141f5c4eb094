/*
 * Keeps popup boxes on one shared stack where the top box is the visible one. Enabling a box hides
 * the previous top and puts itself there; closing it removes it and shows the one below. Handles
 * to destroyed boxes are pruned before the top is read, and a back press is claimed for the frame
 * by whoever acts on it.
 */
#include "frontend/BaseBox.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "frontend/PopupController.h"
#include "profile/Context.h"

namespace game {

std::vector<mc::Handle<BaseBox>>& BaseBox::StackBox() {
    static std::vector<mc::Handle<BaseBox>> stack = [] {
        std::vector<mc::Handle<BaseBox>> v;
        v.reserve(8);
        return v;
    }();
    return stack;
}

void BaseBox::Prune() {
    auto& stack = StackBox();
    std::erase_if(stack, [](const mc::Handle<BaseBox>& h) { return !h; });
}

BaseBox* BaseBox::currentBaseBox() {
    Prune();
    auto& stack = StackBox();
    return stack.empty() ? nullptr : stack.back().get();
}

void BaseBox::Bind(mc::FieldIO& io) {
    Component::Bind(io);
    io("mainPanel", mainPanel);
}

void BaseBox::OnEnable() {
    BaseBox* current = currentBaseBox();
    // The hidden box keeps its place on the stack, which is how CloseCurrentBox can bring it back.
    if (current && current != this) current->Hide();
    // A box shown again (after the one above it closed) moves to the top instead of standing twice.
    auto& stack = StackBox();
    std::erase_if(stack, [this](const mc::Handle<BaseBox>& h) { return h.get() == this; });
    stack.emplace_back(this);
    OnStart();
    DoAppear();
}

void BaseBox::DoAppear() {
    if (mc::RectTransform* panel = mainPanel.get()) {
        mc::Transform& t = panel->transform();
        // A tween left from an earlier showing would go on writing the scale alongside the new
        // one.
        mc::Tween::KillTweensOf(t);
        t.SetLocalScale(0);
        mc::Tween::Scale(t, 1, kAppearTime).SetUnscaled();
    }
    Context::isShowingPopUp = true;
}

bool BaseBox::CloseCurrentBox(BaseBox* asker) {
    BaseBox* current = currentBaseBox();
    if (!current) return false;
    // Cleared before the box below is shown, because its DoAppear sets the flag again.
    Context::isShowingPopUp = false;
    current->Hide();
    StackBox().pop_back();
    BaseBox* below = currentBaseBox();
    if (below && below != asker) below->Show();
    return true;
}

void BaseBox::Update() {
    if (!Context::isShowingPopUp || PopupController::isShowing() || !BackPressFree()) return;
    // Claimed before closing, since the box shown next could update in the same frame and close on
    // the same key press.
    ClaimBackPress(*this);
    CloseCurrentBox();
}

void BaseBox::OnDestroy() {
    auto& stack = StackBox();
    std::erase_if(stack, [this](const mc::Handle<BaseBox>& h) { return !h || h.unchecked() == this; });
    if (OnCloseBox) OnCloseBox();
}

void BaseBox::Show() {
    gameObject().SetActive(true);
}

void BaseBox::Hide() {
    gameObject().SetActive(false);
}

bool BaseBox::BackPressFree() {
    if (!mc::Input::GetBackKeyDown()) return false;
    // A claim made in frame 120 no longer counts in frame 121, so nothing has to release it.
    return !(_backClaimer && _backFrame == mc::Time::frameCount());
}

bool BaseBox::ClaimBackPress(mc::Component& by) {
    if (!BackPressFree()) return false;
    _backClaimer = &by;
    _backFrame = mc::Time::frameCount();
    return true;
}

}  // namespace game
