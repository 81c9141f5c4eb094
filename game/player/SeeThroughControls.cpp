/*
 * Each frame this gathers the objects of the player and of the enemies that are not dead into
 * _figures, then projects points of each onto the screen and tests them against every control's
 * rectangle. The result picks a target alpha, and the control's CanvasGroup moves one step towards
 * it. _figures has to be refilled before SomethingBehind is asked, because that method reads
 * nothing else about the fight.
 */
#include "game/player/SeeThroughControls.h"

#include <algorithm>

#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/enemies/BaseEnemy.h"
#include "game/player/PlayerControl.h"

namespace game {

void SeeThroughControls::Bind(mc::FieldIO& io) {
    io("controls", controls);
    io("clearAlpha", clearAlpha);
    io("behindAlpha", behindAlpha);
    io("fadeSpeed", fadeSpeed);
    io("figureHeight", figureHeight);
}

void SeeThroughControls::Awake() {
    _figures.reserve(256);
}

bool SeeThroughControls::SomethingBehind(const mc::CanvasGroup& control) const {
    const mc::Camera* cam = mc::Camera::main();
    auto* rt = control.gameObject().GetComponent<mc::RectTransform>();
    // Without a camera or a rectangle the control counts as having nothing behind it, so it
    // settles at clearAlpha.
    if (!cam || !rt) return false;
    mc::Rect r = rt->screenRect();
    for (const mc::GameObject* o : _figures) {
        mc::Vec3 feet = o->transform().position();
        // Feet, middle and head are tested, so a figure counts even when only its upper part is
        // behind the control.
        if (r.Contains(cam->WorldToScreenPoint(feet)) ||
            r.Contains(cam->WorldToScreenPoint({feet.x, feet.y + figureHeight * 0.5f, feet.z})) ||
            r.Contains(cam->WorldToScreenPoint({feet.x, feet.y + figureHeight, feet.z})))
            return true;
    }
    return false;
}

void SeeThroughControls::Update() {
    // Cached type searches: a steady frame walks no scene tree.
    _figures.clear();
    host().ForEachOfType<PlayerControl>(nullptr, false, [&](PlayerControl* p) {
        _figures.push_back(&p->gameObject());
        return true;
    });
    host().ForEachOfType<BaseEnemy>(nullptr, false, [&](BaseEnemy* e) {
        if (!e->isDeath) _figures.push_back(&e->gameObject());
        return true;
    });
    // Unscaled time keeps the fade running at the same pace while the game is slowed or paused. At
    // 5 per second, going from 0.7 to 0.3 takes 0.08 s.
    const float step = fadeSpeed * mc::Time::unscaledDeltaTime();
    for (const auto& h : controls) {
        mc::CanvasGroup* group = h.get();
        if (!group) continue;
        float target = SomethingBehind(*group) ? behindAlpha : clearAlpha;
        float a = group->alpha;
        // The clamp to the target stops a long frame from overshooting and making the alpha
        // flicker around it.
        group->alpha = a < target ? std::min(a + step, target) : std::max(a - step, target);
    }
}

}  // namespace game
