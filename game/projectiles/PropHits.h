#pragma once
// What projectiles do to the level's props: break obstacles, free hostages.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/level/Obstacle.h"
#include "game/level/Victim.h"

namespace game::props {

/// Hits the object's obstacle, if it has one, from `from`; false when it has none.
inline bool HitObstacle(mc::GameObject& o, int damage, mc::Vec2 from) {
    if (Obstacle* obstacle = o.GetComponent<Obstacle>()) {
        obstacle->Hit(damage, from);
        return true;
    }
    return false;
}

/// Frees the object's hostage, if it has one; false when it has none.
inline bool FreeVictim(mc::GameObject& o) {
    if (Victim* victim = o.GetComponent<Victim>()) {
        victim->Free();
        return true;
    }
    return false;
}

}  // namespace game::props
