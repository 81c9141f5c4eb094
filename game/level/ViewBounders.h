#pragma once
// Keeps the level camera's side walls at the edges of what it shows. The walls are children of
// the camera; their distance from its middle follows the visible half-width, so on every screen
// shape the player meets a wall at the screen's edge and never walks out of view (16:9 keeps
// the 7.4 units the levels were laid out with).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace mc {
class Camera;
}

namespace game {

class ViewBounders final : public mc::Component {
public:
    // Configuration.
    mc::Handle<mc::GameObject> leftBounder;
    mc::Handle<mc::GameObject> rightBounder;
    /// World units from the view's edge out to a wall's middle.
    float margin = 0.29f;

    void Bind(mc::FieldIO& io) override;
    void Start() override;
    void Update() override;

    /// The walls' distance from the camera's middle on this screen; false without a camera.
    bool WallDistance(float& distance);

private:
    void Place();
};

}  // namespace game
