#pragma once
// Dodging: the enemy shots on screen and where they fly (and, against a boss, the shots its tactic
// foresees). When the way planned would be struck within the next two seconds, other ways are
// tried (stand crouched, jump now or a little later, crouch-walk, run back or on, each followed by
// a few next ways) and the first in order of preference that nothing strikes is taken. The ways
// are played as the player can: a held shooting pose that stands still (Poses) keeps it in place
// and as crouched as it is until the pose may change.
#include "app/bot/BotTypes.h"

namespace game {
class GameController;
class PlayerControl;
}  // namespace game

namespace app::bot {

class BossTactic;

class Dodging {
public:
    Dodging();
    /// Changes the plan's stick and jump when the way planned would be struck. `boss`: the
    /// tactic of the boss being fought, if any; `canJump`: no jump lately.
    void Dodge(game::GameController& gc, game::PlayerControl& pc, const mc::GameObject& player, mc::Vec2 me,
               Senses& senses, const Target& target, BossTactic* boss, bool canJump, Plan& plan);

private:
    /// A way to move for the next seconds: run (or crouch-walk) at `vx`, and jump `jumpIn`
    /// seconds from now (none when negative).
    struct Move {
        float vx = 0;
        float jumpIn = -1;
        bool crouch = false;
    };
    /// Seconds until a shot would strike the player moving `first`, then (once that has played
    /// out) `then`; a large number: never.
    float HitTime(const Senses& senses, const Move& first, const Move* then, mc::Vec2 me, mc::Vec2 vel,
                  bool grounded, float left, float right);
    /// The same for `first` followed by the best of a few next ways.
    float BestHitTime(const Senses& senses, const Move& first, mc::Vec2 me, mc::Vec2 vel, bool grounded,
                      float left, float right, float face);

    /// When the stick can next change the player's pose. A pose that stands still (aiming up,
    /// shooting from a crouch) is held a while once chosen, and while fire is held it is chosen
    /// afresh at that rhythm: until the next such moment the player neither moves nor crouches.
    float NextPoseChange(float from) const;

    float _groundY = 0;
    float _lock = 0;          // seconds until the pose now shown can change
    bool _stillPose = false;  // the pose now shown keeps the player where it is
    bool _sitting = false;    // crouched now
    bool _firing = false;
    ShotForecast _forecast;
    std::vector<Move> _moves;
    std::vector<Shot> _virtual;
    std::vector<mc::Bounds2D> _overhead;  // bodies of enemies above the player, not to be jumped into
};

}  // namespace app::bot
