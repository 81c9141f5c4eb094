#include "game/enemies/Soldier01.h"

#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/enemies/EnemyShots.h"

namespace game {

void Soldier01::Bind(mc::FieldIO& io) {
    BaseEnemy::Bind(io);
    io("isThrowGrenade", isThrowGrenade);
    io("attackSpeed", attackSpeed);
    io("throwForce", throwForce);
    io("throwUpForce", throwUpForce);
    io("bullet", bullet);
}

void Soldier01::Start() {
    BaseEnemy::Start();
    FindBulletTemplate(bullet);
    PlayAnim(AnimationName::move, false);
}

void Soldier01::OnEnableEnemy() {
    BaseEnemy::OnEnableEnemy();
    isAttacking = false;
    _currentAttackTime = 0;
}

void Soldier01::UpdateMoving() {
    BaseEnemy::UpdateMoving();
    if (isDeath) return;
    mc::Rigidbody2D* rb = _body.get();
    if (!_isInRange && !isAttacking) {
        PlayAnim(AnimationName::move, true);
        _currentRunSpeed = runSpeed;
        if (rb) rb->SetVelocity({runSpeed * FacingDirection().x, rb->velocity().y});
    } else if (_currentAnim != AnimationName::idle && !isAttacking) {
        // Reached only while the recorded animation is not idle, so the stop is not repeated on
        // each frame of standing.
        PlayAnim(AnimationName::idle, true);
        if (rb) rb->SetVelocity({0, 0});
        _currentRunSpeed = 0;
    }
}

void Soldier01::UpdateAttack() {
    _currentAttackTime += mc::Time::deltaTime();
    // The timer also runs while the player is out of range, so after a walk longer than
    // attackSpeed the first attack comes as soon as the range is entered.
    if (_isInRange && _currentAttackTime >= attackSpeed) {
        isAttacking = true;
        StartRoutine(isThrowGrenade ? ThrowRoutine() : FireRoutine());
        _currentAttackTime = 0;
    }
}

mc::Routine Soldier01::FireRoutine() {
    PlayAnim(AnimationName::attack, false);
    // The wait follows the second shot as well, so the volley holds isAttacking for 2 x 0.5 = 1 s.
    for (int i = 0; i < 2; ++i) {
        if (mc::GameObject* shot = CopyAt(bullet.get())) Push(*shot, FacingDirection() * kShotForce);
        co_await mc::Wait(0.5f);
    }
    isAttacking = false;
    PlayAnim(AnimationName::idle, true);
}

mc::Routine Soldier01::ThrowRoutine() {
    PlayAnim(AnimationName::attack, false);
    co_await mc::Wait(0.3f);
    if (mc::GameObject* grenade = CopyAt(bullet.get())) {
        EnemyShots::SetMissileFacing(*grenade, _isfacingLeft);
        grenade->transform().SetLocalScale(1);
        // The two pushes add up to an arc: with the defaults, 300 along the facing side and 250
        // upwards.
        Push(*grenade, FacingDirection() * throwForce + mc::Vec2{0, throwUpForce});
    }
    co_await mc::Wait(1.0f);
    // Recorded without being played: the next idle request is skipped.
    _currentAnim = AnimationName::idle;
    isAttacking = false;
}

void Soldier01::Kill() {
    BaseEnemy::Kill();
    if (_anim) PlayAnim(AnimationName::die, false);
}

}  // namespace game
