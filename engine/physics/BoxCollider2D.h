#pragma once
// A box collider: `size` around the offset, turned and scaled with its object.
#include "engine/physics/Collider2D.h"

namespace mc {

class BoxCollider2D final : public Collider2D {
public:
    Vec2 size() const { return _size; }
    void SetSize(Vec2 size);
    void Bind(FieldIO& io) override;

protected:
    void BuildPieces(const Affine& toBody, std::vector<Piece>& out) const override;
    void ShapeBounds(const Affine& toWorld, Vec2& lo, Vec2& hi) const override;

private:
    Vec2 _size{1, 1};
};

}  // namespace mc
