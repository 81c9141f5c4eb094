/*
 * Checked readers over nlohmann::json that carry the path of the field being read, so an error can
 * name the exact spot in the data.
 */
#pragma once
// Small readers for the animation data files: each failure throws DataError naming the field path.
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/data/Fields.h"

namespace mc::animjson {

// Joins path parts: "clips" with index 0 gives "clips[0]", and adding "name" gives
// "clips[0].name". An empty path adds no leading dot.
inline std::string At(const std::string& at, std::string_view key) {
    return at.empty() ? std::string(key) : at + "." + std::string(key);
}
inline std::string At(const std::string& at, size_t index) {
    return at + "[" + std::to_string(index) + "]";
}

// Being noreturn, it lets callers go on as if the check had passed, as Need does when it
// dereferences the iterator.
[[noreturn]] inline void Fail(const std::string& at, std::string_view why) {
    throw DataError("field '" + at + "': " + std::string(why));
}

inline void Object(const nlohmann::json& j, const std::string& at) {
    if (!j.is_object()) ThrowFieldError(at, "an object", j);
}

/// Refuses keys outside `known`, so a misspelt key is reported instead of ignored.
inline void Keys(const nlohmann::json& j, const std::string& at,
                 std::initializer_list<std::string_view> known) {
    // Must come first: it.key() is valid only on objects.
    Object(j, at);
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (auto k : known) ok = ok || k == it.key();
        if (!ok) Fail(At(at, it.key()), "unknown key");
    }
}

// The reference points into `j`, so `j` must outlive it.
inline const nlohmann::json& Need(const nlohmann::json& j, const char* key, const std::string& at) {
    auto it = j.find(key);
    if (it == j.end()) Fail(At(at, key), "missing");
    return *it;
}

inline float Number(const nlohmann::json& j, const std::string& at) {
    return detail::DataFloat(j, at, "a number");
}

inline float NumberOr(const nlohmann::json& j, const char* key, float fallback, const std::string& at) {
    auto it = j.find(key);
    return it == j.end() ? fallback : Number(*it, At(at, key));
}

// The fallback covers an absent key only. A key that is present with null or 0 is an error, not a
// false.
inline bool BoolOr(const nlohmann::json& j, const char* key, bool fallback, const std::string& at) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_boolean()) ThrowFieldError(At(at, key), "true or false", *it);
    return it->get<bool>();
}

inline std::string String(const nlohmann::json& j, const std::string& at) {
    if (!j.is_string()) ThrowFieldError(at, "a string", j);
    return j.get<std::string>();
}

inline std::string StringOr(const nlohmann::json& j, const char* key, std::string fallback,
                            const std::string& at) {
    auto it = j.find(key);
    return it == j.end() ? fallback : String(*it, At(at, key));
}

// Uses the same reader as Color fields, with a default context.
inline Color ColorOf(const nlohmann::json& j, const std::string& at) {
    Color c;
    ReadContext ctx;
    FieldTraits<Color>::Read(j, c, ctx, at);
    return c;
}

}  // namespace mc::animjson
