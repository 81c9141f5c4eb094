#pragma once
// Helicopter with an aimed gun: hovers, patrols the screen turning 4 units inside each edge, and
// every attackspeed seconds fires a burst of maxBomb shots 0.1 s apart along its gun. Shot down it
// falls ever faster and explodes when it touches the ground.
#include <string>

#include "game/enemies/BaseEnemy.h"

namespace game {

class Masknell : public BaseEnemy {
public:
    static constexpr float kEdgeMargin = 4;
    static constexpr float kShotForce = 300;
    static constexpr float kShotEvery = 0.1f;
    /// Gravity scale gained per second by the falling wreck, up to just over kMaxFallGravity.
    static constexpr float kFallGravityRate = 3;
    static constexpr float kMaxFallGravity = 2;
    /// The crashed wreck's tint: scorched dark, so its outlines and shading still read.
    static constexpr mc::Color kWreckTint{0.42f, 0.37f, 0.34f, 1};

    // Configuration.
    int maxBomb = 3;
    /// Shot template (its rotation is copied).
    mc::Handle<mc::GameObject> bullet;
    /// The gun, turned towards the player every frame.
    mc::Handle<mc::GameObject> gun;
    float attackspeed = 2;
    /// Effect taken from the effect pool for the crash.
    std::string particleExplosion = "UnitExplosion";

    // Run time.
    int _currentBomb = 0;
    float _currentTime = 0;
    float _currentAttackTime = 0;
    /// Gun-to-player vector of the last frame.
    mc::Vec2 gunRotateDirection{};
    /// The wreck already exploded in this life.
    bool _crashed = false;

    void Bind(mc::FieldIO& io) override;
    void Update() override;
    void OnEnableEnemy() override;
    void UpdateMoving() override;
    void UpdateAttack() override;
    void OnCollisionEnter2D(const mc::Collision2D& collision) override;
};

}  // namespace game
