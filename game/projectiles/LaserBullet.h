#pragma once
// A continuous beam drawn as a line from StartPos. While IsStartLaser is set (by animation data)
// the beam is cast each frame: cut where it meets something on _ColliLayer, which takes 1 damage
// that frame; otherwise it reaches EndPos. Its pattern scrolls along the beam.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace mc {
class LineRenderer;
}

namespace game {

class LaserBullet final : public mc::Component {
public:
    /// Length of the cast from StartPos.
    static constexpr float kReach = 10;
    /// Pattern lengths scrolled per second, and the span the scroll position wraps in.
    static constexpr float kScrollSpeed = 2, kScrollWrap = 10;

    // Configuration.
    mc::Handle<mc::GameObject> StartPos;
    mc::Handle<mc::GameObject> EndPos;
    bool IsStartLaser = false;  // switched by animation data
    mc::LayerMask _ColliLayer;
    float _Offset = 0.25f;  // beam width at both ends
    bool AllowDamage = false;

    // Run time.
    float textureOffset = 0;
    bool isOn = false;
    mc::Vec3 Direct{};
    mc::Handle<mc::LineRenderer> _LineLaser;

    void Bind(mc::FieldIO& io) override;
    void Awake() override;
    void Update() override;

    /// Hides the beam.
    void OffLaser();

    MC_CALLS(mc::Component, MC_CALL(LaserBullet, OffLaser))

private:
    void ShowLine(bool shown);
};

}  // namespace game
