#include "game/enemies/DCokka.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"
#include "game/enemies/EnemyEffects.h"
#include "game/projectiles/Bullet.h"

namespace game {

void DCokka::Bind(mc::FieldIO& io) {
    BaseEnemy::Bind(io);
    io("attackSpeed", attackSpeed);
    io("bulletNumber", bulletNumber);
    io("bulletForce", bulletForce);
    io("rotateByTween", rotateByTween);
    io("particleExplosion", particleExplosion);
    io("bullet", bullet);
    io("AllowShake", AllowShake);
}

void DCokka::Start() {
    BaseEnemy::Start();
    FindBulletTemplate(bullet);
    PlayAnim(AnimationName::idle, true);
}

void DCokka::OnEnableEnemy() {
    BaseEnemy::OnEnableEnemy();
    _currentAttackTime = 0;
    _attackTime = 0;
    _currentBulletSpawned = 0;
    PlayAnim(AnimationName::idle, true);
}

void DCokka::UpdateAttack() {
    float dt = mc::Time::deltaTime();
    _currentAttackTime += dt;
    if (_currentAttackTime >= attackSpeed && _currentHp > 0 && _isInRange) {
        _isAttacked = true;
        _currentAttackTime = 0;
    }
    if (!_isAttacked) return;
    _attackTime += dt;
    if (_attackTime >= kShotEvery) {
        PlayAnim(std::string_view("attack"), false);
        _attackTime = 0;
        _currentBulletSpawned += 1;
        if (mc::GameObject* shot = CopyAt(bullet.get())) {
            if (Bullet* b = shot->GetComponent<Bullet>()) b->target = player;
            if (!_isfacingLeft) shot->transform().SetLocalScale({-1, 1, 1});
            shot->SetActive(true);
            if (rotateByTween) {
                // A shot with a body spins by its body: turning its transform every frame would make
                // the physics move the body by hand each step.
                if (auto* rb = shot->GetComponent<mc::Rigidbody2D>()) {
                    rb->SetAngularDrag(0);  // an even spin, as long as it flies
                    rb->SetAngularVelocity(kSpinTurns * 360 / kSpinPeriod);
                } else
                    mc::Tween::Spin(shot->transform(), kSpinTurns * 360, kSpinPeriod)
                        .SetEase(mc::Ease::Linear)
                        .SetLoops(-1, mc::LoopType::Incremental);
            }
            bulletForce = _isfacingLeft ? -std::fabs(bulletForce) : std::fabs(bulletForce);
            Push(*shot, {bulletForce, 0});
        }
    }
    if (_currentBulletSpawned >= bulletNumber) {
        PlayAnim(AnimationName::move, true);
        PlayAnim(AnimationName::idle, true);
        _isAttacked = false;
        _currentBulletSpawned = 0;
    }
}

void DCokka::Kill() {
    BaseEnemy::Kill();
    if (AllowShake) EnemyEffects::ShakeCamera(0.4f, 0.4f);
    PlayAnim(AnimationName::die, false);
    if (!particleExplosion.empty())
        EnemyEffects::PlaceEffect(particleExplosion, transform().position(), kDeathEffectLife);
}

}  // namespace game
