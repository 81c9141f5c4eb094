/*
 * Gives a character its ground line for judging shots and keeps its depth equal to its height on
 * each physics step.
 */
#include "arena/CharacterHealthSlant.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"

namespace NewMode {

void CharacterHealthSlant::Bind(mc::FieldIO& io) {
    CharacterHealth::Bind(io);
    io("GroundPos", GroundPos);
    io("_Size", _Size);
}

void CharacterHealthSlant::FixedUpdate() {
    mc::Vec3 p = transform().position();
    // Overwrites any z set elsewhere.
    p.z = p.y;
    transform().SetPosition(p);
}

mc::Vec2 CharacterHealthSlant::GetGround() const {
    const mc::GameObject* ground = GroundPos.get();
    mc::Vec3 p = ground ? ground->transform().position() : transform().position();
    return {p.x, p.y};
}

bool CharacterHealthSlant::IsTouchedCharacter(float y) const {
    float ground = GetGround().y;
    // Both ends count: ground 1 with _Size 0.25 accepts 0.75 to 1.25.
    return y >= ground - _Size && y <= ground + _Size;
}

}  // namespace NewMode
