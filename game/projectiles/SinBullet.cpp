/*
 * Moves the object up and down in its parent's space on a sine wave around the place it had at
 * Start.
 */
#include "game/projectiles/SinBullet.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"

namespace game {

void SinBullet::Bind(mc::FieldIO& io) {
    io("m_degrees", m_degrees);
    io("m_amplitude", m_amplitude);
    io("m_period", m_period);
    io("m_speed", m_speed);
    io("m_centerPosition", m_centerPosition);
}

void SinBullet::Start() {
    m_centerPosition = transform().localPosition();
}

void SinBullet::Update() {
    if (m_period != 0) m_degrees = std::fmod(m_degrees + mc::Time::deltaTime() * 360.0f / m_period, 360.0f);
    // std::fmod keeps the sign of its first argument, so a negative m_period or starting phase
    // needs this: -90 becomes 270.
    if (m_degrees < 0) m_degrees += 360.0f;
    mc::Vec3 c = m_centerPosition;
    transform().SetLocalPosition({c.x, c.y + m_amplitude * std::sin(m_degrees * mc::kDeg2Rad), c.z});
}

}  // namespace game
