/*
 * Shifts the transform every frame by direction times speed times frame time, so a longer
 * direction also flies faster.
 */
#include "game/projectiles/AddForceToBullet.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"

namespace game {

void AddForceToBullet::Bind(mc::FieldIO& io) {
    io("direction", direction);
    io("speed", speed);
}

void AddForceToBullet::Update() {
    transform().Translate(direction * (speed * mc::Time::deltaTime()));
}

}  // namespace game
