#pragma once
// The scrolling background of a level: pieces of four layers leapfrogging ahead of the camera.
// Grows with the level streaming work (measuring the sprites, drifting and recycling).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game {

class BackgroundSpawner final : public mc::Component {
public:
    // Configuration.
    float speed_1 = 0.05f, speed_2 = 0.1f, speed_3 = 0.15f, speed_4 = 0.15f;
    std::vector<mc::Handle<mc::GameObject>> layers1, layers2, layers3, layers4;
    float _maxDis_1 = 21, _maxDis_2 = 21, _maxDis_3 = 24;
    /// Measured mode: segment widths come from the sprites and segments are laid out from the camera.
    bool isAutoCaculate = false;
    bool isAutoMove = false;

    // Run time.
    float _width_layer1 = 0;
    float _width_layer4 = 0;

    void Bind(mc::FieldIO& io) override;

    /// Lays the three segments out from the camera's x (measured mode); the position is not used.
    void SetUpPos(mc::Vec3 position);
};

}  // namespace game
