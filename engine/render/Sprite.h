#pragma once
// A vector sprite: a list of shapes in its own design units, a size in world units and a pivot.
// Sprites come from data/sprites/NAME.json (NAME may have folders) and are rasterised by the
// renderer at the scale they are drawn at, once per scale.
//
// File format (every field but "shapes" is optional):
//   {"size": [w, h],          world units (default [1, 1])
//    "pivot": [px, py],       share of the box from its bottom-left corner (default [0.5, 0.5])
//    "canvas": [cw, ch],      design units the shapes are given in, origin bottom-left, y up
//                             (default: size x 100)
//    "border": [l, b, r, t],  design units kept unscaled when the UI stretches the sprite (9-slice)
//    "shapes": [SHAPE, ...]}  painted in order, later on top
//   SHAPE: {"type": "rect" | "roundRect" | "circle" | "ellipse" | "polygon" | "line",
//           "rect": [x, y, w, h]              rect, roundRect
//           "radius": r                       roundRect corners; circle
//           "center": [x, y], "radii": [rx, ry]   circle (center), ellipse
//           "points": [[x, y], ...]           polygon (3 or more), line (2 or more)
//           "closed": false                   line: join the last point to the first
//           "width": w                        line thickness
//           "color": "#RRGGBB(AA)"            line colour
//           "fill": "#RRGGBB(AA)"             fill colour (shapes other than lines)
//           "gradient": {"type": "linear" | "radial", "from": [x, y], "to": [x, y],
//                        "center": [x, y], "radius": r, "colors": [...], "stops": [...]}
//           "shade": s                        simple shading: lighter by s at the top, darker at the bottom
//           "outline": "#RRGGBB(AA)", "outlineWidth": w     stroke around the shape
//           "opacity": a, "rotation": degrees (about the shape's centre)}
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace mc {

class FieldIO;
struct Affine;

namespace raster {
struct Canvas;
}

struct SpriteGradient {
    std::string type = "linear";
    Vec2 from{0, 0};
    Vec2 to{0, 0};
    Vec2 center{0, 0};
    float radius = 0;
    std::vector<Color> colors;
    std::vector<float> stops;
    void Bind(FieldIO& io);
};

struct SpriteShape {
    enum class Type { Rect, RoundRect, Circle, Ellipse, Polygon, Line };
    Type type = Type::Rect;
    std::vector<float> rect;  // x, y, w, h
    float radius = 0;
    Vec2 center{0, 0};
    Vec2 radii{0, 0};
    std::vector<Vec2> points;
    bool closed = false;
    float width = 1;
    Color color = Color::White();
    Color fill = Color::Clear();
    SpriteGradient gradient;
    bool hasGradient = false;
    float shade = 0;
    Color outline = Color::Clear();
    float outlineWidth = 0;
    float opacity = 1;
    float rotation = 0;
    void Bind(FieldIO& io);
};

class Sprite {
public:
    Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    const std::string& name() const { return _name; }
    /// Width and height in world units at scale 1.
    Vec2 size() const { return _size; }
    /// Share of the box, from its bottom-left corner, that sits on the object's position.
    Vec2 pivot() const { return _pivot; }
    Vec2 canvas() const { return _canvas; }
    /// 9-slice border in design units (left, bottom, right, top); all zero when none.
    const float* border() const { return _border; }
    bool hasBorder() const { return _border[0] > 0 || _border[1] > 0 || _border[2] > 0 || _border[3] > 0; }
    /// The box relative to the pivot, in world units at scale 1.
    Rect localBounds() const { return {-_pivot.x * _size.x, -_pivot.y * _size.y, _size.x, _size.y}; }
    const std::vector<SpriteShape>& shapes() const { return _shapes; }
    /// Distinct for every sprite ever made in this process (texture caches key on it).
    uint32_t id() const { return _id; }
    /// A hash of the document the sprite was read from (the disk cache keys on it); 0 for sprites
    /// made in code.
    uint64_t sourceHash() const { return _sourceHash; }

    /// Paints the shapes into a canvas of the given pixel size (the sprite's box stretched over it).
    void Rasterise(int widthPx, int heightPx, raster::Canvas& out) const;
    /// Paints the shapes through `designToPixels` (design units, y up, to canvas pixels, y down) into a
    /// canvas of the given size: rotated or mirrored rasters.
    void Rasterise(const Affine& designToPixels, int widthPx, int heightPx, raster::Canvas& out) const;
    /// Only rows [top, top + rows) of that image, exactly as they come out in the whole one.
    void Rasterise(const Affine& designToPixels, int widthPx, int heightPx, int top, int rows,
                   raster::Canvas& out) const;

    /// A sprite from its JSON; null with `error` naming the field on a broken document.
    static std::unique_ptr<Sprite> Parse(const nlohmann::json& doc, std::string name, std::string& error);
    /// The sprite data/sprites/NAME.json, loaded once and kept; null with `error` naming the file and field.
    /// Safe to call from a loading thread.
    static const Sprite* LoadAsset(std::string_view name, std::string& error);
    /// A sprite made in code, kept under its name (replaces nothing: an existing name wins).
    static const Sprite* Add(std::unique_ptr<Sprite> sprite);
    /// LoadAsset that logs nothing and remembers misses, for lookups by name at run time.
    static const Sprite* Find(std::string_view name);

    // Builders for sprites made in code.
    static std::unique_ptr<Sprite> Make(std::string name, Vec2 size, Vec2 pivot,
                                        std::vector<SpriteShape> shapes, Vec2 canvas = {0, 0});

private:
    std::string _name;
    Vec2 _size{1, 1};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _canvas{100, 100};
    float _border[4] = {0, 0, 0, 0};
    std::vector<SpriteShape> _shapes;
    uint32_t _id;
    uint64_t _sourceHash = 0;
};

}  // namespace mc
