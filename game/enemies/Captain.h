#pragma once
// Officer that descends slowly under a reduced gravity and fires volleys aimed at the player. Its
// frame animator gets the trigger "attack" per shot and the float "height" above the ground; killed
// high up it drops and shows DieSpr when it lands.
#include "game/enemies/BaseEnemy.h"

namespace game {

class Captain : public BaseEnemy {
public:
    static constexpr float kDescentGravity = 0.2f;
    static constexpr float kDropHeight = 0.7f;
    static constexpr float kGroundProbe = 30;

    // Configuration.
    /// Wind-up before each shot.
    float delayAttackTime = 0.4f;
    /// Seconds between volleys.
    float attackSpeed = 1;
    float bulletNumber = 3;
    float bulletForce = 500;
    mc::AssetRef<mc::Sprite> DieSpr;
    mc::Handle<mc::GameObject> bullet;

    // Run time.
    float _currentAttackTime = 0;
    /// Start has run: later wakes are reuses from the pool.
    bool _started = false;

    void Bind(mc::FieldIO& io) override;
    void Start() override;
    void Update() override;
    void OnEnableEnemy() override;
    void UpdateAttack() override;
    void Kill() override;
    void OnCollisionEnter2D(const mc::Collision2D& collision) override;

private:
    mc::Routine Volley();
};

}  // namespace game
