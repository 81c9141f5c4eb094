#pragma once
// The common projectile: the player's bullets and grenades, enemies' bullets and bombs. A firer
// takes it from a pool (or copies a template), places and aims it, sets a few fields, activates it,
// calls OnEnableBullet and pushes its body. It flies under physics, may home in on `target`, turn
// back like a boomerang or zig-zag, damages what it touches and disposes of itself after a hit or
// when its lifetime ends. What it does is chosen by its configuration flags, set per template.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Routine.h"
#include "engine/data/AssetRef.h"

namespace mc {
class Rigidbody2D;
}

namespace game {

class Bullet : public mc::Component {
public:
    // Configuration.
    mc::Handle<mc::GameObject> particleEffect;  // trail shown when enabled
    std::string particleExplosion = "NormalExplosion";
    float effectExistTime = 1.5f;
    bool isTargetWithOrtherBullet = false;
    /// Dispose by destroying (one-off copies) instead of deactivating (pooled).
    bool isDestroyed = true;
    bool autoDestroyed = true;
    float autoDestroyTime = 2;
    bool isDestroyedOnHit = false;
    bool isAoeDamage = false;
    float aoeRange = 1;
    mc::LayerMask layerMask;
    bool isBouncing = false;
    int BouncingIndex = 2;
    bool isChasing = false;
    float chasingVelocity = 1;
    float rotatingSpeed = 600;
    bool isBommeran = false;
    int boomerCount = 1;
    /// Lingers 1 s longer before deactivating.
    bool isBulletS = false;
    mc::Handle<mc::GameObject> target;
    int damage = 1;
    mc::AssetRef<mc::AudioClip> fireSound;
    mc::AssetRef<mc::AudioClip> blowSound;
    bool isRotateOnFlying = false;

    // Run time.
    int _currentBouncingIndex = 10;
    float _currentFlyTime = 0;
    bool _startChasing = false;
    bool _hited = false;
    int _currentBoomerCount = 0;
    std::vector<uint32_t> _instanceIdOfTargets;

    void Bind(mc::FieldIO& io) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnTriggerEnter2D(mc::Collider2D& other) override;
    void OnCollisionEnter2D(const mc::Collision2D& collision) override;

    /// Resets for a new flight; every firer calls it right after activating the projectile.
    virtual void OnEnableBullet();
    /// Starts the zig-zag (the direction is not used by it).
    void AddForcePerTime(float dir_x, float dir_y, float dir_z);
    /// End of life of a pooled projectile: deactivates it on the next frame (1 s later for isBulletS).
    virtual void DisableProjectile();
    /// The boomerang step, each frame while isBommeran.
    virtual void Boomeran();

    mc::Rigidbody2D* body() const { return _body.get(); }

    MC_CALLS(mc::Component, MC_CALL(Bullet, DisableProjectile), MC_CALL(Bullet, OnEnableBullet))

protected:
    /// Destroys (isDestroyed) or schedules DisableProjectile in `t` seconds.
    void DisposeIn(float t);
    void HideActiveChildren();
    void SetCollidersEnabled(bool on);
    void SetSpriteShown(bool shown);
    void SpawnExplosion();

    /// What the third case of the area damage does with an object in the blast.
    enum class Blast { Trigger, Bouncing, Solid };
    /// Damages every object on `layerMask` within `aoeRange`, each once, skipping `hit`.
    void AreaDamage(mc::GameObject& hit, Blast kind);
    /// A direct impact: an enemy takes `damage`, else a hostage (not the player) is freed.
    void Impact(mc::GameObject& hit);

private:
    mc::Routine ForcePerTime();
    mc::Routine IDisable();
    void TurnBack(mc::Vec3 targetPos);

    mc::Handle<mc::Rigidbody2D> _body;
    std::vector<mc::Collider2D*> _scratch;
    std::vector<uint32_t> _aoeSeen;
};

}  // namespace game
