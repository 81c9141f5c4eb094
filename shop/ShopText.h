#pragma once
// Number texts of the shop's labels.
#include <string>

namespace game {

/// A number as the shop shows it: up to seven significant digits, no trailing zeros (0.65, 25, 1.2).
std::string DefaultNumberText(float value);

}  // namespace game
