#pragma once
// A short freeze of the fight on a kill and when the player is hurt, so a hit lands with weight.
// It slows the game clock to `stopTimeScale` for a few real-time hundredths of a second and then
// gives the clock back, unless something else (the pause, a way out of the level) set the time
// scale meanwhile: then that setting stands. Nothing starts while the clock is stopped or slowed by
// anything else.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class HitStop final : public mc::Component {
public:
    static inline mc::Handle<HitStop> instance;

    // Configuration.
    float killSeconds = 0.05f;  // real seconds
    float hurtSeconds = 0.08f;
    /// Slow, not 0: a time scale of 0 means the pause to the rest of the level.
    float stopTimeScale = 0.05f;

    // Run time.
    float _left = 0;  // real seconds of the current stop

    void Bind(mc::FieldIO& io) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// A stop of `seconds` real seconds (a longer one already running is kept).
    void Stop(float seconds);
    bool stopping() const { return _left > 0; }

    /// Through the level's hit-stop; nothing without one.
    static void OnKill();
    static void OnPlayerHurt();
};

}  // namespace game
