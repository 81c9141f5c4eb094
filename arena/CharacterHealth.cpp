#include "arena/CharacterHealth.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "profile/Prefs.h"

namespace NewMode {

void CharacterHealth::Bind(mc::FieldIO& io) {
    Component::Bind(io);
    io("MaxHealth", MaxHealth);
}

void CharacterHealth::OnEnable() {
    isdied = false;
    // Routines die with the object, so a burn cut short by deactivation leaves nothing behind.
    currentDamageOT = 0;
    _currentHealth = std::max(MaxHealth, 0);
}

void CharacterHealth::SetCurrentHealth(int value) {
    _currentHealth = std::clamp(value, 0, std::max(MaxHealth, 0));
}

void CharacterHealth::SetMaxHealth(int value) {
    MaxHealth = value;
    SetCurrentHealth(_currentHealth);
}

void CharacterHealth::MinusCurrentHealth(int value) {
    SetCurrentHealth(game::Prefs::SaturatingAdd(_currentHealth, -value));
    CheckDeath();
}

void CharacterHealth::AddCurrentHealth(int value) {
    SetCurrentHealth(game::Prefs::SaturatingAdd(_currentHealth, value));
}

void CharacterHealth::CheckDeath() {
    if (_currentHealth <= 0 && !isdied) {
        isdied = true;
        mc::Log::Info("died");
    }
}

void CharacterHealth::MinusCurrentHealthOT(int damage, int damagePerTick, float duration, float rate) {
    MinusCurrentHealth(damage);
    MinusCurrentHealthOT(damagePerTick, duration, rate);
}

void CharacterHealth::MinusCurrentHealthOT(int damagePerTick, float duration, float rate) {
    currentDamageOT = std::max(currentDamageOT, damagePerTick);
    StartBurn(duration, rate);
}

void CharacterHealth::StartBurn(float duration, float rate) {
    StopRoutine(DamageTime);
    if (!gameObject().activeInHierarchy()) return;
    DamageTime = StartRoutine(Burn(duration, rate));
}

mc::Routine CharacterHealth::Burn(float duration, float rate) {
    const double start = mc::Time::timeAsDouble();
    // Waits land on frame boundaries; the tolerance keeps a 3 s burn at 1 s to three ticks.
    constexpr double kTolerance = 1e-4;
    // A zero or negative rate would tick forever within one frame; one tick a frame is the fastest.
    while (mc::Time::timeAsDouble() - start < duration - kTolerance) {
        if (rate > 0)
            co_await mc::Wait(rate);
        else
            co_await mc::NextFrame();
        MinusCurrentHealth(currentDamageOT);
    }
    currentDamageOT = 0;
}

}  // namespace NewMode
