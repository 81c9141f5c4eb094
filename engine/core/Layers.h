#pragma once
// Layer numbers and tags. The engine's own layers (Default, TransparentFX, Ignore_Raycast, Water,
// UI) and tags are built in; the game names its layers and tags in data/physics.json ("layers",
// "tags"), read with the project's physics settings.
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace mc {

namespace Layer {
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Water = 4;
inline constexpr int UI = 5;
inline constexpr int Count = 32;

/// Number of a named layer (built in, or named by the project's physics file), or -1 when no layer
/// has that name.
int FromName(std::string_view name);
/// Number of one of the engine's own layers, or -1.
int BuiltIn(std::string_view name);
/// Name of one of the engine's own layers; empty for any other number.
std::string_view BuiltInName(int layer);
/// Name of a layer number; empty for an unnamed number.
std::string_view Name(int layer);
}  // namespace Layer

/// A set of layers as one bit per layer number.
struct LayerMask {
    uint32_t bits = 0;
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    constexpr bool operator==(const LayerMask&) const = default;
    static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask Of(int layer) { return {1u << layer}; }
    /// Mask from layer names; unknown names are left out.
    static LayerMask FromNames(std::initializer_list<std::string_view> names);
};

namespace Tags {
/// True for the tags scenes may declare: the built-in ones and those of the project's physics file.
bool IsDeclared(std::string_view tag);
bool IsBuiltIn(std::string_view tag);
}  // namespace Tags

}  // namespace mc
