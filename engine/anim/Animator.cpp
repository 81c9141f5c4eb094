/*
 * Runs a state machine whose states play clips on a game object and its children. Named
 * parameters, all stored as floats, decide the transitions; Step then takes at most one
 * transition, moves the clock, writes the clip's curves to their targets and sends the events it
 * crossed. Event handlers may call back into this object, so Step checks after them whether the
 * state was entered anew. Curve targets sit in one flat array that ResolveBindings lays out and
 * BindClip fills on entry, so the layout must exist before a state is entered.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"

namespace mc {

void Animator::Bind(FieldIO& io) {
    Component::Bind(io);
    io("controller", controller);
    io("unscaledTime", unscaledTime);
    io("speed", speed);
    io("onClipEnd", onClipEnd);
}

void Animator::Awake() {
    ResolveBindings();
    // A state chosen with Play while the component was off is kept instead of being overwritten by
    // the default.
    if (!_playedWhileOff) ResetToDefault();
}

void Animator::OnEnable() {
    JoinAnimations(*this, *this, AnimationOrder::Animators);
    if (!_playedWhileOff) ResetToDefault();
    // The request is good for one enable; switching off and on again later starts from the default
    // state.
    _playedWhileOff = false;
}

void Animator::OnDisable() {
    LeaveAnimations(*this);
    _playedWhileOff = false;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    controller.controller = std::move(c);
    // Must come before the reset, which enters a state and binds its clip through the tables built
    // here.
    ResolveBindings();
    ResetToDefault();
}

void Animator::ResolveBindings() {
    _bindings.clear();
    _clipFirstBinding.clear();
    _clipBound.clear();
    _resolvedFor = ctl();
    if (!ctl()) return;
    _params.assign(ctl()->parameters.size(), 0.0f);
    for (size_t i = 0; i < _params.size(); ++i) _params[i] = ctl()->parameters[i].defaultValue;
    for (const AnimationClip& c : ctl()->clips) {
        // Each clip owns a run of slots, one for each curve: clips with 3, 2 and 4 curves start at
        // 0, 3 and 5, in an array of 9. The slots stay unresolved until BindClip.
        _clipFirstBinding.push_back(_bindings.size());
        _bindings.resize(_bindings.size() + c.curves.size());
    }
    _clipBound.assign(ctl()->clips.size(), 0);
}

void Animator::BindClip(size_t clipIndex) {
    if (clipIndex >= _clipFirstBinding.size()) return;
    const AnimationClip& c = ctl()->clips[clipIndex];
    // Only the first binding of a clip warns. Later entries retry the missing targets quietly, so
    // a child added afterwards is picked up without filling the log.
    const bool warn = !_clipBound[clipIndex];
    _clipBound[clipIndex] = 1;
    for (size_t k = 0; k < c.curves.size(); ++k) {
        PropertyTarget& target = _bindings[_clipFirstBinding[clipIndex] + k];
        // Targets that still live are kept; only missing or dead ones are looked up again.
        if (target.alive()) continue;
        const ClipCurve& curve = c.curves[k];
        GameObject* object = &gameObject();
        // An empty path means the animator's own object.
        if (!curve.path.empty()) {
            Transform* t = transform().Find(curve.path);
            object = t ? &t->gameObject() : nullptr;
        }
        std::string error;
        if (!object) {
            if (warn)
                Log::Warning("animator on '", gameObject().name(), "', clip '", c.name, "': no child '",
                             curve.path, "'");
        } else if (!target.Resolve(*object, curve.property, error) && warn) {
            Log::Warning("animator on '", gameObject().name(), "', clip '", c.name, "': ", error);
        }
    }
}

void Animator::ResetToDefault() {
    if (!ctl()) return;
    for (size_t i = 0; i < _params.size() && i < ctl()->parameters.size(); ++i)
        _params[i] = ctl()->parameters[i].defaultValue;
    if (ctl()->defaultState >= 0)
        Enter(ctl()->defaultState, 0);
    else
        _state = -1;
}

const AnimationClip* Animator::clip() const {
    if (!ctl() || _state < 0) return nullptr;
    int c = ctl()->states[static_cast<size_t>(_state)].clip;
    return c >= 0 ? &ctl()->clips[static_cast<size_t>(c)] : nullptr;
}

// Starts a state from scratch, even if it is the current one. For a 2 s loop, a normalized time of
// 2.25 gives t = 4.5, so two loops are done and the clock stands at 0.5; a clip that doesn't loop
// stops at 2. Negative values start at 0.
void Animator::Enter(int state, float normalizedTime) {
    _state = state;
    _loopsDone = 0;
    _ended = false;
    // Makes events at the starting time due, and tells a running Step that a state was entered,
    // even when its index is unchanged.
    _fresh = true;
    _time = 0;
    const AnimationClip* entered = clip();
    // clip() points into the controller's clip array, so the pointer difference is the clip's
    // index.
    if (entered) BindClip(static_cast<size_t>(entered - ctl()->clips.data()));
    if (const AnimationClip* c = entered; c && c->length > 0) {
        float t = std::max(0.0f, normalizedTime) * c->length;
        if (c->loop) {
            _loopsDone = static_cast<int>(t / c->length);
            _time = std::fmod(t, c->length);
        } else {
            _time = std::min(t, c->length);
        }
    }
}

void Animator::Play(std::string_view state, float normalizedTime) {
    int i = ctl() ? ctl()->FindState(state) : -1;
    if (i < 0) {
        Log::Warning("animator on '", gameObject().name(), "': no state '", state, "'");
        return;
    }
    Enter(i, normalizedTime);
    // Remembered so that Awake and OnEnable do not reset to the default state.
    if (!isActiveAndEnabled()) _playedWhileOff = true;
}

bool Animator::HasState(std::string_view state) const {
    return ctl() && ctl()->FindState(state) >= 0;
}

std::string_view Animator::currentStateName() const {
    if (!ctl() || _state < 0) return {};
    return ctl()->states[static_cast<size_t>(_state)].name;
}

float Animator::normalizedTime() const {
    const AnimationClip* c = clip();
    // A state with no clip, or a zero-length one, counts as played through, so an exit time of up
    // to 1 does not hold it back. With no state at all the result is 0.
    if (!c || c->length <= 0) return _state < 0 ? 0.0f : 1.0f;
    // Whole loops count too: halfway through the third pass gives 2.5.
    return static_cast<float>(_loopsDone) + _time / c->length;
}

namespace {
// Calls f with the parameter's index only if the name exists and its type is one of those listed.
// Otherwise it returns false and f never runs, so setting a parameter through the wrong type's
// setter changes nothing.
template <class F>
bool WithParam(const AnimatorController* c, std::string_view name, std::initializer_list<ParameterType> types,
               F&& f) {
    if (!c) return false;
    int i = c->FindParameter(name);
    if (i < 0) return false;
    ParameterType t = c->parameters[static_cast<size_t>(i)].type;
    for (ParameterType ok : types)
        if (ok == t) {
            f(static_cast<size_t>(i));
            return true;
        }
    return false;
}
}  // namespace

bool Animator::SetTrigger(std::string_view name) {
    return WithParam(ctl(), name, {ParameterType::Trigger}, [&](size_t i) {
        // The trigger stays set until a transition uses it, ResetTrigger clears it or the
        // parameters return to their defaults. The size check matters because the values may still
        // be laid out for an earlier controller.
        if (i < _params.size()) _params[i] = 1;
    });
}
bool Animator::ResetTrigger(std::string_view name) {
    return WithParam(ctl(), name, {ParameterType::Trigger}, [&](size_t i) {
        if (i < _params.size()) _params[i] = 0;
    });
}
bool Animator::SetFloat(std::string_view name, float value) {
    return WithParam(ctl(), name, {ParameterType::Float}, [&](size_t i) {
        if (i < _params.size()) _params[i] = value;
    });
}
bool Animator::SetBool(std::string_view name, bool value) {
    return WithParam(ctl(), name, {ParameterType::Bool}, [&](size_t i) {
        if (i < _params.size()) _params[i] = value ? 1.0f : 0.0f;
    });
}
bool Animator::SetInteger(std::string_view name, int value) {
    return WithParam(ctl(), name, {ParameterType::Int}, [&](size_t i) {
        // Integers share the float storage, which is exact up to 16777216 in magnitude.
        if (i < _params.size()) _params[i] = static_cast<float>(value);
    });
}
float Animator::GetFloat(std::string_view name) const {
    float v = 0;
    // Integer parameters can be read as floats too, though SetFloat does not accept them.
    WithParam(ctl(), name, {ParameterType::Float, ParameterType::Int}, [&](size_t i) {
        if (i < _params.size()) v = _params[i];
    });
    return v;
}
bool Animator::GetBool(std::string_view name) const {
    bool v = false;
    // A trigger reads as true while it is still waiting to be used.
    WithParam(ctl(), name, {ParameterType::Bool, ParameterType::Trigger}, [&](size_t i) {
        if (i < _params.size()) v = _params[i] != 0;
    });
    return v;
}
int Animator::GetInteger(std::string_view name) const {
    int v = 0;
    WithParam(ctl(), name, {ParameterType::Int}, [&](size_t i) {
        if (i < _params.size()) v = static_cast<int>(std::lround(_params[i]));
    });
    return v;
}

float Animator::GetClipLength(std::string_view clipName) const {
    return ctl() ? ctl()->ClipLength(clipName) : 0.0f;
}

int Animator::AddEndListener(std::function<void(std::string_view)> listener) {
    int id = _nextListener++;
    _endListeners.emplace_back(id, std::move(listener));
    return id;
}

void Animator::RemoveEndListener(int id) {
    std::erase_if(_endListeners, [id](const auto& p) { return p.first == id; });
}

bool Animator::Holds(const TransitionCondition& c) const {
    float v = c.parameter >= 0 && static_cast<size_t>(c.parameter) < _params.size()
                  ? _params[static_cast<size_t>(c.parameter)]
                  : 0.0f;
    switch (c.op) {
        case ConditionOp::If:
            return v != 0;
        case ConditionOp::IfNot:
            return v == 0;
        case ConditionOp::Greater:
            return v > c.threshold;
        case ConditionOp::Less:
            return v < c.threshold;
        case ConditionOp::Equals:
            return v == c.threshold;
        case ConditionOp::NotEquals:
            return v != c.threshold;
    }
    return false;
}

bool Animator::CheckTransitions() {
    // Transitions from any state first, then those of the current state; one per step.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : ctl()->transitions) {
            // The first pass skips any-state transitions into the current state; otherwise one
            // whose conditions stay true would restart that state on every step.
            if (pass == 0 ? (t.from >= 0 || t.to == _state) : (t.from < 0 || t.from != _state)) continue;
            // normalizedTime keeps growing over loops, so an exit time of 1.5 waits until the
            // middle of the second pass.
            if (t.hasExitTime && (_state < 0 || normalizedTime() < t.exitTime)) continue;
            // With no conditions this stays true, so the transition is taken as soon as its exit
            // time allows.
            bool all = true;
            for (const TransitionCondition& c : t.conditions) all = all && Holds(c);
            if (!all) continue;
            // Triggers are spent only once every condition holds; a transition that fails leaves
            // them set for another.
            for (const TransitionCondition& c : t.conditions)
                if (ctl()->parameters[static_cast<size_t>(c.parameter)].type == ParameterType::Trigger)
                    _params[static_cast<size_t>(c.parameter)] = 0;  // a trigger is used up
            Enter(t.to, 0);
            return true;
        }
    }
    return false;
}

void Animator::ApplyPose(const AnimationClip& c, float clipTime) {
    size_t clipIndex = static_cast<size_t>(&c - ctl()->clips.data());
    if (clipIndex >= _clipFirstBinding.size()) return;
    size_t first = _clipFirstBinding[clipIndex];
    for (size_t k = 0; k < c.curves.size() && first + k < _bindings.size(); ++k) {
        const PropertyTarget& b = _bindings[first + k];
        // Targets that were never found or have died are skipped, and the clip's other curves
        // still apply.
        if (b.alive()) b.Set(c.curves[k].Evaluate(clipTime, b.discrete()));
    }
}

void Animator::FireEvents(const AnimationClip& c, float from, float to) {
    // (from, to]; a fresh state passes from < 0 so events at its start time fire too.
    for (const ClipEvent& e : c.events) {
        if (e.time <= from || e.time > to) continue;
        GameObject* target = &gameObject();
        if (!e.path.empty()) {
            Transform* t = transform().Find(e.path);
            target = t ? &t->gameObject() : nullptr;
        }
        // A missing child or an unanswered call is only logged; the events after it are still
        // sent.
        if (!target || !target->SendMessage(e.call, e.arg))
            Log::Warning("animator on '", gameObject().name(), "', clip '", c.name, "': no operation '",
                         e.call, "'");
    }
}

void Animator::Step(float dt) {
    if (!ctl()) return;
    // Bind can fill in a controller without SetController, so the change is noticed here and the
    // layout rebuilt before anything uses it.
    if (_resolvedFor != ctl()) {
        ResolveBindings();
        ResetToDefault();
    }
    CheckTransitions();
    const AnimationClip* c = clip();
    if (!c) return;
    // State and loop count are noted before any event is sent, for changed() to compare against.
    const int state = _state;
    const int entered = _loopsDone;
    // Held at zero or above, so a negative speed freezes the clip instead of playing it backwards.
    float d = std::max(0.0f, dt * speed * ctl()->states[static_cast<size_t>(_state)].speed);
    // The range excludes its lower end, so a fresh state begins slightly earlier: one entered at
    // 0.5 still fires an event keyed at 0.5.
    float from = _fresh ? _time - 1e-6f : _time;
    if (_fresh && _time <= 0) from = -1;
    // Cleared before any event goes out, so finding it set again means that a handler entered a
    // state.
    _fresh = false;
    auto changed = [&] { return _state != state || _fresh || _loopsDone < entered; };

    if (c->loop && c->length > 0) {
        float next = _time + d;
        // With a 1 s clip at 0.75 and a step of 1.5, next is 2.25. Events fire over (0.75, 1],
        // then the whole clip, then up to 0.25, and two loops are added. The pose is applied once,
        // for the final time.
        while (next >= c->length) {
            FireEvents(*c, from, c->length);
            // The handler's Enter has already set the clock and loop count, so this step must not
            // write over them.
            if (changed()) return;
            next -= c->length;
            from = -1;
            ++_loopsDone;
        }
        _time = next;
        ApplyPose(*c, _time);
        FireEvents(*c, from, _time);
        return;
    }
    _time = std::min(c->length, _time + d);
    // The pose goes first, so event handlers find the object as it stands at this time.
    ApplyPose(*c, _time);
    FireEvents(*c, from, _time);
    if (changed()) return;
    // Looping clips of zero length get here too. The clock rests at the end on later steps, so the
    // flag keeps the end notice to one for each entry.
    if (_time >= c->length && !_ended) {
        _ended = true;
        onClipEnd.Invoke();
        const std::string_view name = currentStateName();
        for (size_t i = 0; i < _endListeners.size(); ++i)
            if (_endListeners[i].second) _endListeners[i].second(name);
    }
}

}  // namespace mc
