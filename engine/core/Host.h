#pragma once
// The host: owns the scene's objects and runs the frame. One per process (tests make their own).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"

namespace mc {

class KeyValueStore;
class StringTable;

struct CopyPlacement {
    std::optional<Vec3> position;
    std::optional<float> rotation;
    Transform* parent = nullptr;
    /// With a parent and no position: keep the original's local pose (true) or its world pose.
    bool keepLocal = true;
};

class Host {
public:
    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    /// The host of this process; there must be one.
    static Host& Current();
    static Host* TryCurrent();

    // Objects.
    /// A new empty object, active, at the root or under `parent`.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// Deep copy of an object or template with its children and components. Configuration fields
    /// are copied and references inside the copied tree re-pointed to the copy. Each object keeps
    /// its active state; an active copy has run Awake and OnEnable when this returns.
    GameObject* Instantiate(const GameObject& original, const CopyPlacement& placement = {});
    GameObject* Instantiate(const GameObject& original, Vec3 position, float rotation = 0,
                            Transform* parent = nullptr);
    /// Destroyed at the end of the frame (or after `delay` scaled seconds); children go with it.
    void Destroy(GameObject* object, float delay = 0);
    void Destroy(Component* component, float delay = 0);
    /// Root objects only: kept when scenes change.
    void DontDestroyOnLoad(GameObject* object);

    /// First active object with that name (persistent ones included).
    GameObject* Find(std::string_view name) const;
    /// First active object with that tag.
    GameObject* FindWithTag(std::string_view tag) const;
    void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachOfType<T>(nullptr, includeInactive, [&](T* c) {
            found = c;
            return false;
        });
        return found;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        ForEachOfType<T>(nullptr, includeInactive, [&](T* c) {
            out.push_back(c);
            return true;
        });
    }
    /// Narrows a search by type: true keeps the component. Must depend only on the component and
    /// its place in the scene (its object, their components, parents and children).
    using Filter = bool (*)(Component*);
    /// Calls f(T*) for every component of type T (that `filter` keeps, when given), in Walk order,
    /// on active objects unless `includeInactive`, until f returns false. What is found is kept per
    /// type and filter and searched again only after objects or components were added, removed
    /// or moved, so a steady frame searches nothing. f must not add, remove or move any.
    template <class T, class F>
    void ForEachOfType(Filter filter, bool includeInactive, F&& f) const {
        const MatchCache& cache = CachedMatches(&CastTo<T>, filter);
        for (size_t i = 0; i < cache.found.size(); ++i) {
            const MatchCache::Found& e = cache.found[i];
            if (e.component->_dead || (!includeInactive && !e.component->gameObject().activeInHierarchy()))
                continue;
            if (!f(static_cast<T*>(e.cast))) return;
        }
    }
    /// Changes whenever an object or component is added, removed or moved in the scene.
    uint64_t structureVersion() const { return _structureVersion; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return _roots; }
    /// Visits every scene object depth-first in sibling order (templates excluded).
    template <class F>
    void Walk(F&& f) const {
        for (size_t i = 0; i < _roots.size(); ++i) WalkFrom(*_roots[i], f);
    }
    size_t liveComponentCount() const { return _ticking.size(); }

    // The frame.
    /// Runs one frame whose wall time was `realDelta` seconds.
    void Frame(double realDelta);
    Clock& clock() { return _clock; }
    const Clock& clock() const { return _clock; }
    Scheduler& scheduler() { return _scheduler; }
    Scenes& scenes() { return _scenes; }
    Templates& templates() { return _templates; }
    Random& random() { return Random::Global(); }
    /// The player's texts by key (loaded from the data on first use).
    StringTable& strings() { return *_strings; }

    void AddSubsystem(Subsystem* s);
    void RemoveSubsystem(Subsystem* s);
    template <class T>
    T* GetSubsystem() const {
        for (auto* s : _subsystems)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }
    const std::vector<Subsystem*>& subsystems() const { return _subsystems; }

