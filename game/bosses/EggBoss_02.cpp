/*
 * Launches a bomb whenever a single timer comes due, and queues the idle to follow the attack
 * animation. Waking and each launch share one named routine for that idle; a launch or death stops
 * it before playing its own animation.
 */
#include "game/bosses/EggBoss_02.h"

#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "game/enemies/EnemyEffects.h"
#include "game/projectiles/Bullet.h"

namespace game {
namespace {
constexpr std::string_view kChain = "chain";
}  // namespace

void EggBoss_02::Bind(mc::FieldIO& io) {
    BaseEnemy::Bind(io);
    io("toxicBomb", toxicBomb);
    io("attackspeed", attackspeed);
}

void EggBoss_02::OnEnableEnemy() {
    BaseEnemy::OnEnableEnemy();
    _currentAttackTime = 0;
    PlayAnim(kHurt, false);
    // Started after the base call, which stops every routine. An inactive object starts none.
    if (gameObject().activeInHierarchy())
        StartRoutine(kChain, PlayAnimAfterAnim(std::string(kHurt), std::string(kIdle), true));
}

void EggBoss_02::UpdateAttack() {
    // A launch ends in the frame it starts: the timer only ever waits for the next one.
    _currentAttackTime += mc::Time::deltaTime();
    if (_currentAttackTime < attackspeed || _currentHp <= 0) return;
    _currentAttackTime = 0;
    _numOfToxic = 0;
    Launch();
}

void EggBoss_02::Launch() {
    PlayAnim(kAttack, false);
    // The idle queued by waking or by an earlier launch could come due during this attack and cut
    // it short.
    StopRoutine(kChain);
    StartRoutine(kChain, PlayAnimAfterAnim(std::string(kAttack), std::string(kIdle), true));
    if (mc::GameObject* bomb = CopyAt(toxicBomb.get())) {
        bomb->transform().SetLocalScale(kBombScale);
        // The target is set while the copy is still to be switched on, so the bomb has it from its
        // first active moment.
        if (Bullet* b = bomb->GetComponent<Bullet>()) b->target = player;
        bomb->SetActive(true);
        ++_numOfToxic;
    }
}

void EggBoss_02::Kill() {
    if (!isDeath) return;
    BaseEnemy::Kill();
    StopRoutine(kChain);
    PlayAnim(kDie, false);
    EnemyEffects::ShakeCamera(kShakePower, kShakeSeconds);
}

}  // namespace game
