#pragma once
// A hostage. Freed (by an area blast), it moves to the immune layer so shots pass through, plays
// "free", and after a second runs off to the left until it is removed 5 s after being freed.
#include "engine/core/Component.h"

namespace mc {
class Animator;
class Rigidbody2D;
}

namespace game {

class Victim final : public mc::Component {
public:
    static constexpr float kRemoveAfter = 5;
    static constexpr float kRunAfter = 1;
    static constexpr float kRunSpeed = -4;

    // Run time.
    bool _isFree = false;
    mc::Handle<mc::Animator> _anim;
    /// Seconds since freed, counted up to the start of the run.
    float _currentime = 0;
    mc::Handle<mc::Rigidbody2D> _rigidbody;

    void Awake() override;
    void Update() override;

    void Free();

    MC_CALLS(mc::Component, MC_CALL(Victim, Free))

private:
    bool _running = false;
};

}  // namespace game
