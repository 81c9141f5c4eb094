/*
 * Converts between world units and pixels for an orthographic view, and eases a camera after a
 * target. Enabled cameras stand in one static list, from which main() picks, and all of them share
 * one screen size. For the follow, Snap sets the position and resets the easing state that
 * LateUpdate then carries from frame to frame.
 */
#include "engine/render/Camera.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"

namespace mc {
namespace {
int g_width = 1280;
int g_height = 720;
// Holds raw pointers in the order of enabling, so OnDisable has to take each camera out again.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cams;
    return cams;
}
}  // namespace

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Enabled()) {
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::SetScreenSize(int width, int height) {
    // At least one pixel, so aspect() does not divide by zero.
    g_width = width > 0 ? width : 1;
    g_height = height > 0 ? height : 1;
}
int Camera::screenWidth() {
    return g_width;
}
int Camera::screenHeight() {
    return g_height;
}

void Camera::OnEnable() {
    Enabled().push_back(this);
}
void Camera::OnDisable() {
    std::erase(Enabled(), this);
}

float Camera::aspect() const {
    return static_cast<float>(g_width) / static_cast<float>(g_height);
}
// The full view height is twice orthographicSize: 720 pixels at size 5 give 72 per unit.
float Camera::pixelsPerUnit() const {
    return static_cast<float>(g_height) / (2.0f * orthographicSize);
}

// The camera position lands at the screen centre. At 1280 by 720 and size 5, a point 2 units to
// the right has x = 2 * 72 + 640 = 784.
Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 c = transform().position();
    float ppu = pixelsPerUnit();
    return {(world.x - c.x) * ppu + static_cast<float>(g_width) * 0.5f,
            (world.y - c.y) * ppu + static_cast<float>(g_height) * 0.5f};
}

// Inverse of WorldToScreenPoint in x and y; z is 0 whatever the camera's depth.
Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    Vec3 c = transform().position();
    float ppu = pixelsPerUnit();
    return {c.x + (screen.x - static_cast<float>(g_width) * 0.5f) / ppu,
            c.y + (screen.y - static_cast<float>(g_height) * 0.5f) / ppu, 0};
}

Rect Camera::viewRect() const {
    Vec3 c = transform().position();
    float hw = halfWidth();
    return {c.x - hw, c.y - orthographicSize, hw * 2, orthographicSize * 2};
}

void Camera::Bind(FieldIO& io) {
    io("orthographicSize", orthographicSize);
    io("backgroundColor", backgroundColor);
}

void CameraFollow::Bind(FieldIO& io) {
    io("target", target);
    io("offset", offset);
    io("smoothTime", smoothTime);
    io("lookAhead", lookAhead);
    io("lookAheadSpeed", lookAheadSpeed);
    io("followX", followX);
    io("followY", followY);
    io("onlyForward", onlyForward);
}

void CameraFollow::Start() {
    Snap();
}

void CameraFollow::Snap() {
    GameObject* t = target.get();
    if (!t) return;
    Vec3 p = transform().position();
    Vec3 tp = t->transform().position();
    if (followX) p.x = tp.x + offset.x;
    if (followY) p.y = tp.y + offset.y;
    transform().SetPosition(p);
    // Leftover speed or look-ahead would pull the camera away after the jump, and an old
    // _lastTargetX would make the jump look like target movement.
    _velocity = {};
    _lookAheadNow = 0;
    _lastTargetX = tp.x;
    _hasLast = true;
}

void CameraFollow::LateUpdate() {
    GameObject* t = target.get();
    float dt = Time::deltaTime();
    if (!t || dt <= 0) return;
    Vec3 tp = t->transform().position();
    // Happens when Snap has not yet run with a target; the first frame then counts as no movement.
    if (!_hasLast) {
        _lastTargetX = tp.x;
        _hasLast = true;
    }
    float moved = tp.x - _lastTargetX;
    _lastTargetX = tp.x;
    // A target that stands still keeps the present look-ahead, so the view does not swing back
    // when it stops.
    float want = moved > 1e-4f ? lookAhead : (moved < -1e-4f ? -lookAhead : _lookAheadNow);
    if (onlyForward && want < 0) want = 0;
    // At the default speed of 3, swinging from 1.5 to -1.5 takes one second.
    _lookAheadNow = MoveTowards(_lookAheadNow, want, lookAheadSpeed * dt);
    Vec3 p = transform().position();
    if (followX) {
        float goal = tp.x + offset.x + _lookAheadNow;
        float nx = SmoothDamp(p.x, goal, _velocity.x, smoothTime, dt);
        // With onlyForward a step to the left is dropped; y still follows both ways.
        if (!onlyForward || nx > p.x) p.x = nx;
    }
    if (followY) p.y = SmoothDamp(p.y, tp.y + offset.y, _velocity.y, smoothTime, dt);
    transform().SetPosition(p);
}

}  // namespace mc
