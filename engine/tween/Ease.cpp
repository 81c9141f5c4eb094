/*
 * Turns linear progress into eased progress and translates eases to and from their text names.
 * EaseValue clamps its input, runs one formula in double and narrows the result to float. EaseName
 * and ParseEase read one name table indexed by enum value, so that table and the enum must stay in
 * the same order.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>

#include "engine/core/Math.h"

namespace mc {
namespace {

constexpr double kC1 = 1.70158;
constexpr double kC2 = kC1 * 1.525;
// One more than kC1, so that InBack ends on kC3 - kC1 = 1.
constexpr double kC3 = kC1 + 1;
constexpr double kC4 = 2 * 3.14159265358979323846 / 3;
constexpr double kC5 = 2 * 3.14159265358979323846 / 4.5;
constexpr double kPiD = 3.14159265358979323846;

// Four parabolas share one steepness, each shifted so that neighbours meet at 1. At x = 1 / d the
// first gives n / (d * d) = 1 and the second 0.25 + 0.75 = 1, so changing n or d alone breaks the
// joins.
double OutBounce(double x) {
    constexpr double n = 7.5625, d = 2.75;
    if (x < 1 / d) return n * x * x;
    if (x < 2 / d) {
        x -= 1.5 / d;
        return n * x * x + 0.75;
    }
    if (x < 2.5 / d) {
        x -= 2.25 / d;
        return n * x * x + 0.9375;
    }
    x -= 2.625 / d;
    return n * x * x + 0.984375;
}

// Computed in double so the table of formulas holds to float precision at every x.
double Evaluate(Ease e, double x) {
    switch (e) {
        case Ease::Linear:
            return x;
        case Ease::InSine:
            return 1 - std::cos(x * kPiD / 2);
        case Ease::OutSine:
            return std::sin(x * kPiD / 2);
        case Ease::InOutSine:
            return -(std::cos(kPiD * x) - 1) / 2;
        case Ease::InQuad:
            return x * x;
        case Ease::OutQuad:
            return 1 - (1 - x) * (1 - x);
        case Ease::InOutQuad:
            return x < 0.5 ? 2 * x * x : 1 - std::pow(2 - 2 * x, 2) / 2;
        case Ease::InCubic:
            return x * x * x;
        case Ease::OutCubic:
            return 1 - std::pow(1 - x, 3);
        case Ease::InOutCubic:
            return x < 0.5 ? 4 * x * x * x : 1 - std::pow(2 - 2 * x, 3) / 2;
        case Ease::InQuart:
            return x * x * x * x;
        case Ease::OutQuart:
            return 1 - std::pow(1 - x, 4);
        case Ease::InOutQuart:
            return x < 0.5 ? 8 * std::pow(x, 4) : 1 - std::pow(2 - 2 * x, 4) / 2;
        // The back eases leave 0..1 on the way: InBack at 0.5 gives about 0.338 - 0.425 = -0.088.
        // Only the input is clamped, so callers must accept such values.
        case Ease::InBack:
            return kC3 * x * x * x - kC1 * x * x;
        case Ease::OutBack:
            return 1 + kC3 * std::pow(x - 1, 3) + kC1 * std::pow(x - 1, 2);
        case Ease::InOutBack:
            return x < 0.5 ? (std::pow(2 * x, 2) * ((kC2 + 1) * 2 * x - kC2)) / 2
                           : (std::pow(2 * x - 2, 2) * ((kC2 + 1) * (2 * x - 2) + kC2) + 2) / 2;
        case Ease::InElastic:
            // The formula misses the start slightly: at 0 it would give about -0.0005, as
            // OutElastic at 1 would give about 1.0005. These returns make both ends exact.
            if (x <= 0) return 0;
            if (x >= 1) return 1;
            return -std::pow(2, 10 * x - 10) * std::sin((10 * x - 10.75) * kC4);
        case Ease::OutElastic:
            if (x <= 0) return 0;
            if (x >= 1) return 1;
            return std::pow(2, -10 * x) * std::sin((10 * x - 0.75) * kC4) + 1;
        case Ease::InOutElastic:
            if (x <= 0) return 0;
            if (x >= 1) return 1;
            return x < 0.5 ? -(std::pow(2, 20 * x - 10) * std::sin((20 * x - 11.125) * kC5)) / 2
                           : (std::pow(2, -20 * x + 10) * std::sin((20 * x - 11.125) * kC5)) / 2 + 1;
        case Ease::InBounce:
            return 1 - OutBounce(1 - x);
        case Ease::OutBounce:
            return OutBounce(x);
        case Ease::InOutBounce:
            return x < 0.5 ? (1 - OutBounce(1 - 2 * x)) / 2 : (1 + OutBounce(2 * x - 1)) / 2;
    }
    // Reached only by a value outside the enum, which then acts as Linear; EaseName falls back the
    // same way.
    return x;
}

constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",       "InSine",   "OutSine",   "InOutSine",  "InQuad",    "OutQuad",
    "InOutQuad",    "InCubic",  "OutCubic",  "InOutCubic", "InQuart",   "OutQuart",
    "InOutQuart",   "InBack",   "OutBack",   "InOutBack",  "InElastic", "OutElastic",
    "InOutElastic", "InBounce", "OutBounce", "InOutBounce"};

}  // namespace

float EaseValue(Ease ease, float x) {
    return static_cast<float>(Evaluate(ease, static_cast<double>(Clamp01(x))));
}

std::string_view EaseName(Ease ease) {
    int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? kNames[static_cast<size_t>(i)] : std::string_view("Linear");
}

// The match is exact and case-sensitive; out is left untouched when nothing matches.
bool ParseEase(std::string_view name, Ease& out) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) {
            out = static_cast<Ease>(i);
            return true;
        }
    return false;
}

}  // namespace mc
