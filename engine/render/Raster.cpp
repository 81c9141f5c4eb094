/*
 * Paints vector shapes into a premultiplied float canvas and packs the result to ARGB words. Fill
 * sends contours through AddContour, AddEdge and AddSpan, which store column differences in a
 * Coverage; Resolve sums them along each row and hands the coverage to Canvas::Blend, which asks
 * Paint::At for the colour. Stroke goes another way, through a buffer of squared distances, but
 * ends in the same Blend. Canvas and scratch buffers must describe the same band of rows, so Fill
 * refits its scratch when they differ. The Append functions build point lists that either can
 * take.
 */
#include "engine/render/Raster.h"

#include <algorithm>
#include <cmath>

namespace mc::raster {

Color Paint::At(Vec2 p) const {
    if (kind == Kind::Solid || colors.empty()) return color;
    float t = 0;
    if (kind == Kind::Linear) {
        Vec2 d = to - from;
        float len2 = d.SqrLength();
        // Projects the point onto the gradient line: from x = 10 to x = 30, a point at x = 15
        // gives 0.25. If both ends coincide, t stays 0 and the first colour is used.
        t = len2 > 1e-12f ? Vec2::Dot(p - from, d) / len2 : 0;
    } else {
        t = radius > 1e-6f ? Vec2::Distance(p, center) / radius : 0;
    }
    t = Clamp01(t);
    if (t <= stops.front()) return colors.front();
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i]) {
            float span = stops[i] - stops[i - 1];
            // Guards the division where two stops nearly coincide; such a pair makes a hard edge
            // between its colours.
            float u = span > 1e-6f ? (t - stops[i - 1]) / span : 1;
            return Color::Lerp(colors[i - 1], colors[i], u);
        }
    }
    return colors.back();
}

void Canvas::Reset(int w, int h) {
    ResetBand(w, h, 0, h);
}

void Canvas::ResetBand(int w, int h, int bandTop, int bandRows) {
    width = std::max(w, 0);
    height = std::max(h, 0);
    top = std::clamp(bandTop, 0, height);
    // A band that runs past the image is cut: height 100, top 80 and 40 rows leave 20. The buffer
    // starts as zeros, which is transparent.
    rows = std::clamp(bandRows, 0, height - top);
    px.assign(static_cast<size_t>(width) * static_cast<size_t>(rows) * 4, 0.0f);
}

