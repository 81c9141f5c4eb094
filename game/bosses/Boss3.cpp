/*
 * Drives a hovering boss that patrols, drops bombs in bursts and lights its fire poles after a
 * delay. UpdateMoving steers between the level's bounders; UpdateAttack runs separate timers for
 * the poles, the burst starts and the bombs, then turns the gun. Unlike movement that waits for an
 * attack, the patrol here goes on during a burst.
 */
#include "game/bosses/Boss3.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/enemies/EnemyEffects.h"
#include "game/level/GameController.h"

namespace game {
namespace {
// Names the routine that follows "start" with the idle, so that lighting the poles or dying can
// cancel it.
constexpr std::string_view kChain = "chain";
}  // namespace

void Boss3::Bind(mc::FieldIO& io) {
    BaseEnemy::Bind(io);
    io("maxBomb", maxBomb);
    // Spelt in lower case, unlike BattleTank's "attackSpeed".
    io("attackspeed", attackspeed);
    io("bomb", bomb);
    io("gun", gun);
    io("rightFire", rightFire);
    io("leftFire", leftFire);
    io("ExplosionSound", ExplosionSound);
    io("miniExp", miniExp);
    io("turnDistance", turnDistance);
}

void Boss3::Start() {
    BaseEnemy::Start();
    PlayAnim(kStart, false);
    StartRoutine(kChain, PlayAnimAfterAnim(std::string(kStart), std::string(kIdle), true));
}

void Boss3::OnEnableEnemy() {
    BaseEnemy::OnEnableEnemy();
    SetFirePoles(false);
    _firePoleDelay = kFirePoleDelay;
    _currentBomb = 0;
    _currentTime = 0;
    _currentAttackTime = 0;
}

float Boss3::TurnDistance() const {
    GameController* gc = Level();
    if (!gc || !gc->leftBounder || !gc->rightBounder) return turnDistance;
    float width = gc->rightBounder->transform().position().x - gc->leftBounder->transform().position().x;
    // With the default 8, a width of 18 keeps 8 because 16 < 18, while a width of 12 gives 4.
    // Without both bounders the configured value is used.
    return 2 * turnDistance < width ? turnDistance : width / 3;
}

void Boss3::UpdateMoving() {
    BaseEnemy::UpdateMoving();
    if (isDeath) return;
    GameController* gc = Level();
    float x = transform().position().x;
    float d = TurnDistance();
    if (gc && gc->leftBounder && _isfacingLeft && x <= gc->leftBounder->transform().position().x + d)
        Flip();
    else if (gc && gc->rightBounder && !_isfacingLeft && x >= gc->rightBounder->transform().position().x - d)
        Flip();
    // Zero vertical speed holds the height.
    if (mc::Rigidbody2D* rb = _body.get()) rb->SetVelocity({_currentRunSpeed * FacingDirection().x, 0});
}

void Boss3::UpdateAttack() {
    const float dt = mc::Time::deltaTime();
    if (_firePoleDelay > 0) {
        _firePoleDelay -= dt;
    } else if (!FirePolesLit()) {
        SetFirePoles(true);
        // Otherwise the pending idle could replace the attack animation.
        StopRoutine(kChain);
        PlayAnim(kAttack, true);
    }

    _currentAttackTime += dt;
    // This timer keeps running during a burst. With the defaults, a burst starting at 5 s drops
    // bombs at about 7.5, 10 and 12.5 s; the timer's expiry at 10 s changes nothing, and the next
    // burst starts at 15 s.
    if (_currentAttackTime >= attackspeed && _currentHp > 0) {
        _isAttacked = true;
        _currentAttackTime = 0;
    }
    if (_isAttacked && !isDeath) {
        _currentTime += dt;
        if (_currentTime >= kBombEvery) {
            _currentTime = 0;
            const mc::GameObject* tmpl = bomb.get();
            const mc::GameObject* g = gun.get();
            if (tmpl && g) {
                float angle = tmpl->transform().rotation();
                if (!_isfacingLeft) angle = -angle;
                if (mc::GameObject* shot = CopyAt(tmpl, g->transform().position(), angle)) {
                    // Normalised, so the push is 150 at any distance.
                    mc::Vec2 aim = (PlayerPosition().xy() - tmpl->transform().position().xy()).Normalized();
                    Push(*shot, aim * kBombForce);
                }
            }
            // Counts even when no bomb could be made, so the burst still ends.
            if (++_currentBomb >= maxBomb) {
                _isAttacked = false;
                _currentBomb = 0;
            }
        }
    }
    Aim();
}

void Boss3::Aim() {
    mc::GameObject* g = gun.get();
    if (!g) return;
    gunRotateDirection = PlayerPosition().xy() - g->transform().position().xy();
    // A zero vector has no direction, so the gun keeps its last rotation.
    if (gunRotateDirection.x == 0 && gunRotateDirection.y == 0) return;
    // Mirrors x when facing right: a player 3 units ahead and 3 below gives -135 degrees on either
    // side.
    float dx = _isfacingLeft ? gunRotateDirection.x : -gunRotateDirection.x;
    g->transform().SetRotation(std::atan2(gunRotateDirection.y, dx) * mc::kRad2Deg);
}

void Boss3::Kill() {
    if (!isDeath) return;
    BaseEnemy::Kill();
    // Keeps the idle from replacing "die" if death comes during "start".
    StopRoutine(kChain);
    PlayAnim(kDie, false);
    EnemyEffects::ShakeCamera(kShakePower, kShakeSeconds);
    SetFirePoles(false);
    // The wreck stops where it was hit rather than drifting on at patrol speed.
    if (mc::Rigidbody2D* rb = _body.get()) rb->SetVelocity({0, 0});
}

bool Boss3::FirePolesLit() const {
    const mc::GameObject* l = leftFire.get();
    const mc::GameObject* r = rightFire.get();
    return (l && l->activeSelf()) || (r && r->activeSelf());
}

void Boss3::SetFirePoles(bool lit) {
    if (mc::GameObject* l = leftFire.get()) l->SetActive(lit);
    if (mc::GameObject* r = rightFire.get()) r->SetActive(lit);
}

void Boss3::PlayExplosionSound() {
    PlayShared(ExplosionSound);
}

void Boss3::playMiniDieSound() {
    PlayShared(miniExp);
}

}  // namespace game
