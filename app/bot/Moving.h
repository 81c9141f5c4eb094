#pragma once
// Moving: on through the level, jumping walls, obstacles, traps and pits ahead, and when stuck;
// waiting short of encounter markers with enemies still to come.
#include "app/bot/BotTypes.h"

namespace game {
class GameController;
class PlayerControl;
}  // namespace game

namespace app::bot {

class Moving {
public:
    void Tick() { _jumpCooldown -= kFrame; }
    /// An encounter marker with enemies still to come is just ahead.
    bool SpawnAhead(const Senses& senses, mc::Vec2 me) const;
    /// Short of such a marker: wait crouched and firing, so nothing wakes on top of the player.
    void HoldForSpawns(const Senses& senses, mc::Vec2 me, Plan& plan) const;
    /// Whether to jump on the way planned; a plan to stand lets go of the stick unless jumping.
    void DecideJump(game::GameController& gc, game::PlayerControl& pc, const Senses& senses, mc::Vec2 me,
                    Plan& plan);
    bool CanJump() const { return _jumpCooldown <= 0; }
    void Jumped() {
        _jumpCooldown = 0.4f;
        _stuckTime = 0;
    }

private:
    bool ShouldJump(game::GameController& gc, game::PlayerControl& pc, const Senses& senses, mc::Vec2 me,
                    float dirX) const;

    float _jumpCooldown = 0;
    float _stuckTime = 0;
    float _lastX = 0;
    /// Stepping back from a corner the player hung on, and which way.
    float _backOffTime = 0;
    float _backOffDir = 0;
};

}  // namespace app::bot
