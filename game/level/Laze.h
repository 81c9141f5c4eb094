#pragma once
// A laser beam hazard: every new trigger contact with a player who is not immune costs a heart.
// Optionally switched off (or removed) a few seconds after it starts.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class Laze final : public mc::Component {
public:
    bool isAutoDisable = false;
    float disisableAfterTime = 3;
    /// Remove the beam rather than deactivate it.
    bool isAutoDestroyed = false;

    void Bind(mc::FieldIO& io) override;
    void Start() override;
    void OnTriggerEnter2D(mc::Collider2D& other) override;

private:
    mc::Routine SwitchOffLater();
};

}  // namespace game
