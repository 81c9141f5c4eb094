#pragma once
// The scrolling background of a level: three segments of pieces on four layers, leapfrogging ahead
// of the camera. Piece k of every layer belongs to segment k. While the camera follows the player
// the near layers drift left for parallax; a piece left far enough behind moves ahead again. Moves
// change x only. Measured mode takes segment widths from the sprites and recycles around the
// camera; fixed-layout mode uses the _maxDis_ distances around the player's body.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace mc {
class Rigidbody2D;
}

namespace game {

class BackgroundSpawner final : public mc::Component {
public:
    static constexpr int kSegments = 3;

    // Configuration.
    float speed_1 = 0.05f, speed_2 = 0.1f, speed_3 = 0.15f, speed_4 = 0.15f;
    std::vector<mc::Handle<mc::GameObject>> layers1, layers2, layers3, layers4;
    float _maxDis_1 = 21, _maxDis_2 = 21, _maxDis_3 = 24;
    /// Measured mode: segment widths come from the sprites and segments are laid out from the camera.
    bool isAutoCaculate = false;
    /// Scrolls by itself all the time, all four layers.
    bool isAutoMove = false;

    // Run time.
    float _width_layer1 = 0;
    float _width_layer4 = 0;
    mc::Handle<mc::Rigidbody2D> playerRig;
    /// A recycle pass was done for the current camera stop.
    bool _isStop = false;

    void Bind(mc::FieldIO& io) override;
    void Start() override;
    void FixedUpdate() override;

    /// Measures the widths and lays the three segments out from the camera's x (measured mode);
    /// the position is not used.
    void SetUpPos(mc::Vec3 position);
    /// Moves the pieces of segment k that fell behind ahead again.
    void Recycle(int k);

private:
    void Measure();
    mc::GameObject* Piece(int layer, int k) const;
};

}  // namespace game
