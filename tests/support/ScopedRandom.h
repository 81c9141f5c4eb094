#pragma once
// Seeds one of the process-wide generators for a test and gives its state back after, so tests
// run in any order in one process.
#include <cstdint>

#include "engine/core/Random.h"

namespace mctest {

class ScopedRandom {
public:
    ScopedRandom(mc::Random& r, uint64_t seed) : _r(r), _saved(r) { _r.Seed(seed); }
    ~ScopedRandom() { _r = _saved; }
    ScopedRandom(const ScopedRandom&) = delete;
    ScopedRandom& operator=(const ScopedRandom&) = delete;

private:
    mc::Random& _r;
    mc::Random _saved;
};

}  // namespace mctest
