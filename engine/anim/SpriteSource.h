#pragma once
// How skeleton views reach sprites outside the world render pass (a UI view paints through
// UiPainter, which takes sprites, not names). The render backend installs it at start-up; without
// it a UI skeleton paints untextured rectangles of each attachment's "width"/"height".
#include <string_view>

#include "engine/core/Math.h"

namespace mc {

class Sprite;

struct SpriteSource {
    /// A sprite by asset name, or null.
    const Sprite* (*find)(std::string_view name) = nullptr;
    /// A sprite's own size in world units.
    Vec2 (*size)(const Sprite* sprite) = nullptr;
};

void SetSpriteSource(const SpriteSource& source);
const SpriteSource& GetSpriteSource();

}  // namespace mc
