#pragma once
// The automatic door: a destructible gate that counts as an enemy. While it stands, an invisible
// blocker closes the way; destroyed, the blocker goes at once, explosions show and the door shrinks
// flat over 1.5 s, then "DisableGameObject" is sent to the door's own object.
#include <vector>

#include "engine/core/GameObject.h"
#include "game/enemies/BaseEnemy.h"

namespace game {

class AutoDoor final : public BaseEnemy {
public:
    static constexpr float kShrinkTime = 1.5f;

    std::vector<mc::Handle<mc::GameObject>> explosionEffects;
    mc::Handle<mc::GameObject> doorObj;
    mc::Handle<mc::GameObject> invisibleObjt;

    void Bind(mc::FieldIO& io) override;
    void OnEnableEnemy() override;
    void Kill() override;
};

}  // namespace game
