#pragma once
// Keeps the fight visible through the on-screen controls: each control is drawn translucent, and
// more so while the player or a live enemy stands behind it. Only how the controls look changes: they
// take presses as before.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class SeeThroughControls final : public mc::Component {
public:
    // Configuration.
    /// One group per control (the stick, the buttons), its alpha driven here.
    std::vector<mc::Handle<mc::CanvasGroup>> controls;
    float clearAlpha = 0.7f;   // nothing behind
    float behindAlpha = 0.3f;  // the player or an enemy behind it
    float fadeSpeed = 5;       // alpha per real second
    /// World units above a figure's feet that are tested too (its body and head).
    float figureHeight = 1.2f;

    // Run time.
    std::vector<const mc::GameObject*> _figures;  // found again every frame; kept for its capacity

    void Bind(mc::FieldIO& io) override;
    void Awake() override;
    void Update() override;

    /// Something the fight is about stands behind `control` this frame.
    bool SomethingBehind(const mc::CanvasGroup& control) const;
};

}  // namespace game
