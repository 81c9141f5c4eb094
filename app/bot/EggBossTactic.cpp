/*
 * Steers the bot through a fight with either egg boss. The base tactic plans the frame, then the
 * dangers among the active root objects are gathered by x. If one is too near the bot, the planned
 * stick is replaced by a sidestep towards the roomiest spot tried; otherwise the base plan stands.
 */
#include "app/bot/EggBossTactic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Host.h"
#include "game/bosses/EggBoss.h"
#include "game/bosses/EggBoss_02.h"
#include "game/level/GameController.h"

namespace app::bot {
namespace {

/// A mark or canister nearer than this (feet to its middle) is stepped off.
constexpr float kClear = 1.1f;
/// The spots tried, either side of where the bot stands.
constexpr float kSteps[] = {1.4f, -1.4f, 2.2f, -2.2f, 3.0f, -3.0f};

}  // namespace

bool EggBossTactic::Fights(const game::BaseEnemy& boss) const {
    return dynamic_cast<const game::EggBoss*>(&boss) || dynamic_cast<const game::EggBoss_02*>(&boss);
}

void EggBossTactic::Approach(game::GameController& gc, bool grenadesLeft, const Target& t, mc::Vec2 me,
                             Plan& plan) {
    BossTactic::Approach(gc, grenadesLeft, t, me, plan);
    _danger.clear();
    for (const auto& root : gc.host().roots()) {
        const mc::GameObject& o = *root;
        if (!o.activeInHierarchy()) continue;
        const std::string& n = o.name();
        if (n == "Mark(Clone)" || n == "DirtyBomb(Clone)") _danger.push_back(o.transform().position().x);
    }
    auto nearest = [&](float x) {
        float d = 1e9f;
        for (float dx : _danger) d = std::min(d, std::fabs(dx - x));
        return d;
    };
    if (_danger.empty() || nearest(me.x) >= kClear) return;
    const float left = BoundX(gc.leftBounder, me.x - 8) + 0.6f;
    const float right = t.centre.x - t.half.x - 1.5f;
    float best = me.x, bestRoom = nearest(me.x);
    for (float step : kSteps) {
        float x = std::clamp(me.x + step, left, right);
        float room = nearest(x);
        // A spot must beat the best so far by 0.05, so near ties go to the one tried first. With
        // the bot at 10 and one mark at 10.5, the room grows from 0.5 to 3.5 at x 7, bounds
        // allowing, and the bot steps left.
        if (room > bestRoom + 0.05f) best = x, bestRoom = room;
    }
    if (std::fabs(best - me.x) < 0.1f) return;
    plan.dir = {best > me.x ? 1.0f : -1.0f, 0};
    plan.still = false;
    plan.stand = false;
}

}  // namespace app::bot
