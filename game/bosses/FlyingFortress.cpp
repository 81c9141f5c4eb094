/*
 * Keeps a separate timer for each skill unlocked by falling health and starts a routine when one
 * comes due. The routines run on their own while the timers go on, so different skills may
 * overlap. Movement lets the base handle cooldown and removal first, then sets only the vertical
 * speed. Waking relies on the base to stop old routines, then resets what they may have left
 * behind.
 */
#include "game/bosses/FlyingFortress.h"

#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/level/GameController.h"

namespace game {

void FlyingFortress::Bind(mc::FieldIO& io) {
    BaseEnemy::Bind(io);
    io("toxicBomb", toxicBomb);
    io("laze", laze);
    io("skills_AttackSpeed", skills_AttackSpeed);
    io("numberBullet_Of_Skill", numberBullet_Of_Skill);
    io("skill_BulletForces", skill_BulletForces);
}

void FlyingFortress::OnEnableEnemy() {
    BaseEnemy::OnEnableEnemy();
    // A fortress switched off in the middle of its laser comes back without it, at its own size.
    mc::Tween::KillTweensOf(transform());
    _restScale = transform().localScale();
    // The base call above stopped the laser routine, so nothing else would switch this beam off.
    if (mc::GameObject* beam = laze.get()) beam->SetActive(false);
    _currentAttackSkills_Time = {};
    _skill_is_Attacked = {};
}

void FlyingFortress::FlipUpDown(bool up) {
    _isUp = up;
    // The same cooldown that Flip uses, so a turn in height also holds back turns that wait for
    // it.
    _currentFlipCount = flipDelayTime;
}

void FlyingFortress::UpdateMoving() {
    // Runs first because it counts the cooldown down and may remove the fortress, which the next
    // line checks.
    BaseEnemy::UpdateMoving();
    if (isDeath) return;
    GameController* gc = Level();
    float cameraY = gc ? gc->transform().position().y : 0;
    float y = transform().position().y;
    // With the camera at height 2 it turns down above 5 and up below -1. Testing the direction as
    // well keeps it from turning again while still outside the band.
    if (y > cameraY + kBobRange && _isUp && _currentFlipCount <= 0)
        FlipUpDown(false);
    else if (y < cameraY - kBobRange && !_isUp && _currentFlipCount <= 0)
        FlipUpDown(true);
    if (mc::Rigidbody2D* rb = _body.get())
        rb->SetVelocity({rb->velocity().x, _isUp ? _currentRunSpeed : -_currentRunSpeed});
}

int FlyingFortress::SkillsUnlocked() const {
    float now = static_cast<float>(_currentHp), full = static_cast<float>(hp);
    // With hp 100: 90 gives 1, 79 and 50 give 2, and 49 gives 3.
    if (now < kGreenBelow * full) return 3;
    return now < kLaserBelow * full ? 2 : 1;
}

void FlyingFortress::UpdateAttack() {
    const float dt = mc::Time::deltaTime();
    const int unlocked = SkillsUnlocked();
    for (int i = 0; i < unlocked; ++i) {
        auto k = static_cast<size_t>(i);
        // Timers of locked skills stand still, so the first laser comes a full 8 s after its
        // unlock with the default speeds.
        if (!_skill_is_Attacked[k]) _currentAttackSkills_Time[k] += dt;
        if (_currentAttackSkills_Time[k] >= skills_AttackSpeed[k] && _currentHp > 0 &&
            !_skill_is_Attacked[k]) {
            _currentAttackSkills_Time[k] = 0;
            // Set only until the routine starts. Timers therefore measure from start to start, and
            // a skill's speed should stay longer than its routine: about 4 s for the laser.
            _skill_is_Attacked[k] = true;
        }
        if (!_skill_is_Attacked[k]) continue;
        // Each routine clears its own flag in its first step, which runs at once.
        if (i == 0)
            StartRoutine(RollingBombs());
        else if (i == 1)
            StartRoutine(Laser());
        else
            StartRoutine(GreenBomb());
    }
}

mc::Routine FlyingFortress::RollingBombs() {
    _skill_is_Attacked[0] = false;
    for (int i = 0; i < numberBullet_Of_Skill[0]; ++i) {
        // No wait before the first, so seven bombs leave within about 0.6 s.
        if (i > 0) co_await mc::Wait(kBombEvery);
        mc::GameObject* bomb = CopyAt(toxicBomb.get());
        if (!bomb) co_return;
        bomb->transform().SetLocalScale(1);
        if (auto* rb = bomb->GetComponent<mc::Rigidbody2D>()) rb->SetGravityScale(kBombGravity);
        // Aimed anew for each bomb. From (0, 3) at a player at (-6, -2) the aim is (-6, 0), which
        // becomes a force of (-500, 0) whatever the distance.
        mc::Vec2 aim = PlayerPosition().xy() + mc::Vec2{0, kBombLift} - transform().position().xy();
        Push(*bomb, aim.Normalized() * skill_BulletForces[0]);
    }
}

mc::Routine FlyingFortress::Laser() {
    _skill_is_Attacked[1] = false;
    mc::Tween::Scale(transform(), _restScale * kGrowScale, kGrowSeconds);
    // Longer than the half second of growth, so the beam appears at full size.
    co_await mc::Wait(kLaserDelay);
    if (mc::GameObject* beam = laze.get()) beam->SetActive(true);
    co_await mc::Wait(kLaserSeconds);
    mc::Tween::Scale(transform(), _restScale, kGrowSeconds);
    if (mc::GameObject* beam = laze.get()) beam->SetActive(false);
}

mc::Routine FlyingFortress::GreenBomb() {
    _skill_is_Attacked[2] = false;
    // A handle, not a plain pointer: the bomb may be destroyed during the hold, and the handle
    // then tests false.
    mc::Handle<mc::GameObject> bomb = CopyAt(toxicBomb.get());
    if (!bomb) co_return;
    if (auto* s = bomb->GetComponent<mc::SpriteRenderer>()) s->SetColor({0, 1, 0, 1});
    bomb->transform().SetLocalScale(1);
    auto* rb = bomb->GetComponent<mc::Rigidbody2D>();
    if (rb) {
        rb->SetKinematic(true);
        // Held where it was made while it charges, whatever its own behaviour does to the body.
        rb->SetGravityScale(0);
    }
    bomb->SetActive(true);
    co_await mc::Wait(kGreenHold);
    if (!bomb) co_return;  // it struck something while it charged
    // Fetched again, since a pointer from before the wait may no longer be valid.
    rb = bomb->GetComponent<mc::Rigidbody2D>();
    if (!rb) co_return;
    rb->SetKinematic(false);
    // Cleared so that the push alone sets the launch speed.
    rb->SetVelocity({0, 0});
    rb->AddForce({-skill_BulletForces[2], 0}, mc::ForceMode2D::Force);
}

}  // namespace game
