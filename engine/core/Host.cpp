/*
 * Keeps the tree of live objects and drives them through each frame, from creation or copying to
 * the final delete. Parents and the root list own objects, while Awaken records their components
 * as raw pointers in _ticking and _startQueue, so the destroy paths must purge those lists before
 * memory is freed. Destroy only queues a request; EndOfFrame carries it out, after the tick passes
 * and before rendering. Attaching, detaching or removing moves the structure version on, which
 * tells CachedMatches to search again.
 */
#include "engine/core/Host.h"

#include <algorithm>
#include <cassert>

#include "engine/core/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/data/StringTable.h"
#include "engine/store/KeyValueStore.h"

namespace mc {
namespace {
Host* g_host = nullptr;
// Lets a fixed step run when the summed deltas fall a hair short of it. The accumulator can then
// dip just below zero, which Frame resets after its loop.
constexpr double kStepEpsilon = 1e-9;
// Float delays meet double clocks: forgive the rounding of a float seconds value.
constexpr double kDueEpsilon = 1e-5;
}  // namespace

Host::Host()
    : _scheduler(_clock), _scenes(*this), _templates(*this), _strings(std::make_unique<StringTable>()) {
    g_host = this;
    _ticking.reserve(1024);
    _startQueue.reserve(256);
    _destroyQueue.reserve(64);
    _componentDestroyQueue.reserve(16);
}

// Destroy handlers run while the members are still intact and this host is still current. Another
// host that has become current in the meantime is left in place.
Host::~Host() {
    DestroyAll();
    _templates.Clear();
    if (g_host == this) g_host = nullptr;
}

Host& Host::Current() {
    assert(g_host && "no host");
    return *g_host;
}
// Null before a host is built and after the current one is gone, for callers that can run without
// one.
Host* Host::TryCurrent() {
    return g_host;
}

// ---- objects ----

GameObject& Host::CreateObject(std::string name, Transform* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *obj;
    // Only roots are collected during a build. An object created with a parent is reached through
    // that parent.
    if (!parent && _buildDepth > 0) {
        ref._loading = true;
        _building.push_back(&ref);
    }
    AttachTo(std::move(obj), parent);
    ref.RefreshActive();
    return ref;
}

// Copies structure and plain state only; Instantiate binds the configuration fields afterwards.
// The template and persistent flags are not carried over, so a copy of a template is an ordinary
// object. Null means some component type could not be created, and the partial tree is freed on
// the way out.
std::unique_ptr<GameObject> Host::CloneTree(const GameObject& original,
                                            std::vector<std::pair<const GameObject*, GameObject*>>& map) {
    auto obj = std::make_unique<GameObject>(*this, original.name());
    obj->_tag = original._tag;
    obj->_layer = original._layer;
    obj->_activeSelf = original._activeSelf;
    obj->_transform._localPosition = original._transform._localPosition;
    obj->_transform._localRotation = original._transform._localRotation;
    obj->_transform._localScale = original._transform._localScale;
    map.emplace_back(&original, obj.get());
    for (auto& c : original._components) {
        if (c->_dead) continue;
        auto copy = ComponentTypes::CreateLike(*c);
        if (!copy) {
            Log::Error("cannot copy component ", c->typeName(), " of '", original.name(),
                       "': type not registered");
            return nullptr;
        }
        copy->_gameObject = obj.get();
        copy->_enabled = c->_enabled;
        obj->_components.push_back(std::move(copy));
    }
    for (auto& child : original._transform._children) {
        if (child->_dead) continue;
        auto cc = CloneTree(*child, map);
        if (!cc) return nullptr;
        cc->_transform._parent = &obj->_transform;
        obj->_transform._children.push_back(std::move(cc));
    }
    return obj;
}

GameObject* Host::Instantiate(const GameObject& original, const CopyPlacement& placement) {
    if (original._dead) return nullptr;
    // Copies made from handlers during another copy must not share the map.
    std::vector<std::pair<const GameObject*, GameObject*>> map;
    // Takes the shared buffer for its capacity and leaves an empty one behind. It goes back before
    // any handler runs, so a copy made inside Awake can borrow it in turn.
    map.swap(_copyMap);
    map.clear();
    // The whole tree is built before any field is bound, so a reference to an object cloned later
    // in the walk also finds its entry in the map.
    auto root = CloneTree(original, map);
    if (!root) {
        map.swap(_copyMap);
        return nullptr;
    }
    // Configuration fields, with references inside the tree re-pointed to the copy.
    CopyContext ctx{&map};
    // Binding runs no handler, so no other copy can start while this buffer is in use; kept
    // between copies so a one-off copy does not regrow it field by field.
    static thread_local std::vector<void*> gathered;
    for (auto& [from, to] : map) {
        for (size_t i = 0; i < from->_components.size() && i < to->_components.size(); ++i) {
            gathered.clear();
            FieldIO gather(gathered);
            const_cast<Component&>(*from->_components[i]).Bind(gather);
            FieldIO apply(gathered, ctx);
            to->_components[i]->Bind(apply);
        }
    }
    map.swap(_copyMap);

    GameObject& ref = *root;
    ref._name += GameObject::kCloneSuffix;
    ref._loading = true;
    Transform* parent = placement.parent;
    // A given position is a world position and overrides keepLocal. For an original at local x 1
    // under an unrotated, unscaled parent at x 10, keepLocal leaves the copy at local x 1 under
    // its new parent; otherwise it is placed at world x 11.
    bool keepLocal = parent && placement.keepLocal && !placement.position;
    Vec3 worldPos = original.transform().position();
    float worldRot = original.transform().rotation();
    Vec3 worldScale = original.transform().lossyScale();
    AttachTo(std::move(root), parent);
    if (!keepLocal) {
        ref._transform.SetPosition(placement.position.value_or(worldPos));
        ref._transform.SetRotation(placement.rotation.value_or(worldRot));
        // A root has no parent to scale it, so it takes over the size the original had in the
        // world.
        if (!parent) ref._transform._localScale = worldScale;
    } else if (placement.rotation) {
        ref._transform.SetRotation(*placement.rotation);
    }
    // A root copy made during a build stays held until ActivateBuilt releases it. One with a
    // parent carries on to RefreshActive below.
    if (_buildDepth > 0 && !parent) {
        _building.push_back(&ref);
        return &ref;
    }
    // Released only once the pose is set, so Awake and OnEnable see the copy in its final place.
    ref._loading = false;
    ref.RefreshActive();
    return &ref;
}

// A rotation left at its default still counts as given: the copy gets 0, not the original's
// rotation.
GameObject* Host::Instantiate(const GameObject& original, Vec3 position, float rotation, Transform* parent) {
    CopyPlacement p;
    p.position = position;
    p.rotation = rotation;
    p.parent = parent;
    return Instantiate(original, p);
}

void Host::Destroy(GameObject* object, float delay) {
    if (!object || object->_dead) return;
    // The root is checked as well, so a child inside a template is refused too.
    if (object->_isTemplate || object->transform().root().gameObject()._isTemplate) {
        Log::Error("templates cannot be destroyed ('", object->name(), "')");
        return;
    }
    if (delay > 0) {
        // Due in scaled time: a delay of 2 requested at time 10 falls due at 12, and a pause with
        // timeScale 0 holds it back. The handle lets the object die earlier by another route.
        _delayed.push_back({Handle<GameObject>(object), {}, _clock.time + delay});
        return;
    }
    // Repeated requests in one frame leave a single queue entry.
    if (object->_destroyRequested) return;
    object->_destroyRequested = true;
    _destroyQueue.push_back(object);
}

void Host::Destroy(Component* component, float delay) {
    if (!component || component->_dead) return;
    if (delay > 0) {
        _delayed.push_back({{}, Handle<Component>(component), _clock.time + delay});
        return;
    }
    if (component->_destroyRequested) return;
    component->_destroyRequested = true;
    _componentDestroyQueue.push_back(component);
}

void Host::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->transform().parent()) {
        Log::Warning("only root objects can be kept across scenes ('", object->name(), "')");
        return;
    }
    // DestroySceneObjects reads this flag on roots only, so the children are kept along with their
    // root.
    object->_persistent = true;
}

