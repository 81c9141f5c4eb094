#include "game/enemies/Girida.h"

#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/enemies/EnemyEffects.h"

namespace game {

void Girida::Bind(mc::FieldIO& io) {
    BaseEnemy::Bind(io);
    io("maxBomb", maxBomb);
    io("bomb", bomb);
    io("attackspeed", attackspeed);
    io("particleExplosion", particleExplosion);
}

void Girida::OnEnableEnemy() {
    BaseEnemy::OnEnableEnemy();
    // A tank killed mid-salvo comes back from the pool with a fresh salvo timer.
    _currentBomb = 0;
    _currentTime = 0;
    _currentAttackTime = 0;
}

void Girida::UpdateMoving() {
    BaseEnemy::UpdateMoving();
    if (isDeath) return;
    if (_currentFlipCount <= 0 && (AtEdgeFacingOut(true, kEdgeMargin) || AtEdgeFacingOut(false, kEdgeMargin)))
        Flip();
    if (_isAttacked) return;
    PlayAnim(AnimationName::move, true);
    if (mc::Rigidbody2D* rb = _body.get())
        rb->SetVelocity({_currentRunSpeed * FacingDirection().x, rb->velocity().y});
}

void Girida::UpdateAttack() {
    float dt = mc::Time::deltaTime();
    _currentAttackTime += dt;
    if (_currentAttackTime >= attackspeed && _currentHp > 0 && _isInRange) {
        _isAttacked = true;
        _currentAttackTime = 0;
    }
    if (!_isAttacked) return;
    PlayAnim(AnimationName::attack, true);
    _currentTime += dt;
    if (_currentTime < kShellEvery) return;
    _currentTime = 0;
    if (const mc::GameObject* tmpl = bomb.get())
        if (mc::GameObject* shell = CopyAt(tmpl)) {
            mc::Vec3 p = PlayerPosition();
            mc::Vec3 x = transform().position();
            Push(*shell, mc::Vec2{p.x - x.x, p.y + kLobAbove - x.y} * kLobGain + mc::Vec2{0, kLobLift});
        }
    if (++_currentBomb >= maxBomb) {
        _isAttacked = false;
        _currentBomb = 0;
    }
}

void Girida::Kill() {
    BaseEnemy::Kill();
    EnemyEffects::ShakeCamera(0.4f, 0.4f);
    if (!particleExplosion.empty())
        EnemyEffects::PlaceEffect(particleExplosion, transform().position(), kDeathEffectLife);
}

}  // namespace game