Color Canvas::At(int x, int y) const {
    if (x < 0 || y < top || x >= width || y >= top + rows) return Color::Clear();
    const float* p =
        &px[(static_cast<size_t>(y - top) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    // The stored colour is premultiplied and has to be divided by alpha, which an empty pixel does
    // not allow.
    if (p[3] <= 0) return Color::Clear();
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

// There is no bounds check, so the caller keeps to the rows held. Half coverage of opaque white
// over an empty pixel leaves 0.5 in all four channels.
void Canvas::Blend(int x, int y, const Paint& paint, float cov, float opacity) {
    Color c = paint.At({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
    float a = Clamp01(c.a) * cov * opacity;
    if (a <= 0) return;
    float* p = &px[(static_cast<size_t>(y - top) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    float keep = 1 - a;
    p[0] = Clamp01(c.r) * a + p[0] * keep;
    p[1] = Clamp01(c.g) * a + p[1] * keep;
    p[2] = Clamp01(c.b) * a + p[2] * keep;
    p[3] = a + p[3] * keep;
}

void Canvas::ToARGB(std::vector<uint32_t>& out, bool flipX, bool flipY) const {
    // Zeroing the whole image first leaves rows outside the band transparent.
    out.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    ToARGB(out.data(), flipX, flipY);
}

// Writes only the places of the rows held, so several bands can be packed in turn into one buffer.
// That buffer must span the full height: flipped in an image of height 100, row 10 lands at row
// 89.
void Canvas::ToARGB(uint32_t* out, bool flipX, bool flipY) const {
    auto byte = [](float v) { return static_cast<uint32_t>(Clamp01(v) * 255.0f + 0.5f); };
    for (int sy = top; sy < top + rows; ++sy) {
        int y = flipY ? height - 1 - sy : sy;
        for (int x = 0; x < width; ++x) {
            int sx = flipX ? width - 1 - x : x;
            const float* p =
                &px[(static_cast<size_t>(sy - top) * static_cast<size_t>(width) + static_cast<size_t>(sx)) *
                    4];
            uint32_t a = byte(p[3]);
            uint32_t word = 0;
            // An alpha that rounds to 0 gives an all-zero word, which also avoids dividing by a
            // vanishing alpha.
            if (a > 0) {
                float inv = 1.0f / p[3];
                word = (a << 24) | (byte(p[0] * inv) << 16) | (byte(p[1] * inv) << 8) | byte(p[2] * inv);
            }
            out[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = word;
        }
    }
}

void Coverage::ResetBand(int w, int h, int top, int rows) {
    _w = std::max(w, 0);
    _h = std::max(h, 0);
    _top = std::clamp(top, 0, _h);
    _rows = std::clamp(rows, 0, _h - _top);
    // The spare column takes the difference that AddSpan writes just past the last pixel.
    _acc.assign(static_cast<size_t>(_w + 1) * static_cast<size_t>(_rows), 0.0f);
    // An inverted row range means nothing has been added, so Resolve has no rows to visit.
    _minRow = _h;
    _maxRow = -1;
}

namespace {
// Integral of clamp(u, 0, 1) from 0 to u.
float RampIntegral(float u) {
    // The area under the ramp is a triangle up to 1 and grows by one per unit after that: u = 2
    // gives 0.5 + 1 = 1.5.
    if (u <= 0) return 0;
    if (u <= 1) return 0.5f * u * u;
    return u - 0.5f;
}
}  // namespace

// An edge piece inside one row, running from x = xl to x = xr (in either order along y) with signed
// height d. Pixel c gets d times the mean, over the piece, of the share of [c, c+1] right of the edge;
// the row stores the differences of that from column to column.
void Coverage::AddSpan(float* row, float xl, float xr, float d) {
    const float width = xr - xl;
    int c0 = static_cast<int>(std::floor(xl));
    int c1 = static_cast<int>(std::floor(xr));
    if (c0 >= _w) return;
    // An edge left of the image still covers the whole row, so its full height goes in at column
    // 0. One beyond the right border affects no pixel and was dropped above.
    if (c1 < 0) {
        row[0] += d;
        return;
    }
    auto share = [&](int c) {
        float right = static_cast<float>(c) + 1;
        // A nearly vertical piece would divide by almost zero, so its midpoint stands for it: at x
        // = 2.25, pixel 2 gets 0.75 of `d`.
        if (width < 1e-6f) return Clamp01(right - 0.5f * (xl + xr));
        return (RampIntegral(right - xl) - RampIntegral(right - xr)) / width;
    };
    int cs = std::max(c0, 0);
    int ce = std::min(c1, _w - 1);
    float prev = 0;
    for (int c = cs; c <= ce; ++c) {
        float g = share(c);
        row[c] += d * (g - prev);
        prev = g;
    }
    // Adds what is still lacking, so that the running sum equals `d` in the columns further right.
    row[ce + 1] += d * (1 - prev);
}

void Coverage::AddEdge(Vec2 a, Vec2 b) {
    // A horizontal edge has no height and therefore adds no signed area.
    if (a.y == b.y || _rows == 0 || _w == 0) return;
    float dir = 1;
    if (a.y > b.y) {
        // Edges are walked downwards, while `dir` keeps the original orientation. The opposite
        // signs of a shape's two sides cancel beyond its right side.
        std::swap(a, b);
        dir = -1;
    }
    if (b.y <= 0 || a.y >= static_cast<float>(_h)) return;
    const float dxdy = (b.x - a.x) / (b.y - a.y);
    int r0 = std::max(_top, static_cast<int>(std::floor(a.y)));
    // An edge that ends exactly on y = 5 stops at row 4, since row 5 holds none of it.
    int r1 = std::min(_top + _rows - 1, static_cast<int>(std::ceil(b.y)) - 1);
    if (r0 > r1) return;  // outside the rows held
    const int stride = _w + 1;
    for (int r = r0; r <= r1; ++r) {
        float ya = std::max(a.y, static_cast<float>(r));
        float yb = std::min(b.y, static_cast<float>(r + 1));
        if (yb <= ya) continue;
        // Both x values are computed from the edge's start instead of being stepped row by row, so
        // rounding does not build up and a band gives the same result as the whole image.
        float xa = a.x + (ya - a.y) * dxdy;
        float xb = a.x + (yb - a.y) * dxdy;
        AddSpan(&_acc[static_cast<size_t>(r - _top) * static_cast<size_t>(stride)], std::min(xa, xb),
                std::max(xa, xb), dir * (yb - ya));
    }
    _minRow = std::min(_minRow, r0);
    _maxRow = std::max(_maxRow, r1);
}

void Coverage::AddContour(std::span<const Vec2> points) {
    if (points.size() < 3) return;
    for (size_t i = 0; i < points.size(); ++i) AddEdge(points[i], points[(i + 1) % points.size()]);
}

void Fill(Canvas& canvas, Coverage& scratch, std::span<const std::vector<Vec2>> contours, const Paint& paint,
          float opacity) {
    // A scratch that already fits is reused as it is, because Resolve zeroes the rows it has
    // visited.
    if (scratch.width() != canvas.width || scratch.height() != canvas.height || scratch.top() != canvas.top ||
        scratch.rows() != canvas.rows)
        scratch.ResetBand(canvas.width, canvas.height, canvas.top, canvas.rows);
    // Contours are added together before resolving, so an inner one that runs the other way
    // cancels the outer one and leaves a hole.
    for (const auto& c : contours) scratch.AddContour(c);
    scratch.Resolve([&](int x, int y, float cov) { canvas.Blend(x, y, paint, cov, opacity); });
}

void Stroke(Canvas& canvas, std::vector<float>& scratch, std::span<const Vec2> points, bool closed,
            float width, const Paint& paint, float opacity) {
    if (points.empty() || width <= 0 || canvas.width == 0 || canvas.rows == 0) return;
    const float hw = width * 0.5f;
    const size_t count = static_cast<size_t>(canvas.width) * static_cast<size_t>(canvas.rows);
    constexpr float kFar = 1e30f;
    // The nearest distance over the segments is found before anything is blended. Blending segment
    // by segment would darken translucent strokes where they overlap at joins.
    scratch.assign(count, kFar);
    const int firstRow = canvas.top, lastRow = canvas.top + canvas.rows - 1;
    int minX = canvas.width, minY = canvas.height, maxX = -1, maxY = -1;
    // A single point counts as one segment of zero length and paints a round dot; a closed line
    // has one more segment to join its ends.
    size_t segments = points.size() == 1 ? 1 : (closed ? points.size() : points.size() - 1);
    for (size_t i = 0; i < segments; ++i) {
        Vec2 a = points[i];
        Vec2 b = points.size() == 1 ? a : points[(i + 1) % points.size()];
        int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - hw - 1)));
        int x1 = std::min(canvas.width - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + hw + 1)));
        int y0 = std::max(firstRow, static_cast<int>(std::floor(std::min(a.y, b.y) - hw - 1)));
        int y1 = std::min(lastRow, static_cast<int>(std::ceil(std::max(a.y, b.y) + hw + 1)));
        if (y0 > y1) continue;  // outside the rows held
        Vec2 ab = b - a;
        float len2 = ab.SqrLength();
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                // Clamping to the segment's ends makes distances there circular, which is what
                // rounds joins and caps.
                float t = len2 > 1e-12f ? Clamp01(Vec2::Dot(p - a, ab) / len2) : 0;
                float d2 = (p - (a + ab * t)).SqrLength();
                float& slot = scratch[static_cast<size_t>(y - firstRow) * static_cast<size_t>(canvas.width) +
                                      static_cast<size_t>(x)];
                if (d2 < slot) slot = d2;
            }
        }
        minX = std::min(minX, x0);
        maxX = std::max(maxX, x1);
        minY = std::min(minY, y0);
        maxY = std::max(maxY, y1);
    }
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            float d2 = scratch[static_cast<size_t>(y - firstRow) * static_cast<size_t>(canvas.width) +
                               static_cast<size_t>(x)];
            if (d2 >= kFar) continue;
            float d = std::sqrt(d2);
            // Share of the pixel's box filter [d - 0.5, d + 0.5] inside the band [-hw, hw].
            float cov = std::min(d + 0.5f, hw) - std::max(d - 0.5f, -hw);
            if (cov > 0) canvas.Blend(x, y, paint, std::min(cov, 1.0f), opacity);
        }
    }
}

