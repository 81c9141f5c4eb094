#pragma once
// Named render layers, back to front. They are apart from physics layers: a renderer's sorting layer
// decides only when it is drawn.
#include <array>
#include <string>
#include <string_view>

namespace mc {

class SortingLayers {
public:
    static constexpr std::array<std::string_view, 6> kNames{"Background", "Default", "Characters",
                                                            "Foreground", "Effects", "UI"};
    /// 0 for the back-most layer; -1 when no layer has that name.
    static int IndexOf(std::string_view name);
    /// The names joined by ", " for messages.
    static std::string KnownList();
};

}  // namespace mc
