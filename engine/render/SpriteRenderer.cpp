/*
 * Turns a sprite reference, a tint and two flips into a draw call, and tells how large the picture
 * is in the world. Draw and the measuring methods fetch the sprite when they are called, so a
 * sprite changed by SetSprite or by loading data counts from the next call. Without a sprite
 * nothing is drawn and the measuring methods return early. Three white shapes are also built in
 * code and registered as sprites.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"

namespace mc {

bool SpriteRenderer::SetSprite(std::string_view name) {
    const Sprite* s = Sprite::Find(name);
    if (!s) return false;
    SetSprite(s);
    return true;
}

void SpriteRenderer::Bind(FieldIO& io) {
    Renderer2D::Bind(io);
    io("sprite", sprite);
    io("color", tint);
    io("flipX", flipX);
    io("flipY", flipY);
}

// The flips stand on the right of the product, so they act on the picture before rotation and
// position do: with flipX the picture point (3, 2) becomes (-3, 2) and then goes to the world.
// Multiplied from the left they would mirror about the world's origin.
Affine SpriteRenderer::drawMatrix() const {
    Affine m = pictureToWorld();
    if (flipX) m = m * Affine{-1, 0, 0, 1, 0, 0, 0};
    if (flipY) m = m * Affine{1, 0, 0, -1, 0, 0, 0};
    return m;
}

void SpriteRenderer::Draw(RenderContext& ctx) {
    if (const Sprite* s = sprite.get()) ctx.DrawSprite(s, drawMatrix(), tint);
}

Vec2 SpriteRenderer::size() const {
    const Sprite* s = sprite.get();
    if (!s) return {0, 0};
    Vec3 scale = transform().lossyScale();
    return {s->size().x * std::fabs(scale.x), s->size().y * std::fabs(scale.y)};
}

Rect SpriteRenderer::worldBounds() const {
    const Sprite* s = sprite.get();
    if (!s) return {};
    Affine m = transform().localToWorld();
    Rect lb = s->localBounds();
    // A rotated box is no longer upright, so the extremes of its four corners are taken: a centred
    // 1 x 1 sprite turned by 45 degrees gives a box about 1.41 wide. The first corner replaces
    // these start values.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vec2 c : {Vec2{lb.x, lb.y}, Vec2{lb.x + lb.w, lb.y}, Vec2{lb.x, lb.y + lb.h},
                   Vec2{lb.x + lb.w, lb.y + lb.h}}) {
        Vec3 w = m.Apply({c.x, c.y, 0});
        minX = std::min(minX, w.x);
        maxX = std::max(maxX, w.x);
        minY = std::min(minY, w.y);
        maxY = std::max(maxY, w.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool SpriteBoundsInChildren(const GameObject& root, Rect& out) {
    std::vector<SpriteRenderer*> found;
    root.GetComponentsInChildren(found);
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (SpriteRenderer* r : found) {
        if (!r->GetSprite()) continue;
        Rect b = r->worldBounds();
        // The first box seeds the extremes; the zeros would pull the world's origin into the
        // result. Boxes over x 2 to 3 and 5 to 7 give x = 2 and width 5. With no sprite found, out
        // stays untouched.
        if (!any) {
            minX = b.x, minY = b.y, maxX = b.x + b.w, maxY = b.y + b.h;
            any = true;
        } else {
            minX = std::min(minX, b.x), minY = std::min(minY, b.y);
            maxX = std::max(maxX, b.x + b.w), maxY = std::max(maxY, b.y + b.h);
        }
    }
    if (any) out = {minX, minY, maxX - minX, maxY - minY};
    return any;
}

namespace BuiltinSprites {
namespace {
const Sprite* Make(const char* name, SpriteShape shape) {
    std::vector<SpriteShape> shapes{std::move(shape)};
    return Sprite::Add(Sprite::Make(name, {1, 1}, {0.5f, 0.5f}, std::move(shapes), {100, 100}));
}
}  // namespace

const Sprite* Square() {
    // Built on the first call and kept, so the name is registered once and later calls return the
    // same pointer.
    static const Sprite* s = [] {
        SpriteShape r;
        r.type = SpriteShape::Type::Rect;
        r.rect = {0, 0, 100, 100};
        r.fill = Color::White();
        return Make("builtin/Square", r);
    }();
    return s;
}

const Sprite* Circle() {
    static const Sprite* s = [] {
        SpriteShape c;
        c.type = SpriteShape::Type::Circle;
        c.center = {50, 50};
        c.radius = 50;
        c.fill = Color::White();
        return Make("builtin/Circle", c);
    }();
    return s;
}

const Sprite* Glow() {
    static const Sprite* s = [] {
        SpriteShape c;
        c.type = SpriteShape::Type::Circle;
        c.center = {50, 50};
        c.radius = 50;
        c.fill = Color::White();
        c.hasGradient = true;
        c.gradient.type = "radial";
        c.gradient.center = {50, 50};
        c.gradient.radius = 50;
        // Alpha falls from 1 at the centre to 0.45 at 0.4 * 50 = 20 units out, then to 0 at 50.
        c.gradient.colors = {Color{1, 1, 1, 1}, Color{1, 1, 1, 0.45f}, Color{1, 1, 1, 0}};
        c.gradient.stops = {0, 0.4f, 1};
        return Make("builtin/Glow", c);
    }();
    return s;
}
}  // namespace BuiltinSprites

}  // namespace mc
