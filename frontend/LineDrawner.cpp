/*
 * Shooter records the start, the target and a zeroed clock; Update then moves the object along
 * that straight line until it arrives.
 */
#include "frontend/LineDrawner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {
namespace {
// Fast at first, slow at the end: x = 0.5 gives 1 - 0.5 * 0.5 = 0.75, so half the time covers
// three quarters of the way.
float OutQuad(float x) {
    return 1 - (1 - x) * (1 - x);
}
}  // namespace

void LineDrawner::Awake() {
    mc::Renderer2D* line = GetComponent<mc::Renderer2D>();
    _myLine = line;
    if (line) line->sortingLayer.assign(kSortingLayer);
}

void LineDrawner::Shooter(mc::Vec2 endPos) {
    _from = transform().position();
    _to = mc::Vec3(endPos.x, endPos.y, 0);
    _elapsed = 0;
    _flying = true;
}

void LineDrawner::Update() {
    if (!_flying) return;
    _elapsed += mc::Time::deltaTime();
    float p = std::clamp(_elapsed / kFlightTime, 0.0f, 1.0f);
    if (p >= 1) {
        transform().SetPosition(_to);
        _flying = false;
        gameObject().SetActive(false);
        return;
    }
    float e = OutQuad(p);
    transform().SetPosition(_from + (_to - _from) * e);
}

}  // namespace game
