#pragma once
// The egg boss: a stationary brood-machine that rests between two skills picked at random. The
// bombardment marks the ground under the player and drops a dirty bomb there 1.5 s later, three
// times (five once it is at half health or below); the toxic fan throws ten bombs, one every half
// second, from points on the upper half circle around it. Woken, it plays "hurt" and then rests.
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "game/enemies/BaseEnemy.h"

namespace game {

class EggBoss : public BaseEnemy {
public:
    enum Skill { kBombardment = 0, kToxicFan = 1 };

    static constexpr float kMarkDepth = 20;
    static constexpr float kMarkSeconds = 3;
    static constexpr float kDropDelay = 1.5f;
    static constexpr float kDropScale = 0.8f;
    static constexpr int kDrops = 3;
    static constexpr int kHurtDrops = 5;
    static constexpr float kToxicEvery = 0.5f;
    static constexpr int kToxicBombs = 10;
    /// Fan bombs start on this circle around the boss...
    static constexpr float kToxicRadius = 2;
    /// ...at a whole angle drawn in [kToxicFrom, kToxicTo] degrees (the upper half circle, 0 to 160).
    static constexpr int kToxicFrom = -360, kToxicTo = -200;
    static constexpr float kToxicForce = 200;
    static constexpr float kShakePower = 0.3f;
    static constexpr float kShakeSeconds = 3;

    static constexpr std::string_view kHurt = "hurt";
    static constexpr std::string_view kIdle = "idle";
    static constexpr std::string_view kAttack = "attack";
    static constexpr std::string_view kAttack2 = "attack2";
    static constexpr std::string_view kDie = "die";

    // ---- Configuration ----
    /// Dropped by the bombardment; it falls and hurts by its own behaviour.
    mc::Handle<mc::GameObject> dirtyBomb;
    mc::Handle<mc::GameObject> toxicBomb;
    /// Ground marker shown where a bomb will fall.
    mc::Handle<mc::GameObject> markObj;
    /// Seconds of rest between skills.
    float attackspeed = 5;
    mc::AssetRef<mc::AudioClip> skillSound_01;

    // ---- Run time ----
    float _currentAttackTime = 0;
    int _currentSkill = kBombardment;
    float _timeOfRain = 0;
    int _numOfRain = 0;
    float _timeOfToxic = 0;
    int _numOfToxic = 0;
    mc::Vec3 _lastPlayerPos{};
    // The base's _isAttacked marks a skill being cast.

    // ---- Handlers ----
    void Bind(mc::FieldIO& io) override;
    void OnEnableEnemy() override;
    /// Resting, or casting the chosen skill.
    void UpdateAttack() override;
    void Kill() override;

    /// Drops per bombardment at the present health.
    int DropsPerBombardment() const { return 2 * _currentHp <= hp ? kHurtDrops : kDrops; }

private:
    void Bombard(float dt);
    void ToxicFan(float dt);
    void EndCast();
};

}  // namespace game
