#pragma once
// Fighting the creatures: crawling bugs and homing fly worms. A bug on the ground is under both
// lines of fire and is hit by the fan gun's spread or as it leaps, so it is waited for crouched and
// firing (the fan gun only once the bug is in its reach), and one beyond a wall is waited for well
// back from the wall, where it comes down in the open. A fly worm homes on the player's chest: met
// level, it is shot standing; coming down from high, it is run from while there is room (it comes
// on lower), else gone under and shot straight up.
#include "app/bot/BotTypes.h"

namespace game {
class GameController;
class PlayerControl;
}  // namespace game

namespace app::bot {

class Creatures {
public:
    /// Changes the plan when `t` is a creature this knows; after the wait for spawns, which it
    /// overrides (crouched, the player is under a bug's leap and over a worm's flight).
    void Fight(game::GameController& gc, const game::PlayerControl& pc, const Target& t, mc::Vec2 me,
               Plan& plan);

private:
    void FightBug(game::GameController& gc, const game::PlayerControl& pc, const Target& t, mc::Vec2 me,
                  Plan& plan) const;
    void FightWorm(game::GameController& gc, const game::PlayerControl& pc, const Target& t, mc::Vec2 me,
                   Plan& plan) const;

    int _beat = 0;
};

}  // namespace app::bot
