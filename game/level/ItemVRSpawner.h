#pragma once
// A marker that places one pooled video-reward box when the player comes within 12 units. It
// switches itself off when created, so it works only once level data switches it on.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class ItemVRSpawner final : public mc::Component {
public:
    static constexpr float kDistance = 12;

    // Configuration.
    /// Template name in the enemy pool.
    std::string Itemname = "ItemVR";

    // Run time.
    bool isSpawned = false;
    mc::Handle<mc::GameObject> _player;
    /// The box it placed, while it is out.
    mc::Handle<mc::GameObject> spawned;

    void Bind(mc::FieldIO& io) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
};

}  // namespace game
