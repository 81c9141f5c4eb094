#pragma once
// Base of every hostile thing in a level. This holds what pools, encounter triggers, projectiles
// and the player's melee rely on; the enemy kinds derive from it. Grows with the enemy work.
#include "engine/audio/AudioClip.h"
#include "engine/data/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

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
    /// Seconds from death to switching the object off.
    float delayDieAnimTime = 2;
    mc::Handle<mc::GameObject> player;  // set by the enemy pool

    // Run time.
    bool isDeath = false;
    int _currentHp = 0;
    float _currentRunSpeed = 0;
    bool _isAttacked = false;
    /// Hit-flash counter in frames; set to 10 by every hit.
    float _currentDamageTime = 0;

    void Bind(mc::FieldIO& io) override;
    void Start() override;

    /// Wakes and resets the enemy after an encounter trigger placed and activated it.
    virtual void OnEnableEnemy();
    virtual int GetCurrentHP() const { return _currentHp; }
    bool GetDeath() const { return isDeath; }
    /// Applies damage; a dead enemy never dies twice.
    virtual void Hit(int dmg);
    /// Death; does nothing unless isDeath is already set.
    virtual void Kill();
    /// A melee strike: the sound and the damage land 0.3 s later (the damage skips Hit overrides).
    void HitDelay(int dmg, const mc::AudioClip* meleeSound);

private:
    mc::Routine DelayedHit(int dmg, const mc::AudioClip* meleeSound);
    mc::Routine WaitToDisable();
    /// Hit's damage rule, shared by the delayed strike.
    void ApplyDamage(int dmg);
};

}  // namespace game