namespace {
int ArcSegments(float radius, float sweep, float tolerance) {
    if (radius <= tolerance) return 2;
    // A chord of angle a leaves a gap of r (1 - cos(a / 2)).
    float a = 2 * std::acos(std::max(-1.0f, 1 - tolerance / radius));
    // Radius 10 with tolerance 0.2 allows about 0.4 radians a chord, so a full circle takes 16.
    // The limits keep tiny and huge curves to a workable number of points.
    int n = static_cast<int>(std::ceil(sweep / std::max(a, 1e-3f)));
    return std::clamp(n, 2, 1024);
}
}  // namespace

void AppendEllipse(std::vector<Vec2>& out, Vec2 center, Vec2 radii, float tolerance) {
    int n = std::max(8, ArcSegments(std::max(std::fabs(radii.x), std::fabs(radii.y)), 2 * kPi, tolerance));
    // Corners slightly outside the curve, so the polygon's area equals the ellipse's.
    const float step = 2 * kPi / static_cast<float>(n);
    // The minimum of 8 segments keeps `step` at or below an eighth of a turn, where the sine is
    // positive and the growth stays under 6 percent.
    const float grow = std::sqrt(step / std::sin(step));
    for (int i = 0; i < n; ++i) {
        float a = step * static_cast<float>(i);
        out.push_back({center.x + grow * radii.x * std::cos(a), center.y + grow * radii.y * std::sin(a)});
    }
}

