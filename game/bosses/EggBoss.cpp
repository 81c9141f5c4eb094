/*
 * Alternates between a rest timer and one randomly chosen skill, with the base's _isAttacked
 * telling which of the two is running. Starting a cast resets both skills' counters and loops an
 * attack animation; the chosen skill then advances a little each frame until it has dropped or
 * thrown its full number and ends the cast. Rest time is not counted during a cast, so a full rest
 * follows each one.
 */
#include "game/bosses/EggBoss.h"

#include <cmath>

#include "engine/core/Host.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/physics/Physics2D.h"
#include "game/core/GameLayers.h"
#include "game/enemies/EnemyEffects.h"

namespace game {
namespace {
constexpr std::string_view kChain = "chain";
}  // namespace

void EggBoss::Bind(mc::FieldIO& io) {
    BaseEnemy::Bind(io);
    io("dirtyBomb", dirtyBomb);
    io("toxicBomb", toxicBomb);
    io("markObj", markObj);
    io("attackspeed", attackspeed);
    io("skillSound_01", skillSound_01);
}

void EggBoss::OnEnableEnemy() {
    // The base call stops all routines and clears _isAttacked, so it has to run before the chain
    // starts.
    BaseEnemy::OnEnableEnemy();
    _currentAttackTime = 0;
    PlayAnim(kHurt, false);
    if (gameObject().activeInHierarchy())
        StartRoutine(kChain, PlayAnimAfterAnim(std::string(kHurt), std::string(kIdle), true));
}

void EggBoss::UpdateAttack() {
    const float dt = mc::Time::deltaTime();
    if (!_isAttacked) {
        _currentAttackTime += dt;
        if (_currentAttackTime < attackspeed || _currentHp <= 0) return;
        _currentAttackTime = 0;
        _timeOfRain = 0;
        _numOfRain = 0;
        _timeOfToxic = 0;
        _numOfToxic = 0;
        // The upper bound is left out: 0 or 1, the two skills.
        _currentSkill = host().random().Range(0, 2);
        _isAttacked = true;
        // The intro's idle may still be due; it must not cut into the cast.
        StopRoutine(kChain);
        PlayAnim(_currentSkill == kBombardment ? kAttack : kAttack2, true);
    }
    if (_currentSkill == kBombardment)
        Bombard(dt);
    else
        ToxicFan(dt);
}

void EggBoss::Bombard(float dt) {
    // Zero means the next drop has not been marked yet. The step added below moves the timer off
    // zero, and later frames take the other branch.
    if (_timeOfRain == 0) {
        // Kept until the drop, so the bomb falls on the mark even if the player has moved away.
        _lastPlayerPos = PlayerPosition();
        mc::Vec2 from{_lastPlayerPos.x, transform().position().y};
        auto mask = mc::LayerMask{mc::LayerMask::Of(game::Layer::Ground).bits |
                                  mc::LayerMask::Of(game::Layer::HalfGround).bits};
        // The ray starts at the boss's height above the player's x. Where it meets no ground there
        // is no mark, but the bomb still drops.
        if (mc::RaycastHit2D hit = mc::Physics2D::Raycast(from, {0, -1}, kMarkDepth, mask))
            if (mc::GameObject* mark = CopyAt(markObj.get(), {hit.point.x, hit.point.y, 0}, 0)) {
                mark->SetActive(true);
                host().Destroy(mark, kMarkSeconds);
            }
        _timeOfRain += dt;
    } else {
        _timeOfRain += dt;
        if (_timeOfRain > kDropDelay) {
            PlayShared(skillSound_01);
            if (mc::GameObject* bomb =
                    CopyAt(dirtyBomb.get(), {_lastPlayerPos.x, transform().position().y, 0}, 0)) {
                bomb->transform().SetLocalScale(kDropScale);
                bomb->SetActive(true);
            }
            _timeOfRain = 0;
            ++_numOfRain;
        }
    }
    // Compared with the present health each frame: with hp 100, falling from 51 to 50 in mid-cast
    // raises the goal from 3 to 5 and the cast goes on.
    if (_numOfRain == DropsPerBombardment()) EndCast();
}

void EggBoss::ToxicFan(float dt) {
    _timeOfToxic += dt;
    if (_timeOfToxic >= kToxicEvery) {
        _timeOfToxic = 0;
        // Counted even when no bomb can be made, so the cast still ends.
        ++_numOfToxic;
        float a = static_cast<float>(host().random().Range(kToxicFrom, kToxicTo + 1)) * mc::kDeg2Rad;
        mc::Vec3 centre = transform().position();
        // For example, -270 degrees gives cosine 0 and sine 1: the bomb starts 2 units straight
        // above the boss.
        mc::Vec3 at{centre.x + kToxicRadius * std::cos(a), centre.y + kToxicRadius * std::sin(a), 0};
        const mc::GameObject* tmpl = toxicBomb.get();
        // The push points from the circle back to the centre, so a bomb starting above is driven
        // straight down.
        if (mc::GameObject* bomb = tmpl ? CopyAt(tmpl, at, tmpl->transform().rotation()) : nullptr)
            Push(*bomb, (centre.xy() - at.xy()).Normalized() * kToxicForce);
    }
    if (_numOfToxic >= kToxicBombs) EndCast();
}

void EggBoss::EndCast() {
    PlayAnim(kIdle, true);
    _isAttacked = false;
}

void EggBoss::Kill() {
    if (!isDeath) return;
    BaseEnemy::Kill();
    // A pending idle would otherwise replace "die".
    StopRoutine(kChain);
    PlayAnim(kDie, false);
    EnemyEffects::ShakeCamera(kShakePower, kShakeSeconds);
}

}  // namespace game
