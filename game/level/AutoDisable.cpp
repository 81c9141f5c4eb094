/*
 * Counts _time down by frame time and deactivates the object on the first update that finds it
 * below zero.
 */
#include "game/level/AutoDisable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"

namespace game {

void AutoDisable::Bind(mc::FieldIO& io) {
    io("autoDisableTime", autoDisableTime);
}

void AutoDisable::Update() {
    if (_time >= 0)
        _time -= mc::Time::deltaTime();
    else
        gameObject().SetActive(false);
}

}  // namespace game
