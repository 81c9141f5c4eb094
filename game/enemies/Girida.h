#pragma once
// Tank that lobs shells: drives across the screen turning 4 units inside each edge, and every
// attackspeed seconds, with the player in range, lobs a salvo of maxBomb shells 0.3 s apart whose
// push grows with the distance to the player.
#include <string>

#include "game/enemies/BaseEnemy.h"

namespace game {

class Girida : public BaseEnemy {
public:
    static constexpr float kEdgeMargin = 4;
    static constexpr float kShellEvery = 0.3f;
    /// Push = kLobGain * (player - tank + (0, kLobAbove)) + (0, kLobLift).
    static constexpr float kLobGain = 35;
    static constexpr float kLobAbove = 2;
    static constexpr float kLobLift = 10;
    static constexpr float kDeathEffectLife = 2;

    // Configuration.
    int maxBomb = 3;
    /// Shell template; its position is the muzzle.
    mc::Handle<mc::GameObject> bomb;
    float attackspeed = 5;
    std::string particleExplosion = "UnitExplosion";

    // Run time.
    int _currentBomb = 0;
    float _currentTime = 0;
    float _currentAttackTime = 0;

    void Bind(mc::FieldIO& io) override;
    void OnEnableEnemy() override;
    void UpdateMoving() override;
    void UpdateAttack() override;
    void Kill() override;
};

}  // namespace game
