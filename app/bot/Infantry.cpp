#include "app/bot/Infantry.h"

#include <algorithm>
#include <cmath>

#include "game/enemies/Captain.h"
#include "game/level/GameController.h"
#include "game/player/PlayerControl.h"

namespace app::bot {
namespace {

/// An enemy with this much health left is worth a grenade.
constexpr int kToughHp = 15;
/// Horizontal distances a grenade lands within (it flies about 4 units).
constexpr float kGrenadeMin = 1.8f, kGrenadeMax = 5.5f;
constexpr float kGrenadeEvery = 1.2f;
/// Sight: enemies this far past the right screen bound are not shot at yet.
constexpr float kSightMargin = 0.5f;
/// A melee press needs the shot pose to have settled: fire is let go this long before it.
constexpr float kMeleeGap = 0.55f, kMeleeHold = 0.3f;
/// Shooting this long without hurting the target: go and strike it.
constexpr float kNoDamageSeconds = 1.5f;
/// How long the fresh line of fire is looked for before aiming as usual again.
constexpr float kUnstickSeconds = 0.8f;
/// Ground enemies nearer than this are fought crouched and still.
constexpr float kEngageDistance = 6.5f;
/// The diagonal's line of fire starts this high above the feet.
constexpr float kDiagShotHeight = 1.46f;

}  // namespace

bool Infantry::PickTarget(game::GameController& gc, const Senses& senses, mc::Vec2 me, Target& out) const {
    const float left = BoundX(gc.leftBounder, me.x - 8);
    const float right = BoundX(gc.rightBounder, me.x + 8);
    float best = 1e9f;
    for (const auto& h : senses.enemies) {
        game::BaseEnemy* e = h.get();
        if (!Live(e) || senses.OutOfReach(e)) continue;
        auto* col = e->GetComponentInChildren<mc::Collider2D>();
        mc::Vec2 c = e->transform().position().xy();
        mc::Vec2 half{0.4f, 0.8f};
        if (col) {
            mc::Bounds2D b = col->bounds();
            c = b.center;
            half = b.size * 0.5f;
        }
        if (c.x + half.x < left || c.x - half.x > right + kSightMargin) continue;
        if (c.y < me.y - 6 || c.y > me.y + 8) continue;
        float dx = c.x - me.x;
        // Ahead counts nearer than behind: the way is forwards.
        float score = std::fabs(dx) * (dx < -0.5f ? 1.6f : 1.0f) + std::fabs(c.y - me.y) * 0.3f;
        if (score < best) {
            best = score;
            out.enemy = e;
            out.centre = c;
            out.half = half;
            out.tough =
                e->isBoss || e->GetCurrentHP() >= kToughHp || dynamic_cast<game::Captain*>(e) != nullptr;
        }
    }
    return out.enemy != nullptr;
}

void Infantry::Fight(game::PlayerControl& pc, bool grenadeButton, const Target& target, mc::Vec2 me,
                     Plan& plan) {
    // A target that takes no damage for a while (shots blocked or passing over it) is walked up
    // to or stepped back from for a fresh line of fire, and pressed afresh.
    const int hpNow = target.enemy->GetCurrentHP();
    if (target.enemy != _lastTarget || hpNow != _lastTargetHp) {
        _lastTarget = target.enemy;
        _lastTargetHp = hpNow;
        _noDamageTime = 0;
    } else {
        _noDamageTime += GameFrame();
    }
    const bool stale = _noDamageTime > kNoDamageSeconds;
    const bool high = target.centre.y - target.half.y > me.y + kStandShotHeight;
    if (!high)
        _highFallback = false;
    else if (_noDamageTime > 2 * kNoDamageSeconds) {
        _highFallback = !_highFallback;  // neither way works for long: try the other
        _noDamageTime = 0;
    }
    _backingOff = _backingOff && high && _highFallback;
    plan.dir = AimAt(target, me, plan.still);
    const bool backingOff = _backingOff;
    const float dx = target.centre.x - me.x;
    const float adx = std::fabs(dx);
    const float toward = dx >= 0 ? 1.0f : -1.0f;
    if (!high && stale && _noDamageTime < kNoDamageSeconds + kUnstickSeconds) {
        plan.still = false;
        _closingIn = adx > 1.6f;
        if (adx > 1.6f)
            plan.dir = {toward, 0};
        else if (adx < 0.5f)
            plan.dir = {-toward, 0};
    }
    if (!high && _noDamageTime >= kNoDamageSeconds + kUnstickSeconds) _noDamageTime = 0;
    plan.fire = !backingOff;
    const bool ahead = (dx >= 0) == pc.facingRight;
    // A held press that hurts nothing is let go until the shot pose settles, then pressed afresh:
    // close in front, that press strikes in melee.
    const bool close = ahead && adx < pc.MeleeRange + 0.9f && target.centre.y - target.half.y < me.y + 1.6f &&
                       target.centre.y + target.half.y > me.y;
    if (stale && !high) {
        if (_meleeRepress <= -kMeleeHold) _meleeRepress = kMeleeGap;
        if (_meleeRepress > 0) plan.fire = false;
        if (close && adx < pc.MeleeRange + 0.3f) plan.stand = true;
    }
    if (target.tough && grenadeButton && pc.grenadeNumber > 0 && _grenadeCooldown <= 0 && pc.state.grounded &&
        ahead && adx > kGrenadeMin && adx < kGrenadeMax && std::fabs(target.centre.y - me.y) < 3.0f) {
        plan.grenade = true;
        _grenadeCooldown = kGrenadeEvery;
        _refirePause = 0.3f;  // the throw ends the held fire: press again after it
    }
}

void Infantry::Refire(Plan& plan) {
    if (_refirePause > 0) {
        _refirePause -= GameFrame();
        if (_refirePause <= 0) plan.fire = false;
    }
}

mc::Vec2 Infantry::AimAt(const Target& t, mc::Vec2 me, bool& still) {
    still = false;
    const float dx = t.centre.x - me.x;
    const float side = dx >= 0 ? 1.0f : -1.0f;
    const float adx = std::fabs(dx);
    const float bottom = t.centre.y - t.half.y, top = t.centre.y + t.half.y;
    constexpr float kDiag = 0.70710678f;
    auto crosses = [&](float y) { return y >= bottom + 0.05f && y <= top - 0.05f; };
    if (crosses(me.y + kCrouchShotHeight)) {
        // On our level: run closer while far; near, crouch still (under most shots) and fire.
        if (adx > kEngageDistance) return {side, 0};
        still = true;
        return Crouch(side);
    }
    if (crosses(me.y + kStandShotHeight)) return {side, 0};
    if (top < me.y + kCrouchShotHeight) return {side, 0};  // too low to shoot: walked up to and struck
    // Above: from right under it straight up, where the player stands still and every shot goes
    // in; on the way there the diagonal. If that hurts nothing (a roof between), the diagonal from
    // where it crosses the enemy, backing off (not firing) when too steep.
    const float under = std::min(0.35f, t.half.x);
    if (!_highFallback) {
        if (adx < under || (_underTarget && adx < t.half.x + 0.2f)) {
            _underTarget = true;
            still = true;
            return {0, 1};
        }
        _underTarget = false;
        return {side * kDiag, kDiag};
    }
    _underTarget = false;
    const float want = t.centre.y - (me.y + kDiagShotHeight);
    if (adx < want - 0.5f)
        _backingOff = true;
    else if (adx > want + 0.1f)
        _backingOff = false;
    if (_backingOff) return {-side, 0};
    return {side * kDiag, kDiag};
}

}  // namespace app::bot
