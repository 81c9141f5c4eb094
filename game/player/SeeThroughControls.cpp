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
    _players.reserve(4);
    _enemies.reserve(512);
}

void SeeThroughControls::RefreshFigures() {
    ++_framesSinceRefresh;
    const uint64_t version = host().structureVersion();
    if (_found && (version == _seenVersion || _framesSinceRefresh < kRefreshFrames)) return;
    _found = true;
    _seenVersion = version;
    _framesSinceRefresh = 0;
    _players.clear();
    _enemies.clear();
    // Inactive ones too: a pooled enemy wakes without the scene changing.
    host().ForEachOfType<PlayerControl>(nullptr, true, [&](PlayerControl* p) {
        _players.emplace_back(&p->gameObject());
        return true;
    });
    host().ForEachOfType<BaseEnemy>(nullptr, true, [&](BaseEnemy* e) {
        _enemies.emplace_back(e);
        return true;
    });
}

bool SeeThroughControls::SomethingBehind(const mc::CanvasGroup& control) const {
    const mc::Camera* cam = mc::Camera::main();
    auto* rt = control.gameObject().GetComponent<mc::RectTransform>();
    if (!cam || !rt) return false;
    mc::Rect r = rt->screenRect();
    auto behind = [&](const mc::GameObject& o) {
        mc::Vec3 feet = o.transform().position();
        return r.Contains(cam->WorldToScreenPoint(feet)) ||
               r.Contains(cam->WorldToScreenPoint({feet.x, feet.y + figureHeight * 0.5f, feet.z})) ||
               r.Contains(cam->WorldToScreenPoint({feet.x, feet.y + figureHeight, feet.z}));
    };
    for (const auto& h : _players) {
        const mc::GameObject* o = h.get();
        if (o && o->activeInHierarchy() && behind(*o)) return true;
    }
    for (const auto& h : _enemies) {
        const BaseEnemy* e = h.get();
        if (e && !e->isDeath && e->gameObject().activeInHierarchy() && behind(e->gameObject())) return true;
    }
    return false;
}

void SeeThroughControls::Update() {
    RefreshFigures();
    const float step = fadeSpeed * mc::Time::unscaledDeltaTime();
    for (const auto& h : controls) {
        mc::CanvasGroup* group = h.get();
        if (!group) continue;
        float target = SomethingBehind(*group) ? behindAlpha : clearAlpha;
        float a = group->alpha;
        group->alpha = a < target ? std::min(a + step, target) : std::max(a - step, target);
    }
}

}  // namespace game
