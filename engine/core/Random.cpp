/*
 * Turns one 64-bit state into integers, floats and points. Every mapping draws through NextU32, so
 * the order and number of calls determine a seeded run.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace mc {

void Random::Seed(uint64_t seed) {
    _state = 0;
    _inc = (seed << 1u) | 1u;
    NextU32();
    _state += seed ^ 0xda3e39cb94b95bdbULL;
    NextU32();
}

uint32_t Random::NextU32() {
    uint64_t old = _state;
    _state = old * 6364136223846793005ULL + _inc;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // Masking the left shift avoids an undefined shift by 32 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int lo, int hi) {
    if (lo == hi) return lo;
    if (lo > hi) std::swap(lo, hi);
    // Lemire's nearly divisionless method: unbiased.
    auto range = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo);
    uint64_t m = static_cast<uint64_t>(NextU32()) * range;
    auto l = static_cast<uint32_t>(m);
    if (l < range) {
        // This is 2^32 mod range, the count of low words to redraw. For range 6 it is 4, so low
        // words 0 to 3 are rejected.
        uint32_t t = (0u - range) % range;
        while (l < t) {
            m = static_cast<uint64_t>(NextU32()) * range;
            l = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(lo + static_cast<int64_t>(m >> 32));
}

float Random::Value() {
    return static_cast<float>(NextU32() >> 8) * (1.0f / 16777215.0f);
}

float Random::Range(float lo, float hi) {
    return lo + (hi - lo) * Value();
}

Vec2 Random::InsideUnitCircle() {
    // The square root evens out the area: a quarter of points fall within radius 0.5, which holds
    // a quarter of the disc.
    float r = std::sqrt(Value());
    float theta = 2.0f * kPi * Value();
    return {r * std::cos(theta), r * std::sin(theta)};
}

Random& Random::Global() {
    static Random r;
    return r;
}

Random& Random::Cosmetic() {
    static Random r(0x9e3779b97f4a7c15ULL);
    return r;
}

}  // namespace mc
