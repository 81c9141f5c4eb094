/*
 * Turns calls bound in scene data into changes on the demo's widgets and writes the resulting
 * state into their labels. Bind fills the handles and refuses values that later code divides by or
 * indexes with. Start then brings the labels and members in line with the widgets and starts a
 * repeating timer, while Update flies the drone. Handles are resolved at each use and a null one
 * skips its widget, so a scene may leave parts out. The timer advances _step, from which
 * ApplyCycle works out what each runner plays.
 */
#include "app/DemoController.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SnapScrollList.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

// Labels are formatted into a fixed buffer: the text keeps its capacity, so no frame allocates.
__attribute__((format(printf, 2, 3))) void Print(mc::Text* label, const char* format, ...) {
    // Callers pass handle results unchecked, so a null label is a normal input.
    if (!label) return;
    char buffer[64];
    va_list args;
    va_start(args, format);
    // Text longer than 63 characters is cut there, as vsnprintf keeps the last byte for the
    // terminator.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    label->SetText(buffer);
}

constexpr mc::Color kOn{1.0f, 0.69f, 0.18f, 1};
constexpr mc::Color kOff{0.96f, 0.95f, 0.91f, 1};

}  // namespace

void DemoController::Bind(mc::FieldIO& io) {
    Component::Bind(io);
    io("clickLabel", clickLabel);
    io("holdLabel", holdLabel);
    io("fillImage", fillImage);
    io("fillLabel", fillLabel);
    io("fadedGroup", fadedGroup);
    io("alphaLabel", alphaLabel);
    io("grid", grid);
    io("pages", pages);
    io("pageLabel", pageLabel);
    io("preview", preview);
    io("skinLabel", skinLabel);
    io("skins", skins);
    io("framePanel", framePanel);
    io("framePanelLabel", framePanelLabel);
    io("fountain", fountain);
    io("drone", drone);
    io("droneSpeed", droneSpeed);
    io("droneMin", droneMin);
    io("droneMax", droneMax);
    io("runners", runners);
    io("cycle", cycle);
    io("cycleSeconds", cycleSeconds);
    io("muzzleFlash", muzzleFlash);
    io("flashCount", flashCount);
    // ApplyCycle takes a remainder by cycle.size(), which must not be zero. The checks run only
    // while reading, so writing fields out does not throw.
    if (io.reading() && cycle.empty()) throw mc::DataError("field 'cycle': needs at least one animation");
    // The negated comparison refuses NaN as well as zero and negative values.
    if (io.reading() && !(cycleSeconds > 0)) throw mc::DataError("field 'cycleSeconds': must be above 0");
    // Start falls back to skins[0] and SwitchSkin takes a remainder by the count, so both need an
    // entry.
    if (io.reading() && skins.empty()) throw mc::DataError("field 'skins': needs at least one skin");
}

void DemoController::Start() {
    // Every label starts from the state its widget is in.
    Print(clickLabel.get(), "clicks: %d", _clicks);
    HoldReleased();
    // Writing the image's own amount back is only a way to fill in the label.
    if (mc::Image* fill = fillImage.get()) SetFill(fill->fillAmount());
    if (mc::CanvasGroup* group = fadedGroup.get()) SetGroupAlpha(group->alpha);
    if (mc::SnapScrollList* list = pages.get()) ShowPage(list->currentPage());
    if (mc::SkeletonGraphic* view = preview.get()) {
        // Looks up the skin already worn, so that SwitchSkin goes on from it. A name not in the
        // list counts as index 0.
        auto it = std::find(skins.begin(), skins.end(), view->skinName());
        _skin = it == skins.end() ? 0 : static_cast<int>(it - skins.begin());
        Print(skinLabel.get(), "%s", skins[static_cast<size_t>(_skin)].c_str());
    }
    // The frame panel pops in once at start.
    _panelShown = false;
    // The toggle flips the flag, so it has to be false at this point for the panel to open.
    ToggleFramePanel();
    // Step 0 is applied by hand because the timer first fires after a full cycleSeconds.
    ApplyCycle();
    InvokeRepeating("NextAnimation", cycleSeconds, cycleSeconds);
}

void DemoController::Update() {
    mc::GameObject* d = drone.get();
    if (!d) return;
    mc::Vec2 axes{mc::Input::GetAxis("Horizontal"), mc::Input::GetAxis("Vertical")};
    mc::Transform& t = d->transform();
    mc::Vec3 p = t.position();
    // Scaling by deltaTime makes droneSpeed world units per second: at speed 4, full stick for
    // 0.02 s moves 0.08. Each axis is clamped alone, so the drone can still slide along an edge.
    // std::clamp requires droneMin not to exceed droneMax.
    p.x = std::clamp(p.x + axes.x * droneSpeed * mc::Time::deltaTime(), droneMin.x, droneMax.x);
    p.y = std::clamp(p.y + axes.y * droneSpeed * mc::Time::deltaTime(), droneMin.y, droneMax.y);
    t.SetPosition(p);
    // The angle is set, not added: full right gives -18, and a centred stick brings it back to 0.
    t.SetLocalRotation(-axes.x * 18);  // leans into the flight
}

void DemoController::CountClick() {
    ++_clicks;
    mc::Text* label = clickLabel.get();
    Print(label, "clicks: %d", _clicks);
    if (label) {
        // Completes a punch still running, so that quick clicks do not start from a half-punched
        // scale.
        mc::Tween::KillTweensOf(label->transform(), true);
        mc::Tween::PunchScale(label->transform(), {0.3f, 0.3f, 0}, 0.3f, 6).SetUnscaled();
    }
}

