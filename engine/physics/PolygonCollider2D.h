#pragma once
// A polygon collider from a closed outline.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace mc {

/// A closed outline in local space. Convex outlines of up to 8 points are one shape; others are
/// split into triangles.
class PolygonCollider2D final : public Collider2D {
public:
    PolygonCollider2D();
    const std::vector<Vec2>& points() const { return _points; }
    void SetPoints(const std::vector<Vec2>& points);
    void Bind(FieldIO& io) override;

protected:
    void BuildPieces(const Affine& toBody, std::vector<Piece>& out) const override;
    void ShapeBounds(const Affine& toWorld, Vec2& lo, Vec2& hi) const override;

private:
    std::vector<Vec2> _points;
};

}  // namespace mc
