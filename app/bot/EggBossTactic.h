#pragma once
// The egg bosses. Both are fought crouched from the common stand-off, where the shots strike the
// legs of the big one's cradle and the small one's tendrils. The big one marks the ground under
// the player a second and a half before a canister falls there: the bot steps off every mark and
// every canister still lying on the ground, to the nearest spot clear of them that keeps its
// distance from the boss. Their thrown and homing bombs are shots the dodge sees in flight.
#include "app/bot/BossTactic.h"

namespace app::bot {

class EggBossTactic final : public BossTactic {
public:
    bool Fights(const game::BaseEnemy& boss) const override;
    void Approach(game::GameController& gc, bool grenadesLeft, const Target& t, mc::Vec2 me,
                  Plan& plan) override;

private:
    /// Marks and grounded canisters on screen, by x; refreshed each frame.
    std::vector<float> _danger;
};

}  // namespace app::bot
