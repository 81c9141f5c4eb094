#pragma once
// Deactivates its object (returning a pooled effect to its pool) after a lifetime.
#include "engine/core/Component.h"

namespace game {

class AutoDisable final : public mc::Component {
public:
    float autoDisableTime = 1;  // seconds
    float _time = 0;            // seconds left

    void Bind(mc::FieldIO& io) override;
    void OnEnable() override { ResetTime(); }
    void Update() override;

    /// Restarts the lifetime (a projectile reused while still active).
    void ResetTime() { _time = autoDisableTime; }
};

}  // namespace game
