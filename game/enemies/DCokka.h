#pragma once
// Stationary gun tank: every attackSpeed seconds, with the player in range, fires a salvo of
// bulletNumber shots 0.3 s apart straight ahead along its facing, optionally spinning in flight.
#include <string>

#include "game/enemies/BaseEnemy.h"

namespace game {

class DCokka : public BaseEnemy {
public:
    static constexpr float kShotEvery = 0.3f;
    /// The spin of a shot: this part of a full turn every kSpinPeriod seconds.
    static constexpr float kSpinTurns = 0.7f;
    static constexpr float kSpinPeriod = 0.5f;
    static constexpr float kDeathEffectLife = 2;

    // Configuration.
    float attackSpeed = 1;
    float bulletNumber = 3;
    /// Only its size counts; the sign is rewritten to the facing on every shot.
    float bulletForce = 500;
    bool rotateByTween = false;
    std::string particleExplosion = "UnitExplosion";
    /// Shot template (child "Bullet" when unset).
    mc::Handle<mc::GameObject> bullet;
    bool AllowShake = true;

    // Run time.
    float _currentAttackTime = 0;
    float _attackTime = 0;
    float _currentBulletSpawned = 0;

    void Bind(mc::FieldIO& io) override;
    void Start() override;
    void OnEnableEnemy() override;
    void UpdateAttack() override;
    void Kill() override;
};

}  // namespace game
