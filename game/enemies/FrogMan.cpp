#include "game/enemies/FrogMan.h"

#include "engine/data/Fields.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void FrogMan::Bind(mc::FieldIO& io) {
    BaseEnemy::Bind(io);
    io("bullet", bullet);
}

void FrogMan::Start() {
    BaseEnemy::Start();
    FindBulletTemplate(bullet);
    PlayAnim(AnimationName::move, false);
}

void FrogMan::OnEnableEnemy() {
    BaseEnemy::OnEnableEnemy();
    PlayAnim(AnimationName::move, true);
    if (mc::Rigidbody2D* rb = _body.get()) {
        // Clears leftover velocity so that the leap starts from rest.
        rb->SetVelocity({0, 0});
        rb->AddForce({0, kLeapForce});
    }
    float px = PlayerPosition().x;
    float x = transform().position().x;
    if ((px > x && _isfacingLeft) || (px < x && !_isfacingLeft)) Flip();
}

void FrogMan::UpdateMoving() {
    BaseEnemy::UpdateMoving();
    if (isDeath || !player) return;
    mc::Rigidbody2D* rb = _body.get();
    float y = transform().position().y;
    float py = PlayerPosition().y;
    // With the player at y = 2 the firing window is 1.5 to 5.5. The flag is set before the routine
    // starts, so later frames do not start a second one.
    if (rb && rb->velocity().y < 0 && y > py - 0.5f && y < py + 3.5f && !_isAttacked) {
        _isAttacked = true;
        StartRoutine(FireRoutine());
    }
}

mc::Routine FrogMan::FireRoutine() {
    PlayAnim(AnimationName::attack, false);
    co_await mc::Wait(0.5f);
    if (mc::GameObject* shot = CopyAt(bullet.get())) {
        // Aimed after the wait, at where the player is by then; normalizing keeps the push at
        // kShotForce whatever the distance.
        mc::Vec2 aim = PlayerPosition().xy() + mc::Vec2{0, 1.1f} - transform().position().xy();
        Push(*shot, aim.Normalized() * kShotForce);
    }
}

}  // namespace game
