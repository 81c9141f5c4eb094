/*
 * Turns a JSON physics document into a PhysicsSettings value and answers lookups on it. Parse
 * fills a local object, reading layer names before the remaining keys, because collision lists are
 * resolved through those names into bits of a 32-row mask table. The readers report bad input by
 * throwing, and Parse turns the exception into a message and a false result, so one bad field
 * rejects the whole document. Load wraps Parse for the data file, and Project keeps one loaded
 * copy for the whole process, from which LoadAsset hands out materials.
 */
#include "engine/physics/PhysicsSettings.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/data/DataFiles.h"
#include "engine/data/Fields.h"

namespace mc {

// Clears or sets one bit in each of two rows, which keeps the matrix symmetric: Set(8, 9, false)
// clears bit 9 of row 8 and bit 8 of row 9. With a equal to b, both writes hit the same bit.
void CollisionMatrix::Set(int a, int b, bool collide) {
    // Numbers outside 0..31 are ignored; they would index past the rows or shift by an invalid
    // amount.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    auto set = [&](int row, int bit) {
        uint32_t m = 1u << bit;
        auto& r = rows[static_cast<size_t>(row)];
        r = collide ? (r | m) : (r & ~m);
    };
    set(a, b);
    set(b, a);
}

const PhysicsMaterial2D* PhysicsSettings::FindMaterial(std::string_view name) const {
    for (auto& m : materials)
        if (m->name == name) return m.get();
    return nullptr;
}

int PhysicsSettings::LayerNamed(std::string_view name) const {
    // Unnamed slots hold "", so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (size_t i = 0; i < layerNames.size(); ++i)
        if (layerNames[i] == name) return static_cast<int>(i);
    return -1;
}

namespace {

using nlohmann::json;

float Number(const json& j, const std::string& field) {
    return detail::DataFloat(j, field, "a number");
}

bool Bool(const json& j, const std::string& field) {
    if (!j.is_boolean()) ThrowFieldError(field, "true or false", j);
    return j.get<bool>();
}

// Fields absent from the object keep the value m came in with, so {"friction": 1} leaves
// bounciness at 0 for a fresh material. Negative values are rejected, but there is no upper limit.
void ReadMaterial(const json& j, const std::string& field, PhysicsMaterial2D& m) {
    if (!j.is_object()) ThrowFieldError(field, "an object {\"friction\", \"bounciness\"}", j);
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string key = field + "." + it.key();
        if (it.key() == "friction") {
            m.friction = Number(*it, key);
            if (m.friction < 0) ThrowFieldError(key, "a number of at least 0", *it);
        } else if (it.key() == "bounciness") {
            m.bounciness = Number(*it, key);
            if (m.bounciness < 0) ThrowFieldError(key, "a number of at least 0", *it);
        } else {
            throw DataError("unknown field '" + key + "'");
        }
    }
}

/// A layer built in or named by the document itself (never the project's: this may be the project's
/// file being read).
int Resolve(const PhysicsSettings& s, std::string_view name) {
    // Built-in names win. Going through PhysicsSettings::Project() here would re-enter its static
    // initialiser while that is still running.
    int layer = Layer::BuiltIn(name);
    return layer >= 0 ? layer : s.LayerNamed(name);
}

int LayerByName(const PhysicsSettings& s, const json& j, const std::string& field) {
    if (!j.is_string()) ThrowFieldError(field, "a layer name", j);
    int layer = Resolve(s, j.get_ref<const std::string&>());
    if (layer < 0) throw DataError("field '" + field + "': no layer named '" + j.get<std::string>() + "'");
    return layer;
}

void ReadLayers(const json& j, PhysicsSettings& out) {
    if (!j.is_object()) ThrowFieldError("layers", "an object of layer name to layer number", j);
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string field = "layers." + it.key();
        if (!it->is_number_integer()) ThrowFieldError(field, "a layer number from 0 to 31", *it);
        // Read at 64 bits so that a huge number fails the range check instead of being narrowed
        // into 0..31.
        const int64_t n = it->get<int64_t>();
        if (n < 0 || n > 31) ThrowFieldError(field, "a layer number from 0 to 31", *it);
        if (it.key().empty() || Layer::BuiltIn(it.key()) >= 0)
            throw DataError("field '" + field + "': the name is empty or one of the engine's own");
        std::string& slot = out.layerNames[static_cast<size_t>(n)];
        if (!Layer::BuiltInName(static_cast<int>(n)).empty())
            throw DataError("field '" + field + "': layer " + std::to_string(n) +
                            " is one of the engine's own");
        // Two names for one number are an error, since a slot holds a single name.
        if (!slot.empty())
            throw DataError("field '" + field + "': layer " + std::to_string(n) + " is named '" + slot +
                            "' already");
        slot = it.key();
    }
}

void ReadTags(const json& j, PhysicsSettings& out) {
    if (!j.is_array()) ThrowFieldError("tags", "a list of tag names", j);
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string field = "tags[" + std::to_string(i) + "]";
        if (!j[i].is_string() || j[i].get_ref<const std::string&>().empty())
            ThrowFieldError(field, "a tag name", j[i]);
        out.tags.push_back(j[i].get<std::string>());
    }
}

