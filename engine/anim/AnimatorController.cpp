/*
 * Turns controller JSON into the parameters, clips, states and transitions an animator plays, and
 * answers lookups by name and curve values at a given time. Parsing swaps names for vector indices
 * as it goes, so the order matters: parameters and clips first, then states, then the default
 * state and the transitions that point at them. A bad field throws with its path, and the
 * half-built controller is dropped. Controllers loaded by name are cached for the life of the
 * process and shared, while an inline object is parsed anew at each read.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <map>

#include "engine/anim/JsonRead.h"
#include "engine/data/DataFiles.h"

namespace mc {

using namespace animjson;

// Holds the first value before the first key and the last value after the last one, so nothing is
// extrapolated. A curve without keys reads 0.
float ClipCurve::Evaluate(float time, bool stepped) const {
    const auto& k = keys.keys();
    if (k.empty()) return 0;
    if (time <= k.front().time) return k.front().value;
    if (time >= k.back().time) return k.back().value;
    // A stepped request wins over Smooth: an on/off target must not see the in-between values of a
    // smooth curve.
    if (mode == CurveMode::Smooth && !stepped) return keys.Evaluate(time);
    // Finds the first key later than `time`. The two early returns leave `time` strictly between
    // the end keys, so there is a key on both sides and `it - 1` is valid. The keys must be in
    // time order.
    auto it =
        std::upper_bound(k.begin(), k.end(), time, [](float t, const CurveKey& key) { return t < key.time; });
    const CurveKey& b = *it;
    const CurveKey& a = *(it - 1);
    // The time check also keeps the division below from a zero span.
    if (stepped || mode == CurveMode::Stepped || b.time <= a.time) return a.value;
    // With keys [0, 1] and [0.5, 0], time 0.2 gives 1 + (0 - 1) * 0.2 / 0.5 = 0.6.
    return a.value + (b.value - a.value) * (time - a.time) / (b.time - a.time);
}

int AnimatorController::FindState(std::string_view state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameter) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameter) return static_cast<int>(i);
    return -1;
}

// Runs through the whole list without stopping at a match, which is what makes the last of equal
// names win. The state parsing in FromJson follows the same rule, so both pick the same clip.
const AnimationClip* AnimatorController::FindClip(std::string_view clip) const {
    const AnimationClip* found = nullptr;
    for (const AnimationClip& c : clips)
        if (c.name == clip) found = &c;
    return found;
}

float AnimatorController::ClipLength(std::string_view clip) const {
    const AnimationClip* c = FindClip(clip);
    return c ? c->length : 0;
}

namespace {

CallArg ReadArg(const nlohmann::json& a, const std::string& at) {
    if (a.is_boolean()) return CallArg::Bool(a.get<bool>());
    // Whole numbers are tested before numbers in general, because is_number is true for them too.
    // So 2 becomes an Int argument and 2.0 a Float.
    if (a.is_number_integer())
        return CallArg::Int(static_cast<int>(detail::DataInteger(a, "arg", INT32_MIN, INT32_MAX)));
    if (a.is_number()) return CallArg::Float(detail::DataFloat(a, "arg", "a number"));
    if (a.is_string()) return CallArg::String(a.get<std::string>());
    ThrowFieldError(at, "a number, bool or string", a);
}

// Fills one clip and tracks the latest key or event time on the way, as the fallback for its
// length.
void ReadClip(const nlohmann::json& j, AnimationClip& clip, const std::string& at) {
    Keys(j, at, {"name", "length", "loop", "curves", "events"});
    clip.name = String(Need(j, "name", at), At(at, "name"));
    clip.loop = BoolOr(j, "loop", false, at);
    float last = 0;
    if (auto it = j.find("curves"); it != j.end()) {
        std::string cat = At(at, "curves");
        if (!it->is_array()) ThrowFieldError(cat, "a list of curves", *it);
        for (size_t i = 0; i < it->size(); ++i) {
            const auto& c = (*it)[i];
            std::string here = At(cat, i);
            Keys(c, here, {"path", "property", "keys", "mode"});
            ClipCurve curve;
            curve.path = StringOr(c, "path", "", here);
            curve.property = String(Need(c, "property", here), At(here, "property"));
            curve.keys = EaseCurve::FromJson(Need(c, "keys", here), At(here, "keys"));
            if (curve.keys.empty()) Fail(At(here, "keys"), "needs at least one key");
            std::string mode = StringOr(c, "mode", "Linear", here);
            if (mode == "Linear")
                curve.mode = CurveMode::Linear;
            else if (mode == "Stepped")
                curve.mode = CurveMode::Stepped;
            else if (mode == "Smooth")
                curve.mode = CurveMode::Smooth;
            else
                Fail(At(here, "mode"), "expected Linear, Stepped or Smooth, got '" + mode + "'");
            last = std::max(last, curve.keys.duration());
            // "scale" and "position" key x and y together.
            if (curve.property == "scale" || curve.property == "position") {
                // The copy has to be made before ".x" is appended and before the curve is moved
                // away. Both halves share path, mode and keys, so "scale" ends up as "scale.x" and
                // "scale.y" with equal values.
                ClipCurve y = curve;
                curve.property += ".x";
                y.property += ".y";
                clip.curves.push_back(std::move(curve));
                clip.curves.push_back(std::move(y));
            } else {
                clip.curves.push_back(std::move(curve));
            }
        }
    }
    if (auto it = j.find("events"); it != j.end()) {
        std::string eat = At(at, "events");
        if (!it->is_array()) ThrowFieldError(eat, "a list of events", *it);
        for (size_t i = 0; i < it->size(); ++i) {
            const auto& e = (*it)[i];
            std::string here = At(eat, i);
            Keys(e, here, {"time", "call", "arg", "path"});
            ClipEvent ev;
            ev.time = Number(Need(e, "time", here), At(here, "time"));
            if (ev.time < 0) Fail(At(here, "time"), "must not be negative");
            ev.call = String(Need(e, "call", here), At(here, "call"));
            ev.path = StringOr(e, "path", "", here);
            if (auto a = e.find("arg"); a != e.end()) ev.arg = ReadArg(*a, At(here, "arg"));
            last = std::max(last, ev.time);
            clip.events.push_back(std::move(ev));
        }
        // ClipEvent order is by time, whatever the order in the file. The sort is stable, so
        // events at the same time keep their file order.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }
    // With a last key at 0.5 and an event at 0.3 the default is 0.5. A given length is taken as it
    // is, even when it is shorter than the last key.
    clip.length = NumberOr(j, "length", last, at);
    if (clip.length < 0) Fail(At(at, "length"), "must not be negative");
}

// Resolves a state name to its index, so the states must be parsed already. The -1 for "Any"
// matches the from-any-state value of AnimatorTransition, and callers that pass allowAny as false
// get "Any" looked up like another name.
int StateIndex(const AnimatorController& c, const nlohmann::json& j, const std::string& at, bool allowAny) {
    std::string name = String(j, at);
    if (allowAny && name == "Any") return -1;
    int i = c.FindState(name);
    if (i < 0) Fail(at, "no state named '" + name + "'");
    return i;
}

// Reads one condition and checks it against its parameter's type. {"param": "height", "less": 0.7}
// becomes Less with threshold 0.7, and {"param": "die"} alone stays If.
void ReadCondition(const AnimatorController& c, const nlohmann::json& j, TransitionCondition& out,
                   const std::string& at) {
    Keys(j, at, {"param", "is", "greater", "less", "equals", "notEquals"});
    std::string name = String(Need(j, "param", at), At(at, "param"));
    out.parameter = c.FindParameter(name);
    if (out.parameter < 0) Fail(At(at, "param"), "no parameter named '" + name + "'");
    ParameterType type = c.parameters[static_cast<size_t>(out.parameter)].type;
    // Counts the comparisons present, since each one overwrites `op`. More than one is refused
    // below, so a condition never silently keeps just the last.
    int forms = 0;
    out.op = ConditionOp::If;
    if (j.contains("is")) {
        ++forms;
        out.op = BoolOr(j, "is", true, at) ? ConditionOp::If : ConditionOp::IfNot;
    }
    struct Form {
        const char* key;
        ConditionOp op;
    };
    for (Form f : {Form{"greater", ConditionOp::Greater}, Form{"less", ConditionOp::Less},
                   Form{"equals", ConditionOp::Equals}, Form{"notEquals", ConditionOp::NotEquals}})
        if (j.contains(f.key)) {
            ++forms;
            out.op = f.op;
            out.threshold = Number(j[f.key], At(at, f.key));
        }
    if (forms > 1) Fail(at, "one comparison per condition");
    bool numeric = out.op != ConditionOp::If && out.op != ConditionOp::IfNot;
    if (numeric && (type == ParameterType::Bool || type == ParameterType::Trigger))
        Fail(at, "'" + name + "' is not a number parameter");
    if (!numeric && (type == ParameterType::Float || type == ParameterType::Int))
        Fail(at, "'" + name + "' is a number parameter: compare it with greater, less, equals or notEquals");
    if (type == ParameterType::Trigger && out.op == ConditionOp::IfNot)
        Fail(at, "a trigger cannot be tested for false");
}

}  // namespace

// The result is only handed out once everything has parsed. `where` prefixes the field paths in
// errors and may be empty.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const nlohmann::json& j,
                                                                       std::string_view where) {
    const std::string at(where);
    auto c = std::make_shared<AnimatorController>();
    Keys(j, at, {"parameters", "clips", "states", "default", "transitions"});

    if (auto it = j.find("parameters"); it != j.end()) {
        std::string pat = At(at, "parameters");
        Object(*it, pat);
        // nlohmann::json iterates object keys in sorted order, so parameter indices follow the
        // names, not the file: "run" written before "die" still gives die 0 and run 1.
        for (auto p = it->begin(); p != it->end(); ++p) {
            std::string here = At(pat, p.key());
            AnimatorParameter param;
            param.name = p.key();
            std::string type;
            if (p->is_string()) {
                type = p->get<std::string>();
            } else {
                Keys(*p, here, {"type", "default"});
                type = String(Need(*p, "type", here), At(here, "type"));
            }
            if (type == "Float")
                param.type = ParameterType::Float;
            else if (type == "Int")
                param.type = ParameterType::Int;
            else if (type == "Bool")
                param.type = ParameterType::Bool;
            else if (type == "Trigger")
                param.type = ParameterType::Trigger;
            else
                Fail(here, "expected Float, Int, Bool or Trigger, got '" + type + "'");
            if (p->is_object())
                if (auto d = p->find("default"); d != p->end()) {
                    // Defaults are kept as floats for every type, so true is stored as 1 and false
                    // as 0.
                    if (d->is_boolean())
                        param.defaultValue = d->get<bool>() ? 1.0f : 0.0f;
                    else
                        param.defaultValue = Number(*d, At(here, "default"));
                }
            c->parameters.push_back(std::move(param));
        }
    }

    if (auto it = j.find("clips"); it != j.end()) {
        std::string cat = At(at, "clips");
        if (!it->is_array()) ThrowFieldError(cat, "a list of clips", *it);
        c->clips.resize(it->size());
        for (size_t i = 0; i < it->size(); ++i) ReadClip((*it)[i], c->clips[i], At(cat, i));
    }

    if (auto it = j.find("states"); it != j.end()) {
        std::string sat = At(at, "states");
        if (!it->is_array()) ThrowFieldError(sat, "a list of states", *it);
        for (size_t i = 0; i < it->size(); ++i) {
            const auto& s = (*it)[i];
            std::string here = At(sat, i);
            Keys(s, here, {"name", "clip", "speed"});
            AnimatorState state;
            state.name = String(Need(s, "name", here), At(here, "name"));
            // Names are how "default" and transitions refer to states, so a duplicate would be
            // ambiguous and is refused. Equal clip names are allowed.
            if (c->FindState(state.name) >= 0)
                Fail(At(here, "name"), "a second state named '" + state.name + "'");
            state.speed = NumberOr(s, "speed", 1, here);
            std::string clip = s.contains("clip") ? String(s["clip"], At(here, "clip")) : state.name;
            // No break here: a later clip of the same name replaces the earlier index.
            for (size_t k = 0; k < c->clips.size(); ++k)
                if (c->clips[k].name == clip) state.clip = static_cast<int>(k);
            // Only a clip that was asked for must exist. A state such as {"name": "Idle"} with no
            // clip called Idle keeps -1 and holds the pose.
            if (state.clip < 0 && s.contains("clip")) Fail(At(here, "clip"), "no clip named '" + clip + "'");
            c->states.push_back(std::move(state));
        }
    } else {
        // Runs only when "states" is absent; an empty list gives a controller without states. A
        // repeated clip name points the existing state at the later clip, so state names stay
        // unique here too.
        for (size_t k = 0; k < c->clips.size(); ++k) {
            int existing = c->FindState(c->clips[k].name);
            if (existing >= 0)
                c->states[static_cast<size_t>(existing)].clip = static_cast<int>(k);  // the last wins
            else
                c->states.push_back({c->clips[k].name, static_cast<int>(k), 1});
        }
    }

    if (auto it = j.find("default"); it != j.end())
        c->defaultState = StateIndex(*c, *it, At(at, "default"), false);

    if (auto it = j.find("transitions"); it != j.end()) {
        std::string tat = At(at, "transitions");
        if (!it->is_array()) ThrowFieldError(tat, "a list of transitions", *it);
        for (size_t i = 0; i < it->size(); ++i) {
            const auto& t = (*it)[i];
            std::string here = At(tat, i);
            Keys(t, here, {"from", "to", "when", "exitTime"});
            AnimatorTransition tr;
            tr.from = StateIndex(*c, Need(t, "from", here), At(here, "from"), true);
            tr.to = StateIndex(*c, Need(t, "to", here), At(here, "to"), false);
            if (auto w = t.find("when"); w != t.end()) {
                std::string wat = At(here, "when");
                if (!w->is_array()) ThrowFieldError(wat, "a list of conditions", *w);
                tr.conditions.resize(w->size());
                for (size_t k = 0; k < w->size(); ++k)
                    ReadCondition(*c, (*w)[k], tr.conditions[k], At(wat, k));
            }
            // Without conditions the exit time is the only thing left to wait for, so it is
            // switched on even if not written. With conditions it counts only when given, though
            // `exitTime` still reads 1.
            tr.hasExitTime = t.contains("exitTime") || tr.conditions.empty();
            tr.exitTime = NumberOr(t, "exitTime", 1, here);
            // Refused even when "exitTime" is given, because an empty "when" list counts as no
            // conditions.
            if (tr.from < 0 && tr.conditions.empty())
                Fail(here, "a transition from any state needs conditions");
            c->transitions.push_back(std::move(tr));
        }
    }
    return c;
}

// On success `error` is left untouched, so callers must test the returned pointer, not the text.
std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view name,
                                                                   std::string& error) {
    // std::less<> lets find take the string_view without building a string. Failed loads are not
    // stored, so the next call reads the file again.
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string file = "anims/" + std::string(name) + ".json";
    try {
        auto doc = DataFiles::ReadJson(file);
        auto c = FromJson(doc, "");
        // The cast is sound because FromJson creates the object non-const. The name is set before
        // the controller enters the cache, while nobody else holds it.
        std::const_pointer_cast<AnimatorController>(c)->name = std::string(name);
        cache.emplace(std::string(name), c);
        return c;
    } catch (const DataError& e) {
        std::string what = e.what();
        // rfind at position 0 is a starts-with test: the file name is added only if the message
        // does not already begin with it.
        error = what.rfind(file, 0) == 0 ? what : file + ": " + what;
    } catch (const nlohmann::json::exception& e) {
        error = file + ": " + e.what();
    }
    return nullptr;
}

// Null clears the field, a string loads a shared asset and an object is parsed in place. An inline
// controller keeps an empty `name`, and if its parsing throws, the field keeps its old value.
void FieldTraits<AnimatorControllerRef>::Read(const nlohmann::json& j, AnimatorControllerRef& v, ReadContext&,
                                              std::string_view field) {
    if (j.is_null()) {
        v.controller.reset();
        return;
    }
    if (j.is_string()) {
        std::string error;
        v.controller = AnimatorController::Load(j.get<std::string>(), error);
        if (!v.controller) throw DataError("field '" + std::string(field) + "': " + error);
        return;
    }
    if (!j.is_object()) ThrowFieldError(field, "an animator controller name or object", j);
    v.controller = AnimatorController::FromJson(j, field);
}

}  // namespace mc
