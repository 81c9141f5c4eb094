#pragma once
// The flying fortress: hovers where it entered and bobs between 3 units above and below the
// camera's height. Its skills unlock as its health falls and run on their own timers, several at
// once if they fall together: rolling bombs every 7 s from the start, the laser every 8 s below
// 80 % health, the green bomb every 5 s below half health. Its death is the base's alone, so a
// skill under way plays out until the wreck is switched off.
#include <array>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/enemies/BaseEnemy.h"

namespace game {

class FlyingFortress : public BaseEnemy {
public:
    /// Bobbing turns this far above and below the camera's height.
    static constexpr float kBobRange = 3;
    static constexpr float kBombEvery = 0.1f;
    static constexpr float kBombGravity = 0.5f;
    /// The rolling bombs are aimed this far above the player.
    static constexpr float kBombLift = 5;
    static constexpr float kGrowScale = 2;
    static constexpr float kGrowSeconds = 0.5f;
    static constexpr float kLaserDelay = 1;
    static constexpr float kLaserSeconds = 3;
    static constexpr float kGreenHold = 2;
    /// Health shares below which the laser and the green bomb are used.
    static constexpr float kLaserBelow = 0.8f, kGreenBelow = 0.5f;

    // ---- Configuration ----
    /// Bomb template of the rolling bombs and the green bomb.
    mc::Handle<mc::GameObject> toxicBomb;
    /// The laser, shown during skill 1.
    mc::Handle<mc::GameObject> laze;
    std::array<float, 3> skills_AttackSpeed{7, 8, 5};
    /// Bombs per use; only the rolling bombs read it.
    std::array<int, 3> numberBullet_Of_Skill{7, 3, 3};
    /// Push per skill; the rolling bombs and the green bomb read it.
    std::array<float, 3> skill_BulletForces{500, 500, 500};

    // ---- Run time ----
    std::array<float, 3> _currentAttackSkills_Time{};
    std::array<bool, 3> _skill_is_Attacked{};
    bool _isUp = false;

    // ---- Handlers ----
    void Bind(mc::FieldIO& io) override;
    void OnEnableEnemy() override;
    /// Bobs around the camera's height; the horizontal speed is left alone.
    void UpdateMoving() override;
    /// The unlocked skills' timers, in the order 0, 1, 2.
    void UpdateAttack() override;

    // ---- Operations ----
    void FlipUpDown(bool up);
    /// Skills usable at the present health: 1, 2 or 3 (the first that many).
    int SkillsUnlocked() const;

private:
    mc::Routine RollingBombs();
    mc::Routine Laser();
    mc::Routine GreenBomb();
    mc::Vec3 _restScale{1, 1, 1};
};

}  // namespace game
