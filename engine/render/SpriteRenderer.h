#pragma once
// Draws one vector sprite at its object's transform, tinted. A negative scale (or flipX/flipY)
// mirrors it about its pivot.
#include <string_view>

#include "engine/data/AssetRef.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"

namespace mc {

class SpriteRenderer : public Renderer2D, public Colored {
public:
    // Configuration.
    AssetRef<Sprite> sprite;
    Color tint = Color::White();  // data field "color"
    bool flipX = false;
    bool flipY = false;

    const Sprite* GetSprite() const { return sprite.get(); }
    /// Swaps the sprite at run time; null draws nothing.
    void SetSprite(const Sprite* s) { sprite = AssetRef<Sprite>(s, s ? s->name() : std::string()); }
    /// By asset name; false (and the sprite kept) when there is no such sprite.
    bool SetSprite(std::string_view name);

    Color color() const override { return tint; }
    void SetColor(Color c) override { tint = c; }

    /// Size in world units of the drawn box (sprite size times the world scale); zero without a sprite.
    Vec2 size() const;
    Rect worldBounds() const override;

    void Bind(FieldIO& io) override;
    void Draw(RenderContext& ctx) override;
    /// The box with mirroring applied, as drawn.
    Affine drawMatrix() const;
};

/// The world box spanning every sprite renderer in `root` and its active children; false when none.
bool SpriteBoundsInChildren(const GameObject& root, Rect& out);

/// Sprites made in code, always there whatever the data folder holds.
namespace BuiltinSprites {
/// A white unit square, pivot in the middle.
const Sprite* Square();
/// A white circle of diameter 1, pivot in the middle.
const Sprite* Circle();
/// A soft white disc fading to clear at its rim, diameter 1.
const Sprite* Glow();
}  // namespace BuiltinSprites

}  // namespace mc
