#pragma once
// A circle collider; its radius scales with the larger of the object's two scales.
#include "engine/physics/Collider2D.h"

namespace mc {

class CircleCollider2D final : public Collider2D {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius);
    void Bind(FieldIO& io) override;

protected:
    void BuildPieces(const Affine& toBody, std::vector<Piece>& out) const override;
    void ShapeBounds(const Affine& toWorld, Vec2& lo, Vec2& hi) const override;

private:
    float _radius = 0.5f;
};

}  // namespace mc
