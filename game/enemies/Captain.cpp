/*
 * Runs a gunner that fires timed volleys of aimed shots. A volley routine starts once when the
 * enemy begins or is reused, then each time the attack timer fills. Update feeds the distance to
 * the ground into the animator's "height"; Kill reads it back to decide whether the body must
 * drop, and landing then shows the death sprite.
 */
#include "game/enemies/Captain.h"

#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameLayers.h"

namespace game {

void Captain::Bind(mc::FieldIO& io) {
    BaseEnemy::Bind(io);
    io("delayAttackTime", delayAttackTime);
    io("attackSpeed", attackSpeed);
    io("bulletNumber", bulletNumber);
    io("bulletForce", bulletForce);
    io("DieSpr", DieSpr);
    io("bullet", bullet);
}

void Captain::Start() {
    BaseEnemy::Start();
    FindBulletTemplate(bullet);
    _started = true;
    StartRoutine(Volley());
    _currentAttackTime = 0;
}

void Captain::OnEnableEnemy() {
    BaseEnemy::OnEnableEnemy();
    isDeath = false;
    _currentAttackTime = 0;
    _currentHp = hp;
    if (mc::Rigidbody2D* rb = _body.get()) rb->SetGravityScale(kDescentGravity);
    // A trigger left set by a volley that was cut short would otherwise play an attack on reuse.
    if (mc::Animator* a = _anim.get()) a->ResetTrigger("attack");
    // A fresh one opens fire at its start; a reused one has had its start and opens fire here.
    if (_started) StartRoutine(Volley());
}

void Captain::Update() {
    BaseEnemy::Update();
    mc::RaycastHit2D hit =
        mc::Physics2D::Raycast(transform().position().xy(), {0, -1}, kGroundProbe,
                               mc::LayerMask{(1u << game::Layer::Ground) | (1u << game::Layer::HalfGround)});
    // With no ground within the probe's reach, "height" keeps its last value.
    if (hit)
        if (mc::Animator* a = _anim.get()) a->SetFloat("height", hit.distance);
}

void Captain::UpdateAttack() {
    _currentAttackTime += mc::Time::deltaTime();
    if (_currentAttackTime >= attackSpeed && _currentHp > 0) {
        float px = PlayerPosition().x;
        float x = transform().position().x;
        if ((_isfacingLeft && px > x) || (!_isfacingLeft && px < x)) Flip();
        StartRoutine(Volley());
        _currentAttackTime = 0;
    }
}

mc::Routine Captain::Volley() {
    // The count is compared as a float, so a bulletNumber of 2.5 gives three shots, at i = 0, 1
    // and 2.
    for (int i = 0; static_cast<float>(i) < bulletNumber; ++i) {
        if (mc::Animator* a = _anim.get()) a->SetTrigger("attack");
        co_await mc::Wait(delayAttackTime);
        if (mc::GameObject* shot = CopyAt(bullet.get())) {
            // Taken after the wind-up wait, so it aims 0.5 above where the player is now.
            // Normalizing keeps the push independent of distance: an offset of (3, 4) becomes
            // (0.6, 0.8) times bulletForce.
            mc::Vec2 aim = PlayerPosition().xy() + mc::Vec2{0, 0.5f} - transform().position().xy();
            Push(*shot, aim.Normalized() * bulletForce);
        }
        co_await mc::Wait(0.5f);
        if (mc::Animator* a = _anim.get()) a->ResetTrigger("attack");
    }
}

void Captain::Kill() {
    BaseEnemy::Kill();
    mc::Animator* a = _anim.get();
    // Only a death above kDropHeight needs a fall; the body is made non-kinematic so that gravity
    // can act on it.
    if (a && a->GetFloat("height") > kDropHeight)
        if (mc::Rigidbody2D* rb = _body.get()) {
            rb->SetGravityScale(1);
            rb->SetKinematic(false);
        }
}

void Captain::OnCollisionEnter2D(const mc::Collision2D& collision) {
    if (!isDeath || !collision.gameObject) return;
    int layer = collision.gameObject->layer();
    if (layer != game::Layer::Ground && layer != game::Layer::HalfGround) return;
    // Stopped first, so the animator cannot replace the sprite set below.
    if (mc::Animator* a = _anim.get()) a->SetEnabled(false);
    if (DieSpr) {
        mc::SpriteRenderer* s = spriteRen ? spriteRen.get() : GetComponent<mc::SpriteRenderer>();
        if (s) {
            s->SetSprite(DieSpr.get());
            s->visible = true;
        }
    }
}

}  // namespace game
