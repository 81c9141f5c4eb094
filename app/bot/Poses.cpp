#include "app/bot/Poses.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "game/player/PlayerControl.h"

namespace app::bot {
namespace {

/// The player's pose hold starts here and lets go at kPoseHold.
constexpr float kPoseHoldStart = 1;
/// The stick's sideways share below which it asks the player to stand.
constexpr float kStandShare = 0.3f;

}  // namespace

bool StandsStill(const game::PlayerControl& pc) {
    const std::string_view n = game::PlayerControl::Name(pc.state.anim);
    return n.find("idle") != std::string_view::npos || n.find("stand_shoot_top") != std::string_view::npos ||
           n.find("sit_shoot") != std::string_view::npos;
}

float PoseLockedFor(const game::PlayerControl& pc) {
    return std::clamp(pc._delayTimeForMeleeAnim - (kPoseHoldStart - kPoseHold), 0.0f, kPoseHold);
}

void SettleBeforeFiring(const game::PlayerControl& pc, Plan& plan) {
    if (!plan.fire || pc.state.firing || !pc.state.grounded || plan.jump) return;
    const float len = std::sqrt(plan.dir.x * plan.dir.x + plan.dir.y * plan.dir.y);
    const bool standing = len == 0 || std::fabs(plan.dir.x) < kStandShare * len;
    if (standing && !StandsStill(pc)) plan.fire = false;
}

}  // namespace app::bot