void DemoController::HoldPressed() {
    _holding = true;
    Print(holdLabel.get(), "%s", "held");
    if (mc::Text* label = holdLabel.get()) label->SetColor(kOn);
}

void DemoController::HoldReleased() {
    _holding = false;
    Print(holdLabel.get(), "%s", "released");
    if (mc::Text* label = holdLabel.get()) label->SetColor(kOff);
}

void DemoController::SetFill(float amount) {
    mc::Image* fill = fillImage.get();
    if (fill) fill->SetFillAmount(amount);
    // The label reads the amount back from the image, so it shows what the image kept. Rounding
    // matters: 0.666 shows 67%, where a plain cast would give 66%.
    Print(fillLabel.get(), "%d%%", static_cast<int>(std::lround((fill ? fill->fillAmount() : amount) * 100)));
}

void DemoController::SetGroupAlpha(float alpha) {
    // Clamped before both uses, so group and label agree: 1.3 sets 1 and prints "alpha 1.00".
    alpha = mc::Clamp01(alpha);
    if (mc::CanvasGroup* group = fadedGroup.get()) group->alpha = alpha;
    Print(alphaLabel.get(), "alpha %.2f", static_cast<double>(alpha));
}

void DemoController::SetGridLayout(bool on) {
    mc::GridLayoutGroup* g = grid.get();
    if (!g) return;
    mc::Transform& items = g->transform();
    for (int i = 0; i < items.childCount(); ++i) {
        mc::Transform* child = items.GetChild(i);
        if (!child) continue;
        mc::Transform& item = *child;
        // Old tweens are dropped where they stand, in both modes, so they cannot fight the grid or
        // the new scatter.
        mc::Tween::KillTweensOf(item, false);
        if (on) {
            item.SetLocalRotation(0);
            continue;
        }
        // A fixed pattern, so the scattered layout is the same every run.
        float dx = (i % 2 == 0 ? -1.0f : 1.0f) * static_cast<float>(6 + 5 * (i % 3));
        // Item 0 moves by (-6, 8), item 1 by (11, -12) and item 2 by (-16, -16); the offsets
        // repeat every 12 items.
        float dy = (i % 3 == 0 ? 1.0f : -1.0f) * static_cast<float>(8 + 4 * (i % 4));
        mc::Tween::LocalMove(item, {dx, dy, 0}, 0.35f).SetRelative().SetEase(mc::Ease::OutBack);
        // Unlike the move, this is a target angle and not an offset: -10 for item 0, 17 for item
        // 1, -24 for item 2.
        mc::Tween::LocalRotate(item, static_cast<float>((i % 2 == 0 ? -1 : 1) * (10 + 7 * (i % 3))), 0.35f)
            .SetEase(mc::Ease::OutBack);
    }
    // Comes after the loop, so the grid takes over only once the items' tweens are gone.
    g->SetEnabled(on);
}

void DemoController::SetFountain(bool on) {
    mc::ParticleSystem* ps = fountain.get();
    if (!ps) return;
    if (on)
        ps->Play();
    else
        ps->Stop();
}

void DemoController::ShowPage(int page) {
    mc::SnapScrollList* list = pages.get();
    int count = list ? list->pageCount() : 0;
    // Pages count from 0 but are shown from 1, so page 0 of 3 reads "page 1/3".
    Print(pageLabel.get(), "page %d/%d", page + 1, count);
}

void DemoController::SwitchSkin() {
    mc::SkeletonGraphic* view = preview.get();
    if (!view) return;
    int n = static_cast<int>(skins.size());
    // Skins that SetSkin refuses are passed over. The limit of n tries ends the loop even if all
    // are refused, with _skin back where it began: from 1 with n = 2 it tries 0, then 1.
    for (int tries = 0; tries < n; ++tries) {
        _skin = (_skin + 1) % n;
        if (view->SetSkin(skins[static_cast<size_t>(_skin)])) break;
    }
    Print(skinLabel.get(), "%s", skins[static_cast<size_t>(_skin)].c_str());
}

void DemoController::ToggleFramePanel() {
    mc::Animator* a = framePanel.get();
    // Leaving before the flip keeps _panelShown unchanged when there is no panel to show.
    if (!a) return;
    _panelShown = !_panelShown;
    if (_panelShown) {
        // Its Hide clip switched it off; it must be live again before Show plays.
        a->gameObject().SetActive(true);
        a->Play("Show");
    } else {
        a->Play("Hide");
    }
    // The button names what it will do next.
    Print(framePanelLabel.get(), "%s", _panelShown ? "Hide" : "Show");
}

void DemoController::NextAnimation() {
    ++_step;
    ApplyCycle();
}

void DemoController::ApplyCycle() {
    size_t n = cycle.size();
    // With three entries and _step 2, runners 0, 1 and 2 play entries 2, 0 and 1. A null runner
    // still uses up its index, so the others keep their offsets.
    for (size_t i = 0; i < runners.size(); ++i)
        if (mc::SkeletonAnimation* s = runners[i].get())
            s->SetAnimation(0, cycle[(static_cast<size_t>(_step) + i) % n], true);
}

void DemoController::OnShoot() {
    // Counted even when no muzzle flash is bound.
    ++_shots;
    if (mc::ParticleSystem* flash = muzzleFlash.get()) flash->Emit(flashCount);
}

}  // namespace app
