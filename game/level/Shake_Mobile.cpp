#include "game/level/Shake_Mobile.h"

#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "game/level/GameController.h"

namespace game {
namespace {

bool ShakesOnlyVertically() {
    GameController* gc = GameController::instance.get();
    if (!gc) return false;
    for (char c : gc->zoneName)
        if (c == '2') return true;
    return false;
}

}  // namespace

void Shake_Mobile::Bind(mc::FieldIO& io) {
    io("shakeTimer", shakeTimer);
    io("shakeAmount", shakeAmount);
}

void Shake_Mobile::Update() {
    mc::Camera* cam = _usingCam.get();
    if (!cam || mc::Time::timeScale() == 0) return;
    mc::Transform& t = cam->transform();
    if (shakeTimer > 0) {
        mc::Vec3 p = t.position();
        if (CameraOldYPos == kNoShake) CameraOldYPos = p.y;
        mc::Vec2 r = host().random().InsideUnitCircle();
        float dx = ShakesOnlyVertically() ? 0 : r.x * shakeAmount;
        float dy = r.y * shakeAmount;
        // Around the height the shake began at (a camera at 0 shakes about 0), never below 0.
        float y = CameraOldYPos + dy;
        t.SetPosition({p.x + dx, y < 0 ? 0 : y, p.z});
        shakeTimer -= mc::Time::deltaTime();
    } else if (CameraOldYPos != kNoShake) {
        mc::Vec3 p = t.position();
        t.SetPosition({p.x, CameraOldYPos, p.z});
        CameraOldYPos = kNoShake;
    }
}

void Shake_Mobile::ShakeCamera(float shakePwr, float shakeDur) {
    shakeTimer = shakeDur;
    shakeAmount = shakePwr;
    mc::Camera* main = mc::Camera::main();
    if (main != _usingCam.get()) _usingCam = main;
}

void Shake_Mobile::UpdateCamera() { _usingCam = mc::Camera::main(); }

}  // namespace game
