#pragma once
// Project-wide physics data: gravity, query defaults, the 32×32 layer collision matrix and the named
// physics materials, read from data/physics.json.
//
// {
//   "gravity": [0, -9.81],
//   "queriesHitTriggers": true,
//   "queriesStartInColliders": true,
//   "defaultMaterial": {"friction": 0.4, "bounciness": 0},
//   "materials": {"Name": {"friction": 0.4, "bounciness": 0}, ...},
//   "layers": {"Ground": 8, ...},
//   "tags": ["Enemy", ...],
//   "collisions": {"LayerName": ["OtherLayer", ...], ...}
// }
// "layers" names the application's layers by number beside the engine's built-in ones (Box2D leaves
// categories to the application); "tags" lists its tags beside the built-in ones. The collision
// lists use these names.
// Every key is optional. A layer named under "collisions" collides only with the layers its list
// names; an unnamed layer collides with every layer. A pair collides when both of its layers allow
// the other, so the matrix is symmetric by construction.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace mc {

/// Surface response of a collider. Contact friction mixes as sqrt(f1·f2), bounciness as the max.
struct PhysicsMaterial2D {
    std::string name;
    float friction = 0.4f;
    float bounciness = 0.0f;

    /// A material named in the project's physics file (for data fields); null with `error` set.
    static const PhysicsMaterial2D* LoadAsset(std::string_view name, std::string& error);
};

class CollisionMatrix {
public:
    CollisionMatrix() { rows.fill(0xFFFFFFFFu); }
    bool Collides(int a, int b) const {
        return a >= 0 && a < 32 && b >= 0 && b < 32 && ((rows[static_cast<size_t>(a)] >> b) & 1u);
    }
    /// Sets both (a, b) and (b, a).
    void Set(int a, int b, bool collide);
    /// Bit b set when layer a collides with layer b.
    std::array<uint32_t, 32> rows;
};

struct PhysicsSettings {
    static constexpr const char* kFile = "physics.json";

    Vec2 gravity{0.0f, -9.81f};
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;
    PhysicsMaterial2D defaultMaterial{"Default", 0.4f, 0.0f};
    CollisionMatrix matrix;
    /// Stable addresses: colliders keep pointers to these for the life of the process.
    std::vector<std::shared_ptr<const PhysicsMaterial2D>> materials;
    /// The application's layer names by number ("" where it names none; built-in numbers stay "").
    std::array<std::string, 32> layerNames;
    /// The application's tags.
    std::vector<std::string> tags;

    const PhysicsMaterial2D* FindMaterial(std::string_view name) const;
    /// Number of a layer these settings name (built-in layers not included), or -1.
    int LayerNamed(std::string_view name) const;

    /// Reads a physics document. False with `error` naming the file and the field when it is broken.
    static bool Parse(const nlohmann::json& doc, std::string_view file, PhysicsSettings& out,
                      std::string& error);
    /// Loads `kFile` from the data root. A missing file gives the defaults; a broken one gives the
    /// defaults too, with the error in `error` (and false).
    static bool Load(PhysicsSettings& out, std::string& error);
    /// The project's settings, loaded on first use; a broken file is logged and the defaults used.
    static const PhysicsSettings& Project();
};

}  // namespace mc
