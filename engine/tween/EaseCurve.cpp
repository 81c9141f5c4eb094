/*
 * Builds keyframed curves from keys, from a named ease or from JSON, and evaluates them. The
 * factories all end in the constructor, which puts keys in time order, and Evaluate's binary
 * search relies on that order. FromJson checks the shape, number types and time order first, then
 * derives missing tangents in a second pass, because a key's slope needs the key after it.
 */
#include "engine/tween/EaseCurve.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/data/Fields.h"

namespace mc {

// The sort is stable so that keys sharing a time keep their given order; such a pair makes a step.
EaseCurve::EaseCurve(std::vector<CurveKey> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

EaseCurve EaseCurve::Linear01() {
    return EaseCurve({{0, 0, 1, 1}, {1, 1, 1, 1}});
}

EaseCurve EaseCurve::FromEase(Ease ease, int samples) {
    samples = std::max(2, samples);
    std::vector<CurveKey> keys(static_cast<size_t>(samples) + 1);
    const float h = 1.0f / static_cast<float>(samples);
    for (int i = 0; i <= samples; ++i) {
        float t = static_cast<float>(i) * h;
        // Central difference over a window h wide, cut off at 0 and 1, where it becomes one-sided.
        // With 16 samples, OutQuad at t = 0 uses 0..0.03125 and gets 1.96875 against a true slope
        // of 2.
        float slope =
            (EaseValue(ease, std::min(1.0f, t + h * 0.5f)) - EaseValue(ease, std::max(0.0f, t - h * 0.5f))) /
            (std::min(1.0f, t + h * 0.5f) - std::max(0.0f, t - h * 0.5f));
        keys[static_cast<size_t>(i)] = {t, EaseValue(ease, t), slope, slope};
    }
    return EaseCurve(std::move(keys));
}

float EaseCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // Finds the first key later than time; with time strictly between the first and last key, it
    // and the key before it both exist. Where inner keys share a time the last one wins: with
    // values 0 then 1 at 0.5, Evaluate(0.5) gives 1.
    auto it = std::upper_bound(_keys.begin(), _keys.end(), time,
                               [](float t, const CurveKey& k) { return t < k.time; });
    const CurveKey& b = *it;
    const CurveKey& a = *(it - 1);
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    float s = (time - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are in value per unit of time while s runs 0..1, so dt rescales them.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

EaseCurve EaseCurve::FromJson(const nlohmann::json& j, std::string_view field) {
    std::string f(field);
    if (j.is_string()) {
        Ease e;
        if (!ParseEase(j.get_ref<const std::string&>(), e))
            throw DataError("field '" + f + "': unknown ease '" + j.get<std::string>() + "'");
        return FromEase(e);
    }
    if (!j.is_array()) ThrowFieldError(field, "a list of keys [time, value(, in, out)] or an ease name", j);
    std::vector<CurveKey> keys;
    std::vector<bool> smooth;
    keys.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& k = j[i];
        std::string at = f + "[" + std::to_string(i) + "]";
        if (!k.is_array() || (k.size() != 2 && k.size() != 4))
            ThrowFieldError(at, "a key [time, value] or [time, value, inTangent, outTangent]", k);
        for (const auto& n : k)
            if (!n.is_number()) ThrowFieldError(at, "numbers", k);
        CurveKey key{detail::DataFloat(k[0], at, "numbers"), detail::DataFloat(k[1], at, "numbers"), 0, 0};
        if (k.size() == 4) {
            key.inTangent = detail::DataFloat(k[2], at, "numbers");
            key.outTangent = detail::DataFloat(k[3], at, "numbers");
        }
        // Equal times pass, for steps. A decrease is refused because the tangent pass below takes
        // neighbours by index, before the constructor sorts.
        if (!keys.empty() && key.time < keys.back().time)
            throw DataError("field '" + at + "': key times must not decrease");
        keys.push_back(key);
        smooth.push_back(k.size() == 2);
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!smooth[i]) continue;
        float slope = 0;
        if (i > 0 && i + 1 < keys.size()) {
            float dt = keys[i + 1].time - keys[i - 1].time;
            // For [[0, 0], [0.5, 1], [1, 1]] the middle key gets (1 - 0) / (1 - 0) = 1. Neighbours
            // that share one time give 0 instead of a division by zero.
            slope = dt > 0 ? (keys[i + 1].value - keys[i - 1].value) / dt : 0;
        } else if (keys.size() == 2) {
            // A two-key curve without tangents is a straight line.
            float dt = keys[1].time - keys[0].time;
            slope = dt > 0 ? (keys[1].value - keys[0].value) / dt : 0;
        }
        keys[i].inTangent = keys[i].outTangent = slope;
    }
    return EaseCurve(std::move(keys));
}

// v is assigned only after parsing succeeds, so a DataError leaves it as it was.
void FieldTraits<EaseCurve>::Read(const nlohmann::json& j, EaseCurve& v, ReadContext&,
                                  std::string_view field) {
    v = EaseCurve::FromJson(j, field);
}

}  // namespace mc
