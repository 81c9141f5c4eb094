/*
 * Forwards time queries to the current host's clock, answering deltaTime and time from the fixed
 * clock during a physics step.
 */
#include "engine/core/Time.h"

#include "engine/core/Host.h"

namespace mc {
namespace {
const Clock& C() {
    return Host::Current().clock();
}
}  // namespace

float Time::deltaTime() {
    return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime;
}
float Time::unscaledDeltaTime() {
    return C().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return C().fixedDeltaTime;
}
float Time::time() {
    // Float steps widen as time grows, to about 0.008 s at 100000 s; timeAsDouble keeps the
    // precision.
    return static_cast<float>(C().inFixedStep ? C().fixedTime : C().time);
}
double Time::timeAsDouble() {
    return C().inFixedStep ? C().fixedTime : C().time;
}
float Time::unscaledTime() {
    return static_cast<float>(C().unscaledTime);
}
float Time::timeScale() {
    return C().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales become 0, so scaled time never runs backwards.
    Host::Current().clock().timeScale = scale < 0 ? 0 : scale;
}
uint64_t Time::frameCount() {
    return C().frameCount;
}
bool Time::inFixedStep() {
    return C().inFixedStep;
}

}  // namespace mc
