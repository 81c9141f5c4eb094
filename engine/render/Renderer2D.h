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

struct TextStyle;  // engine/ui/UiPainter.h

/// A corner of a world-space triangle: position in world units, texture coordinate in 0..1 of the
/// sprite's box (v = 0 at the top), tint.
struct MeshVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

/// Drawing calls available to renderers during the render pass.
class RenderContext {
public:
    virtual ~RenderContext() = default;
    /// A sprite by asset name, or null.
    virtual const Sprite* FindSprite(std::string_view name) = 0;
    /// Draws a sprite with its pivot at the origin of `world`, sized by the sprite's own world size.
    virtual void DrawSprite(const Sprite* sprite, const Affine& world, Color tint) = 0;
    /// Triangles in world space (every three indices one triangle), textured with `sprite` rasterised
    /// at `texelsPerUnit` pixels per sprite world unit, or plain tinted when `sprite` is null.
    virtual void DrawTriangles(const Sprite* sprite, float texelsPerUnit, const MeshVertex* vertices,
                               int vertexCount, const int* indices, int indexCount) {
        (void)sprite, (void)texelsPerUnit, (void)vertices, (void)vertexCount, (void)indices, (void)indexCount;
    }
    /// Text whose line height is `height` world units, laid out about the origin of `world` as
    /// `style.align` says (the style's font size is ignored).
    virtual void DrawWorldText(std::string_view utf8, const Affine& world, float height,
                               const TextStyle& style) {
        (void)utf8, (void)world, (void)height, (void)style;
    }
    /// Screen pixels per world unit of the camera being drawn.
    virtual float pixelsPerUnit() const { return 1; }
    /// The world rectangle in view, for renderers that cull their own pieces.
    virtual Rect worldView() const { return {-1e9f, -1e9f, 2e9f, 2e9f}; }
};

/// Base of world renderers: sorted by sorting layer, then sorting order, then z (larger z behind).
class Renderer2D : public Component {
public:
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    bool visible = true;  // the renderer's own on/off, apart from the component's enabled flag
    /// A nudge of the drawing alone (world units) and a squash about the pivot. No transform,
    /// collider, bone or child moves with it, so a hit can show without changing where anything is.
    Vec2 pictureOffset{0, 0};
    Vec2 pictureScale{1, 1};

    virtual void Draw(RenderContext& ctx) = 0;
    /// Refuses sorting layer names that do not exist.
    void Bind(FieldIO& io) override;
    /// Index of the sorting layer, back to front; an unknown name draws on "Default".
    int sortingLayerIndex() const;
    /// World box of what this renderer draws, for bounds queries; empty (w = h = 0) when nothing.
    virtual Rect worldBounds() const { return {}; }
    /// The transform's local-to-world with the picture nudge and squash applied.
    Affine pictureToWorld() const;
};

}  // namespace mc
