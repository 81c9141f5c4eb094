#pragma once
// Frames the run in the part of the screen the on-screen controls leave clear. The stick sits in
// the lower left and the buttons in the lower right, and on every screen shape the player stands
// as far left as the stick allows: the camera follow's offset is set so that, with the full
// look-ahead, he runs just right of the stick, and the widest stretch ahead of him shows between
// it and the buttons. Only the follow's offset changes.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace game {

class ControlsFraming final : public mc::Component {
public:
    // Configuration.
    /// The stick's touch area (it stays put when the stick floats).
    mc::Handle<mc::RectTransform> stick;
    /// World units between the stick's right edge and the running player's middle.
    float clearance = 0.57f;

    void Bind(mc::FieldIO& io) override;
    void Update() override;

    /// The follow offset that puts the running player `clearance` right of the stick on this
    /// screen; false while there is no laid-out stick or no follow to frame.
    bool FramingOffset(float& offset);

private:
    mc::CameraFollow* Follow();
    mc::Handle<mc::CameraFollow> _follow;
};

}  // namespace game
