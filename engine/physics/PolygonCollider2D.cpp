/*
 * Turns a closed outline into convex pieces for Box2D. BuildPieces carries the points through the
 * offset and the matrix, welds neighbours that nearly coincide, makes the winding
 * counter-clockwise, then emits the outline whole or clips it into triangles. It works in one
 * static scratch vector, so two calls must not overlap.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/data/Fields.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace mc {
namespace {

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Shoelace sum, positive for counter-clockwise outlines. The default square adds 0.5 per edge, 2
// in total, and gives an area of 1.
float SignedArea(const Vec2* p, int n) {
    float a = 0;
    for (int i = 0; i < n; ++i) a += Cross(p[i], p[(i + 1) % n]);
    return 0.5f * a;
}

bool IsConvex(const Vec2* p, int n) {
    int sign = 0;
    for (int i = 0; i < n; ++i) {
        float c = Cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]);
        // Nearly straight corners have no usable sign and are skipped; an outline with only such
        // corners ends as not convex.
        if (std::fabs(c) < 1e-9f) continue;
        int s = c > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return sign != 0;
}

std::vector<Vec2>& PolyScratch() {
    static std::vector<Vec2> v;
    return v;
}

}  // namespace

PolygonCollider2D::PolygonCollider2D()
    : _points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {}

void PolygonCollider2D::SetPoints(const std::vector<Vec2>& points) {
    if (_points == points) return;
    _points = points;
    ShapeChanged();
}

void PolygonCollider2D::Bind(FieldIO& io) {
    Collider2D::Bind(io);
    io("points", _points);
    // An empty list is accepted and simply yields no pieces; one or two points are refused.
    if (io.reading() && !_points.empty() && _points.size() < 3)
        throw DataError("field 'points': expected at least 3 points");
}

void PolygonCollider2D::BuildPieces(const Affine& m, std::vector<Piece>& out) const {
    auto& pts = PolyScratch();
    pts.clear();
    for (Vec2 p : _points) {
        Vec2 w = m.Apply({p.x + _offset.x, p.y + _offset.y, 0}).xy();
        if (pts.empty() || (w - pts.back()).SqrLength() > kWeldDistance * kWeldDistance) pts.push_back(w);
    }
    // The outline is closed, so the last point can also coincide with the first.
    while (pts.size() > 1 && (pts.front() - pts.back()).SqrLength() <= kWeldDistance * kWeldDistance)
        pts.pop_back();
    int n = static_cast<int>(pts.size());
    if (n < 3) return;
    // A mirroring matrix flips the winding, and the corner and inside tests below hold only for
    // counter-clockwise order.
    if (SignedArea(pts.data(), n) < 0) std::reverse(pts.begin(), pts.end());
    if (n <= b2_maxPolygonVertices && IsConvex(pts.data(), n)) {
        AddPolygon(pts.data(), n, out);
        return;
    }
    // Ear clipping of the counter-clockwise outline into triangles.
    auto inside = [](Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
        return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
    };
    int guard = n * n;
    while (pts.size() > 3 && guard-- > 0) {
        const size_t count = pts.size();
        bool clipped = false;
        for (size_t i = 0; i < count; ++i) {
            Vec2 a = pts[(i + count - 1) % count], b = pts[i], c = pts[(i + 1) % count];
            if (Cross(b - a, c - b) <= 0) continue;  // reflex or flat corner
            bool ear = true;
            for (size_t j = 0; j < count && ear; ++j) {
                if (j == i || j == (i + 1) % count || j == (i + count - 1) % count) continue;
                // A point on the triangle's edge counts as inside and blocks the ear.
                if (inside(pts[j], a, b, c)) ear = false;
            }
            if (!ear) continue;
            Vec2 tri[3] = {a, b, c};
            AddPolygon(tri, 3, out);
            // Dropping the tip b leaves a-c as the new edge; the scan then restarts because the
            // indices have shifted.
            pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // self-crossing outline: keep what was clipped
    }
    if (pts.size() == 3) AddPolygon(pts.data(), 3, out);
}

void PolygonCollider2D::ShapeBounds(const Affine& m, Vec2& lo, Vec2& hi) const {
    for (Vec2 p : _points) Extend(m.Apply({p.x + _offset.x, p.y + _offset.y, 0}).xy(), lo, hi);
}

}  // namespace mc
