#pragma once
// The lighter egg boss: while on screen it launches one large homing toxic bomb every attackspeed
// seconds, playing "attack" and then resting in "idle". Woken, it plays "hurt" and then rests.
#include <string>
#include <string_view>

#include "game/enemies/BaseEnemy.h"

namespace game {

class EggBoss_02 : public BaseEnemy {
public:
    static constexpr float kBombScale = 3;
    static constexpr float kShakePower = 0.3f;
    static constexpr float kShakeSeconds = 3;

    static constexpr std::string_view kHurt = "hurt";
    static constexpr std::string_view kIdle = "idle";
    static constexpr std::string_view kAttack = "attack";
    static constexpr std::string_view kDie = "die";

    // ---- Configuration ----
    /// The homing bomb; copies start at its position and chase the player.
    mc::Handle<mc::GameObject> toxicBomb;
    /// Seconds between bombs.
    float attackspeed = 5;

    // ---- Run time ----
    float _currentAttackTime = 0;
    int _numOfToxic = 0;

    // ---- Handlers ----
    void Bind(mc::FieldIO& io) override;
    void OnEnableEnemy() override;
    void UpdateAttack() override;
    void Kill() override;

private:
    void Launch();
};

}  // namespace game
