#pragma once
// Shakes the camera each time its blast effect goes off (grenades, shells, big explosions), through
// the shared camera shake and its strength setting.
#include "engine/core/Component.h"

namespace game {

class BlastShake final : public mc::Component {
public:
    float power = 0.12f;  // radius, units
    float seconds = 0.3f;

    void Bind(mc::FieldIO& io) override;
    void OnEnable() override;
};

}  // namespace game
