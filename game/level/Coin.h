#pragma once
// A flying coin of the level's effect pool ("Dollar"). Each frame it moves in a straight line
// towards the world point under its screen-space target (the HUD's coin label) and, once it is as
// high as that point, pays 10 coins, pulses the label and goes back to the pool. It plays its own
// sound output when it comes out of the pool.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class Coin final : public mc::Component {
public:
    /// Coins one flying coin is worth.
    static constexpr int kValue = 10;

    // Configuration.
    /// A UI element on a screen-space canvas; set by the coin drop.
    mc::Handle<mc::GameObject> target;
    /// World units per second.
    float speed = 1;

    // Run time.
    mc::Handle<mc::AudioSource> _audioS;

    void Bind(mc::FieldIO& io) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace game
