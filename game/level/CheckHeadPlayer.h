#pragma once
// A trigger area of the level: a checkpoint (records the zone's progress and restart point) or a
// fight zone. Grows with the level streaming work (fight zones stopping the camera).
#include "engine/core/Component.h"

namespace game {

class CheckHeadPlayer final : public mc::Component {
public:
    // Configuration.
    bool isCheckPoint = false;
    bool isHideOnStart = false;

    // Run time.
    /// The player has entered; the trigger acts once.
    bool isIn = false;

    void Bind(mc::FieldIO& io) override;
    void OnTriggerEnter2D(mc::Collider2D& other) override;
};

}  // namespace game
