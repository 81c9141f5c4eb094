/*
 * Offsets the tracked camera by a random point in a disc on each tick while a timer runs, then
 * puts it back. ShakeCamera sets the timer and radius and Update does the moving. CameraOldYPos is
 * both the resting height and the in-progress flag. Sideways offsets are subtracted again, so x
 * may scroll during a shake, while y is held around the saved height.
 */
#include "game/level/Shake_Mobile.h"

#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "game/level/GameController.h"
#include "profile/ControlOptions.h"

namespace game {
namespace {

bool ShakesOnlyVertically() {
    GameController* gc = GameController::instance.get();
    if (!gc) return false;
    // The zone name lower-cased contains "2": digits have no case.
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
    // At time scale 0 the tick is skipped whole, so a pause neither moves the camera nor uses up
    // shake time.
    if (!cam || mc::Time::timeScale() == 0) return;
    mc::Transform& t = cam->transform();
    if (shakeTimer > 0) {
        mc::Vec3 p = t.position();
        if (CameraOldYPos == kNoShake) {
            CameraOldYPos = p.y;
            _lastDx = 0;
        }
        mc::Vec2 r = host().random().InsideUnitCircle();
        float dx = ShakesOnlyVertically() ? 0 : r.x * shakeAmount;
        float y = CameraOldYPos + r.y * shakeAmount;
        // With a base x of 10, a last offset of 0.3 and a new one of -0.2, x goes from 10.3 to
        // 9.8.
        t.SetPosition({p.x - _lastDx + dx, y < 0 ? 0 : y, p.z});
        _lastDx = dx;
        shakeTimer -= mc::Time::deltaTime();
    } else if (CameraOldYPos != kNoShake) {
        mc::Vec3 p = t.position();
        t.SetPosition({p.x - _lastDx, CameraOldYPos, p.z});
        _lastDx = 0;
        CameraOldYPos = kNoShake;
    }
}

void Shake_Mobile::ShakeCamera(float shakePwr, float shakeDur) {
    shakeTimer = shakeDur;
    // The player's shake strength (off, half, full) scales every shake.
    shakeAmount = shakePwr * ControlOptions::ShakeScale();
    mc::Camera* main = mc::Camera::main();
    if (main != _usingCam.get()) {
        // A shake in progress on the old camera is forgotten, not restored onto the new one.
        _usingCam = main;
        CameraOldYPos = kNoShake;
        _lastDx = 0;
    }
}

void Shake_Mobile::UpdateCamera() {
    mc::Camera* main = mc::Camera::main();
    if (main == _usingCam.get()) return;
    _usingCam = main;
    CameraOldYPos = kNoShake;
    _lastDx = 0;
}

}  // namespace game
