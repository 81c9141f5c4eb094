#pragma once
// An electric trap: sparks ("triggerDamage") when the player or an enemy steps in and hurts only a
// player who is not immune. Projectiles and other layers pass through without setting it off. A
// player on the immune layer still sets it off, unhurt.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/data/AssetRef.h"

namespace mc {
class Animator;
}

namespace game {

class ElectricTrap final : public mc::Component {
public:
    mc::AssetRef<mc::AudioClip> electrictSound;
    mc::Handle<mc::Animator> _electricAnim;

    void Bind(mc::FieldIO& io) override;
    void Awake() override;
    void OnTriggerEnter2D(mc::Collider2D& other) override;
};

}  // namespace game
