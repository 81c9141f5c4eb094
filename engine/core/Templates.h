#pragma once
// Object templates by resource path ("Players/NewPlayer"). A template is never live; copies of it are.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace mc {

class GameObject;
class Host;

class Templates {
public:
    /// Builds a template tree for a path, or null with `error` set (a missing file leaves it empty).
    using Loader =
        std::function<std::unique_ptr<GameObject>(Host&, std::string_view path, std::string& error)>;

    explicit Templates(Host& host) : _host(host) {}
    ~Templates();
    void SetLoader(Loader loader) { _loader = std::move(loader); }

    /// The template at `path`, loaded on first use and kept; null when there is none.
    GameObject* Load(std::string_view path);
    /// Same, with the reason when it fails (empty for a plain missing path).
    GameObject* Load(std::string_view path, std::string& error);
    /// Creates an empty template in code (tests, generated content).
    GameObject& Create(std::string path);
    void Clear();
    /// A detached template root for a loader to build under; never live.
    static std::unique_ptr<GameObject> NewRoot(Host& host, std::string name);

private:
    Host& _host;
    Loader _loader;
    std::map<std::string, std::unique_ptr<GameObject>, std::less<>> _cache;
};

}  // namespace mc
