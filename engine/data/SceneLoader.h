#pragma once
// Builds scenes and templates from JSON.
//
// Scene file (data/scenes/NAME.json): {"settings": {...}, "objects": [OBJECT...]}
// Template file (data/templates/PATH.json): one OBJECT, its resource path is PATH.
// OBJECT: {"name", "tag", "layer" (name or number), "active", "position" [x,y(,z)], "rotation" (deg),
//          "scale" (number or [x,y(,z)]), "components": [{"type": T, "enabled": b, FIELD: value...}],
//          "children": [OBJECT...]}
//   or a template instance: {"template": PATH, "name", transform keys, "active",
//          "overrides": [{"path": "Child/Path", "active", transform keys,
//                         "components": [{"type": T, FIELD: value}]}], "children": [...]}
// References: "@Root/Child" from the scene's roots; in a template "@" is its root and "@Child" below it.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace mc {

class Host;
class GameObject;

class SceneLoader {
public:
    /// Registers the data folder's scenes (build indices from scenes/build.json) and the template loader.
    static void Install(Host& host);
    /// Creates a scene's root objects from its document. On failure `error` names the file, object and field.
    static bool BuildScene(Host& host, const nlohmann::json& doc, const std::string& file,
                           std::string& error);
    /// A template tree from its document; null with `error` set on failure.
    static std::unique_ptr<GameObject> BuildTemplate(Host& host, const nlohmann::json& doc,
                                                     const std::string& file, std::string& error);
};

}  // namespace mc
