#pragma once
// The game clock. Read through Time:: anywhere in game code; the host advances it once per frame.
#include <cstdint>

namespace mc {

struct Clock {
    double time = 0;          // scaled seconds since start
    double unscaledTime = 0;  // real seconds since start
    double fixedTime = 0;     // scaled seconds of physics steps taken
    double fixedAccumulator = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    /// Scaled frame delta; 0.02 inside a physics tick; 0 when paused.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    /// Scaled seconds since start; inside a physics step, the step's time (the same for all its contacts).
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float realtimeSinceStartup() { return unscaledTime(); }
    static float timeScale();
    /// A change takes effect from the next frame.
    static void SetTimeScale(float scale);
    static uint64_t frameCount();
    static bool inFixedStep();
};

}  // namespace mc
