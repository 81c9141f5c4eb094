#pragma once
// An integer range [minNumber, maxNumber) to draw from.
#include "engine/core/Random.h"
#include "engine/data/FieldIO.h"

namespace game {

struct RandomNumber {
    int minNumber = 0;
    int maxNumber = 0;

    /// Uniform from minNumber included to maxNumber excluded; minNumber when the range is empty.
    /// Reversed bounds are swapped.
    int Number() const { return Number(mc::Random::Global()); }
    int Number(mc::Random& random) const { return random.Range(minNumber, maxNumber); }

    void Bind(mc::FieldIO& io);
};

}  // namespace game