void AppendRoundRect(std::vector<Vec2>& out, Vec2 min, Vec2 max, float radius, float tolerance) {
    // The radius is cut to half the shorter side: a 40 x 20 box asked for 15 gets 10 and becomes a
    // pill.
    float r = std::clamp(radius, 0.0f, 0.5f * std::min(max.x - min.x, max.y - min.y));
    if (r <= 0) {
        out.push_back(min);
        out.push_back({max.x, min.y});
        out.push_back(max);
        out.push_back({min.x, max.y});
        return;
    }
    int n = ArcSegments(r, kPi / 2, tolerance);
    const Vec2 centers[4] = {
        {max.x - r, min.y + r}, {max.x - r, max.y - r}, {min.x + r, max.y - r}, {min.x + r, min.y + r}};
    const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};
    for (int k = 0; k < 4; ++k) {
        // Both ends of the quarter arc are added; the straight sides arise between one arc's last
        // point and the next one's first. At full radius these points coincide, which adds no
        // area.
        for (int i = 0; i <= n; ++i) {
            float a = starts[k] + (kPi / 2) * static_cast<float>(i) / static_cast<float>(n);
            out.push_back({centers[k].x + r * std::cos(a), centers[k].y + r * std::sin(a)});
        }
    }
}

}  // namespace mc::raster
