#pragma once
// Fighting the cannon tank: its shells fly at the height of a crouched player's shots, and those
// shots knock them down, so the fire is never let go; the tank is walked up to crouched (the
// shots reach it only from close) and fought from close in, still firing.
#include "app/bot/BotTypes.h"

namespace app::bot {

class WarMachines {
public:
    void Tick() { _engaged = false; }
    /// Changes the plan when `t` is a machine fought this way.
    void Fight(const Target& t, mc::Vec2 me, Plan& plan);
    /// This frame the plan walks up to a machine: no spawn marker ahead holds the player back.
    bool Engaged() const { return _engaged; }

private:
    bool _engaged = false;
};

}  // namespace app::bot
