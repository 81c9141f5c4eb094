#pragma once
// What a frame animator plays: clips that key properties over time, named states that play them,
// parameters and the transitions they drive. Loaded from data/anims/NAME.json or written inline
// in a scene or template (the animator's "controller" field takes either a name or the object).
//
// {
//   "parameters": {"die": "Trigger", "height": "Float", "run": {"type": "Bool", "default": false}},
//   "clips": [
//     {"name": "Hide", "length": 0.5, "loop": false,
//      "curves": [{"path": "", "property": "scale", "keys": [[0, 1], [0.5, 0]]},
//                 {"path": "", "property": "active", "keys": [[0, 1], [0.5, 0]]},
//                 {"path": "Beam", "property": "LaserBullet.IsStartLaser", "mode": "Stepped",
//                  "keys": [[0, 0], [0.2, 1]]}],
//      "events": [{"time": 0.25, "call": "GenCartouche"}, {"time": 0.3, "call": "SetMode", "arg": 2}]}
//   ],
//   "states": [{"name": "Idle"}, {"name": "Hide", "clip": "Hide", "speed": 1}],
//   "default": "Idle",
//   "transitions": [{"from": "Any", "to": "Die", "when": [{"param": "die"}]},
//                   {"from": "Fly", "to": "Land", "when": [{"param": "height", "less": 0.7}]},
//                   {"from": "Attack", "to": "Idle", "exitTime": 1}]
// }
// Curve properties are those of engine/anim/Properties.h, plus "scale" and "position" for x and y
// together. Keys are [time, value] or [time, value, inTangent, outTangent]; "mode" is Linear
// (default), Stepped or Smooth; on/off and whole-number targets ("active", "X.enabled", bool and
// int fields) are always stepped. A clip's length
// defaults to its last key or event. Without "states", each clip is a state of its own name.
// Without "default" the animator idles until told to play. Condition forms: {"param": trigger or
// bool}, {"param", "is": false}, {"param", "greater" | "less" | "equals" | "notEquals": number}.
// A transition without conditions waits for "exitTime" (normalized, default 1).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Calls.h"
#include "engine/data/FieldIO.h"
#include "engine/tween/EaseCurve.h"

namespace mc {

enum class CurveMode : uint8_t { Linear, Stepped, Smooth };

struct ClipCurve {
    std::string path;      // child path from the animator's object; empty: the object itself
    std::string property;  // see engine/anim/Properties.h
    CurveMode mode = CurveMode::Linear;
    EaseCurve keys;
    /// The value at `time`; `stepped` forces held keys whatever the mode.
    float Evaluate(float time, bool stepped = false) const;
};

struct ClipEvent {
    float time = 0;
    std::string path;
    std::string call;  // an operation by name, sent to every component of the target
    CallArg arg;
};

struct AnimationClip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;  // by time
};

enum class ParameterType : uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Float;
    float defaultValue = 0;
};

enum class ConditionOp : uint8_t { If, IfNot, Greater, Less, Equals, NotEquals };

struct TransitionCondition {
    int parameter = -1;
    ConditionOp op = ConditionOp::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1;  // -1: from any state
    int to = -1;
    std::vector<TransitionCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
};

struct AnimatorState {
    std::string name;
    int clip = -1;  // -1: holds the pose
    float speed = 1;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = -1;

    int FindState(std::string_view state) const;
    int FindParameter(std::string_view parameter) const;
    /// The clip with that name; when several share it, the last.
    const AnimationClip* FindClip(std::string_view clip) const;
    /// Length in seconds of the clip with that name, 0 when there is none.
    float ClipLength(std::string_view clip) const;

    /// Parses the form above; throws DataError naming the field (prefixed by `where`).
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& j,
                                                              std::string_view where);
    /// data/anims/NAME.json, loaded once; null with `error` naming the file and field.
    static std::shared_ptr<const AnimatorController> Load(std::string_view name, std::string& error);
};

/// The animator's "controller" field: an asset name or an inline controller.
struct AnimatorControllerRef {
    std::shared_ptr<const AnimatorController> controller;
    const AnimatorController* get() const { return controller.get(); }
    explicit operator bool() const { return controller != nullptr; }
};

template <>
struct FieldTraits<AnimatorControllerRef> {
    static void Read(const nlohmann::json& j, AnimatorControllerRef& v, ReadContext&, std::string_view field);
    static void Copy(AnimatorControllerRef& dst, const AnimatorControllerRef& src, const CopyContext&) {
        dst = src;
    }
};

}  // namespace mc
