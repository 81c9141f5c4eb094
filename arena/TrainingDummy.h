#pragma once
// A target on the arena floor: drifts up and down the depth of the floor so the ground-line rule
// shows, flashes when it loses health, glows while it burns, shows its health on a bar over its
// head, topples at 0 and stands up again full after a pause.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mc {
class SpriteRenderer;
}

namespace NewMode {

class CharacterHealthSlant;

class TrainingDummy final : public mc::Component {
public:
    static constexpr float kFlashTime = 0.12f;
    static constexpr float kToppleAngle = -80;

    // Configuration.
    /// The bar's fill: its x scale follows the health.
    mc::Handle<mc::GameObject> healthFill;
    /// The body drawing, tinted by hits and burns, turned over when it falls.
    mc::Handle<mc::GameObject> body;
    float respawnDelay = 2;
    /// How far it drifts above and below where it starts, and how fast.
    float driftRange = 0;
    float driftSpeed = 0.5f;

    void Bind(mc::FieldIO& io) override;
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

    int lastHealth() const { return _lastHealth; }
    bool down() const { return _down; }

private:
    mc::Routine StandUp();
    void Tint(mc::Color c);

    mc::Handle<CharacterHealthSlant> _health;
    mc::Vec3 _home;
    float _drift = 0;
    float _driftDir = 1;
    float _flash = 0;
    int _lastHealth = -1;
    bool _down = false;
};

}  // namespace NewMode
