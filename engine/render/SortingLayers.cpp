/*
 * Resolves layer names by an exact, case-sensitive scan of kNames, so reordering that array
 * changes the indices renderers sort by.
 */
#include "engine/render/SortingLayers.h"

namespace mc {

int SortingLayers::IndexOf(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<int>(i);
    return -1;
}

std::string SortingLayers::KnownList() {
    std::string out;
    for (auto n : kNames) {
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out;
}

}  // namespace mc
