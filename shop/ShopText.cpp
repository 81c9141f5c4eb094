/*
 * Formats with seven digits, because 0.65f widened to double is about 0.64999998.
 */
#include "shop/ShopText.h"

#include <cstdio>

namespace game {

std::string DefaultNumberText(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}

}  // namespace game
