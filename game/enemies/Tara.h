#pragma once
// Missile vehicle on a skeleton: drives across the screen and, on reaching 3 units inside an edge,
// turns, stops and launches maxBomb homing missiles 0.7 s apart at the player before driving on. It
// launches from its movement step, so off screen too; one that never reaches an edge never fires.
#include <string>
#include <vector>

#include "game/enemies/BaseEnemy.h"

namespace game {

class Tara : public BaseEnemy {
public:
    static constexpr float kEdgeMargin = 3;
    static constexpr float kLaunchEvery = 0.7f;
    static constexpr float kDeathEffectLife = 3;

    // Configuration.
    /// Template of the launched missiles (a Missle).
    mc::Handle<mc::GameObject> missile;
    int maxBomb = 2;
    std::string particleExplosion = "UnitExplosion";
    /// Shown while dead.
    std::vector<mc::Handle<mc::GameObject>> smoke;

    // Run time.
    bool _stopToAttack = false;
    float _currentAttackTime = 0;
    int _currentBomb = 0;

    void Bind(mc::FieldIO& io) override;
    void OnEnableEnemy() override;
    void UpdateMoving() override;
    void Kill() override;

private:
    void Launch();
};

}  // namespace game
