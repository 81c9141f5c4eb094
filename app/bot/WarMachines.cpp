#include "app/bot/WarMachines.h"

#include <cmath>

#include "game/enemies/DCokka.h"

namespace app::bot {
namespace {

/// Walked up to within this much of the tank's centre, crouched.
constexpr float kCloseIn = 1.9f;
/// A tank standing this much above or below the feet is not on the player's level.
constexpr float kSameLevel = 0.6f;

}  // namespace

void WarMachines::Fight(const Target& t, mc::Vec2 me, Plan& plan) {
    if (!dynamic_cast<const game::DCokka*>(t.enemy)) return;
    if (std::fabs(t.centre.y - t.half.y - me.y) > kSameLevel) return;
    const float dx = t.centre.x - me.x;
    const float side = dx >= 0 ? 1.0f : -1.0f;
    plan.fire = true;
    plan.stand = false;
    if (std::fabs(dx) > kCloseIn) {
        // Down and to the side: a crouched walk, shooting low.
        plan.dir = {side * 0.7071f, -0.7071f};
        plan.still = false;
        _engaged = true;
    } else {
        plan.dir = Crouch(side);
        plan.still = true;
    }
}

}  // namespace app::bot
