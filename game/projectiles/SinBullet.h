#pragma once
// The moving child of a weaving projectile: swings sideways about where it sat, across the line of
// fire of its rotated parent. Phase and amplitude carry over between pooled flights.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class SinBullet final : public mc::Component {
public:
    // Configuration.
    float m_degrees = 0;    // phase, kept in [0, 360)
    float m_amplitude = 1;  // local units; its sign sets which way the weave starts
    float m_period = 1;     // seconds per full weave
    float m_speed = 1;      // not used

    // Run time.
    mc::Vec3 m_centerPosition{};

    void Bind(mc::FieldIO& io) override;
    void Start() override;
    void Update() override;

    /// Multiplies the amplitude (it does not replace it).
    void SetAmplitude(float m_amp) { m_amplitude *= m_amp; }
};

}  // namespace game
