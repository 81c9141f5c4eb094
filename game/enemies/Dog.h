#pragma once
// Bomb-carrying dog: fetches a bomb where its trigger stood, runs it to the player and drops it at
// the player's feet once the player has been in range for attackSpeed seconds, then runs back for
// the next. A dropped bomb hangs for 1.7 s before it falls live.
#include "game/enemies/BaseEnemy.h"

namespace game {

class Dog : public BaseEnemy {
public:
    enum class BodyForm { move = 0, attack = 1 };
    /// Distance to the player (horizontal) or to the bomb spot (straight) that counts as there.
    static constexpr float kArrive = 1;
    static constexpr float kPickUpTime = 1;
    static constexpr float kDropHold = 0.7f;
    static constexpr float kBombHang = 1;

    // Configuration.
    /// Where the dog collects bombs; the encounter trigger sets it to its own position.
    mc::Vec2 bombBoxs{};
    /// Bomb template (child "Bomb" when unset): a kinematic body with its Bullet switched off.
    mc::Handle<mc::GameObject> bomb;
    float attackSpeed = 1;
    /// End point of the ground test line.
    mc::Handle<mc::GameObject> groundChecker;

    // Run time.
    float _currentAttackTime = 0;
    bool grounded = false;
    BodyForm currentForm = BodyForm::attack;

    void Bind(mc::FieldIO& io) override;
    void Start() override;
    void OnEnableEnemy() override;
    void UpdateMoving() override;
    void UpdateAttack() override;
    /// A bomb still hanging when the dog goes away falls live at once rather than hang for good.
    void OnDisable() override;

private:
    mc::Routine PickUp();
    mc::Routine Drop();
    void Freeze(bool frozen);
    void ReleaseBomb();

    mc::Handle<mc::GameObject> _hangingBomb;
};

}  // namespace game