GameObject* Host::Find(std::string_view name) const {
    GameObject* found = nullptr;
    // Walk cannot be stopped early, so the test on found is what keeps the first match in Walk
    // order.
    Walk([&](GameObject& o) {
        if (!found && o.activeInHierarchy() && o.name() == name) found = &o;
    });
    return found;
}

GameObject* Host::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    Walk([&](GameObject& o) {
        if (!found && o.activeInHierarchy() && o.CompareTag(tag)) found = &o;
    });
    return found;
}

void Host::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    Walk([&](GameObject& o) {
        if (o.activeInHierarchy() && o.CompareTag(tag)) out.push_back(&o);
    });
}

// One cache exists per pair of cast and filter. Inactive matches are stored too, because activity
// can change without a new structure version; ForEachOfType screens them on each call.
const Host::MatchCache& Host::CachedMatches(Cast cast, Filter filter) const {
    MatchCache* cache = nullptr;
    for (const auto& c : _matchCaches)
        if (c->cast == cast && c->filter == filter) cache = c.get();
    if (!cache) {
        _matchCaches.push_back(std::make_unique<MatchCache>());
        cache = _matchCaches.back().get();
        cache->cast = cast;
        cache->filter = filter;
    }
    // The structure version starts at 1 and a new cache at 0, so the first request does search.
    if (cache->version == _structureVersion) return *cache;
    cache->version = _structureVersion;
    cache->found.clear();
    Walk([&](GameObject& o) {
        for (const auto& owned : o._components) {
            Component* c = owned.get();
            if (c->_dead) continue;
            // The cast runs once per dynamic type and its offset is reused. If the T part of a
            // component at 0x1000 is at 0x1010, the offset is 16, and another of that type at
            // 0x2000 gives 0x2010 without a cast. Zero is a valid offset, hence the separate
            // kNotT.
            auto [at, fresh] = cache->offsets.try_emplace(&typeid(*c), MatchCache::kNotT);
            if (fresh)
                if (void* t = cast(c)) at->second = reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c);
            if (at->second == MatchCache::kNotT || (filter && !filter(c))) continue;
            cache->found.push_back({c, reinterpret_cast<char*>(c) + at->second});
        }
    });
    return *cache;
}

