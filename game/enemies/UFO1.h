#pragma once
// Wandering drone: hovers over the screen, and in a loop that runs whether or not it is on screen
// fires a volley of maxBomb aimed shots, then glides to a new spot above the camera. Its gun turns
// towards the player only while it is on screen.
#include <vector>

#include "game/enemies/BaseEnemy.h"

namespace game {

class UFO1 : public BaseEnemy {
public:
    static constexpr float kShotForce = 200;
    static constexpr float kShotEvery = 0.5f;
    /// The wander box around the level controller's object (the camera).
    static constexpr float kWanderLeft = -4.5f;
    static constexpr float kWanderRight = 5;
    static constexpr float kWanderLow = 1.9f;
    static constexpr float kWanderHigh = 3.1f;

    // Configuration.
    int maxBomb = 3;
    /// Shot template (its rotation is copied).
    mc::Handle<mc::GameObject> bullet;
    /// Turned towards the player every frame on screen.
    mc::Handle<mc::GameObject> gun;
    /// Shown while alive, hidden on death.
    std::vector<mc::Handle<mc::GameObject>> smokeeffect;

    // Run time.
    mc::Vec2 gunRotateDirection{};
    mc::Vec3 _desPos{};
    float _timeToMoving = 0;
    bool _arrived = false;

    void Bind(mc::FieldIO& io) override;
    void OnEnableEnemy() override;
    void UpdateAttack() override;
    void Kill() override;

private:
    mc::Routine Wander();
    void RestartWander();
};

}  // namespace game
