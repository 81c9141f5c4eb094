/*
 * Turns axis pushes and the submit action into focus moves and clicks on buttons, and draws the
 * ring around the focused one. Step looks for a fresh push or submit, gathers the reachable
 * buttons, then restores a lost focus, clicks or moves. FocusDefault and Move choose from the list
 * Collect has just filled, so Collect must run before them. Focus and candidates are held as
 * handles and checked before use, as a button may go between steps.
 */
#include "engine/ui/UiNavigator.h"

#include <SDL_gamecontroller.h>

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiNavigationScope.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiSystem.h"

namespace mc {
namespace {

constexpr const char* kSubmit = "UiSubmit";

Vec2 Centre(const Rect& r) {
    return {r.x + r.w / 2, r.y + r.h / 2};
}

bool ScreenRectOf(Button& b, Rect& out) {
    RectTransform* rt = b.gameObject().GetComponent<RectTransform>();
    if (!rt) return false;
    out = rt->screenRect();
    return out.w > 0 && out.h > 0;
}

}  // namespace

void UiNavigator::BindInput() {
    Input* input = Input::Current();
    // Binds once per Input instance; a new instance gets its bindings again.
    if (!input || input == _boundInput) return;
    _boundInput = input;
    Input::UnbindAll(kSubmit);
    Input::BindKey(kSubmit, Key::Return);
    Input::BindPadButton(kSubmit, SDL_CONTROLLER_BUTTON_A);
}

bool UiNavigator::Reachable(Button& b) const {
    if (!b.isActiveAndEnabled() || !b.IsInteractable()) return false;
    Rect r;
    if (!ScreenRectOf(b, r)) return false;
    return _ui.ControlAt(Centre(r)) == &b;
}

void UiNavigator::Collect() {
    _candidates.clear();
    for (const Handle<UiNavigationScope>& scope : UiNavigationScope::live()) {
        UiNavigationScope* s = scope.get();
        if (!s || !s->isActiveAndEnabled()) continue;
        _scratch.clear();
        // A button under two nested live scopes is listed twice; the strict score comparisons make
        // the repeat change nothing.
        s->gameObject().GetComponentsInChildren(_scratch, false);
        for (Button* b : _scratch)
            if (Reachable(*b)) _candidates.emplace_back(b);
    }
}

void UiNavigator::FocusDefault() {
    const auto& scopes = UiNavigationScope::live();
    for (size_t i = scopes.size(); i-- > 0;) {
        UiNavigationScope* s = scopes[i].get();
        Button* first = s && s->isActiveAndEnabled() ? s->firstSelected.get() : nullptr;
        if (first && Reachable(*first)) {
            _focused = first;
            return;
        }
    }
    // Nearest the top left: reading order.
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Handle<Button>& h : _candidates) {
        Rect r;
        if (!h || !ScreenRectOf(*h.get(), r)) continue;
        Vec2 c = Centre(r);
        // Lowest score wins. Since y points up, height lowers it, and counts double: (300, 700)
        // scores -1100 and beats (100, 500) at -900.
        float score = c.x - 2 * c.y;
        if (score < bestScore) {
            bestScore = score;
            best = h.get();
        }
    }
    _focused = best;
}

// Needs a focused button, which Step has checked; with no candidate that way the focus stays put.
void UiNavigator::Move(Vec2 dir) {
    Rect from;
    if (!ScreenRectOf(*_focused.get(), from)) return;
    Vec2 origin = Centre(from);
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Handle<Button>& h : _candidates) {
        Button* b = h.get();
        Rect r;
        if (!b || b == _focused.get() || !ScreenRectOf(*b, r)) continue;
        Vec2 d = Centre(r) - origin;
        float along = d.x * dir.x + d.y * dir.y;
        // Skips buttons behind, level with or at most one pixel ahead of the origin.
        if (along <= 1) continue;
        float across = std::fabs(d.x * dir.y - d.y * dir.x);
        // Sideways distance counts double: moving right, a button 100 straight ahead scores 100
        // and beats one 60 ahead and 30 aside, at 120.
        float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    if (best) _focused = best;
}

void UiNavigator::Step() {
    if (UiNavigationScope::live().empty()) {
        _focused.reset();
        _candidates.clear();
        return;
    }
    BindInput();
    Vec2 axes{Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
    Vec2 dir{};
    // Only crossing the threshold counts, so a held stick moves once until it falls back below it.
    // The vertical tests come last and win when both axes cross in one step.
    if (axes.x >= kPush && _lastAxes.x < kPush) dir = {1, 0};
    if (axes.x <= -kPush && _lastAxes.x > -kPush) dir = {-1, 0};
    if (axes.y >= kPush && _lastAxes.y < kPush) dir = {0, 1};
    if (axes.y <= -kPush && _lastAxes.y > -kPush) dir = {0, -1};
    _lastAxes = axes;
    bool submit = Input::GetButtonDown(kSubmit);
    if (dir.x == 0 && dir.y == 0 && !submit) return;

    // Runs only on a step with a push or submit; on other steps the candidates stay as they were.
    Collect();
    Button* f = _focused.get();
    if (!f || !Reachable(*f)) {
        FocusDefault();
        return;
    }
    if (submit)
        f->Click();
    else
        Move(dir);
}

void UiNavigator::Draw(UiPainter& painter) {
    if (Input::lastDevice() != InputDevice::Buttons) return;
    Button* f = _focused.get();
    Rect r;
    if (!f || !f->isActiveAndEnabled() || !ScreenRectOf(*f, r)) return;
    // Thickness is 6% of the button's height, at least 3 pixels, and the gap equals it: a height
    // of 100 gives a 6 pixel ring starting 12 pixels out.
    float t = std::max(3.0f, std::round(r.h * 0.06f));
    float pad = t;
    Rect o{r.x - pad - t, r.y - pad - t, r.w + 2 * (pad + t), r.h + 2 * (pad + t)};
    Color ring{1.0f, 0.85f, 0.2f, 1};
    painter.FillRect({o.x, o.y, o.w, t}, ring);
    painter.FillRect({o.x, o.y + o.h - t, o.w, t}, ring);
    // The side bars stop short of the top and bottom ones, so the corners are not filled twice.
    painter.FillRect({o.x, o.y + t, t, o.h - 2 * t}, ring);
    painter.FillRect({o.x + o.w - t, o.y + t, t, o.h - 2 * t}, ring);
}

}  // namespace mc
