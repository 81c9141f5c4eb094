#include "game/enemies/FlyWorm.h"

#include "engine/core/Layers.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/GameLayers.h"
#include "game/player/PlayerHealth.h"

namespace game {

void FlyWorm::Bind(mc::FieldIO& io) {
    BaseEnemy::Bind(io);
    io("chasingVelocity", chasingVelocity);
}

void FlyWorm::UpdateMoving() {
    BaseEnemy::UpdateMoving();
    if (isDeath) return;
    mc::Vec2 aim = PlayerPosition().xy() + mc::Vec2{0, kAimAbove} - transform().position().xy();
    if (mc::Rigidbody2D* rb = _body.get()) rb->SetVelocity(aim.Normalized() * chasingVelocity);
}

void FlyWorm::UpdateAttack() {
    mc::Vec2 pos = transform().position().xy();
    mc::Collider2D* c =
        mc::Physics2D::OverlapCircle(pos, kTouchRadius, mc::LayerMask::Of(game::Layer::Character));
    if (!c) return;
    mc::GameObject* target = player.get();
    PlayerHealth* health = target ? target->GetComponent<PlayerHealth>() : nullptr;
    if (!health) health = c->gameObject().GetComponentInParent<PlayerHealth>();
    if (!health || health->gameObject().layer() == game::Layer::NotCollisionWithBullet) return;
    health->TakeDamage(1);
    Hit(_currentHp);
}

}  // namespace game
