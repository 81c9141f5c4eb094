/*
 * Drives a tank boss through two update steps that share the flag _isAttacked. UpdateMoving
 * patrols between the level's bounders while the flag is clear; UpdateAttack times and draws a
 * skill, then starts its coroutine. Each skill calls Halt first, which sets the flag, and Resume
 * last, which clears it. Since the skills share one routine name, Kill can stop whichever is
 * running.
 */
#include "game/bosses/BattleTank.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/enemies/EnemyEffects.h"
#include "game/level/GameController.h"

namespace game {
namespace {
/// The skills run as this one named routine, so a new skill or the death stops exactly it and
/// leaves the base's own routines (the coin drop, switching the wreck off) running.
constexpr std::string_view kSkillRoutine = "skill";
constexpr const char* kSkillNames[] = {"skill 1: twin guns", "skill 2: mortar", "skill 3: shell rain"};
}  // namespace

// These fields belong to BaseEnemy; the body runs after the base is built, so these values replace
// the base's own.
BattleTank::BattleTank() {
    runSpeed = 0.5f;
    delayDieAnimTime = 2;
    attackRange = 3;
    flipDelayTime = 1;
    destroyedOnOutOfScreen = true;
    hp = 3;
}

void BattleTank::Bind(mc::FieldIO& io) {
    BaseEnemy::Bind(io);
    io("attackSpeed", attackSpeed);
    io("skillSounds", skillSounds);
    io("bullet_1", bullet_1);
    io("bullet_1_left", bullet_1_left);
    io("gun_1_r", gun_1_r);
    io("gun_1_l", gun_1_l);
    io("maxBulletGun_1", maxBulletGun_1);
    io("bullet_2", bullet_2);
    io("maxBulletGun_2", maxBulletGun_2);
    io("bullet_3", bullet_3);
    io("maxBulletGun_3", maxBulletGun_3);
}

void BattleTank::OnEnableEnemy() {
    BaseEnemy::OnEnableEnemy();
    // Forgets a skill that was drawn but not yet started.
    _isSkills = {};
    _currentAttackTime = 0;
    PlayAnim(kMove, true);
}

void BattleTank::UpdateMoving() {
    BaseEnemy::UpdateMoving();
    if (isDeath) return;
    GameController* gc = Level();
    float x = transform().position().x;
    // With the left bounder at x = -10, a tank facing left turns at x = -6 or less. Testing the
    // facing as well stops it from turning back while still inside the margin.
    if (_currentFlipCount <= 0 && gc) {
        if (gc->leftBounder && _isfacingLeft && x <= gc->leftBounder->transform().position().x + kEdgeMargin)
            Flip();
        else if (gc->rightBounder && !_isfacingLeft &&
                 x >= gc->rightBounder->transform().position().x - kEdgeMargin)
            Flip();
    }
    // Comes after the edge check, so a halted tank can still turn, but its velocity and skill
    // animation are left alone.
    if (_isAttacked) return;
    PlayAnim(AnimationName::move, true);
    // Only x is driven; y is handed back unchanged so that falling goes on.
    if (mc::Rigidbody2D* rb = _body.get())
        rb->SetVelocity({_currentRunSpeed * FacingDirection().x, rb->velocity().y});
}

void BattleTank::UpdateAttack() {
    _currentAttackTime += mc::Time::deltaTime();
    // The timer also runs during a skill, so attackSpeed counts from start to start. If a skill
    // outlasts it, the next draw waits for Resume.
    if (_currentAttackTime >= attackSpeed && _currentHp > 0 && !_isAttacked) {
        _currentAttackTime = 0;
        _currentSkill = host().random().Range(0, 3);
        _isSkills[static_cast<size_t>(_currentSkill)] = true;
        mc::Log::Info("BattleTank ", kSkillNames[_currentSkill]);
    }
    // Finds the lowest-numbered requested skill; 3 means none is waiting.
    int skill = 0;
    while (skill < 3 && !_isSkills[static_cast<size_t>(skill)]) ++skill;
    if (skill == 3) return;
    float px = PlayerPosition().x, x = transform().position().x;
    if ((px > x && _isfacingLeft) || (px < x && !_isfacingLeft)) Flip();
    // Cleared before the activity check, so a request made on an inactive tank is dropped, not
    // kept for later.
    _isSkills[static_cast<size_t>(skill)] = false;
    StopRoutine(kSkillRoutine);
    if (!gameObject().activeInHierarchy()) return;
    if (skill == 0)
        StartRoutine(kSkillRoutine, TwinGuns());
    else if (skill == 1)
        StartRoutine(kSkillRoutine, MortarVolleys());
    else
        StartRoutine(kSkillRoutine, ShellRain());
}

void BattleTank::Halt() {
    _isAttacked = true;
    _currentRunSpeed = 0;
    if (mc::Rigidbody2D* rb = _body.get()) rb->SetVelocity({0, 0});
    PlayAnim(AnimationName::idle, true);
}

void BattleTank::PlaySkillSound(size_t skill) const {
    // A skill without an entry in the list is silent.
    if (skill < skillSounds.size()) PlayShared(skillSounds[skill]);
}

void BattleTank::Resume() {
    _isAttacked = false;
    _currentRunSpeed = runSpeed;
    PlayAnim(kMove, true);
}

// With three shots this takes 0.5 + 0.5 + 2 × 0.1 + 0.5 = 1.7 seconds.
mc::Routine BattleTank::TwinGuns() {
    Halt();
    co_await mc::Wait(kPause);
    PlayAnim(kSkill1Open, false);
    co_await mc::Wait(kPause);
    PlayAnim(kSkill1Attack, false);
    for (int i = 0; i < maxBulletGun_1; ++i) {
        if (i > 0) co_await mc::Wait(kGunShotEvery);
        PlaySkillSound(0);
        FireGun(bullet_1.get(), gun_1_r.get());
        FireGun(bullet_1_left.get(), gun_1_l.get());
    }
    PlayAnim(kSkill1Close, false);
    co_await mc::Wait(kPause);
    Resume();
}

void BattleTank::FireGun(mc::GameObject* tmpl, mc::GameObject* pivot) {
    mc::GameObject* shot = CopyAt(tmpl);
    if (!shot) return;
    shot->transform().SetLocalScale(kGunShotScale);
    // The muzzle offset, not normalised: the barrel sets the direction, its length the speed.
    mc::Vec2 offset = tmpl->transform().position().xy();
    if (pivot) offset = offset - pivot->transform().position().xy();
    // A muzzle 0.2 units right of its pivot gives a push of 0.2 × 2000 = 400 along x.
    Push(*shot, offset * kGunForce);
}

// Lasts 0.5 + 3 × (0.5 + 0.5) = 3.5 seconds; the sound plays once, with the first volley.
mc::Routine BattleTank::MortarVolleys() {
    Halt();
    co_await mc::Wait(kPause);
    for (int v = 0; v < kVolleys; ++v) {
        if (v == 0) PlaySkillSound(1);
        PlayAnim(kSkill2, false);
        co_await mc::Wait(kPause);
        Volley();
        co_await mc::Wait(kPause);
    }
    Resume();
}

void BattleTank::Volley() {
    const mc::GameObject* tmpl = bullet_2.get();
    if (!tmpl) return;
    mc::Vec2 from = tmpl->transform().position().xy();
    mc::Vec2 target = PlayerPosition().xy() + mc::Vec2{0, kMortarLift};
    // Centres the spread: 3 shells aim at -0.3, 0 and 0.3 from the player, 4 at -0.45, -0.15, 0.15
    // and 0.45. The division must stay in float for even counts.
    float middle = static_cast<float>(maxBulletGun_2 - 1) / 2;
    for (int i = 0; i < maxBulletGun_2; ++i) {
        mc::GameObject* shell = CopyAt(tmpl);
        if (!shell) return;
        // Spread along the ground around the player, so a volley covers a little more than a step.
        mc::Vec2 aim = target + mc::Vec2{(static_cast<float>(i) - middle) * kMortarSpread, 0};
        // Not normalised, so the push grows with distance: 5 units away gives 150 along x.
        Push(*shell, (aim - from) * kMortarForce);
    }
}

mc::Routine BattleTank::ShellRain() {
    Halt();
    co_await mc::Wait(kPause);
    PlayAnim(kSkill3, false);
    PlaySkillSound(2);
    co_await mc::Wait(kRainWait);
    GameController* gc = Level();
    mc::Vec3 c = gc ? gc->transform().position() : transform().position();
    for (int i = 0; i < maxBulletGun_3; ++i) {
        float h = host().random().Range(kRainHeightMin, kRainHeightMax);
        const mc::GameObject* tmpl = bullet_3.get();
        // With the camera at x = 10 the first three shells start at x = 3, 5 and 7; a fifth would
        // start at 11, right of the camera.
        mc::GameObject* shell =
            tmpl ? CopyAt(tmpl, RainPoint(c, i, h), tmpl->transform().rotation()) : nullptr;
        // Leaves only the loop, so Resume still runs and the tank isn't left halted.
        if (!shell) break;
        shell->transform().SetLocalScale(kRainScale);
        shell->SetActive(true);
        if (auto* rb = shell->GetComponent<mc::Rigidbody2D>()) rb->SetBodyType(mc::RigidbodyType2D::Dynamic);
    }
    Resume();
}

void BattleTank::Kill() {
    if (!isDeath) return;
    BaseEnemy::Kill();
    PlayAnim(kDie, false);
    // A skill left running could still fire, or reach Resume and play the move animation over the
    // death.
    StopRoutine(kSkillRoutine);
    if (mc::Rigidbody2D* rb = _body.get()) rb->SetVelocity({0, rb->velocity().y});
    EnemyEffects::ShakeCamera(kShakePower, kShakeSeconds);
}

}  // namespace game