// Hands ownership to the caller, so dropping the result deletes the object with its children. Null
// when the object is in neither its parent's list nor the roots. Active state is not recomputed
// here.
std::unique_ptr<GameObject> Host::DetachFromParent(GameObject& object) {
    StructureChanged();
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) -> std::unique_ptr<GameObject> {
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == &object) {
                auto p = std::move(*it);
                list.erase(it);
                return p;
            }
        return nullptr;
    };
    std::unique_ptr<GameObject> p;
    if (Transform* parent = object._transform._parent)
        p = take(parent->_children);
    else
        p = take(_roots);
    object._transform._parent = nullptr;
    return p;
}

void Host::AttachTo(std::unique_ptr<GameObject> object, Transform* parent, int siblingIndex) {
    StructureChanged();
    auto& list = parent ? parent->_children : _roots;
    object->_transform._parent = parent;
    // A negative index appends and one past the end is clamped: with three siblings, 1 goes before
    // the second and 7 goes last. No handler runs here; callers refresh the active state
    // themselves.
    size_t at = siblingIndex < 0 ? list.size() : std::min(static_cast<size_t>(siblingIndex), list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(object));
}

// ---- handlers ----

void Host::Awaken(Component& c) {
    if (c._awoken) return;
    // Set before Awake so that a nested activation cannot run it twice. Queuing first also places
    // this component ahead of those its own Awake brings to life.
    c._awoken = true;
    _ticking.push_back(&c);
    c._pendingStart = true;
    _startQueue.push_back(&c);
    c.Awake();
}

void Host::Announce(Component& c, bool live) {
    // Remembers which of the two handlers came last; the destroy paths send OnDisable only where
    // this is set.
    c._live = live;
    if (live)
        c.OnEnable();
    else
        c.OnDisable();
}

