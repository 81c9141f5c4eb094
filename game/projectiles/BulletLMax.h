#pragma once
// A projectile that outlives its first solid contact briefly: it shows an impact on every solid
// contact, damages enemies it strikes, and vanishes 0.2 s after the first one (at once on the
// contact that uses up its bounces, when it is destroyed on hit). Trigger contacts, enabling and
// lifetime are those of every projectile.
#include "game/projectiles/Bullet.h"

namespace game {

class BulletLMax final : public Bullet {
public:
    /// Seconds from the first solid contact to the end of the flight.
    static constexpr float kLingerAfterContact = 0.2f;

    void OnCollisionEnter2D(const mc::Collision2D& collision) override;
};

}  // namespace game
