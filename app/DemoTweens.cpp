/*
 * Sets up the scene's looping and one-off tweens in Start and leaves the tween system to run them,
 * so no per-frame code is needed here. Each target is optional, and a null handle skips its
 * effect. Shake is the exception: a timer repeats it, and scene data can call it too.
 */
#include "app/DemoTweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/tween/Tween.h"

namespace app {

void DemoTweens::Bind(mc::FieldIO& io) {
    Component::Bind(io);
    io("coin", coin);
    io("bobHeight", bobHeight);
    io("star", star);
    io("spinSeconds", spinSeconds);
    io("banner", banner);
    io("bannerDrop", bannerDrop);
    io("ring", ring);
    io("shakeTarget", shakeTarget);
    io("shakeEvery", shakeEvery);
    // The negated test also refuses NaN as the length of a turn.
    if (io.reading() && !(spinSeconds > 0)) throw mc::DataError("field 'spinSeconds': must be above 0");
}

void DemoTweens::Start() {
    if (mc::GameObject* c = coin.get())
        mc::Tween::LocalMoveY(c->transform(), bobHeight, 0.6f)
            .SetRelative()
            .SetEase(mc::Ease::InOutSine)
            .SetLoops(-1, mc::LoopType::Yoyo);
    // Linear easing keeps the speed the same across the seam between turns.
    if (mc::GameObject* s = star.get())
        mc::Tween::Spin(s->transform(), -360, spinSeconds)
            .SetEase(mc::Ease::Linear)
            .SetLoops(-1, mc::LoopType::Incremental);
    // The fade runs from the alpha the scene gives up to 1. From makes bannerDrop the starting
    // offset, so the banner ends where the scene placed it.
    if (mc::GameObject* b = banner.get()) {
        mc::Tween::Property(*b, "CanvasGroup.alpha", 1, 0.9f).SetEase(mc::Ease::OutCubic).SetDelay(0.15f);
        mc::Tween::LocalMoveY(b->transform(), bannerDrop, 0.7f)
            .SetRelative()
            .From()
            .SetEase(mc::Ease::OutBack)
            .SetDelay(0.15f);
    }
    if (mc::GameObject* r = ring.get())
        mc::Tween::Property(*r, "Image.fillAmount", 1, 1.4f)
            .SetEase(mc::Ease::InOutQuad)
            .SetLoops(-1, mc::LoopType::Yoyo);
    // The first shake comes after half a period, 1.5 s at the default 3.
    if (shakeEvery > 0) InvokeRepeating("Shake", shakeEvery * 0.5f, shakeEvery);
}

void DemoTweens::Shake() {
    mc::GameObject* target = shakeTarget.get();
    if (!target) return;
    mc::Transform& t = target->transform();
    // A shake still running finishes first, so its rest rotation is the one shaken around.
    mc::Tween::KillTweensOf(t, true);
    mc::Tween::ShakeRotation(t, 0.6f, 28, 12);
}

}  // namespace app