void ReadCollisions(const json& j, PhysicsSettings& out) {
    if (!j.is_object()) ThrowFieldError("collisions", "an object of layer name to layer names", j);
    // One mask per layer of what it allows. Layers the document doesn't mention keep all bits set,
    // while an empty list gives 0, so that layer collides with nothing.
    std::array<uint32_t, 32> allow;
    allow.fill(0xFFFFFFFFu);
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string field = "collisions." + it.key();
        int layer = Resolve(out, it.key());
        if (layer < 0) throw DataError("field '" + field + "': no layer named '" + it.key() + "'");
        if (!it->is_array()) ThrowFieldError(field, "a list of layer names", *it);
        uint32_t row = 0;
        for (size_t i = 0; i < it->size(); ++i)
            row |= 1u << LayerByName(out, (*it)[i], field + "[" + std::to_string(i) + "]");
        allow[static_cast<size_t>(layer)] = row;
    }
    // Both sides must agree. If layer 8 lists only layer 9 and layer 9 is not mentioned, allow[8]
    // is 1 << 9 and allow[9] is all ones: 8 and 9 collide, but 8 and 8 do not, because a layer
    // must list itself to collide with itself. Each pair is visited in both orders with the same
    // result, so the second Set changes nothing.
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b)
            out.matrix.Set(
                a, b,
                ((allow[static_cast<size_t>(a)] >> b) & 1u) && ((allow[static_cast<size_t>(b)] >> a) & 1u));
}

}  // namespace

bool PhysicsSettings::Parse(const json& doc, std::string_view file, PhysicsSettings& out,
                            std::string& error) {
    // Filled apart from `out`, which stays untouched when any field fails.
    PhysicsSettings s;
    try {
        if (!doc.is_object()) ThrowFieldError("(document)", "an object", doc);
        // The names first: the collision lists use them.
        if (auto layers = doc.find("layers"); layers != doc.end()) ReadLayers(*layers, s);
        if (auto tags = doc.find("tags"); tags != doc.end()) ReadTags(*tags, s);
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            const std::string& key = it.key();
            if (key == "gravity") {
                if (!it->is_array() || it->size() != 2) ThrowFieldError(key, "[x, y]", *it);
                s.gravity = {Number((*it)[0], "gravity[0]"), Number((*it)[1], "gravity[1]")};
            } else if (key == "queriesHitTriggers") {
                s.queriesHitTriggers = Bool(*it, key);
            } else if (key == "queriesStartInColliders") {
                s.queriesStartInColliders = Bool(*it, key);
            } else if (key == "defaultMaterial") {
                ReadMaterial(*it, key, s.defaultMaterial);
            } else if (key == "materials") {
                if (!it->is_object()) ThrowFieldError(key, "an object of material name to material", *it);
                for (auto m = it->begin(); m != it->end(); ++m) {
                    // Each material gets its own allocation, so its address survives growth of the
                    // vector and the final move into `out`.
                    auto mat = std::make_shared<PhysicsMaterial2D>();
                    mat->name = m.key();
                    ReadMaterial(*m, "materials." + m.key(), *mat);
                    s.materials.push_back(std::move(mat));
                }
            } else if (key == "collisions") {
                ReadCollisions(*it, s);
            } else if (key == "layers" || key == "tags") {
                // read above
            } else {
                throw DataError("unknown field '" + key + "'");
            }
        }
    } catch (const DataError& e) {
        error = std::string(file) + ": " + e.what();
        return false;
    } catch (const json::exception& e) {
        error = std::string(file) + ": " + e.what();
        return false;
    }
    out = std::move(s);
    return true;
}

bool PhysicsSettings::Load(PhysicsSettings& out, std::string& error) {
    // Reset first: Parse leaves `out` alone on failure, so the caller is then left with the
    // defaults.
    out = PhysicsSettings();
    try {
        json doc = DataFiles::ReadJson(kFile);
        return Parse(doc, kFile, out, error);
    } catch (const DataError& e) {
        error = e.what();
        return false;
    }
}

const PhysicsSettings& PhysicsSettings::Project() {
    // Loaded once, on the first call; later changes to the file are not picked up. After a failed
    // load the settings hold no materials, layer names or tags.
    static const PhysicsSettings settings = [] {
        PhysicsSettings s;
        std::string error;
        if (!Load(s, error)) Log::Error(error, " (physics uses its defaults: every layer collides)");
        return s;
    }();
    return settings;
}

// The pointer refers into the static project settings, so the caller doesn't own it. `error` is
// written only when the name isn't found.
const PhysicsMaterial2D* PhysicsMaterial2D::LoadAsset(std::string_view name, std::string& error) {
    const PhysicsMaterial2D* m = PhysicsSettings::Project().FindMaterial(name);
    if (!m) error = "no physics material named '" + std::string(name) + "' in " + PhysicsSettings::kFile;
    return m;
}

}  // namespace mc
