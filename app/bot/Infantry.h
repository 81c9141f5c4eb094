#pragma once
// Fighting infantry (and the aiming part of any fight): the nearest live enemy on screen is the
// target, aimed at along one of the stick's eight directions and fired at while in sight; a
// target that takes no damage is walked up to or stepped back from and pressed afresh (close in
// front, that press strikes in melee); tough enemies in throwing range get grenades.
#include "app/bot/BotTypes.h"

namespace game {
class GameController;
class PlayerControl;
}  // namespace game

namespace app::bot {

class Infantry {
public:
    void Tick() {
        _grenadeCooldown -= GameFrame();
        _meleeRepress -= GameFrame();
        _closingIn = false;
    }
    bool PickTarget(game::GameController& gc, const Senses& senses, mc::Vec2 me, Target& out) const;
    /// Aim, fire, melee and grenades at `t`; `grenadeButton`: the grenade button is on screen.
    void Fight(game::PlayerControl& pc, bool grenadeButton, const Target& t, mc::Vec2 me, Plan& plan);
    /// A grenade's throw ends the held fire: it is let go a moment after, to be pressed again.
    void Refire(Plan& plan);
    /// This frame the target took no damage for a while and is walked up to: no spawn marker
    /// ahead holds the player back from it.
    bool ClosingIn() const { return _closingIn; }

private:
    /// The stick for a target; `still` when that stick keeps the player where it is.
    mc::Vec2 AimAt(const Target& t, mc::Vec2 me, bool& still);

    float _grenadeCooldown = 0;
    float _refirePause = 0;
    float _meleeRepress = 0;
    const game::BaseEnemy* _lastTarget = nullptr;  // compared only, never read
    int _lastTargetHp = 0;
    float _noDamageTime = 0;
    bool _backingOff = false;
    bool _underTarget = false;
    bool _highFallback = false;
    bool _closingIn = false;
};

}  // namespace app::bot
