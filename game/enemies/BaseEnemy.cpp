#include "game/enemies/BaseEnemy.h"

#include "engine/data/Fields.h"

namespace game {

void BaseEnemy::Bind(mc::FieldIO& io) {
    io("isLastMonsterOfStage", isLastMonsterOfStage);
    io("isBoss", isBoss);
    io("isNotAllowMeleeAttack", isNotAllowMeleeAttack);
    io("runSpeed", runSpeed);
    io("attackRange", attackRange);
    io("dollarRewared", dollarRewared);
    io("hp", hp);
    io("player", player);
}

void BaseEnemy::OnEnableEnemy() {
    isDeath = false;
    _isAttacked = false;
    _currentHp = hp;
    _currentRunSpeed = runSpeed;
}

}  // namespace game
