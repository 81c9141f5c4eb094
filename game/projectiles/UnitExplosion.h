#pragma once
// A burst of debris: whenever its object is switched on, every fragment is put back at the centre,
// given a random picture and a random light mass, and kicked up and sideways.
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/AssetRef.h"
#include "engine/render/Sprite.h"

namespace mc {
class Rigidbody2D;
}

namespace game {

class UnitExplosion final : public mc::Component {
public:
    static constexpr float kMinMass = 0.2f, kMaxMass = 0.4f;
    /// The kick: x uniform in [-kSideKick, kSideKick], y fixed.
    static constexpr float kSideKick = 1, kUpKick = 1.5f;
    static constexpr int kSortingOrder = 2;

    // Configuration.
    std::vector<mc::Handle<mc::Rigidbody2D>> Fragment;  // children of the effect
    std::vector<mc::AssetRef<mc::Sprite>> _imageItem;   // pictures to pick from

    void Bind(mc::FieldIO& io) override;
    void OnEnable() override;
};

}  // namespace game
