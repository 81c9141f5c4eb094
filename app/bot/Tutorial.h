#pragma once
// The controls tutorial, walked as a player would: a finger holds the highlighted element through a
// hold step and taps it, with the pause the tutorial wants between taps, through a tap step. While a
// step waits for the player the bot plays nothing else. The step shown on the failed board after the
// first death needs nothing from the player and is left alone.
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/player/ControllerTutorial.h"

namespace mc {
class Host;
}

namespace app::bot {

class Tutorial {
public:
    static constexpr int64_t kFinger = 7;
    /// Frames between the taps of a tap step: longer than the tutorial's gap between touches.
    static constexpr int kTapGapFrames = 54;

    /// True while the tutorial waits for the player; the finger is then this tactic's.
    bool Tick(mc::Host& host);
    /// A new scene: forget the tutorial and lift the finger.
    void Reset();

private:
    void Lift();

    mc::Handle<game::ControllerTutorial> _tutorial;
    bool _looked = false;
    bool _down = false;
    mc::Vec2 _at{};
    int _step = -1;
    int _wait = 0;
};

}  // namespace app::bot
