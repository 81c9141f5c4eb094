#pragma once
// An area that is on the player's side: every kPeriod seconds it strikes each enemy with a collider
// within kRadius of it for 1. Not an enemy itself; level data places it.
#include <vector>

#include "engine/core/Component.h"

namespace mc {
class Collider2D;
}

namespace game {

class Typhoon : public mc::Component {
public:
    static constexpr float kPeriod = 2;
    static constexpr float kRadius = 1;

    // Run time.
    float _currentTime = 0;

    void Awake() override;
    void Update() override;

private:
    std::vector<mc::Collider2D*> _found;
};

}  // namespace game
