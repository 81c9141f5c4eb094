#pragma once
// Gun turret: a stationary enemy whose barrel follows the player and which, while on screen, fires
// a burst of maxBomb shots 0.2 s apart every attackspeed seconds, each aimed at where the player is
// at that moment. Off screen its timers stand still.
#include "game/enemies/BaseEnemy.h"

namespace game {

class AutomaticGun : public BaseEnemy {
public:
    static constexpr float kShotEvery = 0.2f;
    static constexpr float kShotForce = 300;
    /// The player's position is its feet; the barrel follows its chest, this far above them.
    static constexpr float kAimHeight = 0.8f;

    // Configuration.
    /// The barrel, turned towards the player.
    mc::Handle<mc::GameObject> gun;
    /// Hidden shot template at the muzzle; each shot is a copy.
    mc::Handle<mc::GameObject> bullet;
    float attackspeed = 2;
    int maxBomb = 3;
    /// Muzzle light and effect, shown on every shot (they hide themselves).
    mc::Handle<mc::GameObject> lightObj;
    mc::Handle<mc::GameObject> fireEffect;

    // Run time.
    int _currentBomb = 0;
    float _currentTime = 0;
    float _currentAttackTime = 0;
    /// Player's chest - barrel position, updated every frame.
    mc::Vec3 gunRotateDirection{};

    void Bind(mc::FieldIO& io) override;
    void OnEnableEnemy() override;
    void UpdateMoving() override;
    void UpdateAttack() override;
    void RotateGun();
};

}  // namespace game
