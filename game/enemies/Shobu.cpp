#include "game/enemies/Shobu.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/enemies/EnemyEffects.h"

namespace game {

void Shobu::Bind(mc::FieldIO& io) {
    BaseEnemy::Bind(io);
    io("maxBomb", maxBomb);
    io("bomb", bomb);
    io("particleExplosion", particleExplosion);
    io("smoke", smoke);
}

void Shobu::OnEnableEnemy() {
    BaseEnemy::OnEnableEnemy();
    _currentBomb = 0;
    _currentTime = 0;
    if (mc::SkeletonAnimation* s = skeletonAnim.get()) s->timeScale = 1;
    if (!smoke.empty()) {
        for (auto& h : smoke)
            if (h) h->SetActive(false);
        PlayAnim(std::string_view("idle"), true);
    }
}

void Shobu::UpdateMoving() {
    BaseEnemy::UpdateMoving();
    if (isDeath) return;
    HoverBetweenEdges(kEdgeMargin);
}

void Shobu::UpdateAttack() {
    if (player && std::fabs(transform().position().x - PlayerPosition().x) < kRunDistance && !_isAttacked)
        _isAttacked = true;
    if (!_isAttacked || isDeath) return;
    // Time is added only during a run, so with the defaults the bombs fall roughly 0.3, 0.6 and
    // 0.9 s after the trigger.
    _currentTime += mc::Time::deltaTime();
    if (_currentTime < kDropEvery) return;
    _currentTime = 0;
    // A copy that comes out inactive is switched on here, or its own behaviour would not run.
    if (mc::GameObject* b = CopyAt(bomb.get(), transform().position(), 0))
        if (!b->activeSelf()) b->SetActive(true);
    ++_currentBomb;
    // If the player is still within kRunDistance, the next pass begins another run straight away.
    if (_currentBomb >= maxBomb) {
        _isAttacked = false;
        _currentBomb = 0;
    }
}

void Shobu::Kill() {
    if (mc::SkeletonAnimation* s = skeletonAnim.get()) s->timeScale = 0.8f;
    PlayAnim(std::string_view("die"), false);
    BaseEnemy::Kill();
    EnemyEffects::ShakeCamera(0.3f, 0.6f);
    if (!particleExplosion.empty()) EnemyEffects::PlaceEffect(particleExplosion, transform().position(), 3);
    for (auto& h : smoke)
        if (h) h->SetActive(true);
}

}  // namespace game
