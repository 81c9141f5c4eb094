/*
 * Drives an enemy that crawls, climbs walls and leaps at the player. While the player is out of
 * range the movement step sets velocity and gravity; in range it stops the body and leaves it to
 * the leap in the attack step. Climbing switches gravity off, and walking, leaping, waking and
 * dying each restore it.
 */
#include "game/enemies/Bug_1.h"

#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/GameLayers.h"
#include "game/player/PlayerHealth.h"

namespace game {
namespace {

constexpr mc::LayerMask kWalkable{(1u << game::Layer::Ground) | (1u << game::Layer::HalfGround)};

}  // namespace

void Bug_1::Bind(mc::FieldIO& io) {
    BaseEnemy::Bind(io);
    io("attackSpeed", attackSpeed);
}

mc::Transform* Bug_1::Sprite() const {
    return transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
}

void Bug_1::PlaceSprite(mc::Vec3 local, float rotation) {
    if (mc::Transform* s = Sprite()) {
        s->SetLocalRotation(rotation);
        s->SetLocalPosition(local);
    }
}

void Bug_1::OnEnableEnemy() {
    BaseEnemy::OnEnableEnemy();
    _isInRange = false;
    _isAttacked = false;
    _isStoped = false;
    _currentAttackTime = 0;
    PlaceSprite(kSpriteOnGround, 0);
    if (mc::Rigidbody2D* rb = _body.get()) rb->SetGravityScale(kGravity);
    PlayAnim(std::string_view("move"), true);
}

void Bug_1::UpdateMoving() {
    BaseEnemy::UpdateMoving();
    if (isDeath) return;
    mc::Rigidbody2D* rb = _body.get();
    if (_isInRange) {
        // Stops the body only on the first frame in range, since zeroing it every frame would
        // cancel the leap. Gravity is left alone, so a bug caught mid-climb hangs there until it
        // leaps.
        if (!_isStoped) {
            if (rb) rb->SetVelocity({0, 0});
            _isStoped = true;
        }
        return;
    }
    _isStoped = false;
    mc::Vec2 facing = FacingDirection();
    // The ray starts 0.05 behind the bug, so 0.25 of its 0.3 length reaches ahead: at x = 2 facing
    // left it runs from 2.05 to 1.75.
    mc::Vec2 from = transform().position().xy() + mc::Vec2{-0.05f * facing.x, 0.03f};
    if (mc::Physics2D::Raycast(from, facing, kWallProbe, kWalkable)) {
        PlaceSprite(_isfacingLeft ? kSpriteOnLeftWall : kSpriteOnRightWall, _isfacingLeft ? -90.0f : 90.0f);
        if (rb) {
            rb->SetGravityScale(0);
            rb->SetVelocity({0, kClimbSpeed});
        }
    } else {
        PlaceSprite(kSpriteOnGround, 0);
        if (rb) {
            rb->SetGravityScale(kGravity);
            rb->SetVelocity({_currentRunSpeed * facing.x, rb->velocity().y});
        }
    }
}

void Bug_1::UpdateAttack() {
    mc::Rigidbody2D* rb = _body.get();
    if (_isInRange && _currentAttackTime <= 0) {
        _isAttacked = false;
        _currentAttackTime = attackSpeed;
        if (rb) {
            rb->AddForce({_isfacingLeft ? -kLeapForce.x : kLeapForce.x, kLeapForce.y});
            rb->SetGravityScale(kGravity);
        }
    }
    if (_currentAttackTime > 0) _currentAttackTime -= mc::Time::deltaTime();
    mc::Vec2 pos = transform().position().xy();
    _isGrounded = static_cast<bool>(mc::Physics2D::Raycast(pos, {0, -1}, kGroundProbe, kWalkable));
    // Contact hurts only with no walkable ground within 0.05 below. Range is not tested here, so a
    // climb counts as airborne too.
    if (_isGrounded) return;
    mc::Collider2D* c =
        mc::Physics2D::OverlapCircle(pos, kStrikeRadius, mc::LayerMask::Of(game::Layer::Character));
    if (!c) return;
    PlayerHealth* health = c->gameObject().GetComponentInParent<PlayerHealth>();
    if (!health) return;
    if (health->gameObject().layer() == game::Layer::NotCollisionWithBullet) return;
    health->TakeDamage(1);
}

void Bug_1::Kill() {
    BaseEnemy::Kill();
    // A bug killed while climbing has zero gravity and a turned sprite; both go back to their
    // ground values.
    if (mc::Rigidbody2D* rb = _body.get()) rb->SetGravityScale(kGravity);
    PlaceSprite(kSpriteOnGround, 0);
}

}  // namespace game
