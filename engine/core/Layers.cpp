/*
 * Resolves layer names to numbers and back, and checks tags, by looking first in constant built-in
 * tables and then in the project's physics settings. Because of that order a built-in name or
 * number can't be redefined by the project. Masks are built through the same name lookup, so they
 * follow the same rule.
 */
#include "engine/core/Layers.h"

#include <array>

#include "engine/physics/PhysicsSettings.h"

namespace mc {
namespace {
// The engine's own layers and tags; the game names the rest in data/physics.json.
constexpr std::array<std::string_view, 32> kBuiltInLayers = {"Default",
                                                             "TransparentFX",
                                                             "Ignore_Raycast",
                                                             "",
                                                             "Water",
                                                             "UI",
                                                             "",
                                                             "",
                                                             "",
                                                             "",
                                                             "",
                                                             "",
                                                             "",
                                                             "",
                                                             "",
                                                             "",
                                                             "",
                                                             "",
                                                             "",
                                                             "",
                                                             "",
                                                             "",
                                                             "",
                                                             "",
                                                             "",
                                                             "",
                                                             "",
                                                             "",
                                                             "",
                                                             "",
                                                             "",
                                                             ""};
constexpr std::array<std::string_view, 7> kBuiltInTags = {
    "Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
}  // namespace

// A layer's number is its index in the table, so moving an entry renumbers it and breaks the match
// with the constants in Layers.h. The comparison is exact: "Water" gives 4, "water" gives -1.
int Layer::BuiltIn(std::string_view name) {
    // Unused slots hold empty strings, so without this check an empty name would match slot 3, the
    // first of them.
    if (name.empty()) return -1;
    for (size_t i = 0; i < kBuiltInLayers.size(); ++i)
        if (kBuiltInLayers[i] == name) return static_cast<int>(i);
    return -1;
}

std::string_view Layer::BuiltInName(int layer) {
    // The range check must come before the cast, since -1 as size_t would be a huge index.
    if (layer < 0 || layer >= 32) return {};
    return kBuiltInLayers[static_cast<size_t>(layer)];
}

bool Tags::IsBuiltIn(std::string_view tag) {
    for (auto t : kBuiltInTags)
        if (t == tag) return true;
    return false;
}

int Layer::FromName(std::string_view name) {
    if (name.empty()) return -1;
    if (int layer = BuiltIn(name); layer >= 0) return layer;
    return PhysicsSettings::Project().LayerNamed(name);
}

std::string_view Layer::Name(int layer) {
    if (layer < 0 || layer >= 32) return {};
    // Layer 4 stops here with "Water"; layer 3 has an empty built-in slot, so its name comes from
    // the project's list at the same index.
    if (std::string_view builtIn = BuiltInName(layer); !builtIn.empty()) return builtIn;
    return PhysicsSettings::Project().layerNames[static_cast<size_t>(layer)];
}

LayerMask LayerMask::FromNames(std::initializer_list<std::string_view> names) {
    LayerMask m;
    for (auto n : names) {
        int l = Layer::FromName(n);
        // Unknown names arrive as -1, and shifting by a negative count is undefined, so they are
        // skipped. {"Water", "UI"} sets bits 4 and 5, giving 0x30; a repeated name just sets its
        // bit again.
        if (l >= 0) m.bits |= 1u << l;
    }
    return m;
}

bool Tags::IsDeclared(std::string_view tag) {
    if (IsBuiltIn(tag)) return true;
    for (const std::string& t : PhysicsSettings::Project().tags)
        if (t == tag) return true;
    return false;
}

}  // namespace mc