void Host::OnLayerChanged(GameObject& object) {
    for (auto* s : _subsystems) s->OnLayerChanged(object);
}

void Host::AddSubsystem(Subsystem* s) {
    // Adding one twice has no effect. Subsystems are called in the order they were added, and the
    // host does not own them.
    if (std::find(_subsystems.begin(), _subsystems.end(), s) == _subsystems.end()) _subsystems.push_back(s);
}
void Host::RemoveSubsystem(Subsystem* s) {
    std::erase(_subsystems, s);
}

namespace {
// Requiring started() keeps ticks away from a component until a start pass has reached it.
bool Live(const Component& c) {
    return c.enabled() && c.started() && c.gameObject().activeInHierarchy();
}
}  // namespace

// Starts what was queued on entry and compacts the rest in place. With A, B and C queued, B
// disabled, and A's Start awakening D, A and C start and the queue ends as B, D. A disabled
// component keeps waiting until a pass finds it active.
void Host::StartPass() {
    const size_t n = _startQueue.size();
    size_t w = 0;
    for (size_t i = 0; i < n; ++i) {
        Component* c = _startQueue[i];
        if (c->_dead || c->_started) continue;
        if (c->_enabled && c->_gameObject->activeInHierarchy()) {
            c->_started = true;
            c->_pendingStart = false;
            c->Start();
        } else {
            _startQueue[w++] = c;
        }
    }
    for (size_t i = n; i < _startQueue.size(); ++i) _startQueue[w++] = _startQueue[i];
    _startQueue.resize(w);
}

// The count is fixed up front and entries are read by index, because a handler may awaken
// components and grow _ticking. Live is tested just before each call, so a component disabled
// earlier in the same pass is skipped.
#define MC_TICK_PASS(Handler)                        \
    do {                                             \
        const size_t count = _ticking.size();        \
        for (size_t i = 0; i < count; ++i) {         \
            Component* c = _ticking[i];              \
            if (!c->_dead && Live(*c)) c->Handler(); \
        }                                            \
    } while (0)

void Host::Frame(double realDelta) {
    // With several hosts in one process, Current() follows the one whose frame is running.
    g_host = this;
    ++_clock.frameCount;
    for (size_t i = 0; i < _subsystems.size(); ++i) _subsystems[i]->OnInputPhase();

    if (realDelta < 0) realDelta = 0;
    _clock.unscaledDeltaTime = static_cast<float>(realDelta);
    _clock.unscaledTime += realDelta;
    // Only scaled time is capped. With maximumDeltaTime 0.25 and timeScale 0.5, a hitch of 2
    // seconds moves time by 0.125 but unscaledTime by 2.
    double capped = std::min(realDelta, static_cast<double>(_clock.maximumDeltaTime));
    double dt = capped * static_cast<double>(_clock.timeScale);
    _clock.deltaTime = static_cast<float>(dt);
    _clock.time += dt;

    // Comes before the fixed steps so that Start precedes a component's first FixedUpdate.
    StartPass();

    _clock.fixedAccumulator += dt;
    const double step = _clock.fixedDeltaTime;
    // Runs as many whole steps as fit and carries the rest over: a delta of 0.05 with a step of
    // 0.02 gives two steps and leaves 0.01. The step must be positive for the loop to end.
    while (_clock.fixedAccumulator + kStepEpsilon >= step) {
        _clock.fixedTime += step;
        _clock.inFixedStep = true;
        MC_TICK_PASS(FixedUpdate);
        for (size_t i = 0; i < _subsystems.size(); ++i) _subsystems[i]->OnPhysicsStep(_clock.fixedDeltaTime);
        _clock.inFixedStep = false;
        _clock.fixedAccumulator -= step;
    }
    if (_clock.fixedAccumulator < 0) _clock.fixedAccumulator = 0;

    // Components awoken during the fixed steps get their Start here, in time for this frame's
    // Update.
    StartPass();
    MC_TICK_PASS(Update);
    _scheduler.Tick();
    for (size_t i = 0; i < _subsystems.size(); ++i) _subsystems[i]->OnTweenPhase();
    MC_TICK_PASS(LateUpdate);
    for (size_t i = 0; i < _subsystems.size(); ++i) _subsystems[i]->OnAnimationPhase();
    EndOfFrame();
    for (size_t i = 0; i < _subsystems.size(); ++i) _subsystems[i]->OnEndOfFrame();
    for (size_t i = 0; i < _subsystems.size(); ++i) _subsystems[i]->OnRender();
}

