#pragma once
// The orthographic camera of a scene, and the damped follow that gameplay switches on and off.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace mc {

class Camera : public Component {
public:
    // Configuration.
    float orthographicSize = 5;  // half the view height, in world units
    Color backgroundColor{0.07f, 0.08f, 0.11f, 1};

    /// The scene's main camera (tag "MainCamera", else the first camera), or null.
    static Camera* main();

    /// Pixel size of the view; the renderer sets it each frame, tests set it by hand.
    static void SetScreenSize(int width, int height);
    static int screenWidth();
    static int screenHeight();

    float aspect() const;
    float halfWidth() const { return orthographicSize * aspect(); }
    /// Pixels per world unit.
    float pixelsPerUnit() const;
    /// Screen pixels have their origin at the bottom left, y up.
    Vec2 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    /// World rectangle the camera sees.
    Rect viewRect() const;

    void Bind(FieldIO& io) override;
    void OnEnable() override;
    void OnDisable() override;
};

/// Damped follow with look-ahead; disabled it leaves the camera where it is.
class CameraFollow : public Component {
public:
    // Configuration.
    Handle<GameObject> target;
    Vec2 offset{0, 0};
    float smoothTime = 0.15f;     // seconds to close most of the gap
    float lookAhead = 1.5f;       // world units ahead in the target's moving direction
    float lookAheadSpeed = 3.0f;  // how fast the look-ahead swings over
    bool followX = true;
    bool followY = true;
    bool onlyForward = false;  // never move back to the left

    void SetTarget(GameObject* t) { target = Handle<GameObject>(t); }
    void Bind(FieldIO& io) override;
    void Start() override;
    void LateUpdate() override;
    /// Jumps to the target at once (scene start, respawn).
    void Snap();

private:
    Vec2 _velocity{};
    float _lookAheadNow = 0;
    float _lastTargetX = 0;
    bool _hasLast = false;
};

}  // namespace mc
