#include "app/bot/Dodging.h"

#include <algorithm>
#include <cmath>

#include "app/bot/BossTactic.h"
#include "app/bot/Poses.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/GameController.h"
#include "game/player/PlayerControl.h"

namespace app::bot {
namespace {

// The player as a shot sees it: half width, standing and crouched heights above the feet.
constexpr float kBodyHalf = 0.32f, kStandHeight = 1.57f, kCrouchHeight = 1.12f;
/// A jump's take-off speed and the player's fall (its gravity scale times the world's).
constexpr float kJumpSpeed = 11.2f, kPlayerGravity = 9.81f * 2.2f;
/// The room kept around a shot.
constexpr float kShotMargin = 0.1f;
constexpr float kNever = 1e9f;
/// A way that does not jump gives way to the next after this long.
constexpr float kSwitchAfter = 0.35f;

}  // namespace

Dodging::Dodging() {
    _moves.reserve(32);
    _forecast.due.reserve(32);
    _virtual.reserve(32);
    _overhead.reserve(16);
}

void Dodging::Dodge(game::GameController& gc, game::PlayerControl& pc, const mc::GameObject& player,
                    mc::Vec2 me, Senses& senses, const Target& target, BossTactic* boss, bool canJumpNow,
                    Plan& plan) {
    _forecast.due.clear();
    if (boss) boss->Forecast(*target.enemy, me, senses.gameTime, senses.shots, _forecast);
    if (pc.state.grounded) _groundY = me.y;
    if (senses.shots.empty() && _forecast.due.empty()) return;
    const float left = BoundX(gc.leftBounder, me.x - 8) + 0.4f;
    float right = BoundX(gc.rightBounder, me.x + 8) - 0.4f;
    if (boss) right = boss->Reach(target, me, right);
    const mc::Rigidbody2D* rb = player.GetComponent<mc::Rigidbody2D>();
    const mc::Vec2 vel = rb ? rb->velocity() : mc::Vec2{};
    _overhead.clear();
    for (const auto& h : senses.enemies) {
        const game::BaseEnemy* e = h.get();
        const mc::Collider2D* col = Live(e) ? e->GetComponentInChildren<mc::Collider2D>() : nullptr;
        if (!col) continue;
        mc::Bounds2D b = col->bounds();
        if (b.min().y > me.y + 1.2f && b.min().y < me.y + 6 && std::fabs(b.center.x - me.x) < 4 &&
            _overhead.size() < _overhead.capacity()) {
            b.size = b.size + mc::Vec2{0.2f, 0.2f};
            _overhead.push_back(b);
        }
    }
    _stillPose = StandsStill(pc);
    _lock = PoseLockedFor(pc);
    _sitting = pc.state.form == game::PlayerControl::BodyForm::Sit;
    _firing = pc.state.firing;
    // A jump only from a standstill on the ground: pressed again at take-off, it would push again.
    const bool canJump = pc.state.grounded && canJumpNow && std::fabs(vel.y) < 0.5f;

    // The way chosen, as a move.
    mc::Vec2& dir = plan.dir;
    const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    Move want;
    want.crouch = len > 0 && dir.y < -0.34f * len;
    if (!plan.still && len > 0 && std::fabs(dir.x) >= 0.3f)
        want.vx = (dir.x > 0 ? 1.0f : -1.0f) * (want.crouch ? kCrouchSpeed : kRunSpeed);
    want.jumpIn = plan.jump && canJump ? 0 : -1;
    if (HitTime(senses, want, nullptr, me, vel, pc.state.grounded, left, right) >= kNever) return;

    // Struck: the first way in order of preference that is not (if none, the one struck last).
    // Still, crouched and firing, now or jumping later (the latest first: more is seen by then);
    // against a boss nothing else, as anything else turns the back on it or walks into its fire.
    // Elsewhere then forwards, still firing, and backwards last.
    const float face =
        target.enemy ? (target.centre.x >= me.x ? 1.0f : -1.0f) : (pc.facingRight ? 1.0f : -1.0f);
    const float back = -face;
    _moves.clear();
    _moves.push_back({0, -1, true});
    if (pc.state.grounded) {
        for (float in : {0.8f, 0.6f, 0.45f, 0.3f, 0.2f, 0.1f, 0.0f})
            if (in > 0 || canJump) _moves.push_back({0, in, true});
        if (!boss) {
            for (float in : {-1.0f, 0.4f, 0.2f, 0.0f})
                if (in != 0 || canJump) _moves.push_back({face * kCrouchSpeed, in, true});
            for (float in : {-1.0f, 0.4f, 0.2f, 0.0f})
                if (in != 0 || canJump) _moves.push_back({back * kRunSpeed, in, false});
            _moves.push_back({back * kCrouchSpeed, -1, true});
            for (float in : {0.0f, -1.0f})
                if (in != 0 || canJump) _moves.push_back({face * kRunSpeed, in, false});
        }
    } else if (!boss) {
        _moves.push_back({face * kRunSpeed, -1, false});
        _moves.push_back({back * kRunSpeed, -1, false});
    }
    Move best = want;
    float bestTime = -1;
    for (const Move& m : _moves) {
        const float t = BestHitTime(senses, m, me, vel, pc.state.grounded, left, right, face);
        if (t > bestTime) {
            bestTime = t;
            best = m;
        }
        if (t >= kNever) break;
    }
    plan.jump = best.jumpIn == 0 && canJump;
    if (best.vx == 0 || best.jumpIn > 0)
        // Straight down crouches facing right without a sideways push, which a jump would keep.
        dir = plan.jump || !pc.state.grounded ? mc::Vec2{} : face > 0 ? mc::Vec2{0, -1} : Crouch(face);
    else if (best.crouch)
        dir = {best.vx > 0 ? 0.7f : -0.7f, -0.7f};
    else
        dir = {best.vx > 0 ? 1.0f : -1.0f, 0};
}

float Dodging::HitTime(const Senses& senses, const Move& first, const Move* then, mc::Vec2 me, mc::Vec2 vel,
                       bool grounded, float left, float right) {
    if (senses.shots.empty() && _forecast.due.empty()) return kNever;
    // The touch acts in the next frame's input phase, before its physics.
    float x = me.x, y = me.y, vy = grounded ? 0 : vel.y;
    bool air = !grounded;
    // With the stick let go the player keeps its speed in the air; on the ground it stops.
    float airVx = vel.x, groundVx = grounded ? vel.x : 0;
    const float floor = grounded ? me.y : _groundY;
    // The first way until it has played out (landed from its jump, or a moment on), then the next.
    const Move* m = &first;
    float since = 0;  // seconds into the current way
    bool jumped = false;
    const bool firstJumps = first.jumpIn >= 0;
    // Until the pose can change the player stays as it is: still and (un)crouched as now.
    float posed = _stillPose ? _lock : 0;
    _virtual.clear();
    for (float t = kFrame; t <= kDodgeHorizon; t += kFrame) {
        since += kFrame;
        if (then && m == &first && !air && (firstJumps ? jumped : since > kSwitchAfter)) {
            // From a way that stood still the next pose waits for the held pose to let go.
            if (first.vx == 0) posed = std::max(posed, NextPoseChange(t));
            m = then;
            since = kFrame;
            jumped = false;
        }
        const bool waiting = m->jumpIn >= 0 && !jumped && since <= m->jumpIn;
        const bool held = t < posed;
        // On the ground a stick let go (or held still) stops the player within a few frames.
        if (!air) groundVx = waiting || m->vx == 0 || held ? groundVx * 0.6f : m->vx;
        if (!air && m->jumpIn >= 0 && !jumped && since > m->jumpIn) {
            air = true;
            jumped = true;
            vy = kJumpSpeed;
            airVx = groundVx;
        }
        if (air && m->vx != 0 && !held) airVx = m->vx;
        x = std::clamp(x + (air ? airVx : groundVx) * kFrame, left, right);
        if (air) {
            vy -= kPlayerGravity * kFrame;
            y += vy * kFrame;
            if (y <= floor && vy < 0) {
                y = floor;
                air = false;
                vy = 0;
                jumped = jumped || !grounded;
            }
        }
        // The boss's guns fire at the feet as they are then.
        for (const ShotForecast::Due& f : _forecast.due) {
            if (f.t > t || f.t <= t - kFrame) continue;
            const ShotForecast::Gun& gun = _forecast.guns[static_cast<size_t>(f.gun)];
            mc::Vec2 u = mc::Vec2{x, y} - gun.aimFrom;
            const float len = std::sqrt(u.x * u.x + u.y * u.y);
            if (len < 0.5f) continue;
            u = u * (1 / len);
            Shot v;
            v.vel = gun.aimed ? u * gun.speed : gun.vel;
            v.radius = gun.radius;
            v.at = gun.muzzle - v.vel * t;
            _virtual.push_back(v);
        }
        const bool crouched = t < posed ? _sitting : m->crouch;
        const float top = y + (crouched && !air ? kCrouchHeight : kStandHeight);
        // A flyer's body above: touching it hurts, and bumps it away for good.
        for (const mc::Bounds2D& b : _overhead)
            if (x + kBodyHalf > b.min().x && x - kBodyHalf < b.max().x && top > b.min().y && y < b.max().y)
                return t;
        for (int pass = 0; pass < 2; ++pass) {
            const std::vector<Shot>& shots = pass == 0 ? senses.shots : _virtual;
            for (const Shot& s : shots) {
                mc::Vec2 p = s.at + s.vel * t;
                p.y += 0.5f * s.gravity * t * t;
                if (p.y < floor + 0.05f && s.vel.y <= 0) continue;  // in the ground by then
                const float dx = std::max(std::fabs(p.x - x) - kBodyHalf, 0.0f);
                const float dy = p.y < y ? y - p.y : p.y > top ? p.y - top : 0.0f;
                const float r = s.radius + kShotMargin;
                if (dx * dx + dy * dy < r * r) return t;
            }
        }
    }
    return kNever;
}

float Dodging::NextPoseChange(float from) const {
    // The still pose is chosen when the pose now shown lets go; held fire chooses it again at
    // each hold's end. Without fire it stays until the stick asks for another.
    if (!_firing) return std::max(from, _lock);
    float at = _lock + kPoseHold;
    while (at < from) at += kPoseHold;
    return at;
}

float Dodging::BestHitTime(const Senses& senses, const Move& first, mc::Vec2 me, mc::Vec2 vel, bool grounded,
                           float left, float right, float face) {
    float best = HitTime(senses, first, nullptr, me, vel, grounded, left, right);
    if (best >= kNever) return best;
    const float back = -face;
    const Move next[] = {{0, -1, true},
                         {0, 0, true},
                         {0, 0.25f, true},
                         {0, 0.5f, true},
                         {back * kRunSpeed, -1, false},
                         {face * kCrouchSpeed, -1, true},
                         {back * kRunSpeed, 0, false}};
    for (const Move& n : next) {
        best = std::max(best, HitTime(senses, first, &n, me, vel, grounded, left, right));
        if (best >= kNever) break;
    }
    return best;
}

}  // namespace app::bot
