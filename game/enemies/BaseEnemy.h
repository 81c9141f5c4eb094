#pragma once
// Base of every hostile thing in a level. This holds what pools and encounter triggers rely on;
// the enemy kinds derive from it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class BaseEnemy : public mc::Component {
public:
    // Configuration.
    bool isLastMonsterOfStage = false;
    bool isBoss = false;
    bool isNotAllowMeleeAttack = false;
    float runSpeed = 0.5f;
    float attackRange = 3;
    int dollarRewared = 0;
    int hp = 3;
    mc::Handle<mc::GameObject> player;  // set by the enemy pool

    // Run time.
    bool isDeath = false;
    int _currentHp = 0;
    float _currentRunSpeed = 0;
    bool _isAttacked = false;

    void Bind(mc::FieldIO& io) override;

    /// Wakes and resets the enemy after an encounter trigger placed and activated it.
    virtual void OnEnableEnemy();
    virtual int GetCurrentHP() const { return _currentHp; }
    bool GetDeath() const { return isDeath; }
};

}  // namespace game
