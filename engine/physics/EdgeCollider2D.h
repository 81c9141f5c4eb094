#pragma once
// An edge collider: a line of segments, for level ground and walls.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace mc {

/// An open line of two-sided segments through the points (level ground and walls).
class EdgeCollider2D final : public Collider2D {
public:
    EdgeCollider2D();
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
