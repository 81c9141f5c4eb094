#pragma once
// Drives the host frame by frame with a fixed frame time: headless runs, tests and benchmarks.
#include <cstdint>
#include <functional>

namespace mc {

class Host;

class Runner {
public:
    static constexpr double kFrameTime = 1.0 / 60.0;

    /// Background scene loads take this many frames under a fixed frame time, so a seeded run
    /// plays the same whatever the machine's load.
    static constexpr uint32_t kLoadFrames = 12;

    explicit Runner(Host& host, double frameTime = kFrameTime);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    void SetFrameTime(double seconds) { _frameTime = seconds; }
    /// A clock to read each frame's delta from instead of the fixed frame time (seconds); loads
    /// then finish when their worker does.
    void SetClock(std::function<double()> delta);

    void RunFrames(uint64_t frames);
    /// Runs until `done()` holds after a frame, the host asks to quit, or `maxFrames` pass.
    /// True when `done()` held.
    bool RunUntil(const std::function<bool()>& done, uint64_t maxFrames);
    uint64_t framesRun() const { return _frames; }

private:
    void Step();
    Host& _host;
    double _frameTime;
    std::function<double()> _clock;
    uint64_t _frames = 0;
    uint32_t _savedLoadFrames = 0;
};

}  // namespace mc
