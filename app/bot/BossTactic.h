#pragma once
// Fighting a boss. This base is the plain stand-off: kept a few units off the boss's front,
// crouched and firing (from nearer while grenades are left: they land on it from there), never
// nearer its body than a unit, and against it the dodge only stands or jumps in place (anything
// else turns the back on it or walks into its fire). A boss with a tactic of its own (a class
// derived from this, listed in MakeBossTactics) adds what it knows of that boss, such as the
// shots its guns are due to fire; a boss without one gets this.
#include <memory>
#include <vector>

#include "app/bot/BotTypes.h"

namespace game {
class GameController;
class PlayerControl;
}  // namespace game

namespace app::bot {

class BossTactic {
public:
    virtual ~BossTactic() = default;
    /// Whether this tactic is the one for `boss` (the plain stand-off fights any).
    virtual bool Fights(const game::BaseEnemy& boss) const {
        (void)boss;
        return true;
    }
    /// A new scene: what was learnt of the last boss's rhythm is forgotten.
    virtual void Reset() {}
    /// Where to stand against the boss `t`: overrides the plan's stick (the aim and grenades stay).
    virtual void Approach(game::GameController& gc, bool grenadesLeft, const Target& t, mc::Vec2 me,
                          Plan& plan);
    /// The right-hand limit of the ways the dodge tries, from `right` (the screen's).
    virtual float Reach(const Target& t, mc::Vec2 me, float right) const;
    /// The shots the boss is due to fire, added to `out.due` (cleared before); `shots` are those in
    /// flight, whose velocity may be filled in for shots not pushed yet.
    virtual void Forecast(game::BaseEnemy& boss, mc::Vec2 me, float gameTime, std::vector<Shot>& shots,
                          ShotForecast& out) {
        (void)boss, (void)me, (void)gameTime, (void)shots, (void)out;
    }

protected:
    float _spot = 0;  // the feet's x the boss is fought from, this frame
};

/// Every boss's own tactic, asked in order; the first that fights a boss is used for it.
std::vector<std::unique_ptr<BossTactic>> MakeBossTactics();

}  // namespace app::bot
