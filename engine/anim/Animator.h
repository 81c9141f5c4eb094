#pragma once
// Frame animator: plays the states of a controller (engine/anim/AnimatorController.h), keying
// properties of its object and children over time, firing clip events as named operations and an
// end event when a one-shot clip reaches its end. Advanced by the Animations service after the
// late tick; scaled time unless `unscaledTime` (menus that animate while the game is paused).
//
// While disabled or inactive nothing runs. Enabled again, it starts over from the default state
// with default parameters, unless Play was called in between (activate, then Play("Show")).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animations.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Properties.h"
#include "engine/core/Component.h"
#include "engine/data/DataEvent.h"

namespace mc {

class Animator final : public Component, public Animated {
public:
    AnimatorControllerRef controller;
    bool unscaledTime = false;
    float speed = 1;
    /// Bound calls run when a one-shot clip ends (after its last keys are written).
    DataEvent onClipEnd;

    void Bind(FieldIO& io) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Starts a state from the start (or at a normalized time). An unknown name is logged and ignored.
    void Play(std::string_view state, float normalizedTime = 0);
    void PlayByName(std::string state) { Play(state); }
    bool HasState(std::string_view state) const;
    /// The current state's name; empty while idle.
    std::string_view currentStateName() const;
    bool IsInState(std::string_view state) const { return !_idle() && currentStateName() == state; }
    /// Time in the current state over its clip's length (grows past 1 while a loop repeats).
    float normalizedTime() const;
    /// The current one-shot clip has reached its end.
    bool clipEnded() const { return _ended; }

    // Parameters. Unknown names return false (and read 0).
    bool SetTrigger(std::string_view name);
    bool ResetTrigger(std::string_view name);
    bool SetFloat(std::string_view name, float value);
    bool SetBool(std::string_view name, bool value);
    bool SetInteger(std::string_view name, int value);
    float GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    void SetTriggerByName(std::string name) { SetTrigger(name); }

    /// Length in seconds of the controller's clip with that name (the last of equal names); 0 if none.
    float GetClipLength(std::string_view clip) const;

    /// Replaces the controller (code-built animators) and starts over from its default state.
    void SetController(std::shared_ptr<const AnimatorController> c);
    /// Called with the state's name when a one-shot clip ends; returns an id for RemoveEndListener.
    int AddEndListener(std::function<void(std::string_view state)> listener);
    void RemoveEndListener(int id);

    /// One step by `dt` seconds of animator time (the service calls it).
    void Step(float dt);
    void Animate(float scaled, float unscaled) override { Step(unscaledTime ? unscaled : scaled); }

    MC_CALLS(Component, MC_CALL_ARG(Animator, PlayByName, std::string),
             MC_CALL_ARG(Animator, SetTriggerByName, std::string))

private:
    bool _idle() const { return _state < 0; }
    const AnimatorController* ctl() const { return controller.get(); }
    const AnimationClip* clip() const;
    void Enter(int state, float normalizedTime);
    void ResetToDefault();
    // Sizes the binding table for the controller; each clip binds on entry (see BindClip).
    void ResolveBindings();
    // Binds the clip's curves that have no live target yet, so children made after Awake work.
    void BindClip(size_t clip);
    void ApplyPose(const AnimationClip& c, float clipTime);
    void FireEvents(const AnimationClip& c, float from, float to);
    bool CheckTransitions();
    bool Holds(const TransitionCondition& c) const;

    std::vector<float> _params;
    std::vector<PropertyTarget> _bindings;  // every curve of every clip, clip by clip
    std::vector<size_t> _clipFirstBinding;
    std::vector<uint8_t> _clipBound;  // warned once about its broken curves
    std::vector<std::pair<int, std::function<void(std::string_view)>>> _endListeners;
    int _nextListener = 1;
    int _state = -1;
    float _time = 0;  // seconds into the clip, wrapped for loops
    int _loopsDone = 0;
    bool _ended = false;
    bool _fresh = false;  // entered and not yet stepped: events at time 0 are due
    bool _playedWhileOff = false;
    const AnimatorController* _resolvedFor = nullptr;
};

}  // namespace mc
