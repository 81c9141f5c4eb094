/*
 * Adds shell avoidance to the common boss approach. Approach first lets the base class fill the
 * plan, then works out afresh whether the rocket attack is under way. If it is, the plan is
 * overridden, either to crouch where the player stands or to walk towards the nearest clear spot.
 */
#include "app/bot/BattleTankTactic.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Host.h"
#include "game/bosses/BattleTank.h"
#include "game/level/GameController.h"

namespace app::bot {
namespace {

/// Feet this far from a shell's line are clear of it and of its burst.
constexpr float kClear = 0.85f;

}  // namespace

bool BattleTankTactic::Fights(const game::BaseEnemy& boss) const {
    return dynamic_cast<const game::BattleTank*>(&boss) != nullptr;
}

void BattleTankTactic::Approach(game::GameController& gc, bool grenadesLeft, const Target& t, mc::Vec2 me,
                                Plan& plan) {
    BossTactic::Approach(gc, grenadesLeft, t, me, plan);
    auto* tank = dynamic_cast<game::BattleTank*>(t.enemy);
    if (!tank) return;
    const mc::SkeletonAnimation* skin = tank->skeletonAnim.get();
    _rain = skin && skin->currentAnimationName() == game::BattleTank::kSkill3 && tank->_isAttacked;
    // Shells still falling count even after the attack pose has ended.
    for (const auto& root : gc.host().roots())
        if (root->name() == "RainShell(Clone)" && root->activeInHierarchy()) _rain = true;
    if (!_rain) return;
    const float cam = gc.transform().position().x;
    // Sideways distance from x to the nearest shell line; 1e9 when there are no lines.
    auto clear = [&](float x) {
        float d = 1e9f;
        for (int i = 0; i < tank->maxBulletGun_3; ++i)
            d = std::min(d, std::fabs(game::BattleTank::RainPoint({cam, 0, 0}, i, 0).x - x));
        return d;
    };
    if (clear(me.x) >= kClear) {
        plan.dir = Crouch(1);
        plan.still = true;
        return;
    }
    // The spots between and beside the lines, nearest first, short of the tank's front.
    const float left = BoundX(gc.leftBounder, me.x - 8) + 0.5f;
    const float right = t.centre.x - t.half.x - 1.2f;
    float best = me.x, bestDist = 1e9f;
    for (float x = left; x <= right; x += 0.25f) {
        // A goal needs 1.0 unit of room while staying put needs 0.85, so the bot aims past the
        // limit at which it will stop.
        if (clear(x) < kClear + 0.15f) continue;
        if (std::fabs(x - me.x) < bestDist) best = x, bestDist = std::fabs(x - me.x);
    }
    // Nothing was clear, or left lies beyond right and the loop never ran: the base plan stands.
    if (bestDist >= 1e8f) return;
    plan.dir = {best > me.x ? 1.0f : -1.0f, 0};
    plan.still = false;
    plan.stand = false;
}

}  // namespace app::bot
