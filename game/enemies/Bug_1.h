#pragma once
// Wall-climbing insect: crawls along the ground, climbs straight up any wall in its way and, once
// the player is in range, stops and leaps at the player every attackSpeed seconds. It hurts only
// while airborne.
#include "game/enemies/BaseEnemy.h"

namespace game {

class Bug_1 : public BaseEnemy {
public:
    static constexpr float kGravity = 2.7f;
    static constexpr float kClimbSpeed = 1;
    static constexpr float kWallProbe = 0.3f;
    static constexpr float kGroundProbe = 0.05f;
    static constexpr float kStrikeRadius = 0.3f;
    static constexpr mc::Vec2 kLeapForce{50, 500};
    /// The sprite's place and turn on the ground and on a wall to the left or right.
    static constexpr mc::Vec3 kSpriteOnGround{0, -0.122f, 0};
    static constexpr mc::Vec3 kSpriteOnLeftWall{-0.186f, 0.198f, 0};
    static constexpr mc::Vec3 kSpriteOnRightWall{-0.244f, 0.151f, 0};

    // Configuration.
    float attackSpeed = 3;

    // Run time.
    /// Leap cooldown left.
    float _currentAttackTime = 0;
    bool _isStoped = false;
    bool _isGrounded = false;

    void Bind(mc::FieldIO& io) override;
    void OnEnableEnemy() override;
    void UpdateMoving() override;
    void UpdateAttack() override;
    void Kill() override;

private:
    /// The first child: the sprite turned onto walls.
    mc::Transform* Sprite() const;
    void PlaceSprite(mc::Vec3 local, float rotation);
};

}  // namespace game
