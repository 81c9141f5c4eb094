#pragma once
// Shakes the main camera on big deaths and explosions. Lives on the persistent character-trial
// object and is pointed at each gameplay scene's camera when the scene starts. The camera jitters
// around where it stood: the offsets of one tick are taken back on the next, so a stopped camera
// does not wander, and the height never goes below 0. Zone 2 shakes only vertically.
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"

namespace game {

class Shake_Mobile final : public mc::Component {
public:
    static constexpr float kNoShake = -100;

    float shakeTimer = 0;   // seconds of shake left
    float shakeAmount = 0;  // radius
    /// The camera's y before the shake; kNoShake while none is in progress.
    float CameraOldYPos = kNoShake;
    mc::Handle<mc::Camera> _usingCam;
    /// The horizontal offset applied on the last shaking tick.
    float _lastDx = 0;
    /// Its own numbers: a shake is for the eye and must not move the game's random sequence.
    mc::Random _jitter;

    void Bind(mc::FieldIO& io) override;
    void Update() override;

    /// A shake of radius shakePwr for shakeDur seconds on the main camera.
    void ShakeCamera(float shakePwr, float shakeDur);
    /// Takes the current main camera.
    void UpdateCamera();
};

}  // namespace game
