#pragma once
// What every drawn thing shares. World renderers derive from Renderer2D and draw through a
// RenderContext; anything with a tint implements Colored, so tweens and animators can fade it.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace mc {

class Sprite;  // a rasterised vector sprite (engine/render/Sprite.h)

/// A colour that tweens, animators and game code read and write (sprites, images, texts, skeletons).
class Colored {
public:
    virtual ~Colored() = default;
    virtual Color color() const = 0;
    virtual void SetColor(Color c) = 0;
};

/// Drawing calls available to renderers during the render pass.
class RenderContext {
public:
    virtual ~RenderContext() = default;
    /// A sprite by asset name, or null.
    virtual const Sprite* FindSprite(std::string_view name) = 0;
    /// Draws a sprite with its pivot at the origin of `world`, sized by the sprite's own world size.
    virtual void DrawSprite(const Sprite* sprite, const Affine& world, Color tint) = 0;
};

/// Base of world renderers: sorted by sorting layer, then sorting order, then z (larger z behind).
class Renderer2D : public Component {
public:
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    bool visible = true;  // the renderer's own on/off, apart from the component's enabled flag

    virtual void Draw(RenderContext& ctx) = 0;
    void Bind(FieldIO& io) override;
};

}  // namespace mc
