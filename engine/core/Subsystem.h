#pragma once
// A host service (physics, input, tweens, animation, audio, rendering) hooks the frame here.
#include <nlohmann/json_fwd.hpp>

namespace mc {

class Host;
class GameObject;

class Subsystem {
public:
    virtual ~Subsystem() = default;
    /// Start of frame: drain platform events, latch input.
    virtual void OnInputPhase() {}
    /// One fixed step, after the physics-tick handlers: step the world, then deliver its contacts.
    virtual void OnPhysicsStep(float step) { (void)step; }
    /// After the routine pass.
    virtual void OnTweenPhase() {}
    /// After the late tick.
    virtual void OnAnimationPhase() {}
    /// After deferred destroys and a pending scene switch.
    virtual void OnEndOfFrame() {}
    virtual void OnRender() {}
    /// The app went to the background (true) or came back (false), before components hear of it.
    virtual void OnAppPause(bool paused) { (void)paused; }
    /// An object's layer changed at run time.
    virtual void OnLayerChanged(GameObject& object) { (void)object; }
    /// A scene was switched in; `settings` is the scene file's "settings" object, or null.
    virtual void OnSceneLoaded(const nlohmann::json* settings) { (void)settings; }
};

}  // namespace mc
