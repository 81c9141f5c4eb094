#pragma once
// One upgrade level of a gun.
#include "engine/data/FieldIO.h"

namespace game {

struct GunLevel {
    /// Rounds given when the gun is taken up (grenades for the grenade entry); 0 or below is unlimited.
    int cap = 0;
    /// Lifetime of the gun's bullets in seconds; 0 or below has no shop figure.
    float range = 0;
    /// Coins to upgrade from this level to the next.
    int money = 0;

    void Bind(mc::FieldIO& io);
};

}  // namespace game
