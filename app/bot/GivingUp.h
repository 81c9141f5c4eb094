#pragma once
// Giving up: a target that no shot has hurt for a long while is out of reach (on a ledge the shots
// never get to, behind cover) and is left for good; a run that gains nothing for longer still (no
// ground won, no enemy hurt, no checkpoint) is over. So the bot ends every scene it is started on.
#include "app/bot/BotTypes.h"

namespace app::bot {

class GivingUp {
public:
    /// Seconds a target may go unhurt under fire before it is left; bosses are never left.
    static constexpr float kLeaveAfter = 20;
    /// Seconds without any gain before the run is given up.
    static constexpr float kStallAfter = 60;

    GivingUp();
    /// Forgets everything, for a new scene.
    void Reset();
    /// After the target was picked: counts how long it has gone unhurt and leaves it when too long
    /// (it joins `senses.outOfReach`).
    void Watch(const Target& target, Senses& senses);
    /// Counts the time since the last gain; true once the run should end.
    bool Stalled(const Senses& senses, mc::Vec2 me, int checkpoints);

private:
    mc::Handle<game::BaseEnemy> _watched;
    int _watchedHp = 0;
    float _unhurt = 0;
    float _furthest = 0;
    int _enemyHp = 0;
    int _checkpoints = 0;
    float _idle = 0;
    bool _started = false;
};

}  // namespace app::bot
