/*
 * Runs a freed hostage's exit: Free switches the layer, fires the first trigger and schedules the
 * removal, then Update counts the delay and drives the body.
 */
#include "game/level/Victim.h"

#include "engine/anim/Animator.h"
#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/GameLayers.h"

namespace game {

void Victim::Awake() {
    _rigidbody = GetComponent<mc::Rigidbody2D>();
    _anim = GetComponentInChildren<mc::Animator>(/*includeInactive=*/true);
}

void Victim::Free() {
    // One rescue per hostage: a second blast does not restart its timers.
    if (_isFree) return;
    gameObject().SetLayer(game::Layer::NotCollisionWithBullet);
    if (mc::Animator* a = _anim.get()) a->SetTrigger("free");
    _isFree = true;
    // Removal counts from the freeing, so the run lasts about 4 s: 5 s less the 1 s wait.
    host().Destroy(&gameObject(), kRemoveAfter);
}

void Victim::Update() {
    if (!_isFree) return;
    if (_currentime < kRunAfter) {
        _currentime += mc::Time::deltaTime();
        return;
    }
    if (!_running) {
        _running = true;
        if (mc::Animator* a = _anim.get()) a->SetTrigger("run");
    }
    // Only x is forced; the body keeps its own vertical velocity.
    if (mc::Rigidbody2D* body = _rigidbody.get()) body->SetVelocity({kRunSpeed, body->velocity().y});
}

}  // namespace game
