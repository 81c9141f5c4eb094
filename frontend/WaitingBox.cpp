/*
 * Makes the shared busy box on demand and turns its icon while it shows. OnEnable starts Spin,
 * which has no end of its own, and HideWaiting stops it.
 */
#include "frontend/WaitingBox.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "frontend/SharedBoxes.h"

namespace game {

WaitingBox* WaitingBox::Setup() {
    if (!instance) {
        mc::GameObject* object = SharedBoxes::Create(kTemplate);
        // The handle holds the component, so a copy without one leaves it empty, is refused, and
        // the next call tries again.
        instance = object ? object->GetComponent<WaitingBox>() : nullptr;
        if (object && !instance) SharedBoxes::Refuse(*object, kTemplate, "WaitingBox");
    }
    if (!instance) return nullptr;
    instance->gameObject().SetActive(true);
    return instance.get();
}

void WaitingBox::Bind(mc::FieldIO& io) {
    Component::Bind(io);
    io("icon", icon);
    io("background", background);
    io("spinSpeed", spinSpeed);
}

void WaitingBox::OnEnable() {
    if (icon && spinSpeed != 0) StartRoutine(Spin());
}

namespace {
void SetAlpha(mc::Image* image, float alpha) {
    if (!image) return;
    mc::Color c = image->color();
    c.a = alpha;
    image->SetColor(c);
}
}  // namespace

void WaitingBox::ShowWaiting() {
    gameObject().SetActive(true);
    SetAlpha(icon.get(), 1);
    SetAlpha(background.get(), kBackgroundAlpha);
}

void WaitingBox::HideWaiting() {
    gameObject().SetActive(false);
    // A Spin left running would turn the icon alongside the one started by the next OnEnable,
    // doubling the speed.
    StopAllRoutines();
}

mc::Routine WaitingBox::Spin() {
    // Real time: the box also shows over a paused level.
    for (;;) {
        co_await mc::NextFrame();
        if (mc::Image* image = icon.get()) {
            mc::Transform& t = image->transform();
            // At 270 degrees per second a 0.1 s frame takes off 27; fmod keeps the angle within
            // one turn either way.
            t.SetLocalRotation(
                std::fmod(t.localRotation() - spinSpeed * mc::Time::unscaledDeltaTime(), 360.0f));
        }
    }
}

}  // namespace game
