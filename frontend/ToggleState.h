#pragma once
// Handler of an on/off toggle's change. It has no visible effect: it keeps the last state it was
// given for whoever asks.
#include "engine/core/Component.h"

namespace game {

class ToggleState : public mc::Component {
public:
    void ChangeState(bool state) { _state = state; }
    bool state() const { return _state; }

    MC_CALLS(mc::Component, MC_CALL_ARG(ToggleState, ChangeState, bool))

private:
    bool _state = false;
};

}  // namespace game
