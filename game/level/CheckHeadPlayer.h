#pragma once
// A trigger area of the level, acting once per scene when the player walks in.
// Checkpoint: stores the zone's progress (its index ÷ the number of checkpoints) and restart index.
// Fight zone: closes the wall at the right screen edge, stops the camera and holds the player's
// follow switch until every encounter trigger that lay on screen has spawned all its enemies and no
// live enemy stands strictly inside the screen bounds; then it opens the way and shows "GoText".
#include <vector>

#include "engine/core/Component.h"

namespace game {

class PlayerControl;
class EnableEnemy;

class CheckHeadPlayer final : public mc::Component {
public:
    // Configuration.
    bool isCheckPoint = false;
    /// Starts switched off: once entered, such a fight zone never releases the camera by itself.
    bool isHideOnStart = false;

    // Run time.
    /// The player has entered; the trigger acts once.
    bool isIn = false;
    mc::Handle<PlayerControl> _playerControl;
    /// Encounter triggers that lay inside the screen when the fight zone was entered.
    std::vector<mc::Handle<EnableEnemy>> _spawnerListInRange;

    void Bind(mc::FieldIO& io) override;
    void Start() override;
    void OnTriggerEnter2D(mc::Collider2D& other) override;
    void FixedUpdate() override;

    /// Enemies still to come from the triggers in range.
    int RemainingSpawns() const;
    /// A live enemy of the enemy pool stands strictly between the screen bounds.
    bool AnyEnemyAlive() const;

private:
    void EnterCheckPoint();
    void EnterFightZone(PlayerControl& player);
    void Clear();
};

}  // namespace game
