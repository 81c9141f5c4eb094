/*
 * Keeps two clocks that advance by kFrame: how long the watched target's health has stayed the
 * same, and how long the whole run has gone without a gain. Watch adds targets to
 * senses.outOfReach, while Stalled reports the end of the run. Reset clears both clocks.
 */
#include "app/bot/GivingUp.h"

namespace app::bot {
namespace {

/// Ground won by less than this is no gain (a step back and forth).
constexpr float kGainDistance = 0.5f;
/// Out-of-reach enemies remembered at most (more are not left).
constexpr size_t kMaxLeft = 32;

}  // namespace

GivingUp::GivingUp() {
    Reset();
}

void GivingUp::Reset() {
    _watched = {};
    _watchedHp = 0;
    _unhurt = 0;
    _furthest = 0;
    _enemyHp = 0;
    _checkpoints = 0;
    _idle = 0;
    _started = false;
}

void GivingUp::Watch(const Target& target, Senses& senses) {
    game::BaseEnemy* e = target.enemy;
    if (!e || e->isBoss) {
        _watched = {};
        _unhurt = 0;
        return;
    }
    const int hp = e->GetCurrentHP();
    // Any change of health restarts the clock, a rise too.
    if (_watched.get() != e || hp != _watchedHp) {
        _watched = e;
        _watchedHp = hp;
        _unhurt = 0;
        return;
    }
    _unhurt += kFrame;
    if (_unhurt > kLeaveAfter && senses.outOfReach.size() < kMaxLeft) {
        senses.outOfReach.emplace_back(e);
        _watched = {};
        _unhurt = 0;
    }
}

bool GivingUp::Stalled(const Senses& senses, mc::Vec2 me, int checkpoints) {
    int hp = 0;
    for (const auto& h : senses.enemies)
        if (const game::BaseEnemy* e = h.get(); Live(e)) hp += e->GetCurrentHP();
    // Health is compared with the previous call's total, ground with the furthest x recorded at a
    // gain, so slow creeping adds up: from 10, 10.4 is no gain but 10.6 is.
    const bool gained =
        !_started || me.x > _furthest + kGainDistance || hp < _enemyHp || checkpoints > _checkpoints;
    _started = true;
    _enemyHp = hp;
    _checkpoints = checkpoints;
    if (gained) {
        if (me.x > _furthest) _furthest = me.x;
        _idle = 0;
        return false;
    }
    _idle += kFrame;
    return _idle > kStallAfter;
}

}  // namespace app::bot
