/*
 * Turns a circle into one circle piece for the physics body, and into world bounds. Both use the
 * larger scale, as a Box2D circle cannot become an ellipse.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/data/Fields.h"

#include <algorithm>
#include <cmath>

namespace mc {

void CircleCollider2D::SetRadius(float radius) {
    if (_radius == radius) return;
    _radius = radius;
    ShapeChanged();
}

void CircleCollider2D::Bind(FieldIO& io) {
    Collider2D::Bind(io);
    io("radius", _radius);
    if (io.reading() && _radius < 0) throw DataError("field 'radius': expected a number of at least 0");
}

void CircleCollider2D::BuildPieces(const Affine& m, std::vector<Piece>& out) const {
    Piece p;
    p.kind = Piece::Kind::Circle;
    p.center = m.Apply({_offset.x, _offset.y, 0}).xy();
    // Radius 0.5 under scales 2 and 3 becomes 1.5. A zero radius is raised to kMinExtent here, but
    // not in ShapeBounds.
    p.radius = std::max(std::fabs(_radius) * MaxScale(m), kMinExtent);
    out.push_back(p);
}

void CircleCollider2D::ShapeBounds(const Affine& m, Vec2& lo, Vec2& hi) const {
    Vec2 c = m.Apply({_offset.x, _offset.y, 0}).xy();
    float r = std::fabs(_radius) * MaxScale(m);
    Extend(c - Vec2{r, r}, lo, hi);
    Extend(c + Vec2{r, r}, lo, hi);
}

}  // namespace mc
