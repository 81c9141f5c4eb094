/*
 * Keeps the registry of scenes and swaps one for another at a frame's end. Load and LoadAsync only
 * record a request; ProcessPending carries it out through LoadNow or directly through Switch,
 * which builds the new scene before the old one is destroyed. Preparing data may happen on a
 * worker thread, while building and switching stay with the caller of ProcessPending or LoadNow.
 * One immediate and one background request are held at a time.
 */
#include "engine/core/Scenes.h"

#include <nlohmann/json.hpp>

#include "engine/core/Host.h"
#include "engine/core/Log.h"

namespace mc {

Scenes::~Scenes() {
    if (_async && _async->_worker.joinable()) _async->_worker.join();
}

// Registering a known name again replaces its index and source in place, so names stay unique.
void Scenes::Register(std::string name, int buildIndex, SceneSource source) {
    for (auto& e : _entries)
        if (e.name == name) {
            e.buildIndex = buildIndex;
            e.source = std::move(source);
            return;
        }
    _entries.push_back({std::move(name), buildIndex, std::move(source)});
}

const Scenes::Entry* Scenes::Find(std::string_view name) const {
    for (auto& e : _entries)
        if (e.name == name) return &e;
    return nullptr;
}

bool Scenes::Has(std::string_view name) const {
    return Find(name) != nullptr;
}

int Scenes::BuildIndex(std::string_view name) const {
    const Entry* e = Find(name);
    return e ? e->buildIndex : -1;
}

// A negative index matches nothing, so scenes registered with -1 are reachable by name only.
std::string Scenes::NameOf(int buildIndex) const {
    for (auto& e : _entries)
        if (e.buildIndex == buildIndex && buildIndex >= 0) return e.name;
    return {};
}

bool Scenes::Load(std::string_view name) {
    if (!Find(name)) {
        Log::Error("no scene named '", name, "'");
        return false;
    }
    // Only the latest request survives: Load("A") followed by Load("B") in one frame switches to B
    // alone.
    _pending.assign(name);
    return true;
}

std::shared_ptr<AsyncLoad> Scenes::LoadAsync(std::string_view name) {
    auto op = std::make_shared<AsyncLoad>();
    op->_name.assign(name);
    op->_startFrame = _host.clock().frameCount;
    const Entry* e = Find(name);
    if (!e) {
        Log::Error("no scene named '", name, "'");
        op->_failed = true;
        op->_done = true;
        return op;
    }
    // A joinable std::thread must not be destroyed or assigned over, so this blocks until the
    // earlier worker has ended.
    if (_async && _async->_worker.joinable()) _async->_worker.join();
    _async = op;
    // The worker gets its own copy of the function, because Register may replace the entry or move
    // the vector meanwhile.
    auto prepare = e->source.prepare;
    if (!prepare) {
        op->_progress = 0.9f;
        op->_prepared = true;
        return op;
    }
    op->_progress = 0.1f;
    AsyncLoad* raw = op.get();
    // The raw pointer does not own the load; _async keeps it alive until the worker is joined.
    // _data and _error are plain fields, written before _prepared is set and read only after the
    // join.
    op->_worker = std::thread([raw, prepare]() {
        std::string error;
        raw->_data = prepare(error);
        raw->_error = error;
        raw->_progress = 0.9f;
        raw->_prepared = true;
    });
    return op;
}

void Scenes::Unload(std::string_view name) {
    if (name == _active) _unloadPending = true;
}

bool Scenes::Switch(const Entry& entry, const nlohmann::json* prepared) {
    std::string error;
    _host.BeginBuild();
    bool ok = false;
    try {
        ok = entry.source.build(_host, prepared, error);
    } catch (const std::exception& ex) {
        error = ex.what();
        ok = false;
    }
    std::vector<GameObject*> roots = _host.EndBuild();
    if (!ok) {
        _host.DiscardBuild(roots);
        _lastError = "scene '" + entry.name + "' refused: " + error;
        Log::Error(_lastError);
        return false;
    }
    // The old scene goes only after a successful build, so a refused scene leaves it running. The
    // new roots are passed along because they are activated just below.
    _host.DestroySceneObjects(roots);
    _active = entry.name;
    _host.ActivateBuilt(roots);
    const nlohmann::json* settings = nullptr;
    if (prepared && prepared->is_object()) {
        auto it = prepared->find("settings");
        if (it != prepared->end()) settings = &*it;
    }
    for (auto* s : _host.subsystems()) s->OnSceneLoaded(settings);
    return true;
}

bool Scenes::LoadNow(std::string_view name) {
    const Entry* e = Find(name);
    if (!e) {
        _lastError = "no scene named '" + std::string(name) + "'";
        Log::Error(_lastError);
        return false;
    }
    std::shared_ptr<const nlohmann::json> data;
    if (e->source.prepare) {
        std::string error;
        data = e->source.prepare(error);
        if (!data) {
            _lastError = "scene '" + e->name + "' refused: " + error;
            Log::Error(_lastError);
            return false;
        }
    }
    return Switch(*e, data.get());
}

// With 12 fixed frames, a load begun in frame 100 is due from frame 112, prepared or not. Without
// them it is due once prepared, from frame 101 at the earliest.
bool Scenes::Due(const AsyncLoad& op) const {
    const uint64_t frame = _host.clock().frameCount;
    if (_fixedLoadFrames > 0) return frame >= op._startFrame + _fixedLoadFrames;
    return op._prepared && frame > op._startFrame;
}

bool Scenes::ProcessPending() {
    if (_unloadPending) {
        _unloadPending = false;
        _host.DestroySceneObjects({});
    }
    if (!_pending.empty()) {
        std::string name = std::move(_pending);
        // Cleared before loading, so a Load made while the new scene is built or activated waits
        // for the next call.
        _pending.clear();
        if (_async && !_async->_done) {  // an immediate load overrides a background one
            if (_async->_worker.joinable()) _async->_worker.join();
            _async->_failed = true;
            _async->_done = true;
            _async.reset();
        }
        return LoadNow(name);
    }
    if (_async && _async->allowSceneActivation && Due(*_async)) {
        auto op = _async;
        _async.reset();
        if (op->_worker.joinable()) op->_worker.join();
        const Entry* e = Find(op->_name);
        bool ok = false;
        if (e && (op->_data || !e->source.prepare)) {
            ok = Switch(*e, op->_data.get());
        } else {
            _lastError = "scene '" + op->_name + "' refused: " + op->_error;
            Log::Error(_lastError);
        }
        op->_data.reset();
        op->_failed = !ok;
        op->_progress = ok ? 1.0f : op->_progress.load();
        op->_done = true;
        // Runs last and only on success; _async is already empty, so the callback may begin
        // another background load.
        if (ok && op->completed) op->completed();
        return ok;
    }
    return false;
}

}  // namespace mc
