/*
 * Turns an open line of points into one edge piece per segment in the body's space, and grows
 * bounds over the same offset points. An unchanged list returns before ShapeChanged is called.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/data/Fields.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace mc {

EdgeCollider2D::EdgeCollider2D() : _points{{-0.5f, 0}, {0.5f, 0}} {}

void EdgeCollider2D::SetPoints(const std::vector<Vec2>& points) {
    if (_points == points) return;
    _points = points;
    ShapeChanged();
}

void EdgeCollider2D::Bind(FieldIO& io) {
    Collider2D::Bind(io);
    io("points", _points);
    if (io.reading() && _points.size() < 2) throw DataError("field 'points': expected at least 2 points");
}

void EdgeCollider2D::BuildPieces(const Affine& m, std::vector<Piece>& out) const {
    bool has = false;
    Vec2 last{};
    for (Vec2 p : _points) {
        Vec2 w = m.Apply({p.x + _offset.x, p.y + _offset.y, 0}).xy();
        // Box2D edges need two distinct ends, so a point within the slop of the last kept one is
        // dropped. Because last stays put, a run of tiny steps still yields an edge once it has
        // moved far enough.
        if (has && (w - last).SqrLength() <= b2_linearSlop * b2_linearSlop) continue;
        if (has) {
            Piece e;
            e.kind = Piece::Kind::Edge;
            e.points[0] = last;
            e.points[1] = w;
            e.count = 2;
            out.push_back(e);
        }
        last = w;
        has = true;
    }
}

void EdgeCollider2D::ShapeBounds(const Affine& m, Vec2& lo, Vec2& hi) const {
    for (Vec2 p : _points) Extend(m.Apply({p.x + _offset.x, p.y + _offset.y, 0}).xy(), lo, hi);
}

}  // namespace mc
