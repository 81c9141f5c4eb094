/*
 * Runs a projectile from launch to disposal. OnEnableBullet resets the flight state and starts the
 * lifetime, Update and FixedUpdate steer, and the trigger and collision handlers deal damage,
 * spawn the explosion and call DisposeIn. A one-off copy is then destroyed, while a pooled one
 * goes through DisableProjectile and IDisable to OnDisable, which leaves it at rest for the next
 * shot. Whatever a hit switches off here has to be switched on again by OnEnableBullet, or a
 * reused projectile would fly without it.
 */
#include "game/projectiles/Bullet.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "frontend/AudioManager.h"
#include "game/core/GameLayers.h"
#include "game/core/Names.h"
#include "game/enemies/BaseEnemy.h"
#include "game/level/AutoDisable.h"
#include "game/level/GameController.h"
#include "game/level/ObjectPooler.h"
#include "game/player/PlayerControl.h"
#include "game/player/PlayerHealth.h"
#include "game/projectiles/PropHits.h"

namespace game {
namespace {

void PlayShared(const mc::AssetRef<mc::AudioClip>& clip) {
    // Played by the shared manager and not by the projectile's own source, so the sound does not
    // depend on the projectile staying active. Silent when there is no manager.
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayOneShot(clip);
}

}  // namespace

void Bullet::Bind(mc::FieldIO& io) {
    io("particleEffect", particleEffect);
    io("particleExplosion", particleExplosion);
    io("effectExistTime", effectExistTime);
    io("isTargetWithOrtherBullet", isTargetWithOrtherBullet);
    io("isDestroyed", isDestroyed);
    io("autoDestroyed", autoDestroyed);
    io("autoDestroyTime", autoDestroyTime);
    io("isDestroyedOnHit", isDestroyedOnHit);
    io("isAoeDamage", isAoeDamage);
    io("aoeRange", aoeRange);
    io("layerMask", layerMask);
    io("isBouncing", isBouncing);
    io("BouncingIndex", BouncingIndex);
    io("isChasing", isChasing);
    io("chasingVelocity", chasingVelocity);
    io("rotatingSpeed", rotatingSpeed);
    io("isBommeran", isBommeran);
    io("boomerCount", boomerCount);
    io("isBulletS", isBulletS);
    io("target", target);
    io("damage", damage);
    io("fireSound", fireSound);
    io("blowSound", blowSound);
    io("isRotateOnFlying", isRotateOnFlying);
}

void Bullet::Awake() {
    _instanceIdOfTargets.reserve(8);
    _aoeSeen.reserve(8);
    _scratch.reserve(16);
}

void Bullet::Start() {
    OnEnableBullet();
    // Until this has run, body() returns null and the steering steps are skipped; OnDisable looks
    // the body up itself for that reason.
    _body = GetComponent<mc::Rigidbody2D>();
}

void Bullet::OnEnableBullet() {
    // A disposal still pending from the last flight, or from an earlier call in this one, would
    // otherwise end the new flight too soon.
    CancelInvoke("DisableProjectile");
    _instanceIdOfTargets.clear();
    _hited = false;
    _currentFlyTime = 0;
    _currentBoomerCount = boomerCount;
    _startChasing = false;
    if (fireSound)
        if (auto* source = GetComponent<mc::AudioSource>()) {
            source->SetClip(fireSound);
            source->Play();
        }
    _currentBouncingIndex = BouncingIndex;
    if (particleEffect) particleEffect->SetActive(true);
    // Undoes the kinematic state that a solid hit leaves behind; without this a reused projectile
    // would not react to the firer's push.
    if (mc::Rigidbody2D* rb = _body.get()) rb->SetKinematic(false);
    SetSpriteShown(true);
    SetCollidersEnabled(true);
    // The lifetime of a projectile that hits nothing. With autoDestroyed off, only a hit that
    // disposes of it ends the flight.
    if (autoDestroyed) {
        if (!isDestroyed)
            Invoke("DisableProjectile", autoDestroyTime);
        else
            host().Destroy(&gameObject(), autoDestroyTime);
    }
}

void Bullet::Update() {
    mc::Rigidbody2D* rb = _body.get();
    if (isChasing && target) {
        _currentFlyTime += mc::Time::deltaTime();
        // Homing waits 0.05 s so the shot first leaves along its launch direction. Gravity is then
        // switched off once, since FixedUpdate sets the velocity itself from here on.
        if (_currentFlyTime > 0.05f && !_startChasing) {
            if (rb) rb->SetGravityScale(0);
            _startChasing = true;
        }
    }
    if (isRotateOnFlying && rb) {
        mc::Vec2 v = rb->velocity();
        // A shot flying straight keeps its angle; setting it again anyway would make the physics
        // move its body by hand every step.
        float degrees = std::atan2(v.y, v.x) * mc::kRad2Deg;
        if (degrees != transform().rotation()) transform().SetRotation(degrees);
    }
    if (isBommeran) Boomeran();
}

void Bullet::FixedUpdate() {
    if (!_startChasing) return;
    mc::GameObject* t = target.get();
    mc::Rigidbody2D* rb = _body.get();
    if (!t || !rb) return;
    // Unit vector from the target to the projectile, so it points away from the target.
    mc::Vec2 u = (transform().position().xy() - t->transform().position().xy()).Normalized();
    mc::Vec2 r = transform().right();
    // The bracket is the sine of the angle between the two directions, so the turn slows as the
    // nose lines up. Flying right with the target straight above, u is (0, -1) and r is (1, 0):
    // the result is 1, a counterclockwise turn at the full rotatingSpeed, up towards the target.
    rb->SetAngularVelocity((u.x * r.y - u.y * r.x) * rotatingSpeed);
    // Replaces the velocity outright, so the firer's push no longer counts once homing has begun.
    rb->SetVelocity(r * chasingVelocity);
}

void Bullet::Boomeran() {
    mc::GameObject* t = target.get();
    mc::Rigidbody2D* rb = _body.get();
    if (!t || !rb) return;
    mc::Vec3 pos = transform().position();
    mc::Vec3 tp = t->transform().position();
    float d = mc::Vec3::Distance(pos, tp);
    // Turns back only when it has passed the target and is still moving away. With the target at x
    // = 0, a shot at x = 3 flying right turns, while one at x = 1 on the same level flies on. The
    // next line is the mirror case to the left.
    if (d > 2 && rb->velocity().x > 0 && _currentBoomerCount > 0 && pos.x > tp.x) TurnBack(tp);
    if (rb->velocity().x < 0 && d > 2 && _currentBoomerCount > 0 && pos.x < tp.x) TurnBack(tp);
}

void Bullet::TurnBack(mc::Vec3 targetPos) {
    --_currentBoomerCount;
    mc::Rigidbody2D* rb = _body.get();
    // Stopped first, so the return speed comes from the push alone and not from what was left of
    // the outward flight. Boomeran has already checked that the body exists.
    rb->SetVelocity({0, 0});
    // Aims half a unit above the target's position.
    mc::Vec2 dir = (targetPos.xy() + mc::Vec2{0, 0.5f} - transform().position().xy()).Normalized();
    rb->AddForce(dir * 150);
}

void Bullet::AddForcePerTime(float dir_x, float dir_y, float dir_z) {
    (void)dir_x;
    (void)dir_y;
    (void)dir_z;
    StartRoutine(ForcePerTime());
}

mc::Routine Bullet::ForcePerTime() {
    // Vertical pushes 0.1 s apart, the last 0.5 s after the start. They add up to +100, so the
    // shot ends with a net push upwards.
    static constexpr float kPushes[] = {150, -150, 150, -150, 100};
    for (float push : kPushes) {
        co_await mc::Wait(0.1f);
        // Fetched again after each wait, because the body may have gone in the meantime.
        if (mc::Rigidbody2D* rb = _body.get()) rb->AddForce({0, push});
    }
}

void Bullet::OnTriggerEnter2D(mc::Collider2D& other) {
    _hited = true;
    mc::GameObject& hit = other.gameObject();
    if (!NameHas(gameObject().name(), "bullets") && hit.layer() != game::Layer::PlayerBullet)
        HideActiveChildren();
    // Projectiles pass through each other and through bombs.
    if (isBouncing || NameHas(hit.name(), "bomb") || NameHas(hit.name(), "bullet")) return;
    // Bouncing projectiles have returned by now: they act on solid contacts only.
    int layer = hit.layer();
    bool counts = layer == game::Layer::Ground || layer == game::Layer::Enemy ||
                  layer == game::Layer::Character || layer == game::Layer::HalfGround;
    // isTargetWithOrtherBullet lets objects on any other layer count as a hit as well.
    if (!counts && !isTargetWithOrtherBullet) return;
    PlayShared(blowSound);
    BaseEnemy* enemy = hit.GetComponent<BaseEnemy>();
    // Identifies the object and not the collider, so two colliders of one enemy share an entry.
    // The list lasts for the whole flight and is emptied by OnEnableBullet and OnDisable.
    uint32_t id = hit.GetInstanceID();
    if (enemy) {
        // A projectile passing through damages each enemy object once, however many colliders it has.
        if (std::find(_instanceIdOfTargets.begin(), _instanceIdOfTargets.end(), id) ==
            _instanceIdOfTargets.end()) {
            _instanceIdOfTargets.push_back(id);
            enemy->Hit(damage);
        }
    } else if (PlayerHealth* health = hit.GetComponent<PlayerHealth>()) {
        // A direct hit always costs the player exactly one heart.
        if (hit.layer() != game::Layer::NotCollisionWithBullet) health->TakeDamage(1);
    } else if (!props::HitObstacle(hit, damage, transform().position().xy())) {
        // A shot that strikes a hostage cuts it loose rather than vanishing on it for nothing.
        props::FreeVictim(hit);
    }
    // The object struck directly is passed along so that the blast leaves it out; it has had its
    // damage above.
    if (isAoeDamage) AreaDamage(hit, Blast::Trigger);
    // The projectile vanishes at once but stays active for another second. Its colliders go off so
    // that it cannot hit anything during that time.
    if (isDestroyedOnHit) {
        SetSpriteShown(false);
        HideActiveChildren();
        SetCollidersEnabled(false);
        DisposeIn(1);
    }
    SpawnExplosion();
}

void Bullet::OnCollisionEnter2D(const mc::Collision2D& collision) {
    _hited = true;
    mc::GameObject* hit = collision.gameObject;
    if (collision.rigidbody) collision.rigidbody->SetVelocity({0, 0});
    HideActiveChildren();
    if (!hit) return;
    if (isBouncing) {
        // Compared before the decrement. With BouncingIndex 2 the first scenery contact sees 2 and
        // bounces, the second sees 1 and explodes. Only exactly 1 ends the bouncing, so a start
        // value of 0 or less never runs out on scenery.
        int before = _currentBouncingIndex--;
        // Bounces off scenery until the last allowed contact; explodes at once on a fighter or a shot.
        if (before != 1 && !hit->GetComponent<BaseEnemy>() && !hit->GetComponent<PlayerControl>() &&
            !hit->GetComponent<Bullet>())
            return;
        Impact(*hit);
        if (isAoeDamage) AreaDamage(*hit, Blast::Bouncing);
        if (isDestroyedOnHit) {
            SetSpriteShown(false);
            SetCollidersEnabled(false);
            DisposeIn(1);
        }
    } else {
        SetSpriteShown(false);
        Impact(*hit);
        if (isAoeDamage) AreaDamage(*hit, Blast::Solid);
        if (isDestroyedOnHit) {
            // Keeps gravity and other forces from acting on the hidden projectile until it is
            // disposed of.
            if (mc::Rigidbody2D* rb = _body.get()) rb->SetKinematic(true);
            SetSpriteShown(false);
            SetCollidersEnabled(false);
            DisposeIn(1);
        }
    }
    // Also reached when isDestroyedOnHit is off, so such a projectile shows an explosion at each
    // contact that gets this far.
    SpawnExplosion();
}

void Bullet::Impact(mc::GameObject& hit) {
    // The player is neither damaged nor treated as a hostage by this method.
    PlayShared(blowSound);
    if (BaseEnemy* enemy = hit.GetComponent<BaseEnemy>())
        enemy->Hit(damage);
    else if (!hit.GetComponent<PlayerHealth>())
        props::FreeVictim(hit);
}

void Bullet::AreaDamage(mc::GameObject& hit, Blast kind) {
    mc::Vec2 centre = transform().position().xy();
    // Only layers in layerMask are found, so an empty mask makes the blast harmless to its
    // surroundings.
    mc::Physics2D::OverlapCircleAll(centre, aoeRange, layerMask, _scratch);
    _aoeSeen.clear();
    for (mc::Collider2D* c : _scratch) {
        mc::GameObject& o = c->gameObject();
        uint32_t id = o.GetInstanceID();
        // The query lists colliders, so an enemy with two of them may appear twice; the id check
        // lets only the first one count. This list is separate from _instanceIdOfTargets, so an
        // enemy the projectile passed through earlier can still be hurt by the blast.
        if (&o == &hit || std::find(_aoeSeen.begin(), _aoeSeen.end(), id) != _aoeSeen.end()) continue;
        // Unlike a direct trigger hit, which costs the player one point, the blast takes the full
        // damage value.
        _aoeSeen.push_back(id);
        // Handlers below may switch objects off; each was found before any of them ran.
        if (BaseEnemy* e = o.GetComponent<BaseEnemy>())
            e->Hit(damage);
        else if (PlayerHealth* h = o.GetComponent<PlayerHealth>())
            h->TakeDamage(damage);
        else if (kind == Blast::Bouncing) {
            // Every obstacle the blast covers takes it once, and a hostage it covers is freed.
            if (!props::HitObstacle(o, damage, centre)) props::FreeVictim(o);
        } else if (kind == Blast::Solid) {
            // A solid blast frees hostages but leaves obstacles alone; a trigger blast does
            // neither.
            props::FreeVictim(o);
        }
    }
    // These are raw pointers, valid only for this query, so none is kept for later.
    _scratch.clear();
    // A blast breaks into the obstacle it landed on once, however many other things it covers.
    if (kind == Blast::Bouncing) props::HitObstacle(hit, damage, centre);
}

void Bullet::DisposeIn(float t) {
    // The pooled path goes by method name through Invoke, which OnEnableBullet can cancel if the
    // projectile is reused before the time is up.
    if (isDestroyed)
        host().Destroy(&gameObject(), t);
    else
        Invoke("DisableProjectile", t);
}

void Bullet::DisableProjectile() {
    // An inactive projectile has already reached the end state, so no routine is started for it.
    if (gameObject().activeInHierarchy()) StartRoutine(IDisable());
}

mc::Routine Bullet::IDisable() {
    // Comes on top of the delay given to DisposeIn: a pooled isBulletS shot that hits goes
    // inactive about 2 s later, others about 1 s later.
    co_await mc::Wait(isBulletS ? 1.0f : 0.0f);
    gameObject().SetActive(false);
}

void Bullet::OnDisable() {
    _instanceIdOfTargets.clear();
    // Back to the pool at rest: the next shot's push would otherwise add to this flight's speed
    // (a miss that ran its life out kept flying, and a level shot came out slanted and fast).
    if (mc::Rigidbody2D* rb = _body ? _body.get() : GetComponent<mc::Rigidbody2D>()) {
        rb->SetVelocity({0, 0});
        rb->SetAngularVelocity(0);
    }
}

void Bullet::HideActiveChildren() {
    mc::Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        mc::GameObject& child = t.GetChild(i)->gameObject();
        if (child.activeSelf()) child.SetActive(false);
    }
}

void Bullet::SetCollidersEnabled(bool on) {
    // Goes through every component because one projectile may carry several colliders; those on
    // child objects are not touched.
    for (auto& c : gameObject().components())
        if (auto* col = dynamic_cast<mc::Collider2D*>(c.get())) col->SetEnabled(on);
}

void Bullet::SetSpriteShown(bool shown) {
    if (auto* sprite = GetComponent<mc::SpriteRenderer>()) sprite->visible = shown;
}

void Bullet::SpawnExplosion() {
    // An empty name means no explosion. A missing controller or pool, or a pool that returns
    // nothing, also just skips the effect.
    if (particleExplosion.empty()) return;
    GameController* gc = GameController::instance.get();
    ObjectPooler* pool = gc ? gc->effectPooler.get() : nullptr;
    mc::GameObject* effect = pool ? pool->GetObject(particleExplosion) : nullptr;
    if (!effect) return;
    // Duration and position are set before activation, so whatever runs when the effect is enabled
    // already sees both.
    if (auto* timer = effect->GetComponent<AutoDisable>()) timer->autoDisableTime = effectExistTime;
    effect->transform().SetPosition(transform().position());
    effect->SetActive(true);
}

}  // namespace game
