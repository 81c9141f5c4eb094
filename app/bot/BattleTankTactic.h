#pragma once
// The battle tank, fought crouched from the common stand-off (its twin guns' rounds pass over a
// crouched player). When it raises its rocket rack the shells will fall 7, 5 and 3 units left of
// the camera: until they are down the bot keeps to the nearest spot clear of those three lines.
// Its mortar shells are shots the dodge sees in flight.
#include "app/bot/BossTactic.h"

namespace app::bot {

class BattleTankTactic final : public BossTactic {
public:
    bool Fights(const game::BaseEnemy& boss) const override;
    void Approach(game::GameController& gc, bool grenadesLeft, const Target& t, mc::Vec2 me,
                  Plan& plan) override;

private:
    bool _rain = false;  // shells are due or falling
};

}  // namespace app::bot