void Host::EndOfFrame() {
    if (!_delayed.empty()) {
        for (auto& d : _delayed) {
            // A delay of 0.1f is about 0.1000000015 as a double, so without the tolerance a clock
            // at exactly 0.1 would wait one more frame.
            if (_clock.time + kDueEpsilon < d.due) continue;
            if (GameObject* o = d.object.get()) Destroy(o);
            if (Component* c = d.component.get()) Destroy(c);
            // Marks the entry as done for the sweep below, which also drops entries whose target
            // has already gone.
            d.due = -1;
        }
        std::erase_if(_delayed, [](const Delayed& d) { return d.due < 0 || (!d.object && !d.component); });
    }
    ProcessDestroys();
    if (_scenes.ProcessPending()) {
        // nothing more: the new scene's Start handlers run in the next frame's start pass
    }
}

void Host::ProcessDestroys() {
    auto& batch = _batchScratch;
    auto& components = _componentScratch;
    // Handlers may request more destroys, so this repeats until both queues are empty. Each queue
    // is cleared before its handlers run, which leaves new requests for the next round.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        batch.clear();
        for (auto& h : _destroyQueue)
            if (GameObject* o = h.get()) batch.push_back(o);
        _destroyQueue.clear();
        if (!batch.empty()) DestroyNow(batch);
        batch.clear();

        components.clear();
        // Read after the objects were destroyed, so a component that went with its object now
        // gives null and is not handled twice.
        for (auto& h : _componentDestroyQueue)
            if (Component* c = h.get()) components.push_back(c);
        _componentDestroyQueue.clear();
        for (Component* c : components) {
            if (c->_dead) continue;
            if (c->_live) Announce(*c, false);
            // A component that never awoke gets no destroy handler either.
            if (c->_awoken) {
                c->OnHierarchyActive(false);
                c->OnDestroy();
            }
            c->_dead = true;
            _scheduler.Cancel(*c, {});
            _scheduler.StopStartedBy(*c);
            _tickingDirty = true;
        }
        if (_tickingDirty) {
            std::erase_if(_ticking, [](Component* c) { return c->_dead; });
            std::erase_if(_startQueue, [](Component* c) { return c->_dead; });
            _tickingDirty = false;
        }
        // The match caches hold raw component pointers, so they must be outdated before the
        // components are freed.
        if (!components.empty()) StructureChanged();
        // Freed only after the handlers of the whole batch have run, since these may still refer
        // to each other.
        for (Component* c : components) {
            auto& list = c->_gameObject->_components;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        components.clear();
    }
}

