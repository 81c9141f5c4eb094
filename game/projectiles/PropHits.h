#pragma once
// What projectiles do to the level's props: break obstacles, free hostages. Kept in one place so the
// projectile code reads the same whichever props a build carries.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#if __has_include("game/level/Obstacle.h") && __has_include("game/level/Victim.h")
#include "game/level/Obstacle.h"
#include "game/level/Victim.h"
#define MC_HAS_PROPS 1
#else
#define MC_HAS_PROPS 0
#endif

namespace game::props {

/// Hits the object's obstacle, if it has one, from `from`; false when it has none.
inline bool HitObstacle(mc::GameObject& o, int damage, mc::Vec2 from) {
#if MC_HAS_PROPS
    if (Obstacle* obstacle = o.GetComponent<Obstacle>()) {
        obstacle->Hit(damage, from);
        return true;
    }
#else
    (void)o, (void)damage, (void)from;
#endif
    return false;
}

inline bool HasObstacle(const mc::GameObject& o) {
#if MC_HAS_PROPS
    return o.GetComponent<Obstacle>() != nullptr;
#else
    (void)o;
    return false;
#endif
}

/// Frees the object's hostage, if it has one; false when it has none.
inline bool FreeVictim(mc::GameObject& o) {
#if MC_HAS_PROPS
    if (Victim* victim = o.GetComponent<Victim>()) {
        victim->Free();
        return true;
    }
#else
    (void)o;
#endif
    return false;
}

}  // namespace game::props
