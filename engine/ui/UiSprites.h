#pragma once
// How the UI finds sprites by name and learns their shape, without depending on the renderer:
// the program installs the renderer's lookups at start. Without them images keep the sprite's name
// and draw as plain tinted rectangles (tests, tools).
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/data/FieldIO.h"

namespace mc {

class Sprite;

class UiSprites {
public:
    using Loader = const Sprite* (*)(std::string_view name, std::string& error);
    using Sizer = Vec2 (*)(const Sprite* sprite);

    static void SetLoader(Loader loader);
    static void SetSizer(Sizer sizer);
    static bool hasLoader();
    /// The installed lookups (null when none), so a caller can put back what it replaced.
    static Loader loader();
    static Sizer sizer();
    /// The sprite by name; null (and `error` set) when unknown, null without error when no loader is set.
    static const Sprite* Load(std::string_view name, std::string& error);
    /// Natural size of a sprite (only its proportions matter to the UI); zero when unknown.
    static Vec2 Size(const Sprite* sprite);
};

/// A sprite an element shows: the sprite and the name it was found by.
struct SpriteRef {
    const Sprite* sprite = nullptr;
    std::string name;
    bool operator==(const SpriteRef& o) const { return sprite == o.sprite && name == o.name; }
};

/// A sprite name in data; refused when a loader is installed and does not know it.
template <>
struct FieldTraits<SpriteRef> {
    static void Read(const nlohmann::json& j, SpriteRef& v, ReadContext& ctx, std::string_view field);
    static void Copy(SpriteRef& dst, const SpriteRef& src, const CopyContext&) { dst = src; }
};

}  // namespace mc
