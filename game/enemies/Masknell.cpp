#include "game/enemies/Masknell.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameLayers.h"
#include "game/enemies/EnemyEffects.h"

namespace game {

void Masknell::Bind(mc::FieldIO& io) {
    BaseEnemy::Bind(io);
    io("maxBomb", maxBomb);
    io("bullet", bullet);
    io("gun", gun);
    io("attackspeed", attackspeed);
    io("particleExplosion", particleExplosion);
}

void Masknell::OnEnableEnemy() {
    BaseEnemy::OnEnableEnemy();
    _crashed = false;
    // A burst cut short by the death must not carry over to the next flight.
    _currentBomb = 0;
    _currentTime = 0;
    _currentAttackTime = 0;
    if (mc::Rigidbody2D* rb = _body.get()) rb->SetGravityScale(0);
}

void Masknell::Update() {
    // The limit is tested before the addition: at 0.02 s a frame the scale grows by 0.06, so 1.98
    // still passes and becomes 2.04, where it stays.
    if (isDeath)
        if (mc::Rigidbody2D* rb = _body.get(); rb && rb->gravityScale() <= kMaxFallGravity)
            rb->SetGravityScale(rb->gravityScale() + kFallGravityRate * mc::Time::deltaTime());
    BaseEnemy::Update();
}

void Masknell::UpdateMoving() {
    BaseEnemy::UpdateMoving();
    if (isDeath) return;
    HoverBetweenEdges(kEdgeMargin);
}

void Masknell::UpdateAttack() {
    float dt = mc::Time::deltaTime();
    _currentAttackTime += dt;
    // This timer keeps running during a burst, so attackspeed is measured from burst start to
    // burst start.
    if (_currentAttackTime >= attackspeed && _currentHp > 0) {
        _isAttacked = true;
        _currentAttackTime = 0;
    }
    if (_isAttacked) {
        PlayAnim(AnimationName::attack, true);
        _currentTime += dt;
        if (_currentTime >= kShotEvery) {
            _currentTime = 0;
            if (const mc::GameObject* tmpl = bullet.get()) {
                float angle = tmpl->transform().rotation();
                // Facing mirrors only the rotation of the shot; its flight direction comes from
                // gunRotateDirection.
                if (!_isfacingLeft) angle = -angle;
                if (mc::GameObject* shot = CopyAt(tmpl, tmpl->transform().position(), angle))
                    Push(*shot, gunRotateDirection.Normalized() * kShotForce);
            }
            // Counted even when no shot was made, so a missing template cannot keep the burst
            // going for ever.
            ++_currentBomb;
            if (_currentBomb >= maxBomb) {
                PlayAnim(AnimationName::move, true);
                _isAttacked = false;
                _currentBomb = 0;
            }
        }
    }
    if (mc::GameObject* g = gun.get()) {
        gunRotateDirection = PlayerPosition().xy() - g->transform().position().xy();
        // A zero vector has no direction, so the gun then keeps its last rotation.
        if (gunRotateDirection.x != 0 || gunRotateDirection.y != 0) {
            float deg = std::atan2(gunRotateDirection.y, gunRotateDirection.x) * mc::kRad2Deg;
            g->transform().SetRotation(_isfacingLeft ? deg : deg + 180);
        }
    }
}

void Masknell::OnCollisionEnter2D(const mc::Collision2D& collision) {
    if (!isDeath || !collision.gameObject) return;
    int layer = collision.gameObject->layer();
    if (layer != game::Layer::Ground && layer != game::Layer::HalfGround) return;
    // One explosion per wreck, however often it bounces.
    if (_crashed) return;
    _crashed = true;
    if (!particleExplosion.empty()) {
        EnemyEffects::ShakeCamera(0.5f, 0.5f);
        EnemyEffects::PlaceEffect(particleExplosion, transform().position(), 3);
        PlayShared(dieSound);
    }
    if (mc::SpriteRenderer* s = spriteRen.get()) s->SetColor(kWreckTint);
}

}  // namespace game
