/*
 * Slows the game clock for a moment and then hands it back. The static event calls reach the
 * registered component, whose Stop sets the scale and the time left; Update counts that time down
 * in unscaled seconds. Starting, extending and ending a stop all check the current scale first.
 */
#include "game/level/HitStop.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/data/Fields.h"

namespace game {

void HitStop::Bind(mc::FieldIO& io) {
    io("killSeconds", killSeconds);
    io("hurtSeconds", hurtSeconds);
    io("stopTimeScale", stopTimeScale);
}

void HitStop::Awake() {
    instance = this;
}

void HitStop::OnDestroy() {
    // Update will not run again to end a stop, so a clock still held is released here.
    if (_left > 0 && mc::Time::timeScale() == stopTimeScale) mc::Time::SetTimeScale(1);
    _left = 0;
    if (instance.get() == this) instance = nullptr;
}

void HitStop::Update() {
    if (_left <= 0) return;
    _left -= mc::Time::unscaledDeltaTime();
    if (_left > 0) return;
    _left = 0;
    if (mc::Time::timeScale() == stopTimeScale) mc::Time::SetTimeScale(1);
}

void HitStop::Stop(float seconds) {
    if (seconds <= 0 || !(stopTimeScale > 0 && stopTimeScale < 1)) return;
    float scale = mc::Time::timeScale();
    if (_left <= 0 && scale != 1) return;
    if (_left > 0 && scale != stopTimeScale) return;
    mc::Time::SetTimeScale(stopTimeScale);
    _left = std::max(_left, seconds);
}

void HitStop::OnKill() {
    if (HitStop* h = instance.get()) h->Stop(h->killSeconds);
}

void HitStop::OnPlayerHurt() {
    if (HitStop* h = instance.get()) h->Stop(h->hurtSeconds);
}

}  // namespace game