// Works in passes over the batch: disable handlers, destroy handlers, then freeing. Objects
// therefore remain in memory while any handler of the batch can reach them.
void Host::DestroyNow(std::vector<GameObject*>& objects) {
    std::vector<GameObject*> all;
    for (GameObject* o : objects) {
        if (o->_dead) continue;
        auto collect = [&](GameObject& x) {
            // A batch may name both a parent and its child; the search keeps the child from being
            // handled twice.
            if (!x._dead && std::find(all.begin(), all.end(), &x) == all.end()) all.push_back(&x);
        };
        WalkFrom(*o, collect);
    }
    // Disable handlers first, for the whole batch.
    for (GameObject* o : all) {
        if (o->_activeInHierarchy) {
            o->_activeInHierarchy = false;
            _scheduler.StopOwnedBy(*o);
            for (size_t i = 0; i < o->_components.size(); ++i) {
                Component& c = *o->_components[i];
                if (c._dead || !c._awoken) continue;
                if (c._live) Announce(c, false);
                c.OnHierarchyActive(false);
            }
        }
        // From here on Destroy ignores this object, so a destroy handler asking for it again
        // queues nothing.
        o->_dead = true;
    }
    for (GameObject* o : all) {
        for (size_t i = 0; i < o->_components.size(); ++i) {
            Component& c = *o->_components[i];
            if (c._dead) continue;
            if (c._awoken) c.OnDestroy();
            c._dead = true;
            _scheduler.Cancel(c, {});
        }
    }
    std::erase_if(_ticking, [](Component* c) { return c->_dead; });
    std::erase_if(_startQueue, [](Component* c) { return c->_dead; });
    // Only the tops of dead subtrees are detached; their children are freed with them.
    std::erase_if(all, [](GameObject* o) {
        // Decided for the whole list before the first object is freed, because afterwards a parent
        // pointer could lead to freed memory.
        Transform* parent = o->_transform._parent;
        return parent && parent->gameObject()._dead;
    });
    for (GameObject* o : all) {
        auto owned = DetachFromParent(*o);
        owned.reset();
    }
}

void Host::DestroyAll() {
    // Destroy handlers can create new roots, so this goes round again, with a limit in case they
    // keep doing so. Persistent objects are included.
    for (int guard = 0; guard < 8 && !_roots.empty(); ++guard) {
        std::vector<GameObject*> all;
        for (auto& r : _roots) all.push_back(r.get());
        DestroyNow(all);
        ProcessDestroys();
    }
    _delayed.clear();
}

void Host::SendAppPause(bool paused) {
    if (paused && _store) _store->FlushAndCheckpoint();
    for (Subsystem* s : _subsystems) s->OnAppPause(paused);
    // Components awoken by these handlers land beyond the count and do not receive this event.
    const size_t count = _ticking.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _ticking[i];
        if (!c->_dead && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
    }
}

void Host::SendAppFocus(bool focused) {
    const size_t count = _ticking.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _ticking[i];
        if (!c->_dead && c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
    }
}

void Host::SendAppQuit() {
    const size_t count = _ticking.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _ticking[i];
        if (!c->_dead && c->isActiveAndEnabled()) c->OnApplicationQuit();
    }
    // Comes last so that whatever the quit handlers put in the store is flushed as well.
    if (_store) _store->FlushAndCheckpoint();
}

// ---- scene building ----

void Host::BeginBuild() {
    // Builds nest, and only the outermost pair matters: an inner EndBuild returns an empty list
    // and the last one returns all the collected roots. Each BeginBuild needs its EndBuild.
    if (_buildDepth++ == 0) _building.clear();
}

std::vector<GameObject*> Host::EndBuild() {
    std::vector<GameObject*> out;
    if (--_buildDepth == 0) out.swap(_building);
    return out;
}

// Only for roots that were never activated, since nothing here removes their components from
// _ticking or _startQueue.
void Host::DiscardBuild(const std::vector<GameObject*>& roots) {
    for (GameObject* r : roots) {
        r->_dead = true;
        auto owned = DetachFromParent(*r);
        owned.reset();
    }
}

void Host::ActivateBuilt(const std::vector<GameObject*>& roots) {
    // A handler of one root may destroy another, so later roots are looked up again through
    // handles. All are released before the first handler runs, so none is still held back at that
    // point.
    std::vector<Handle<GameObject>> handles(roots.begin(), roots.end());
    for (auto& h : handles)
        if (GameObject* r = h.get()) r->_loading = false;
    for (auto& h : handles)
        if (GameObject* r = h.get()) r->RefreshActive();
}

void Host::DestroySceneObjects(const std::vector<GameObject*>& keep) {
    // Collected first because DestroyNow removes entries from _roots.
    std::vector<GameObject*> doomed;
    for (auto& r : _roots)
        if (!r->_persistent && std::find(keep.begin(), keep.end(), r.get()) == keep.end())
            doomed.push_back(r.get());
    DestroyNow(doomed);
    ProcessDestroys();
}

}  // namespace mc
