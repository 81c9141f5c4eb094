#pragma once
// What the bot's tactics share: what it sees this frame and what it means to do with the controls.
#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "game/enemies/BaseEnemy.h"

namespace game {
class EnableEnemy;
}  // namespace game

namespace app::bot {

constexpr float kFrame = 1.0f / 60.0f;
/// Heights of the line of fire above the feet, standing and crouched.
constexpr float kStandShotHeight = 1.15f, kCrouchShotHeight = 0.65f;
constexpr float kRunSpeed = 4, kCrouchSpeed = 2;
/// How far ahead (seconds) the ways to move are tried against shots.
constexpr float kDodgeHorizon = 2.2f;

/// An enemy shot in flight, as seen: where it is, how it moves, how big it is.
struct Shot {
    mc::Vec2 at{};
    mc::Vec2 vel{};
    float radius = 0.1f;
    float gravity = 0;  // vertical acceleration
};

/// The enemy the bot is fighting.
struct Target {
    game::BaseEnemy* enemy = nullptr;
    mc::Vec2 centre{};
    mc::Vec2 half{};  // half size of its body
    bool tough = false;
};

/// The world as seen: kept between frames (the lists are refreshed every half second, the shots
/// every frame).
struct Senses {
    std::vector<mc::Handle<game::BaseEnemy>> enemies;
    std::vector<mc::Handle<mc::Collider2D>> hazards;  // traps that hurt on touch
    std::vector<mc::Handle<game::EnableEnemy>> spawners;
    std::vector<Shot> shots;  // enemy shots on screen
    /// Enemies the bot has given up on as out of its reach: never targeted again.
    std::vector<mc::Handle<game::BaseEnemy>> outOfReach;
    float gameTime = 0;

    bool OutOfReach(const game::BaseEnemy* e) const {
        for (const auto& h : outOfReach)
            if (h.get() == e) return true;
        return false;
    }
};

/// What the tactics decide this frame, in turn: the stick, fire held, a jump, a grenade.
struct Plan {
    mc::Vec2 dir{1, 0};
    bool still = false;  // the stick keeps the player where it is
    bool stand = false;  // let go of the stick unless jumping
    bool fire = false;
    bool jump = false;
    bool grenade = false;
};

/// The boss's shots still to come, as a boss tactic foresees them for the dodge: each due shot
/// leaves its gun's muzzle `t` seconds from now.
struct ShotForecast {
    struct Gun {
        mc::Vec2 muzzle{};
        mc::Vec2 aimFrom{};  // aimed from here at the feet (too near it: no shot)
        bool aimed = true;
        float speed = 0;  // when aimed
        mc::Vec2 vel{};   // when not aimed
        float radius = 0.1f;
    };
    struct Due {
        float t = 0;
        int gun = 0;
    };
    std::array<Gun, 4> guns{};
    std::vector<Due> due;
};

inline bool Live(const game::BaseEnemy* e) {
    return e && !e->isDeath && e->enabled() && e->gameObject().activeInHierarchy();
}

inline float BoundX(const mc::Handle<mc::GameObject>& o, float fallback) {
    const mc::GameObject* g = o.get();
    return g ? g->transform().position().x : fallback;
}

/// Crouched, still, facing `side`: the stick down, tipped to that side (straight down faces right).
inline mc::Vec2 Crouch(float side) {
    return {side > 0 ? 0.05f : -0.1f, -1};
}

}  // namespace app::bot
