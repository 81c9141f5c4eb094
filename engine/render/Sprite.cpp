/*
 * Turns sprite documents into checked lists of shapes, keeps them by name until the process ends,
 * and paints them into pixel canvases. Parse reads fields through the Bind methods, then Validate
 * rejects bad shapes and fills in derived values (circle radii, gradient stops, hasGradient) that
 * painting relies on. LoadAsset, Add and Find share one registry behind a mutex; its entries are
 * never erased, so the raw pointers they return stay good. The Rasterise overloads funnel into the
 * band version, which flattens, rotates and maps each shape to pixels before filling and stroking
 * it in list order.
 */
#include "engine/render/Sprite.h"

#include "engine/data/DiskCache.h"

#include <atomic>
#include <map>
#include <mutex>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/DataFiles.h"
#include "engine/data/Fields.h"
#include "engine/render/Raster.h"

namespace mc {

void SpriteGradient::Bind(FieldIO& io) {
    io("type", type);
    io("from", from);
    io("to", to);
    io("center", center);
    io("radius", radius);
    io("colors", colors);
    io("stops", stops);
}

// The strings given to Enum stand in the same order as SpriteShape::Type, so a new type has to go
// in at the same place in both. hasGradient is not read here; Validate sets it from the document.
void SpriteShape::Bind(FieldIO& io) {
    io.Enum("type", type, {"rect", "roundRect", "circle", "ellipse", "polygon", "line"});
    io("rect", rect);
    io("radius", radius);
    io("center", center);
    io("radii", radii);
    io("points", points);
    io("closed", closed);
    io("width", width);
    io("color", color);
    io("fill", fill);
    io("gradient", gradient);
    io("shade", shade);
    io("outline", outline);
    io("outlineWidth", outlineWidth);
    io("opacity", opacity);
    io("rotation", rotation);
}

namespace {

// Atomic because sprites can be built on several threads at once; each constructor takes the next
// number, starting at 1.
std::atomic<uint32_t> g_nextId{1};

// Sprites by name, plus the names Find has failed to load, both guarded by the mutex. The
// transparent std::less<> lets a string_view be looked up without building a string.
struct Registry {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites;
    std::set<std::string, std::less<>> misses;
};
Registry& Sprites() {
    static Registry r;
    return r;
}

[[noreturn]] void Refuse(const std::string& field, const std::string& why) {
    throw DataError("field '" + field + "': " + why);
}

// Looks in the JSON itself, because a missing field just leaves the struct's default, which cannot
// be told from a written value. A first shape that is a circle without a radius gives: field
// 'shapes[0].radius': a circle needs it.
void RequireKeys(const nlohmann::json& j, const std::string& at, std::initializer_list<const char*> keys,
                 const char* what) {
    for (const char* k : keys)
        if (!j.contains(k)) Refuse(at + "." + k, std::string("a ") + what + " needs it");
}

// Checks what the field reader cannot: which fields each shape type needs and their ranges.
void Validate(const nlohmann::json& j, SpriteShape& s, const std::string& at) {
    using T = SpriteShape::Type;
    switch (s.type) {
        case T::Rect:
        case T::RoundRect:
            RequireKeys(j, at, {"rect"}, s.type == T::Rect ? "rect" : "roundRect");
            // Has to come before the sign test and ShapeCenter, which index into the vector.
            if (s.rect.size() != 4) Refuse(at + ".rect", "expected [x, y, w, h]");
            if (s.rect[2] < 0 || s.rect[3] < 0) Refuse(at + ".rect", "width and height must not be negative");
            if (s.type == T::RoundRect) {
                RequireKeys(j, at, {"radius"}, "roundRect");
                if (s.radius < 0) Refuse(at + ".radius", "must not be negative");
            }
            break;
        case T::Circle:
            RequireKeys(j, at, {"center", "radius"}, "circle");
            if (s.radius <= 0) Refuse(at + ".radius", "must be above 0");
            // Rasterise draws circles through the ellipse path, which looks only at radii.
            s.radii = {s.radius, s.radius};
            break;
        case T::Ellipse:
            RequireKeys(j, at, {"center", "radii"}, "ellipse");
            if (s.radii.x <= 0 || s.radii.y <= 0) Refuse(at + ".radii", "both radii must be above 0");
            break;
        case T::Polygon:
            RequireKeys(j, at, {"points"}, "polygon");
            if (s.points.size() < 3) Refuse(at + ".points", "a polygon needs 3 or more points");
            break;
        case T::Line:
            RequireKeys(j, at, {"points"}, "line");
            if (s.points.size() < 2) Refuse(at + ".points", "a line needs 2 or more points");
            if (s.width <= 0) Refuse(at + ".width", "must be above 0");
            break;
    }
    if (s.outlineWidth < 0) Refuse(at + ".outlineWidth", "must not be negative");
    if (s.opacity < 0 || s.opacity > 1) Refuse(at + ".opacity", "must be within 0..1");
    s.hasGradient = j.contains("gradient");
    if (s.hasGradient) {
        SpriteGradient& g = s.gradient;
        std::string gat = at + ".gradient";
        if (g.type != "linear" && g.type != "radial")
            Refuse(gat + ".type", "expected \"linear\" or \"radial\"");
        if (g.colors.size() < 2) Refuse(gat + ".colors", "a gradient needs 2 or more colours");
        // Missing stops are spread evenly: three colours get 0, 0.5 and 1. The check for two or
        // more colours just above keeps the divisor from being 0.
        if (g.stops.empty()) {
            for (size_t i = 0; i < g.colors.size(); ++i)
                g.stops.push_back(static_cast<float>(i) / static_cast<float>(g.colors.size() - 1));
        } else if (g.stops.size() != g.colors.size()) {
            Refuse(gat + ".stops", "needs one stop per colour");
        }
        // Equal neighbours pass, so 0, 0.5, 0.5, 1 is accepted; only a falling stop or one outside
        // the range is refused.
        for (size_t i = 0; i < g.stops.size(); ++i)
            if (g.stops[i] < 0 || g.stops[i] > 1 || (i > 0 && g.stops[i] < g.stops[i - 1]))
                Refuse(gat + ".stops", "stops must rise within 0..1");
        const nlohmann::json& gj = j["gradient"];
        if (g.type == "linear") {
            RequireKeys(gj, gat, {"from", "to"}, "linear gradient");
        } else {
            RequireKeys(gj, gat, {"center", "radius"}, "radial gradient");
            if (g.radius <= 0) Refuse(gat + ".radius", "must be above 0");
        }
    }
}

// The point a shape rotates about, in design units. Polygons and lines use the middle of their
// bounding box, not the average of their points: (0,0), (4,0), (0,2) gives (2,1). Needs four rect
// numbers for rectangles and at least one point for polygons and lines.
Vec2 ShapeCenter(const SpriteShape& s) {
    using T = SpriteShape::Type;
    if (s.type == T::Rect || s.type == T::RoundRect)
        return {s.rect[0] + s.rect[2] * 0.5f, s.rect[1] + s.rect[3] * 0.5f};
    if (s.type == T::Circle || s.type == T::Ellipse) return s.center;
    Vec2 lo = s.points.front(), hi = lo;
    for (Vec2 p : s.points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return (lo + hi) * 0.5f;
}

Color Lighter(Color c, float t) {
    return {Lerp(c.r, 1, t), Lerp(c.g, 1, t), Lerp(c.b, 1, t), c.a};
}
Color Darker(Color c, float t) {
    return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a};
}

}  // namespace

Sprite::Sprite() : _id(g_nextId.fetch_add(1)) {}

// Field readers, Refuse and Validate all report trouble by throwing DataError, which is turned
// into a null result and a message here. The hash covers the whole document, so any changed value
// is meant to give a new one.
std::unique_ptr<Sprite> Sprite::Parse(const nlohmann::json& doc, std::string name, std::string& error) {
    auto sprite = std::make_unique<Sprite>();
    sprite->_name = std::move(name);
    sprite->_sourceHash = DiskCache::Hash(doc.dump()) | 1;  // never 0
    try {
        if (!doc.is_object()) throw DataError("expected an object with \"shapes\"");
        ReadContext ctx;
        FieldIO io(doc, ctx);
        std::vector<float> border;
        bool hasCanvas = doc.contains("canvas");
        io("size", sprite->_size);
        io("pivot", sprite->_pivot);
        io("canvas", sprite->_canvas);
        io("border", border);
        io("shapes", sprite->_shapes);
        // Must follow the last io call, since a field counts as unknown when nothing has asked for
        // it by then.
        auto unused = io.Unused();
        if (!unused.empty()) throw DataError("unknown field '" + unused.front() + "'");
        if (!doc.contains("shapes")) Refuse("shapes", "a sprite needs a list of shapes");
        if (sprite->_size.x <= 0 || sprite->_size.y <= 0) Refuse("size", "width and height must be above 0");
        // The size is already known to be positive here, so the default is too: a size of [2, 1]
        // gives a canvas of 200 x 100.
        if (!hasCanvas) sprite->_canvas = sprite->_size * 100.0f;
        if (sprite->_canvas.x <= 0 || sprite->_canvas.y <= 0)
            Refuse("canvas", "width and height must be above 0");
        if (!border.empty()) {
            if (border.size() != 4) Refuse("border", "expected [left, bottom, right, top]");
            for (size_t i = 0; i < 4; ++i) {
                if (border[i] < 0) Refuse("border", "must not be negative");
                sprite->_border[i] = border[i];
            }
            // Opposite borders may meet but not overlap: on a canvas 100 wide, 60 left and 40
            // right pass, 60 and 41 do not.
            if (border[0] + border[2] > sprite->_canvas.x || border[1] + border[3] > sprite->_canvas.y)
                Refuse("border", "wider than the canvas");
        }
        const auto& shapes = doc["shapes"];
        for (size_t i = 0; i < sprite->_shapes.size(); ++i)
            Validate(shapes[i], sprite->_shapes[i], "shapes[" + std::to_string(i) + "]");
    } catch (const DataError& e) {
        // Nested records report "shapes[2].field 'fill': ..."; say "field 'shapes[2].fill': ..." instead.
        error = e.what();
        // Messages from Refuse already start with "field '" and are left as they are. The 8
        // skipped characters are the length of ".field '".
        size_t at = error.find(".field '");
        if (at != std::string::npos && error.rfind("field '", 0) != 0)
            error = "field '" + error.substr(0, at) + "." + error.substr(at + 8);
        return nullptr;
    }
    return sprite;
}

// Builds a sprite without running Validate, so the caller must supply sound shapes, including
// hasGradient and the gradient stops. Only the size, canvas, circle radii and incomplete rects are
// put right here. The source hash stays 0.
std::unique_ptr<Sprite> Sprite::Make(std::string name, Vec2 size, Vec2 pivot, std::vector<SpriteShape> shapes,
                                     Vec2 canvas) {
    auto s = std::make_unique<Sprite>();
    s->_name = std::move(name);
    s->_size = {std::max(size.x, 1e-4f), std::max(size.y, 1e-4f)};
    s->_pivot = pivot;
    s->_canvas = (canvas.x > 0 && canvas.y > 0) ? canvas : s->_size * 100.0f;
    for (auto& shape : shapes) {
        if (shape.type == SpriteShape::Type::Circle) shape.radii = {shape.radius, shape.radius};
        // A rectangle without four numbers covers the whole canvas.
        if ((shape.type == SpriteShape::Type::Rect || shape.type == SpriteShape::Type::RoundRect) &&
            shape.rect.size() != 4)
            shape.rect = {0, 0, s->_canvas.x, s->_canvas.y};
    }
    s->_shapes = std::move(shapes);
    return s;
}

// The lock is dropped while the file is read and parsed, so a slow load does not hold up other
// lookups. Failures are not remembered here, so a later call tries the file again.
const Sprite* Sprite::LoadAsset(std::string_view name, std::string& error) {
    Registry& r = Sprites();
    {
        std::lock_guard lock(r.mutex);
        if (auto it = r.sprites.find(name); it != r.sprites.end()) return it->second.get();
    }
    std::string file = "sprites/" + std::string(name) + ".json";
    std::unique_ptr<Sprite> sprite;
    try {
        nlohmann::json doc = DataFiles::ReadJson(file);
        std::string why;
        sprite = Parse(doc, std::string(name), why);
        if (!sprite) {
            error = file + ": " + why;
            return nullptr;
        }
    } catch (const DataError& e) {
        error = e.what();
        if (error.find(file) == std::string::npos) error = file + ": " + error;
        return nullptr;
    }
    // Two threads may have parsed the same sprite meanwhile. emplace keeps the first one, the
    // later copy is destroyed, and both callers get the same pointer.
    std::lock_guard lock(r.mutex);
    auto [it, inserted] = r.sprites.emplace(std::string(name), std::move(sprite));
    return it->second.get();
}

const Sprite* Sprite::Add(std::unique_ptr<Sprite> sprite) {
    if (!sprite) return nullptr;
    Registry& r = Sprites();
    std::lock_guard lock(r.mutex);
    // Copied out first, because the sprite that owns the name is moved from in the next statement.
    std::string name = sprite->name();
    auto [it, inserted] = r.sprites.emplace(std::move(name), std::move(sprite));
    return it->second.get();
}

const Sprite* Sprite::Find(std::string_view name) {
    Registry& r = Sprites();
    {
        std::lock_guard lock(r.mutex);
        if (auto it = r.sprites.find(name); it != r.sprites.end()) return it->second.get();
        // Tested after the sprites, so a name that missed once is still found if Add or LoadAsset
        // supplies it later.
        if (r.misses.count(name)) return nullptr;
    }
    std::string error;
    // Called without the lock: LoadAsset takes the same mutex, which is not recursive, and would
    // deadlock.
    const Sprite* s = LoadAsset(name, error);
    if (!s) {
        Log::Warning("sprite '", name, "' cannot be used: ", error);
        std::lock_guard lock(r.mutex);
        r.misses.emplace(name);
    }
    return s;
}

// Scales each axis separately and flips y. A 100 x 100 canvas on 50 x 50 pixels has sy = 0.5, so
// design y = 100 lands on row 0 and y = 0 on row 50.
void Sprite::Rasterise(int widthPx, int heightPx, raster::Canvas& out) const {
    const float sx = static_cast<float>(widthPx) / _canvas.x;
    const float sy = static_cast<float>(heightPx) / _canvas.y;
    Rasterise(Affine{sx, 0, 0, -sy, 0, _canvas.y * sy, 0}, widthPx, heightPx, out);
}

void Sprite::Rasterise(const Affine& m, int widthPx, int heightPx, raster::Canvas& out) const {
    Rasterise(m, widthPx, heightPx, 0, heightPx, out);
}

// The matrix always maps to the whole image; the band only limits which rows are kept, so bands
// painted separately line up. Lengths such as line widths use one factor, the square root of the
// determinant's size: scales of 2 and 8 give 4. The absolute value is needed because a y flip
// makes the determinant negative.
void Sprite::Rasterise(const Affine& m, int widthPx, int heightPx, int bandTop, int bandRows,
                       raster::Canvas& out) const {
    using T = SpriteShape::Type;
    out.ResetBand(widthPx, heightPx, bandTop, bandRows);
    if (out.width <= 0 || out.rows <= 0) return;
    // Pixels per design unit for widths and radii.
    const float unit = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    auto toPixels = [&](Vec2 p) { return Vec2{m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty}; };

    raster::Coverage coverage;
    coverage.ResetBand(out.width, out.height, out.top, out.rows);
    std::vector<float> strokeScratch;
    std::vector<std::vector<Vec2>> contour(1);
    std::vector<Vec2>& pts = contour[0];

    for (const SpriteShape& s : _shapes) {
        pts.clear();
        // Outline in design units, flattened finely enough for the pixel scale.
        const float tolerance = 0.2f / std::max(unit, 1e-4f);
        // The tolerance is 0.2 pixels expressed in design units: 0.1 at 2 pixels per unit. Its
        // lower bound on the scale avoids dividing by zero for a collapsed matrix.
        switch (s.type) {
            case T::Rect:
                raster::AppendRoundRect(pts, {s.rect[0], s.rect[1]},
                                        {s.rect[0] + s.rect[2], s.rect[1] + s.rect[3]}, 0);
                break;
            case T::RoundRect:
                raster::AppendRoundRect(pts, {s.rect[0], s.rect[1]},
                                        {s.rect[0] + s.rect[2], s.rect[1] + s.rect[3]}, s.radius, tolerance);
                break;
            case T::Circle:
            case T::Ellipse:
                raster::AppendEllipse(pts, s.center, s.radii, tolerance);
                break;
            case T::Polygon:
            case T::Line:
                pts = s.points;
                break;
        }
        if (s.rotation != 0) {
            Vec2 c = ShapeCenter(s);
            float cs = std::cos(s.rotation * kDeg2Rad), sn = std::sin(s.rotation * kDeg2Rad);
            for (Vec2& p : pts) {
                Vec2 d = p - c;
                p = {c.x + d.x * cs - d.y * sn, c.y + d.x * sn + d.y * cs};
            }
        }
        // Shading runs from the shape's top to its bottom in its own frame.
        float highest = -1e30f, lowest = 1e30f;
        // The extremes are taken after rotation but before the mapping to pixels, while y still
        // points up, so highest really is the top.
        for (Vec2& p : pts) {
            highest = std::max(highest, p.y);
            lowest = std::min(lowest, p.y);
            p = toPixels(p);
        }
        const Vec2 mid = ShapeCenter(s);

        raster::Paint paint = raster::Paint::Solid(s.type == T::Line ? s.color : s.fill);
        if (s.hasGradient) {
            const SpriteGradient& g = s.gradient;
            paint.kind = g.type == "radial" ? raster::Paint::Kind::Radial : raster::Paint::Kind::Linear;
            // Gradient points are mapped from design units directly and do not turn with the
            // shape's rotation.
            paint.from = toPixels(g.from);
            paint.to = toPixels(g.to);
            paint.center = toPixels(g.center);
            paint.radius = g.radius * unit;
            paint.stops = g.stops;
            paint.colors = g.colors;
        } else if (s.shade != 0 && s.type != T::Line) {
            // With shade 0.2, a channel of 0.5 runs from 0.6 at the top through the plain fill to
            // 0.4 at the bottom. A negative shade swaps the ends.
            float t = Clamp01(std::fabs(s.shade));
            Color top = s.shade > 0 ? Lighter(s.fill, t) : Darker(s.fill, t);
            Color bottom = s.shade > 0 ? Darker(s.fill, t) : Lighter(s.fill, t);
            paint.kind = raster::Paint::Kind::Linear;
            paint.from = toPixels(Vec2{mid.x, highest});
            paint.to = toPixels(Vec2{mid.x, lowest});
            paint.stops = {0, 0.45f, 1};
            paint.colors = {top, s.fill, bottom};
        }

        const bool outlined = s.outlineWidth > 0 && s.outline.a > 0;
        if (s.type == T::Line) {
            // A line's outline is a wider stroke beneath it.
            if (outlined)
                raster::Stroke(out, strokeScratch, pts, s.closed, (s.width + 2 * s.outlineWidth) * unit,
                               raster::Paint::Solid(s.outline), s.opacity);
            // With width 4 and outlineWidth 1 the stroke beneath is 6 wide, leaving 1 showing on
            // either side of this one. It must be drawn second or the outline would cover it.
            raster::Stroke(out, strokeScratch, pts, s.closed, s.width * unit, paint, s.opacity);
            continue;
        }
        // Fill is clear by default, so a shape given only a gradient has to be let through as
        // well.
        if (s.fill.a > 0 || s.hasGradient) raster::Fill(out, coverage, contour, paint, s.opacity);
        // Drawn over the fill and always closed, whatever the shape's closed field says; that
        // field matters only for lines.
        if (outlined)
            raster::Stroke(out, strokeScratch, pts, true, s.outlineWidth * unit,
                           raster::Paint::Solid(s.outline), s.opacity);
    }
}

}  // namespace mc
