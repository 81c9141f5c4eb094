#pragma once
// One seedable generator (PCG32) with our own mappings, so a seeded run replays exactly on any
// standard library.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace mc {

class Random {
public:
    explicit Random(uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    /// Uniform in [lo, hi); lo when equal; reversed bounds are swapped.
    int Range(int lo, int hi);
    /// Uniform in [lo, hi], both ends included.
    float Range(float lo, float hi);
    /// Uniform in [0, 1], both ends included.
    float Value();
    /// Uniform over the area of the unit disc.
    Vec2 InsideUnitCircle();
    bool CoinFlip() { return (NextU32() >> 31) != 0; }
    /// A uniform element of a non-empty list.
    template <class T>
    const T& Pick(const std::vector<T>& v) {
        return v[static_cast<size_t>(Range(0, static_cast<int>(v.size())))];
    }
    template <class T>
    void Shuffle(std::vector<T>& v) {
        for (size_t i = v.size(); i > 1; --i) {
            size_t j = static_cast<size_t>(Range(0, static_cast<int>(i)));
            std::swap(v[i - 1], v[j]);
        }
    }

    /// The generator the game uses; seeded from the command line.
    static Random& Global();
    /// A stream for what is only seen (particle seeds, shakes, debris): drawing from it never moves
    /// Global's sequence, so adding or removing an effect cannot change a seeded run.
    static Random& Cosmetic();

private:
    uint64_t _state = 0;
    uint64_t _inc = 0;
};

}  // namespace mc
