/*
 * Flies a missile from its first frame to its first contact. Start looks up the body that Update
 * and the delayed dash both use, and sets the time limit on the missile's life. Update turns the
 * missile and, for the height kind, moves it once from falling to halted, after which a routine
 * gives the sideways push. The trigger callback ends the flight with damage, explosion, smoke and
 * sound. startFire and isTouch are latches: the code here sets them and does not clear them.
 */
#include "game/projectiles/Missle.h"

#include <cmath>

#include "engine/core/Host.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "frontend/AudioManager.h"
#include "game/core/GameLayers.h"
#include "game/player/PlayerHealth.h"

namespace game {

void Missle::Bind(mc::FieldIO& io) {
    io.Enum("mtype", mtype, {"HommingMissle", "HeightMissle", "RandomMissle", "HorizontalMissile"});
    io("target", target);
    io("isFacingLeft", isFacingLeft);
    io("flyForce", flyForce);
    io("autoDestroyTime", autoDestroyTime);
    io("isDestroyedOnHit", isDestroyedOnHit);
    io("particleExplosion", particleExplosion);
    io("smokeTail", smokeTail);
    io("blowSound", blowSound);
    io("isRotateOnFlying", isRotateOnFlying);
    io("autoDestroyed", autoDestroyed);
    io("damage", damage);
    io("fireSound", fireSound);
    io("layerMask", layerMask);
    io("isTouch", isTouch);
    io("startFire", startFire);
}

void Missle::Start() {
    _missileBody = GetComponent<mc::Rigidbody2D>();
    // The time limit runs from Start whatever the missile does later, so it also removes one that
    // hits nothing.
    host().Destroy(&gameObject(), autoDestroyTime);
}

void Missle::Update() {
    mc::Rigidbody2D* rb = _missileBody.get();
    if (isRotateOnFlying && rb) {
        mc::Vec2 v = rb->velocity();
        // The angle follows the velocity: (0, -5) gives -90 degrees and (-3, 0) gives 180. A body
        // at rest gives 0, which is the angle held between the halt and the dash.
        transform().SetRotation(std::atan2(v.y, v.x) * mc::kRad2Deg);
    }
    switch (mtype) {
        case MissleType::HorizontalMissile:
            if (!startFire) ShowSmoke(true, false);
            break;
        case MissleType::HeightMissle: {
            mc::GameObject* t = target.get();
            if (!t || startFire) break;
            float y = transform().position().y;
            float ty = t->transform().position().y;
            // Both bounds are exclusive. With the target at height 3, a missile at 4 keeps falling
            // and one at 3.9 halts.
            if (y > ty - kHeightBand && y < ty + kHeightBand) {
                // Set before the routine starts, so the next frames skip this case and only one
                // dash is queued.
                startFire = true;
                ShowSmoke(true, true);
                if (rb) {
                    rb->SetVelocity({0, 0});
                    // With gravity left on, the missile would sink during the wait and then dash
                    // below the height it stopped at.
                    rb->SetGravityScale(0);
                }
                StartRoutine(AddForeDelay());
            }
            break;
        }
        case MissleType::HommingMissle:
        case MissleType::RandomMissle:
            // They fly as their firer and gravity send them.
            break;
    }
}

mc::Routine Missle::AddForeDelay() {
    co_await mc::Wait(kDashDelay);
    // The handle is resolved again after the wait because the body may have gone in the meantime.
    // The direction is also read now, not at the halt.
    if (mc::Rigidbody2D* rb = _missileBody.get()) rb->AddForce({isFacingLeft ? -flyForce : flyForce, 0});
}

void Missle::OnTriggerEnter2D(mc::Collider2D& other) {
    if (isTouch) return;
    // The latch closes before the contact is examined, so touching something that is neither
    // player nor ground uses it up too.
    isTouch = true;
    mc::GameObject& hit = other.gameObject();
    PlayerHealth* health = hit.GetComponent<PlayerHealth>();
    if (!health && hit.layer() != game::Layer::Ground) return;
    if (health) health->TakeDamage(1);
    if (const mc::GameObject* tmpl = particleExplosion.get()) {
        mc::CopyPlacement at;
        at.position = transform().position();
        if (mc::GameObject* blast = host().Instantiate(*tmpl, at)) {
            // The copy is switched on explicitly, so the template itself may be kept inactive.
            blast->SetActive(true);
            host().Destroy(blast, kExplosionLife);
        }
    }
    if (isDestroyedOnHit) {
        // Hiding the sprite and disabling the colliders at once keeps a spent missile from being
        // seen or touched while its object still exists. The steps after Destroy still use this
        // component, so it must outlive the call.
        if (auto* sprite = GetComponent<mc::SpriteRenderer>()) sprite->visible = false;
        for (auto& c : gameObject().components())
            if (auto* col = dynamic_cast<mc::Collider2D*>(c.get())) col->SetEnabled(false);
        host().Destroy(&gameObject());
    }
    ShowSmoke(false, false);
    if (blowSound)
        if (AudioManager* audio = AudioManager::instance.get()) audio->PlayOneShot(blowSound);
}

// Does nothing without a smoke object. The active state is changed only when it differs, so Update
// can call this each frame; play restarts the particles even if the smoke was already showing.
void Missle::ShowSmoke(bool shown, bool play) {
    mc::GameObject* smoke = smokeTail.get();
    if (!smoke) return;
    if (smoke->activeSelf() != shown) smoke->SetActive(shown);
    if (play)
        if (auto* particles = smoke->GetComponent<mc::ParticleSystem>()) particles->Play();
}

}  // namespace game
