#include "game/enemies/Dog.h"

#include <cmath>

#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/GameLayers.h"
#include "game/projectiles/Bullet.h"

namespace game {

void Dog::Bind(mc::FieldIO& io) {
    BaseEnemy::Bind(io);
    io("bombBoxs", bombBoxs);
    io("bomb", bomb);
    io("attackSpeed", attackSpeed);
    io("groundChecker", groundChecker);
}

void Dog::Start() {
    BaseEnemy::Start();
    if (!bomb)
        if (mc::Transform* t = transform().Find("Bomb")) bomb = &t->gameObject();
}

void Dog::OnEnableEnemy() {
    BaseEnemy::OnEnableEnemy();
    ReleaseBomb();
    _currentAttackTime = 0;
    currentForm = BodyForm::attack;
    StartRoutine(PickUp());
}

void Dog::Freeze(bool frozen) {
    mc::Rigidbody2D* rb = _body.get();
    if (!rb) return;
    if (frozen) rb->SetVelocity({0, 0});
    rb->SetKinematic(frozen);
}

mc::Routine Dog::PickUp() {
    Freeze(true);
    PlayAnim(AnimationName::idle, true);
    co_await mc::Wait(kPickUpTime);
    Freeze(false);
}

void Dog::UpdateMoving() {
    BaseEnemy::UpdateMoving();
    if (isDeath) return;
    mc::Rigidbody2D* rb = _body.get();
    if (rb && rb->isKinematic()) return;
    mc::Vec2 pos = transform().position().xy();
    mc::Vec2 end = groundChecker ? groundChecker->transform().position().xy() : pos + mc::Vec2{0, -0.1f};
    grounded = static_cast<bool>(mc::Physics2D::Linecast(pos, end, mc::LayerMask::Of(game::Layer::Ground)));
    bool carrying = currentForm == BodyForm::attack;
    mc::Vec2 target = carrying ? PlayerPosition().xy() : bombBoxs;
    // Across only, also on the way back: a spawn marker set above or below the dog's ground was
    // never within a unit in a straight line, so the dog turned round over it every frame and
    // never took a new bomb.
    float distance = std::fabs(target.x - pos.x);
    float vx = 0;
    if (pos.x < target.x) {
        if (_isfacingLeft && distance > kArrive) Flip();
        vx = _currentRunSpeed;
    } else {
        if (!_isfacingLeft && distance > kArrive) Flip();
        vx = -_currentRunSpeed;
    }
    if (grounded && rb) {
        rb->SetVelocity({vx, rb->velocity().y});
        // The idle and drop poses are played by the routines; running shows the run.
        PlayAnim(AnimationName::move, true);
    }
}

void Dog::UpdateAttack() {
    _currentAttackTime += mc::Time::deltaTime();
    if (_isInRange && _currentAttackTime >= attackSpeed && !_isAttacked) {
        _isAttacked = true;
        _currentAttackTime = 0;
    }
    mc::Vec2 pos = transform().position().xy();
    if (std::fabs(PlayerPosition().x - pos.x) < kArrive && currentForm == BodyForm::attack && _isAttacked) {
        currentForm = BodyForm::move;
        _isAttacked = false;
        StartRoutine(Drop());
    }
    if (std::fabs(bombBoxs.x - pos.x) < kArrive && currentForm == BodyForm::move) {
        currentForm = BodyForm::attack;
        StartRoutine(PickUp());
    }
}

mc::Routine Dog::Drop() {
    Freeze(true);
    PlayAnim(AnimationName::die, false);
    ReleaseBomb();
    if (mc::GameObject* b = CopyAt(bomb.get())) {
        if (auto* brb = b->GetComponent<mc::Rigidbody2D>()) brb->SetKinematic(true);
        if (auto* bullet = b->GetComponent<Bullet>()) bullet->SetEnabled(false);
        b->SetActive(true);
        _hangingBomb = b;
    }
    co_await mc::Wait(kDropHold);
    Freeze(false);
    co_await mc::Wait(kBombHang);
    ReleaseBomb();
}

void Dog::ReleaseBomb() {
    mc::GameObject* b = _hangingBomb.get();
    _hangingBomb = nullptr;
    if (!b) return;
    if (auto* brb = b->GetComponent<mc::Rigidbody2D>()) brb->SetKinematic(false);
    if (auto* bullet = b->GetComponent<Bullet>()) bullet->SetEnabled(true);
}

void Dog::OnDisable() {
    ReleaseBomb();
}

}  // namespace game
