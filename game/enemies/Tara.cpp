/*
 * Drives a vehicle back and forth and fires missiles during its stops at the edges. UpdateMoving
 * turns it at an edge and sets _stopToAttack; from then on each movement step goes to Launch,
 * which counts time and missiles until maxBomb is reached and then clears the flag. OnEnableEnemy
 * resets this state and hides the smoke that Kill shows.
 */
#include "game/enemies/Tara.h"

#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/enemies/EnemyEffects.h"
#include "game/projectiles/Missle.h"

namespace game {

void Tara::Bind(mc::FieldIO& io) {
    BaseEnemy::Bind(io);
    io("missile", missile);
    io("maxBomb", maxBomb);
    io("particleExplosion", particleExplosion);
    io("smoke", smoke);
}

void Tara::OnEnableEnemy() {
    BaseEnemy::OnEnableEnemy();
    // Killed mid-launch and reused, it drives again rather than finishing the old stop.
    _stopToAttack = false;
    _currentAttackTime = 0;
    _currentBomb = 0;
    PlayAnim(std::string_view("idle"), true);
    for (auto& h : smoke)
        if (h) h->SetActive(false);
}

void Tara::UpdateMoving() {
    BaseEnemy::UpdateMoving();
    if (isDeath) return;
    if (AtEdgeFacingOut(true, kEdgeMargin) || AtEdgeFacingOut(false, kEdgeMargin)) {
        Flip();
        _stopToAttack = true;
    }
    if (_stopToAttack) {
        Launch();
        return;
    }
    if (mc::Rigidbody2D* rb = _body.get())
        rb->SetVelocity({_currentRunSpeed * FacingDirection().x, rb->velocity().y});
}

void Tara::Launch() {
    if (mc::Rigidbody2D* rb = _body.get()) rb->SetVelocity({0, 0});
    _currentAttackTime += mc::Time::deltaTime();
    if (_currentAttackTime >= kLaunchEvery) {
        PlayAnim(std::string_view("attack"), false);
        _currentAttackTime = 0;
        // Counted even when no missile template is set, so the stop still ends. With maxBomb 2 the
        // launches come about 0.7 s and 1.4 s after stopping, and a maxBomb of 0 ends the stop on
        // its first step.
        ++_currentBomb;
        if (const mc::GameObject* tmpl = missile.get())
            if (mc::GameObject* m = CopyAt(tmpl)) {
                // Scaled from the template, not from the copy, so the result does not depend on
                // the scale the copy came with.
                if (!_isfacingLeft) m->transform().SetLocalScale(-tmpl->transform().localScale());
                if (Missle* ms = m->GetComponent<Missle>()) {
                    ms->target = player;
                    ms->isFacingLeft = _isfacingLeft;
                }
                m->SetActive(true);
            }
    }
    if (_currentBomb >= maxBomb) {
        _stopToAttack = false;
        _currentAttackTime = 0;
        _currentBomb = 0;
        PlayAnim(std::string_view("idle"), true);
    }
}

void Tara::Kill() {
    PlayAnim(std::string_view("die"), false);
    BaseEnemy::Kill();
    EnemyEffects::ShakeCamera(0.4f, 0.4f);
    if (!particleExplosion.empty())
        EnemyEffects::PlaceEffect(particleExplosion, transform().position(), kDeathEffectLife);
    for (auto& h : smoke)
        if (h) h->SetActive(true);
}

}  // namespace game
