#pragma once
// A supply crate: a solid box that falls, plays "landing" once when it first touches something,
// and gives its supply to the player who walks into it (a heart, grenades or one of five guns).
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/AssetRef.h"

namespace game {

class Item final : public mc::Component {
public:
    enum class ItemType {
        Point = 0,
        Grenade = 1,
        BulletM = 2,
        BulletS = 3,
        BulletD = 4,
        BulletL = 5,
        BulletC = 6
    };
    static constexpr float kEffectLifetime = 2;

    // Configuration.
    /// Pick-up effect made at the child "Icon" and removed 2 s later.
    mc::Handle<mc::GameObject> itemEffect;
    mc::AssetRef<mc::AudioClip> pickUpSound;
    ItemType iType = ItemType::Point;

    // Run time.
    /// The landing animation has played.
    bool islanded = false;

    void Bind(mc::FieldIO& io) override;
    void Awake() override;
    void OnEnable() override { islanded = false; }
    void OnCollisionEnter2D(const mc::Collision2D& collision) override;

    /// The player's gun for a gun crate; -1 for the others.
    static int GunOf(ItemType type);

private:
    void PickUp(mc::GameObject& player);
    bool _picked = false;
};

}  // namespace game
