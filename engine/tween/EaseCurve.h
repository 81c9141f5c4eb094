#pragma once
// A keyframed curve that game data can hold (a spin's speed profile, a custom ease) and game code
// evaluates. Between keys the value follows a cubic Hermite segment through the keys' tangents.
//
// In data, a curve is a list of keys, each [time, value] or [time, value, inTangent, outTangent]:
//   "spinCurve": [[0, 0], [0.7, 0.95, 1.8, 0.2], [1, 1]]
// Keys without tangents get smooth ones (the slope between their neighbours; flat at the ends).
// A name ("OutQuad") stands for that ease sampled on 0..1.
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/data/FieldIO.h"
#include "engine/tween/Ease.h"

namespace mc {

struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class EaseCurve {
public:
    EaseCurve() = default;
    /// Keys are sorted by time; their tangents are used as given.
    explicit EaseCurve(std::vector<CurveKey> keys);
    /// The two-key linear curve 0 -> 1 over 0..1.
    static EaseCurve Linear01();
    /// An ease sampled into keys on 0..1 (close to the ease, not exact).
    static EaseCurve FromEase(Ease ease, int samples = 16);

    /// Value at `time`; before the first key its value, after the last key its value; 0 when empty.
    float Evaluate(float time) const;
    const std::vector<CurveKey>& keys() const { return _keys; }
    bool empty() const { return _keys.empty(); }
    /// Time of the last key (0 when empty).
    float duration() const { return _keys.empty() ? 0 : _keys.back().time; }

    /// Parses the data form above; throws DataError naming `field`.
    static EaseCurve FromJson(const nlohmann::json& j, std::string_view field);

private:
    std::vector<CurveKey> _keys;
};

template <>
struct FieldTraits<EaseCurve> {
    static void Read(const nlohmann::json& j, EaseCurve& v, ReadContext&, std::string_view field);
    static void Copy(EaseCurve& dst, const EaseCurve& src, const CopyContext&) { dst = src; }
};

}  // namespace mc
