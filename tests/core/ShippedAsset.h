#pragma once
// Loads an asset the game ships (from data/), failing the current test when it is missing or broken.
// An empty asset stands in then, so the test can go on reporting.
#include <gtest/gtest.h>

#include <string>

namespace mctest {

template <class T>
const T& ShippedAsset(const char* name) {
    std::string error;
    const T* asset = T::LoadAsset(name, error);
    if (!asset) ADD_FAILURE() << name << ": " << error;
    static const T empty;
    return asset ? *asset : empty;
}

}  // namespace mctest
