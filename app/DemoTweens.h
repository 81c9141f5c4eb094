#pragma once
// The engine demo scene's tweens: a coin bobbing up and down, a star spinning for ever, a banner
// fading and sliding in, a loading ring filling back and forth and a crate shaken now and then.
//   {"type": "DemoTweens", "coin": "@World/Coin0", "star": "@World/Star", "banner": "@UI/Banner", ...}
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace app {

class DemoTweens final : public mc::Component {
public:
    // Configuration.
    mc::Handle<mc::GameObject> coin;
    float bobHeight = 0.3f;
    mc::Handle<mc::GameObject> star;
    float spinSeconds = 2;  // one turn
    /// Fades in through its CanvasGroup's "alpha" and drops into place.
    mc::Handle<mc::GameObject> banner;
    float bannerDrop = 40;  // canvas units
    /// An image whose fill amount sweeps 0 to 1 and back.
    mc::Handle<mc::GameObject> ring;
    mc::Handle<mc::GameObject> shakeTarget;
    float shakeEvery = 3;  // seconds; 0: only when asked

    /// Shakes the shake target once (its rotation comes back to where it was).
    void Shake();

    void Bind(mc::FieldIO& io) override;
    void Start() override;

    MC_CALLS(Component, MC_CALL(DemoTweens, Shake))
};

}  // namespace app
