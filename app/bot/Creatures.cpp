#include "app/bot/Creatures.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics2D.h"
#include "game/core/GameLayers.h"
#include "game/enemies/Bug_1.h"
#include "game/enemies/FlyWorm.h"
#include "game/level/GameController.h"
#include "game/player/PlayerControl.h"

namespace app::bot {
namespace {

/// A bug beyond a wall is waited for this far short of the wall, crouched: it climbs over, drops
/// in the open and walks into the fan gun's spread (or leaps into the rifle's line of fire).
constexpr float kWallStandOff = 3.2f;
/// The fan gun is let go kReleaseFrames of every kRepressFrames.
constexpr int kRepressFrames = 18, kReleaseFrames = 3;
/// The fan gun's shot reaches a bug on the ground nearer than this.
constexpr float kFanReach = 2.8f;
/// Ground creatures farther than this are walked up to.
constexpr float kBugEngage = 6.0f;
/// A worm whose middle is this high above the feet crosses the standing line of fire.
constexpr float kWormLevelLow = 0.8f, kWormLevelHigh = 1.4f;
/// Nearer than this (across), a worm above is under fire from straight below.
constexpr float kUnder = 0.3f;
/// A high worm nearer than kWormRun (across) is run from while the screen's edge behind is more
/// than kWormRoom off.
constexpr float kWormRun = 5.0f, kWormRoom = 1.2f;

/// Stand still facing `side`, firing: the stick is let go once the player faces that way.
void StandFacing(const game::PlayerControl& pc, float side, Plan& plan) {
    plan.fire = true;
    if (pc.facingRight != (side > 0)) {
        plan.dir = {side, 0};
        plan.still = false;
        plan.stand = false;
        return;
    }
    plan.dir = {side, 0};
    plan.still = true;
    plan.stand = true;
}

}  // namespace

void Creatures::Fight(game::GameController& gc, const game::PlayerControl& pc, const Target& t, mc::Vec2 me,
                      Plan& plan) {
    if (!t.enemy) return;
    if (dynamic_cast<const game::Bug_1*>(t.enemy))
        FightBug(gc, pc, t, me, plan);
    else if (dynamic_cast<const game::FlyWorm*>(t.enemy))
        FightWorm(gc, pc, t, me, plan);
    else
        return;
    // A held press of the fan gun was seen to stop firing: it is pressed afresh in a steady beat.
    _beat = (_beat + 1) % kRepressFrames;
    if (pc._currentBullet == game::PlayerControl::BulletType::BulletS && _beat < kReleaseFrames)
        plan.fire = false;
}

void Creatures::FightBug(game::GameController& gc, const game::PlayerControl& pc, const Target& t,
                         mc::Vec2 me, Plan& plan) const {
    const float dx = t.centre.x - me.x;
    const float side = dx >= 0 ? 1.0f : -1.0f;
    const float adx = std::fabs(dx);
    // The fan gun's few loads are kept for a bug in its reach, low in front.
    const bool fan = pc._currentBullet == game::PlayerControl::BulletType::BulletS;
    plan.dir = Crouch(side);
    plan.still = true;
    plan.stand = false;
    plan.fire = !fan || adx < kFanReach;
    // A wall between, at the height of the player's chest: wait back from it.
    mc::RaycastHit2D hit =
        mc::Physics2D::Raycast({me.x, me.y + 0.9f}, {side, 0}, adx, mc::LayerMask::Of(game::Layer::Ground));
    const mc::GameObject* o = hit.collider ? &hit.collider->gameObject() : nullptr;
    if (o && o != gc.rightBounder.get() && o != gc.leftBounder.get()) {
        const float off = (hit.point.x - side * kWallStandOff - me.x) * side;  // > 0: the spot is ahead
        plan.fire = !fan;
        if (off < -0.4f || off > 1.5f) {
            plan.dir = {off > 0 ? side : -side, 0};
            plan.still = false;
            plan.fire = false;
        }
        return;
    }
    if (adx > kBugEngage && t.centre.y < me.y + 1.0f) {
        plan.dir = {side, 0};
        plan.still = false;
    }
}

void Creatures::FightWorm(game::GameController& gc, const game::PlayerControl& pc, const Target& t,
                          mc::Vec2 me, Plan& plan) const {
    const float dx = t.centre.x - me.x;
    const float side = dx >= 0 ? 1.0f : -1.0f;
    const float adx = std::fabs(dx);
    const float rel = t.centre.y - me.y;
    plan.fire = true;
    plan.stand = false;
    if (rel > kWormLevelHigh) {
        // Coming down from high it is never across a line of fire until it strikes: run from it
        // while there is room, and it comes on lower and lower, level at last.
        const float behind = side > 0 ? BoundX(gc.leftBounder, me.x - 8) : BoundX(gc.rightBounder, me.x + 8);
        const bool room = std::fabs(me.x - behind) > kWormRoom;
        if (room && adx < kWormRun) {
            plan.dir = {-side, 0};
            plan.still = false;
            plan.fire = false;
            return;
        }
        if (adx < kUnder) {
            plan.dir = {0, 1};  // straight up, standing where it is
            plan.still = true;
            return;
        }
        if (!room) {
            plan.dir = {side * 0.70710678f, 0.70710678f};  // under it, firing on the way
            plan.still = false;
            return;
        }
        StandFacing(pc, side, plan);
        return;
    }
    // Level with the chest: the standing line of fire.
    if (rel >= kWormLevelLow) {
        StandFacing(pc, side, plan);
        return;
    }
    plan.dir = Crouch(side);
    plan.still = true;
}

}  // namespace app::bot
