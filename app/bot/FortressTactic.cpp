#include "app/bot/FortressTactic.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "game/bosses/FlyingFortress.h"
#include "game/level/GameController.h"

namespace app::bot {
namespace {

/// A jump lifts the line of fire about this far above its standing height.
constexpr float kJumpReach = 2.4f;

}  // namespace

bool FortressTactic::Fights(const game::BaseEnemy& boss) const {
    return dynamic_cast<const game::FlyingFortress*>(&boss) != nullptr;
}

void FortressTactic::Approach(game::GameController& gc, bool grenadesLeft, const Target& t, mc::Vec2 me,
                              Plan& plan) {
    BossTactic::Approach(gc, grenadesLeft, t, me, plan);
    const float feet = me.y;
    const bool onGround = !_airborne || feet <= _groundY + 0.05f;
    if (onGround) _groundY = feet;
    _airborne = false;
    // The hull's lowest box: what a level shot from the air can strike.
    float bottom = 1e9f, top = -1e9f;
    _boxes.clear();
    t.enemy->gameObject().GetComponents(_boxes);
    for (const mc::Collider2D* c : _boxes) {
        if (!c->enabled()) continue;
        mc::Bounds2D b = c->bounds();
        bottom = std::min(bottom, b.min().y);
        top = std::max(top, b.max().y);
    }
    const float line = _groundY + kStandShotHeight;
    if (bottom > 1e8f || bottom <= _groundY + kCrouchShotHeight) return;  // low enough: crouched fire
    if (top < line || bottom > line + kJumpReach) return;                 // out of reach: wait crouched
    if (plan.dir.x != 0 && plan.dir.y == 0) return;                       // still walking to the stand-off
    plan.jump = true;
    plan.dir = {0, 0};
    plan.still = false;
    plan.stand = true;
    _airborne = true;
}

}  // namespace app::bot
