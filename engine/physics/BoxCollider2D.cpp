/*
 * Turns a box into one four-cornered polygon piece for the physics body, and into world bounds.
 * BuildPieces makes a true rectangle from the map's scale and turn, while ShapeBounds sends the
 * real corners through the whole map.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/data/Fields.h"

#include <algorithm>
#include <cmath>

namespace mc {

void BoxCollider2D::SetSize(Vec2 size) {
    if (_size == size) return;
    _size = size;
    ShapeChanged();
}

void BoxCollider2D::Bind(FieldIO& io) {
    Collider2D::Bind(io);
    io("size", _size);
}

void BoxCollider2D::BuildPieces(const Affine& m, std::vector<Piece>& out) const {
    // Scale and turn from the map's columns; the centre goes through the whole map (mirroring too).
    float sx = std::sqrt(m.a * m.a + m.b * m.b);
    float det = m.a * m.d - m.b * m.c;
    // Area scale over x scale gives the y scale: a=2, d=3, b=c=0 gives sx 2, det 6, sy 3. fabs
    // drops the sign a mirrored map brings, and a zero sx would divide by zero.
    float sy = sx > 0 ? std::fabs(det) / sx : 0;
    float hx = std::max(std::fabs(_size.x) * 0.5f * sx, kMinExtent);
    float hy = std::max(std::fabs(_size.y) * 0.5f * sy, kMinExtent);
    float angle = std::atan2(m.b, m.a);
    Vec3 c = m.Apply({_offset.x, _offset.y, 0});
    float cs = std::cos(angle), sn = std::sin(angle);
    Vec2 ax{cs * hx, sn * hx}, ay{-sn * hy, cs * hy};
    Vec2 center{c.x, c.y};
    Vec2 corners[4] = {center - ax - ay, center + ax - ay, center + ax + ay, center - ax + ay};
    AddPolygon(corners, 4, out);
}

void BoxCollider2D::ShapeBounds(const Affine& m, Vec2& lo, Vec2& hi) const {
    Vec2 h = _size * 0.5f;
    for (Vec2 k : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
        Vec3 p = m.Apply({_offset.x + k.x * h.x, _offset.y + k.y * h.y, 0});
        Extend(p.xy(), lo, hi);
    }
}

}  // namespace mc
