/*
 * Runs a charger whose movement step takes no notice of _isAttacking. UpdateMoving sets the
 * leftward speed, and UpdateAttack begins a strike and times the pause after it through
 * _isAttacking and _currentAttackTime. OnEnableEnemy and Kill both clear _isAttacking, so a reused
 * soldier can strike at once.
 */
#include "game/enemies/Soldier05.h"

#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/GameLayers.h"

namespace game {

void Soldier05::Bind(mc::FieldIO& io) {
    BaseEnemy::Bind(io);
    io("_attackTime", _attackTime);
}

void Soldier05::OnEnableEnemy() {
    BaseEnemy::OnEnableEnemy();
    _isAttacking = false;
    _currentAttackTime = 0;
}

void Soldier05::UpdateMoving() {
    BaseEnemy::UpdateMoving();
    if (isDeath) return;
    if (mc::Rigidbody2D* rb = _body.get()) rb->SetVelocity({-_currentRunSpeed, rb->velocity().y});
}

void Soldier05::UpdateAttack() {
    if (!player) return;
    float d = mc::Vec2::Distance(transform().position().xy(), PlayerPosition().xy());
    if (d < kStrikeDistance && !_isAttacking) {
        if (_currentHp <= 0) return;
        PlayAnim(AnimationName::attack, false);
        CloseStrike(kStrikeRadius);
        _isAttacking = true;
    }
    // Leaving range does not cut a strike short: the timer runs on until _attackTime, then the run
    // animation returns. With 0.7 s, a player who stays is struck again on the update after that.
    if (d >= kStrikeDistance && !_isAttacking) return;
    if (_currentHp <= 0) return;
    _currentAttackTime += mc::Time::deltaTime();
    if (_currentAttackTime >= _attackTime) {
        _currentAttackTime = 0;
        _isAttacking = false;
        PlayAnim(AnimationName::move, true);
    }
}

void Soldier05::Kill() {
    BaseEnemy::Kill();
    _isAttacking = false;
}

void Soldier05::OnCollisionEnter2D(const mc::Collision2D& collision) {
    if (!collision.gameObject || collision.gameObject->layer() != game::Layer::Ground) return;
    if (!isDeath && !_isAttacking) PlayAnim(AnimationName::move, true);
}

}  // namespace game
