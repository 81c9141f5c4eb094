#pragma once
// The burn the flame and the beam leave: the damage now and Damage / 10 + 1 every second for 3 s.
#include "arena/CharacterHealthSlant.h"

namespace NewMode {

inline constexpr float kBurnSeconds = 3;
inline constexpr float kBurnRate = 1;

inline void Burn(CharacterHealthSlant& target, int damage) {
    target.MinusCurrentHealthOT(damage, damage / 10 + 1, kBurnSeconds, kBurnRate);
}

}  // namespace NewMode
