#include "app/bot/BossTactic.h"

#include <algorithm>

#include "app/bot/BattleTankTactic.h"
#include "app/bot/Boss01Tactic.h"
#include "app/bot/EggBossTactic.h"
#include "app/bot/FortressTactic.h"
#include "game/level/GameController.h"

namespace app::bot {
namespace {

/// A boss's front is never come nearer than kBossKeepOff; it is fought from kBossFar off it, or
/// from kBossNear while grenades are left (they land on it from there).
constexpr float kBossKeepOff = 1.0f, kBossFar = 4.0f, kBossNear = 3.0f;

}  // namespace

std::vector<std::unique_ptr<BossTactic>> MakeBossTactics() {
    // A new boss's tactic: one line here.
    std::vector<std::unique_ptr<BossTactic>> all;
    all.push_back(std::make_unique<Boss01Tactic>());
    all.push_back(std::make_unique<EggBossTactic>());
    all.push_back(std::make_unique<BattleTankTactic>());
    all.push_back(std::make_unique<FortressTactic>());
    return all;
}

void BossTactic::Approach(game::GameController& gc, bool grenadesLeft, const Target& t, mc::Vec2 me,
                          Plan& plan) {
    if (t.centre.x <= me.x) return;
    const float front = t.centre.x - t.half.x;
    const float spot =
        std::max(front - (grenadesLeft ? kBossNear : kBossFar), BoundX(gc.leftBounder, me.x - 8) + 0.8f);
    _spot = spot;
    if (me.x > spot + 0.5f)
        plan.dir = {-1, 0};
    else if (me.x < spot - 0.5f)
        plan.dir = {1, 0};
    else
        plan.dir = {0, -1};  // straight down: crouched facing right, and no sideways push at a jump
    plan.still = plan.dir.y < 0;
    plan.stand = false;
}

float BossTactic::Reach(const Target& t, mc::Vec2 me, float right) const {
    // Its body hurts on touch: never walked or jumped into, nor nearer than its stand-off.
    if (t.centre.x <= me.x) return right;
    return std::min({right, t.centre.x - t.half.x - kBossKeepOff, std::max(_spot + 0.5f, me.x)});
}

}  // namespace app::bot
