#include "game/enemies/BaseEnemy.h"

#include "engine/core/Layers.h"
#include "engine/data/Fields.h"
#include "frontend/AudioManager.h"

namespace game {

void BaseEnemy::Bind(mc::FieldIO& io) {
    io("isLastMonsterOfStage", isLastMonsterOfStage);
    io("isBoss", isBoss);
    io("isNotAllowMeleeAttack", isNotAllowMeleeAttack);
    io("runSpeed", runSpeed);
    io("attackRange", attackRange);
    io("dollarRewared", dollarRewared);
    io("hp", hp);
    io("delayDieAnimTime", delayDieAnimTime);
    io("player", player);
}

void BaseEnemy::Start() {
    isDeath = false;
    _currentRunSpeed = runSpeed;
    _currentHp = hp;
}

void BaseEnemy::OnEnableEnemy() {
    StopAllRoutines();
    _currentDamageTime = 0;
    gameObject().SetLayer(mc::Layer::Enemy);
    _isAttacked = false;
    _currentHp = hp;
    _currentRunSpeed = runSpeed;
    isDeath = false;
}

void BaseEnemy::ApplyDamage(int dmg) {
    _currentDamageTime = 10;
    if (_currentHp < dmg) {
        _currentHp = 0;
    } else if (_currentHp > 0) {
        _currentHp -= dmg;
        if (_currentHp > 0) return;
    }
    if (isDeath) return;
    isDeath = true;
    Kill();
}

void BaseEnemy::Hit(int dmg) { ApplyDamage(dmg); }

void BaseEnemy::Kill() {
    if (!isDeath) return;
    gameObject().SetLayer(mc::Layer::Water);
    StartRoutine(WaitToDisable());
}

void BaseEnemy::HitDelay(int dmg, const mc::AudioClip* meleeSound) { StartRoutine(DelayedHit(dmg, meleeSound)); }

mc::Routine BaseEnemy::DelayedHit(int dmg, const mc::AudioClip* meleeSound) {
    co_await mc::Wait(0.3f);
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayOneShot(meleeSound);
    if (isDeath) co_return;
    ApplyDamage(dmg);
}

mc::Routine BaseEnemy::WaitToDisable() {
    co_await mc::Wait(delayDieAnimTime);
    gameObject().SetActive(false);
}

}  // namespace game
