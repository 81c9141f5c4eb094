#pragma once
// A falling bomb hazard: hurts the player it lands on (unless immune) and plays "grounding" when it
// reaches the ground. Optionally removed a few seconds after it appears.
#include "engine/core/Component.h"

namespace mc {
class Animator;
}

namespace game {

class DirtyBomb final : public mc::Component {
public:
    bool isAutoDisable = false;
    float disisableAfterTime = 3;
    /// Frame animator with the states "fall" and "grounding".
    mc::Handle<mc::Animator> anim;

    void Bind(mc::FieldIO& io) override;
    void Start() override;
    void OnCollisionEnter2D(const mc::Collision2D& collision) override;
};

}  // namespace game
