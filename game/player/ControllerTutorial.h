#pragma once
// The first-play tutorial of the on-screen controls. Holds the step list, the current step and
// whether the tutorial is over, which the level controller reads before it lets the game pause.
// Grows with the tutorial work (showing the steps, the hand, touches).
#include <vector>

#include "engine/core/Component.h"
#include "profile/ItemInfor.h"

namespace game {

class ControllerTutorial : public mc::Component {
public:
    // Configuration.
    std::vector<ItemInfor> _ItemInfor;

    // Run time.
    int indexStep = 0;
    /// The tutorial is finished or skipped.
    bool DoneFirstTutorial = false;
    /// Replays asked by the lose panel (the first failed board of the game asks once).
    int firstDieReplays = 0;

    void Bind(mc::FieldIO& io) override;
    void OnEnable() override;

    /// The current step is the last one.
    bool GetStateTutorial() const;
    /// The player failed for the first time: the tutorial shows itself again. Until the steps are
    /// built it only comes back on screen and counts the request.
    void OnFirstDie();
};

}  // namespace game
