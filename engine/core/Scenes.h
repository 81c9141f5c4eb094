#pragma once
// Scene registry with build indices, immediate and background loads, the active scene's name.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace mc {

class Host;
class GameObject;

/// How a scene comes to be. `prepare` may run on a worker thread and must not touch the host;
/// `build` runs on the main thread and creates the scene's root objects (held inactive by the host).
struct SceneSource {
    std::function<std::shared_ptr<const nlohmann::json>(std::string& error)> prepare;
    std::function<bool(Host& host, const nlohmann::json* prepared, std::string& error)> build;
};

/// A background load. Progress stays within [0, 0.9] while loading and is 1 once switched.
class AsyncLoad {
public:
    float progress() const { return _progress.load(); }
    bool isDone() const { return _done; }
    bool failed() const { return _failed; }
    /// While false, the load holds at 0.9 and does not switch.
    bool allowSceneActivation = true;
    std::function<void()> completed;

private:
    friend class Scenes;
    std::string _name;
    std::atomic<float> _progress{0};
    std::atomic<bool> _prepared{false};
    std::shared_ptr<const nlohmann::json> _data;
    std::string _error;
    std::thread _worker;
    uint64_t _startFrame = 0;
    bool _done = false;
    bool _failed = false;
};

class Scenes {
public:
    explicit Scenes(Host& host) : _host(host) {}
    ~Scenes();

    void Register(std::string name, int buildIndex, SceneSource source);
    bool Has(std::string_view name) const;
    /// -1 when unknown.
    int BuildIndex(std::string_view name) const;
    std::string NameOf(int buildIndex) const;

    /// Switches at the end of this frame; code after the call still runs in the old scene.
    /// False (and an error logged) for an unknown name.
    bool Load(std::string_view name);
    bool Load(int buildIndex) { return Load(NameOf(buildIndex)); }
    /// Parses on a worker thread while the old scene keeps running; switches at a frame's end.
    std::shared_ptr<AsyncLoad> LoadAsync(std::string_view name);
    /// Destroys the named scene's objects at the end of this frame (the active scene only).
    void Unload(std::string_view name);

    const std::string& activeName() const { return _active; }
    int activeBuildIndex() const { return BuildIndex(_active); }
    const std::string& lastError() const { return _lastError; }

    /// End-of-frame step: performs a pending switch. Returns true when a scene was switched in.
    bool ProcessPending();
    /// Builds the scene now, outside the frame (start-up and tests). False when it is refused.
    bool LoadNow(std::string_view name);

    /// 0 (the default) switches a background load in once its worker is done, whenever that is.
    /// Otherwise a background load switches in exactly this many frames after it began, waiting for
    /// its worker then: a seeded run must not depend on how fast a thread happens to be.
    void SetFixedLoadFrames(uint32_t frames) { _fixedLoadFrames = frames; }
    uint32_t fixedLoadFrames() const { return _fixedLoadFrames; }

    /// Host hints; kept for callers that set them.
    void SetBackgroundLoadingPriorityHigh(bool) {}
    void UnloadUnusedAssets() {}

private:
    struct Entry {
        std::string name;
        int buildIndex;
        SceneSource source;
    };
    const Entry* Find(std::string_view name) const;
    bool Switch(const Entry& entry, const nlohmann::json* prepared);
    bool Due(const AsyncLoad& op) const;

    Host& _host;
    std::vector<Entry> _entries;
    std::string _active;
    std::string _pending;
    bool _unloadPending = false;
    std::shared_ptr<AsyncLoad> _async;
    std::string _lastError;
    uint32_t _fixedLoadFrames = 0;
};

}  // namespace mc
