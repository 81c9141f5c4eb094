/*
 * Turns JSON values into typed fields and reports bad data as a DataError that names the field.
 * The detail helpers answer type questions and do the range checks, and the FieldTraits readers
 * here handle vectors, colours and layer masks on top of them. FieldIO::Take records the names
 * that are asked for and Unused compares that record with the object's keys, so Unused must run
 * after the reads.
 */
#include "engine/data/Fields.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/Host.h"

namespace mc {

bool detail::JsonIsNull(const nlohmann::json& j) {
    return j.is_null();
}
bool detail::JsonIsBool(const nlohmann::json& j) {
    return j.is_boolean();
}
bool detail::JsonIsInteger(const nlohmann::json& j) {
    return j.is_number_integer();
}
bool detail::JsonIsString(const nlohmann::json& j) {
    return j.is_string();
}
bool detail::JsonIsArray(const nlohmann::json& j) {
    return j.is_array();
}
bool detail::JsonIsObject(const nlohmann::json& j) {
    return j.is_object();
}
bool detail::JsonBool(const nlohmann::json& j) {
    return j.get<bool>();
}
// The reference points into j, so it holds only while j lives unchanged. get_ref throws if j is
// not a string, so callers test with JsonIsString first.
const std::string& detail::JsonString(const nlohmann::json& j) {
    return j.get_ref<const std::string&>();
}
size_t detail::JsonSize(const nlohmann::json& j) {
    return j.size();
}
// On a const array operator[] does no bounds check, so i must be below JsonSize(j).
const nlohmann::json& detail::JsonAt(const nlohmann::json& j, size_t i) {
    return j[i];
}

void detail::ThrowIfJsonError(const char* field, const std::exception& e) {
    // The library's errors share this base class, so one cast covers parse, type and range errors
    // alike.
    if (dynamic_cast<const nlohmann::json::exception*>(&e))
        throw DataError(std::string("field '") + field + "': " + e.what());
}

std::string detail::JsonTypeName(const nlohmann::json& j) {
    // Described, never serialised whole: a bad value may be huge or deeply nested.
    constexpr size_t kShown = 40;
    if (j.is_string()) {
        const std::string& text = j.get_ref<const std::string&>();
        if (text.size() <= kShown) return "the string \"" + text + "\"";
        // 37 characters and three dots make up the 40 shown, so a 100-character string prints its
        // first 37, the dots and its length.
        return "the string \"" + text.substr(0, kShown - 3) + "...\" (" + std::to_string(text.size()) +
               " characters)";
    }
    if (j.is_array()) return "a list of " + std::to_string(j.size());
    if (j.is_object()) return "an object of " + std::to_string(j.size()) + " fields";
    return std::string(j.type_name()) + " " + j.dump();
}

float detail::DataFloat(const nlohmann::json& j, std::string_view field, std::string_view expected) {
    if (!j.is_number()) ThrowFieldError(field, expected, j);
    const double d = j.get<double>();
    // The limit is tested on the double, before the cast below narrows it.
    if (!std::isfinite(d) || std::fabs(d) > kMaxDataNumber)
        throw DataError("field '" + std::string(field) + "': " + j.dump() + " is out of range (at most " +
                        std::to_string(static_cast<long long>(kMaxDataNumber)) + " either way)");
    return static_cast<float>(d);
}

long long detail::DataInteger(const nlohmann::json& j, std::string_view field, long long lo, long long hi) {
    // The library stores a parsed non-negative integer as unsigned. It is compared as unsigned
    // because a value above the long long maximum would turn negative if read as signed. A
    // negative hi is tested first, since the cast would make it huge. With hi = 255, 256 is
    // refused here.
    if (j.is_number_unsigned()) {
        const auto u = j.get<unsigned long long>();
        if (hi < 0 || u > static_cast<unsigned long long>(hi))
            throw DataError("field '" + std::string(field) + "': " + j.dump() + " is out of range");
        return static_cast<long long>(u);
    }
    const auto i = j.get<long long>();
    if (i < lo || i > hi)
        throw DataError("field '" + std::string(field) + "': " + j.dump() + " is out of range");
    return i;
}

void ThrowFieldError(std::string_view field, std::string_view expected, const nlohmann::json& got) {
    throw DataError("field '" + std::string(field) + "': expected " + std::string(expected) + ", got " +
                    detail::JsonTypeName(got));
}

const nlohmann::json* FieldIO::Take(const char* name) {
    // Recorded even when the key is absent, so _taken lists what was asked for, not what was
    // found.
    _taken.emplace_back(name);
    if (!_json->is_object()) return nullptr;
    auto it = _json->find(name);
    return it == _json->end() ? nullptr : &*it;
}

// Returns the keys that neither a Take nor alsoKnown accounts for; a value that is not an object
// gives an empty list.
std::vector<std::string> FieldIO::Unused(std::initializer_list<std::string_view> alsoKnown) const {
    std::vector<std::string> out;
    if (!_json || !_json->is_object()) return out;
    for (auto it = _json->begin(); it != _json->end(); ++it) {
        const std::string& key = it.key();
        bool known = false;
        for (auto t : _taken) known = known || t == key;
        for (auto t : alsoKnown) known = known || t == key;
        if (!known) out.push_back(key);
    }
    return out;
}

namespace {
float Number(const nlohmann::json& j, std::string_view field, std::string_view expected) {
    return detail::DataFloat(j, field, expected);
}
}  // namespace

void FieldTraits<Vec2>::Read(const nlohmann::json& j, Vec2& v, ReadContext&, std::string_view field) {
    if (!j.is_array() || j.size() != 2) ThrowFieldError(field, "[x, y]", j);
    v = {Number(j[0], field, "[x, y]"), Number(j[1], field, "[x, y]")};
}

void FieldTraits<Vec3>::Read(const nlohmann::json& j, Vec3& v, ReadContext&, std::string_view field) {
    if (!j.is_array() || (j.size() != 2 && j.size() != 3)) ThrowFieldError(field, "[x, y] or [x, y, z]", j);
    // Two entries give z = 0, so a caller that needs another default must set z itself, as the
    // scene loader does for scales.
    v = {Number(j[0], field, "[x, y, z]"), Number(j[1], field, "[x, y, z]"),
         j.size() == 3 ? Number(j[2], field, "[x, y, z]") : 0.0f};
}

void FieldTraits<Color>::Read(const nlohmann::json& j, Color& v, ReadContext&, std::string_view field) {
    constexpr const char* kExpected = "a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]";
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        unsigned value = 0;
        int used = 0;
        // %n stores how many characters %x consumed. Comparing that with the length refuses
        // trailing junk: "#12345G" stops after 5, which matches neither form below.
        bool hex = s.size() >= 7 && s[0] == '#' && std::sscanf(s.c_str() + 1, "%x%n", &value, &used) == 1;
        if (hex && used == 6 && s.size() == 7) {
            // Six digits carry no alpha, so the colour moves up one byte and full alpha fills the
            // low one: #FF8000 becomes 0xFF8000FF.
            v = Color::FromRGBA8((value << 8) | 0xFFu);
            return;
        }
        if (hex && used == 8 && s.size() == 9) {
            v = Color::FromRGBA8(value);
            return;
        }
        ThrowFieldError(field, kExpected, j);
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4) ThrowFieldError(field, kExpected, j);
    v = {Number(j[0], field, kExpected), Number(j[1], field, kExpected), Number(j[2], field, kExpected),
         j.size() == 4 ? Number(j[3], field, kExpected) : 1.0f};
}

