#pragma once
// Leaps out of the water when woken and fires once at the player on the way down.
#include "game/enemies/BaseEnemy.h"

namespace game {

class FrogMan : public BaseEnemy {
public:
    static constexpr float kLeapForce = 400;
    static constexpr float kShotForce = 300;

    mc::Handle<mc::GameObject> bullet;

    void Bind(mc::FieldIO& io) override;
    void Start() override;
    void OnEnableEnemy() override;
    void UpdateMoving() override;

private:
    mc::Routine FireRoutine();
};

}  // namespace game
