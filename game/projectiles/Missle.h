#pragma once
// The enemies' missiles and bombs: a fresh copy of a template, destroyed a fixed time after it
// appears. A height missile falls or is thrown until it reaches the target's height, halts there,
// lights its smoke trail and dashes sideways a moment later. Only the first trigger contact of a
// missile counts: the player loses one heart, and ground or the player set off its explosion.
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

enum class MissleType { HommingMissle = 0, HeightMissle = 1, RandomMissle = 2, HorizontalMissile = 3 };

class Missle final : public mc::Component {
public:
    /// Half height of the band around the target's height where a height missile halts.
    static constexpr float kHeightBand = 1;
    /// Seconds from the halt to the sideways dash.
    static constexpr float kDashDelay = 0.25f;
    /// Seconds an explosion made at the impact stays.
    static constexpr float kExplosionLife = 1.5f;

    // Configuration.
    MissleType mtype = MissleType::HommingMissle;
    mc::Handle<mc::GameObject> target;  // set by the firer
    bool isFacingLeft = false;          // set by the firer; direction of the dash
    float flyForce = 100;
    float autoDestroyTime = 2;
    bool isDestroyedOnHit = false;
    mc::Handle<mc::GameObject> particleExplosion;  // template copied at the impact
    mc::Handle<mc::GameObject> smokeTail;
    mc::AssetRef<mc::AudioClip> blowSound;
    bool isRotateOnFlying = false;
    // Carried by the data of some templates; a missile always costs the player exactly one heart.
    bool autoDestroyed = true;
    int damage = 1;
    mc::AssetRef<mc::AudioClip> fireSound;
    mc::LayerMask layerMask;

    // Run time.
    bool isTouch = false;
    bool startFire = false;
    mc::Handle<mc::Rigidbody2D> _missileBody;

    void Bind(mc::FieldIO& io) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(mc::Collider2D& other) override;

private:
    mc::Routine AddForeDelay();
    void ShowSmoke(bool shown, bool play);
};

}  // namespace game