void FieldTraits<LayerMask>::Read(const nlohmann::json& j, LayerMask& v, ReadContext&,
                                  std::string_view field) {
    if (j.is_number_unsigned() || j.is_number_integer()) {
        // A number is taken as the whole mask, one bit per layer: 5 selects layers 0 and 2.
        v.bits = j.get<uint32_t>();
        return;
    }
    auto add = [&](const nlohmann::json& n) {
        if (!n.is_string()) ThrowFieldError(field, "layer names", n);
        const std::string& name = n.get_ref<const std::string&>();
        if (name == "Everything") {
            v = LayerMask::Everything();
            return;
        }
        int l = Layer::FromName(name);
        if (l < 0) throw DataError("field '" + std::string(field) + "': no layer named '" + name + "'");
        v.bits |= 1u << l;
    };
    // Cleared first so that the names replace the field's default instead of adding to it; an
    // empty list leaves no layer set.
    v.bits = 0;
    if (j.is_string()) {
        add(j);
        return;
    }
    if (!j.is_array()) ThrowFieldError(field, "a list of layer names", j);
    for (auto& n : j) add(n);
}

GameObject* detail::LoadTemplateForField(ReadContext& ctx, const std::string& path, std::string_view field) {
    // The host in the context wins; the current host is only the fallback for a context without
    // one.
    Host* host = ctx.host ? ctx.host : Host::TryCurrent();
    if (!host) throw DataError("field '" + std::string(field) + "': no host to load templates");
    std::string error;
    GameObject* t = host->templates().Load(path, error);
    // Load can fail and leave error empty, as the loader set by SceneLoader::Install does when it
    // gets no text, so a message is made up from the path.
    if (!t)
        throw DataError("field '" + std::string(field) +
                        "': " + (error.empty() ? "no template '" + path + "'" : error));
    return t;
}

}  // namespace mc
