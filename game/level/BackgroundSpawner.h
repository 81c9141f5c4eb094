#pragma once
// The scrolling background of a level: three segments of pieces on four layers, leapfrogging
// around the camera. Piece k of every layer belongs to segment k. Layers move only with the
// camera: each keeps its share (follow_1 to follow_4) of the camera's motion, so a far layer lags
// less than a near one and nothing slides while the camera stands still. Moves change x only.
// Measured mode takes segment widths from the sprites and wraps pieces around the camera's view;
// fixed-layout mode uses the _maxDis_ distances around the player's body.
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
    static constexpr int kLayers = 4;

    // Configuration.
    /// Leftward drift of layers 1 to 4 in world units per second, while isAutoMove is set.
    float speed_1 = 0.05f, speed_2 = 0.1f, speed_3 = 0.15f, speed_4 = 0.15f;
    /// Share of the camera's motion each layer follows: 0 stays put in the world (scrolls like the
    /// ground), 1 stays put on screen.
    float follow_1 = 0.8f, follow_2 = 0.6f, follow_3 = 0.4f, follow_4 = 0;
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
    void LateUpdate() override;

    /// Measures the widths and lays the three segments out from the camera's x (measured mode);
    /// the position is not used.
    void SetUpPos(mc::Vec3 position);
    /// Moves the pieces of segment k that the camera's view has left behind to the other end of
    /// their layer, so they meet their neighbour exactly.
    void Recycle(int k);

private:
    void Measure();
    float Width(int layer) const;
    /// Lays a layer out from the camera again when its pieces no longer cover the view (a jump).
    void CatchUp(int layer, float c, float halfWidth);
    mc::GameObject* Piece(int layer, int k) const;

    // Where a piece's drawing starts and how wide it is, from its x (measured per layer).
    float _left[kLayers] = {};
    float _span[kLayers] = {};
    bool _measured[kLayers] = {};
    float _lastCameraX = 0;
    bool _hasCamera = false;
};

}  // namespace game
