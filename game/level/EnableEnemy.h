#pragma once
// An encounter trigger: an invisible marker in the level that takes enemies of one kind from the
// enemy pool and wakes them at its own position, one at a time, while the player is within range.
// The next enemy comes only when the previous one is dead (or was put away) and `delaySpawnTime`
// has passed since the last spawn.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class BaseEnemy;

class EnableEnemy : public mc::Component {
public:
    // Configuration.
    /// Copied into every spawned enemy's isLastMonsterOfStage.
    bool isLastEnemy = false;
    bool invisible = true;
    bool _isShowChild = false;
    /// Enemies still to spawn.
    int number = 0;
    /// Template name of the kind in the enemy pool; containing "boss" (any case) marks a boss trigger.
    std::string name;
    float delaySpawnTime = 1;
    float scaleSize = 1;
    /// Horizontal activation range.
    float distanceToPlayer = 2;

    // Run time.
    mc::Handle<mc::GameObject> _player;
    float _currentDistance = 0;
    float _currentTime = 0;
    /// Every enemy of this trigger has been spawned.
    bool _isActived = false;
    mc::Handle<BaseEnemy> _currentEnemy;
    bool _isGenEnemy = false;

    void Bind(mc::FieldIO& io) override;
    void Start() override;
    void Update() override;

    /// Spawns one enemy now (counts down also when the pool has none or a passed boss is skipped).
    virtual void GenEnemy();
    /// A name containing "boss" in any letter case.
    bool IsBossTrigger() const;

    MC_CALLS(mc::Component, MC_CALL(EnableEnemy, GenEnemy))

private:
    void Place(mc::GameObject& enemy);
};

}  // namespace game
