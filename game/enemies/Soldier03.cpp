#include "game/enemies/Soldier03.h"

#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void Soldier03::Bind(mc::FieldIO& io) {
    BaseEnemy::Bind(io);
    io("attackSpeed", attackSpeed);
    io("_isMelee", _isMelee);
    io("bullet", bullet);
}

void Soldier03::Start() {
    BaseEnemy::Start();
    PlayAnim(AnimationName::move, false);
    if (!_isMelee) FindBulletTemplate(bullet);
}

void Soldier03::OnEnableEnemy() {
    BaseEnemy::OnEnableEnemy();
    // Killed in the middle of a strike, it must not come back still striking.
    isAttacking = false;
    _currentAttackTime = 0;
}

void Soldier03::UpdateMoving() {
    BaseEnemy::UpdateMoving();
    if (isDeath) return;
    mc::Rigidbody2D* rb = _body.get();
    if (!_isInRange && !isAttacking) {
        // Walks on at its own speed once the player has left its range: a knife man that stopped
        // for good would stand idle wherever the player once passed him.
        PlayAnim(AnimationName::move, true);
        _currentRunSpeed = runSpeed;
        if (rb) rb->SetVelocity({_currentRunSpeed * FacingDirection().x, rb->velocity().y});
    } else if (_currentAnim != AnimationName::idle && !isAttacking) {
        PlayAnim(AnimationName::idle, true);
        if (rb) rb->SetVelocity({0, 0});
        _currentRunSpeed = 0;
    }
}

void Soldier03::UpdateAttack() {
    _currentAttackTime += mc::Time::deltaTime();
    // The wait is counted from the start of one attack to the start of the next, and it also runs
    // down while the player is out of range.
    if (_isInRange && _currentAttackTime >= attackSpeed) {
        isAttacking = true;
        _attack = StartRoutine(Attack());
        _currentAttackTime = 0;
    }
}

mc::Routine Soldier03::Attack() {
    if (_isMelee) {
        // Without health the strike is skipped, but the wait below still runs and isAttacking is
        // still cleared.
        if (_currentHp > 0) {
            PlayAnim(AnimationName::attack, false);
            CloseStrike(kStrikeRadius);
        }
        co_await mc::Wait(0.7f);
        PlayAnim(AnimationName::idle, true);
        isAttacking = false;
    } else {
        PlayAnim(AnimationName::attack, false);
        co_await mc::Wait(0.3f);
        if (mc::GameObject* shot = CopyAt(bullet.get())) Push(*shot, FacingDirection() * kShotForce);
        co_await mc::Wait(2.0f);
        isAttacking = false;
    }
}

void Soldier03::Kill() {
    BaseEnemy::Kill();
    // With the range flag off, the condition in UpdateAttack fails and no new attack starts.
    _isInRange = false;
    // A shooter killed during its wind-up would otherwise still fire when the wait ended.
    StopRoutine(_attack);
    if (_anim) PlayAnim(AnimationName::die, false);
}

}  // namespace game
