#pragma once
// The animation service: advances frame animators, then skeletons, then bone followers, once per
// frame in the animation phase (after the late tick), so a follower reads this frame's pose.
// Components join while they are live (OnEnable) and leave on OnDisable.
#include <array>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Subsystem.h"

namespace mc {

class Host;
class Component;

/// Anything the service advances. `scaled` is frozen at time scale 0, `unscaled` is real time.
class Animated {
public:
    virtual ~Animated() = default;
    virtual void Animate(float scaled, float unscaled) = 0;
};

enum class AnimationOrder { Animators = 0, Skeletons = 1, Followers = 2 };

class Animations final : public Subsystem {
public:
    /// Adds itself to the host; removes itself when destroyed.
    explicit Animations(Host& host);
    ~Animations() override;
    Animations(const Animations&) = delete;
    Animations& operator=(const Animations&) = delete;

    /// The live service, or null.
    static Animations* Current();

    void OnAnimationPhase() override;
    /// One pass with explicit deltas (the phase uses the clock's).
    void Advance(float scaled, float unscaled);

    void Add(Component& component, Animated& animated, AnimationOrder order);
    void Remove(const Animated& animated);
    size_t count() const;

private:
    struct Entry {
        Handle<Component> component;
        Animated* animated;
    };
    Host& _host;
    std::array<std::vector<Entry>, 3> _lists;
    bool _advancing = false;
    bool _holes = false;
};

/// Joins `component` to the live service, if there is one.
void JoinAnimations(Component& component, Animated& animated, AnimationOrder order);
void LeaveAnimations(const Animated& animated);

}  // namespace mc
