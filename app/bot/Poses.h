#pragma once
// Poses: a shooting pose, once the player shows it, is held half a second whatever the stick says,
// and a pose that stands still (aiming up, shooting crouched) keeps the player in place as long.
// Fire first pressed while the pose shown still runs holds that run for half a second, carrying
// the player on into what it meant to stop short of: so fire waits the frame the stick needs to
// settle the player into its still pose.
#include "app/bot/BotTypes.h"

namespace game {
class PlayerControl;
}  // namespace game

namespace app::bot {

/// A shooting pose is held this long before the stick can change it.
constexpr float kPoseHold = 0.5f;

/// Whether the pose the player shows keeps it where it is (the stick cannot walk it).
bool StandsStill(const game::PlayerControl& pc);
/// Seconds until the pose the player shows can change.
float PoseLockedFor(const game::PlayerControl& pc);
/// Holds back fire not yet pressed while the player, on the ground, still runs and the stick asks
/// it to stand.
void SettleBeforeFiring(const game::PlayerControl& pc, Plan& plan);

}  // namespace app::bot
