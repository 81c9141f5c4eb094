/*
 * Adjusts a frame's plan to what lies ahead. HoldForSpawns can swap a walk to the right for
 * crouched fire. DecideJump watches whether the player's x changes while the stick pushes, and
 * sets the jump from that and from ShouldJump's probes for walls, hazards and pits. _jumpCooldown
 * gates the jumps: Tick runs it down and Jumped sets it again.
 */
#include "app/bot/Moving.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics2D.h"
#include "game/core/GameLayers.h"
#include "game/level/EnableEnemy.h"
#include "game/level/GameController.h"
#include "game/player/PlayerControl.h"

namespace app::bot {
namespace {

/// Encounter markers with enemies to come are not walked nearer than this.
constexpr float kSpawnHold = 4.5f;
/// Not moving in the air this long while pushing: hung on a corner.
constexpr float kHungSeconds = 1.0f;
constexpr float kBackOffSeconds = 0.3f;

}  // namespace

bool Moving::SpawnAhead(const Senses& senses, mc::Vec2 me) const {
    for (const auto& h : senses.spawners) {
        const game::EnableEnemy* e = h.get();
        if (!e || !e->enabled() || !e->gameObject().activeInHierarchy() || e->_isActived || e->number <= 0)
            continue;
        const mc::Vec2 m = e->transform().position().xy();
        const float ahead = m.x - me.x;
        // The hold begins at most 4.5 short of the marker, and at least half a unit inside the
        // marker's own distance: with distanceToPlayer 4 it begins at 3.5, with 8 at 4.5.
        const float hold = std::min(kSpawnHold, e->distanceToPlayer - 0.5f);
        if (ahead > 0 && ahead < hold) return true;
    }
    return false;
}

void Moving::HoldForSpawns(const Senses& senses, mc::Vec2 me, Plan& plan) const {
    if (plan.dir.x > 0.3f && !plan.still && SpawnAhead(senses, me)) {
        plan.dir = Crouch(1);
        plan.still = true;
        plan.fire = true;
    }
}

void Moving::DecideJump(game::GameController& gc, game::PlayerControl& pc, const Senses& senses, mc::Vec2 me,
                        Plan& plan) {
    // Stuck against something while pushing: jump.
    const float dirX = !plan.still && std::fabs(plan.dir.x) > 0.3f ? (plan.dir.x > 0 ? 1.0f : -1.0f) : 0.0f;
    // While the right bound is up, pushing against it without moving is expected, so no stuck time
    // builds and no jump comes of it.
    const bool fenced = gc.rightBounder && gc.rightBounder->activeInHierarchy();
    if (dirX != 0 && std::fabs(me.x - _lastX) < 0.02f && !fenced)
        _stuckTime += GameFrame();
    else
        _stuckTime = 0;
    _lastX = me.x;
    // Hung in the air on a ledge's corner while pushing into it: no jump from there, so step back
    // off it and come again from the ground.
    if (_stuckTime > kHungSeconds && !pc.state.grounded) {
        // dirX is not 0 here, as that would have cleared _stuckTime, so the step back has a
        // direction.
        _backOffTime = kBackOffSeconds;
        _backOffDir = -dirX;
        _stuckTime = 0;
    }
    if (_backOffTime > 0) {
        _backOffTime -= kFrame;
        plan.dir = {_backOffDir, 0};
        plan.still = false;
        plan.jump = false;
        return;
    }
    plan.jump = ShouldJump(gc, pc, senses, me, dirX) ||
                (_stuckTime > 0.6f && pc.state.grounded && _jumpCooldown <= 0);
    if (plan.stand && !plan.jump) plan.dir = {};
}

bool Moving::ShouldJump(game::GameController& gc, game::PlayerControl& pc, const Senses& senses, mc::Vec2 me,
                        float dirX) const {
    if (!pc.state.grounded || _jumpCooldown > 0 || dirX == 0) return false;
    const mc::LayerMask ground = mc::LayerMask::Of(game::Layer::Ground);
    const mc::GameObject* wallR = gc.rightBounder.get();
    const mc::GameObject* wallL = gc.leftBounder.get();
    // One ray runs near the feet and one at 1.1 up, so both a low step and a block with a gap
    // beneath it are found.
    for (float h : {0.35f, 1.1f}) {
        mc::RaycastHit2D hit = mc::Physics2D::Raycast({me.x, me.y + h}, {dirX, 0}, 1.0f, ground);
        if (!hit.collider) continue;
        const mc::GameObject* o = &hit.collider->gameObject();
        if (o == wallR || o == wallL) continue;
        return true;
    }
    for (const auto& h : senses.hazards) {
        const mc::Collider2D* c = h.get();
        if (!c || !c->enabled() || !c->gameObject().activeInHierarchy()) continue;
        mc::Bounds2D b = c->bounds();
        float nearEdge = dirX > 0 ? b.min().x - me.x : me.x - b.max().x;
        // Facing right at x 10, a hazard at body height with its left edge at 11 calls for a jump,
        // while one at 12 is still too far off.
        if (nearEdge > 0.2f && nearEdge < 1.4f && b.max().y > me.y && b.min().y < me.y + 1.8f) return true;
    }
    mc::LayerMask floor = ground;
    floor.bits |= mc::LayerMask::Of(game::Layer::HalfGround).bits;
    // Cast from half a unit above the feet, 4.5 reaches 4 below them: a drop of 3 is walked off,
    // one of 5 counts as a pit.
    mc::RaycastHit2D below = mc::Physics2D::Raycast({me.x + dirX * 0.8f, me.y + 0.5f}, {0, -1}, 4.5f, floor);
    if (!below.collider) return true;  // a pit
    return false;
}

}  // namespace app::bot
