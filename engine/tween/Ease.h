#pragma once
// Easing functions: E(x) maps progress 0..1 to eased progress, E(0) = 0 and E(1) = 1.
#include <string_view>

namespace mc {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// Number of Ease values; names are indexed by value.
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

/// The eased progress; x outside 0..1 is clamped.
float EaseValue(Ease ease, float x);
/// "Linear", "InSine", ... "InOutBounce".
std::string_view EaseName(Ease ease);
/// False when the name is not an ease.
bool ParseEase(std::string_view name, Ease& out);

}  // namespace mc
