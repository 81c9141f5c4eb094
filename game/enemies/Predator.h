#pragma once
// Inert destructible target: it never moves, attacks, flashes or turns, but it can be woken, hit
// and killed like any enemy (death effects, kill counters and coins).
#include "game/enemies/BaseEnemy.h"

namespace game {

class Predator : public BaseEnemy {
public:
    void Start() override {}
    void Update() override {}
};

}  // namespace game
