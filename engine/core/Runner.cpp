/*
 * Drives a host frame by frame, with a fixed frame time or a supplied clock, and overrides the
 * scenes' fixed load frames until it is destroyed.
 */
#include "engine/core/Runner.h"

#include "engine/core/Host.h"

namespace mc {

Runner::Runner(Host& host, double frameTime) : _host(host), _frameTime(frameTime) {
    _savedLoadFrames = _host.scenes().fixedLoadFrames();
    _host.scenes().SetFixedLoadFrames(kLoadFrames);
}

Runner::~Runner() {
    _host.scenes().SetFixedLoadFrames(_savedLoadFrames);
}

void Runner::SetClock(std::function<double()> delta) {
    _clock = std::move(delta);
    _host.scenes().SetFixedLoadFrames(_clock ? 0 : kLoadFrames);
}

void Runner::Step() {
    _host.Frame(_clock ? _clock() : _frameTime);
    ++_frames;
}

void Runner::RunFrames(uint64_t frames) {
    for (uint64_t i = 0; i < frames && !_host.quitRequested(); ++i) Step();
}

bool Runner::RunUntil(const std::function<bool()>& done, uint64_t maxFrames) {
    for (uint64_t i = 0; i < maxFrames && !_host.quitRequested(); ++i) {
        Step();
        // Tested only after a step, so a condition already true at the start still costs one
        // frame.
        if (done()) return true;
    }
    return false;
}

}  // namespace mc
