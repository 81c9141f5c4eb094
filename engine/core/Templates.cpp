/*
 * Caches object templates by path and marks each root as a template. The cache owns them, so a
 * returned pointer lasts until Clear or until Create replaces that path.
 */
#include "engine/core/Templates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace mc {

Templates::~Templates() {
    Clear();
}

void Templates::Clear() {
    _cache.clear();
}

GameObject* Templates::Load(std::string_view path) {
    std::string error;
    GameObject* t = Load(path, error);
    if (!t && !error.empty()) Log::Error(error);
    return t;
}

// Failures are not cached, so a later call asks the loader again.
GameObject* Templates::Load(std::string_view path, std::string& error) {
    if (auto it = _cache.find(path); it != _cache.end()) return it->second.get();
    if (!_loader) return nullptr;
    auto root = _loader(_host, path, error);
    if (!root) return nullptr;
    root->_isTemplate = true;
    GameObject* raw = root.get();
    _cache.emplace(std::string(path), std::move(root));
    return raw;
}

std::unique_ptr<GameObject> Templates::NewRoot(Host& host, std::string name) {
    auto root = std::make_unique<GameObject>(host, std::move(name));
    root->_isTemplate = true;
    return root;
}

GameObject& Templates::Create(std::string path) {
    // The object is named after the last path segment: "Players/NewPlayer" has its slash at 7, so
    // the name starts at 8, "NewPlayer".
    std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    auto root = std::make_unique<GameObject>(_host, name);
    root->_isTemplate = true;
    GameObject& ref = *root;
    _cache[std::move(path)] = std::move(root);
    return ref;
}

}  // namespace mc
