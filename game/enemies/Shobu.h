#pragma once
// Bomber helicopter on a skeleton: patrols the screen turning 3 units inside each edge and, when the
// player is within 2 units horizontally, drops a run of maxBomb bombs 0.3 s apart.
#include <string>
#include <vector>

#include "game/enemies/BaseEnemy.h"

namespace game {

class Shobu : public BaseEnemy {
public:
    static constexpr float kEdgeMargin = 3;
    static constexpr float kRunDistance = 2;
    static constexpr float kDropEvery = 0.3f;

    // Configuration.
    int maxBomb = 3;
    /// Bomb template, a separate object (it falls and explodes by its own behaviour).
    mc::Handle<mc::GameObject> bomb;
    /// Effect taken from the effect pool on death.
    std::string particleExplosion = "UnitExplosion";
    /// Smoke shown while dead.
    std::vector<mc::Handle<mc::GameObject>> smoke;

    // Run time.
    int _currentBomb = 0;
    float _currentTime = 0;

    void Bind(mc::FieldIO& io) override;
    void OnEnableEnemy() override;
    void UpdateMoving() override;
    void UpdateAttack() override;
    void Kill() override;
};

}  // namespace game
