#pragma once
// Health of an arena character: kept in [0, MaxHealth], with burns that tick damage over time.
// Death is only recorded (isdied); nothing in the arena reacts to it but what watches the flag.
#include "engine/core/Component.h"

namespace NewMode {

class CharacterHealth : public mc::Component {
public:
    static constexpr float kDefaultBurnDuration = 5;
    static constexpr float kDefaultBurnRate = 1;

    // Configuration.
    int MaxHealth = 100;

    // Run time.
    bool isdied = false;
    /// Damage per tick of the running burn; 0 when none.
    int currentDamageOT = 0;
    mc::RoutineHandle DamageTime;

    void Bind(mc::FieldIO& io) override;
    /// Full health, alive.
    void OnEnable() override;

    int GetCurrentHealth() const { return _currentHealth; }
    int CurrentHealth() const { return _currentHealth; }
    void SetCurrentHealth(int value);
    void SetMaxHealth(int value);
    void MinusCurrentHealth(int value);
    void AddCurrentHealth(int value);

    /// Damage now, then a burn of `damagePerTick` every `rate` seconds for `duration` seconds. A new
    /// burn restarts the duration and never lowers the tick damage of one already running.
    void MinusCurrentHealthOT(int damage, int damagePerTick, float duration, float rate);
    void MinusCurrentHealthOT(int damagePerTick, float duration, float rate);
    void MinusCurrentHealthOT(int damagePerTick, float duration) {
        MinusCurrentHealthOT(damagePerTick, duration, kDefaultBurnRate);
    }
    void MinusCurrentHealthOT(int damagePerTick) {
        MinusCurrentHealthOT(damagePerTick, kDefaultBurnDuration, kDefaultBurnRate);
    }

    /// True while a burn is ticking.
    bool burning() const { return DamageTime.running(); }

protected:
    int _currentHealth = 0;

private:
    void CheckDeath();
    void StartBurn(float duration, float rate);
    mc::Routine Burn(float duration, float rate);
};

}  // namespace NewMode