    /// The save store, if the program opened one; flushed when the app goes to the background.
    KeyValueStore* store() const { return _store; }
    void SetStore(KeyValueStore* store) { _store = store; }

    /// Delivered to every live component.
    void SendAppPause(bool paused);
    void SendAppFocus(bool focused);
    void SendAppQuit();
    void RequestQuit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }

    /// Destroys every object now, running disable and destroy handlers (program end, tests).
    void DestroyAll();

    // Used by GameObject, Component and the data layer.
    void OnLayerChanged(GameObject& object);
    /// While a scene is being built, new roots are held inactive and collected here.
    void BeginBuild();
    std::vector<GameObject*> EndBuild();
    /// Deletes objects made by a refused build; no handler ran on them.
    void DiscardBuild(const std::vector<GameObject*>& roots);
    /// Activates roots collected by a build: Awake and OnEnable in order.
    void ActivateBuilt(const std::vector<GameObject*>& roots);
    /// Destroys the non-persistent roots other than `keep`, now, with handlers.
    void DestroySceneObjects(const std::vector<GameObject*>& keep);
    std::unique_ptr<GameObject> DetachFromParent(GameObject& object);
    void AttachTo(std::unique_ptr<GameObject> object, Transform* parent, int siblingIndex = -1);

private:
    friend class GameObject;
    friend class Component;
    template <class F>
    static void WalkFrom(GameObject& o, F& f) {
        f(o);
        for (int i = 0; i < o.transform().childCount(); ++i)
            WalkFrom(o.transform().GetChild(i)->gameObject(), f);
    }
    using Cast = void* (*)(Component*);
    template <class T>
    static void* CastTo(Component* c) {
        return dynamic_cast<T*>(c);
    }
    struct MatchCache {
        Cast cast = nullptr;
        Filter filter = nullptr;
        uint64_t version = 0;
        struct Found {
            Component* component;
            void* cast;
        };
        std::vector<Found> found;
        // Per dynamic type of component: the offset of its T part, or kNotT. Types never change,
        // so a search after a scene change costs no casts for types seen before.
        static constexpr std::ptrdiff_t kNotT = PTRDIFF_MIN;
        std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    };
    const MatchCache& CachedMatches(Cast cast, Filter filter) const;
    void StructureChanged() { ++_structureVersion; }
    void Awaken(Component& c);
    void Announce(Component& c, bool live);
    void StartPass();
    void EndOfFrame();
    void ProcessDestroys();
    void DestroyNow(std::vector<GameObject*>& objects);
    std::unique_ptr<GameObject> CloneTree(const GameObject& original,
                                          std::vector<std::pair<const GameObject*, GameObject*>>& map);

    Clock _clock;
    Scheduler _scheduler;
    Scenes _scenes;
    Templates _templates;
    std::unique_ptr<StringTable> _strings;
    std::vector<std::unique_ptr<GameObject>> _roots;
    std::vector<Component*> _ticking;  // awoken components, in awake order
    std::vector<Component*> _startQueue;
    // Handles, so an object freed by another path (DestroyAll, a scene switch) is skipped, not read.
    std::vector<Handle<GameObject>> _destroyQueue;
    std::vector<Handle<Component>> _componentDestroyQueue;
    std::vector<GameObject*> _batchScratch;
    std::vector<Component*> _componentScratch;
    struct Delayed {
        Handle<GameObject> object;
        Handle<Component> component;
        double due;
    };
    std::vector<Delayed> _delayed;
    std::vector<Subsystem*> _subsystems;
    std::vector<GameObject*> _building;
    std::vector<std::pair<const GameObject*, GameObject*>> _copyMap;
    mutable std::vector<std::unique_ptr<MatchCache>> _matchCaches;  // stable while a caller reads one
    uint64_t _structureVersion = 1;
    int _buildDepth = 0;
    bool _tickingDirty = false;
    bool _quitRequested = false;
    KeyValueStore* _store = nullptr;
};

}  // namespace mc
