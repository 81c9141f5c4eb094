/*
 * Adds an aimed barrel and burst fire to the common enemy. UpdateMoving turns the barrel and
 * leaves the aim in gunRotateDirection, which UpdateAttack reuses to push each shot. Two timers
 * drive the attack: one starts bursts, the other spaces the shots inside a burst.
 */
#include "game/projectiles/AutomaticGun.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/data/Fields.h"

namespace game {

void AutomaticGun::Bind(mc::FieldIO& io) {
    BaseEnemy::Bind(io);
    io("gun", gun);
    io("bullet", bullet);
    io("attackspeed", attackspeed);
    io("maxBomb", maxBomb);
    io("lightObj", lightObj);
    io("fireEffect", fireEffect);
}

void AutomaticGun::OnEnableEnemy() {
    BaseEnemy::OnEnableEnemy();
    // A turret reused from the pool starts with an empty burst and a fresh timer.
    _currentBomb = 0;
    _currentTime = 0;
    _currentAttackTime = 0;
}

void AutomaticGun::UpdateMoving() {
    BaseEnemy::UpdateMoving();
    RotateGun();
}

void AutomaticGun::RotateGun() {
    mc::GameObject* g = gun.get();
    if (!g) return;
    gunRotateDirection = PlayerPosition() + mc::Vec3{0, kAimHeight, 0} - g->transform().position();
    mc::Vec2 d = gunRotateDirection.xy();
    // A target right on the barrel gives no direction, so the last angle stays.
    if (d.SqrLength() < 1e-10f) return;
    float a = std::atan2(d.y, d.x) * mc::kRad2Deg;
    // Facing right adds half a turn: a player at 30 degrees sets the barrel to 210.
    g->transform().SetRotation(_isfacingLeft ? a : a + 180);
}

void AutomaticGun::UpdateAttack() {
    float dt = mc::Time::deltaTime();
    _currentAttackTime += dt;
    if (_currentAttackTime >= attackspeed && _currentHp > 0) {
        _isAttacked = true;
        // Restarted when the burst begins, not when it ends, so attackspeed runs from burst to
        // burst. With the defaults a burst begins at 2 s, fires at about 2.2, 2.4 and 2.6 s, and
        // the next begins at 4 s.
        _currentAttackTime = 0;
    }
    if (!_isAttacked) return;
    _currentTime += dt;
    if (_currentTime < kShotEvery) return;
    _currentTime = 0;
    if (const mc::GameObject* tmpl = bullet.get()) {
        float angle = tmpl->transform().rotation();
        if (!_isfacingLeft) angle = -angle;
        if (mc::GameObject* shot = CopyAt(tmpl, tmpl->transform().position(), angle)) {
            shot->SetActive(true);
            if (mc::GameObject* light = lightObj.get()) light->SetActive(true);
            if (mc::GameObject* fx = fireEffect.get()) fx->SetActive(true);
            // Normalized, so the push is equally strong whatever the distance to the player.
            Push(*shot, gunRotateDirection.xy().Normalized() * kShotForce);
        }
    }
    // Counted even when no copy could be made, so the burst still ends.
    if (++_currentBomb >= maxBomb) {
        _isAttacked = false;
        _currentBomb = 0;
    }
}

}  // namespace game
