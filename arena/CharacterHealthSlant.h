#pragma once
// An arena character on the floor with depth: its ground point decides which shots reach it (a shot
// hits only when its height above the shooter's ground matches this ground line within _Size), and
// its depth follows its height so lower characters are drawn in front.
#include "arena/CharacterHealth.h"
#include "engine/core/Math.h"

namespace NewMode {

class CharacterHealthSlant : public CharacterHealth {
public:
    // Configuration.
    mc::Handle<mc::GameObject> GroundPos;
    float _Size = 0.2f;

    void Bind(mc::FieldIO& io) override;
    void FixedUpdate() override;

    /// The ground point (the object's own position when none is set).
    mc::Vec2 GetGround() const;
    /// `y` lies within [ground y - _Size, ground y + _Size].
    bool IsTouchedCharacter(float y) const;
};

}  // namespace NewMode
