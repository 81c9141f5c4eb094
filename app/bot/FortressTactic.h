#pragma once
// The flying fortress, which bobs above the player's line of fire most of the time. From the
// common stand-off the bot jumps whenever its hull comes within a jump's reach and fires level
// from the air (the stick let go, facing the fortress); its bombs are shots the dodge sees.
#include <vector>

#include "app/bot/BossTactic.h"

namespace mc {
class Collider2D;
}

namespace app::bot {

class FortressTactic final : public BossTactic {
public:
    bool Fights(const game::BaseEnemy& boss) const override;
    void Approach(game::GameController& gc, bool grenadesLeft, const Target& t, mc::Vec2 me,
                  Plan& plan) override;

private:
    float _groundY = 0;
    bool _airborne = false;
    std::vector<mc::Collider2D*> _boxes;
};

}  // namespace app::bot
