#pragma once
// Plain damage on each hit.
#include "arena/BaseGun.h"

namespace NewMode {

class NormalGun : public BaseGun {
public:
    void OnHitCharacter(mc::Collider2D& collider, float hitY) override;
};

}  // namespace NewMode
