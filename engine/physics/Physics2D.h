#pragma once
// The 2D physics service on Box2D: one world per host, stepped at the fixed step; contacts are
// buffered during the step and delivered after it; ray, line, point, box and circle queries with
// layer masks. 1 world unit = 1 metre.
//
// Contacts: a pair of colliders touching fires "trigger enters" when either is a trigger and
// "collision enters" when both are solid, once per pair (not per shape piece), after the step, to
// every component (disabled ones too) of both colliders' objects and of the bodies they belong to.
// Objects that are inactive or destroyed get nothing; a pair whose collider was switched off or
// deactivated by an earlier handler in the same delivery does not fire. Handlers may destroy or
// deactivate anything: the exit events that causes are delivered after the next step.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsSettings.h"

class b2World;
class b2Body;
class b2Fixture;

namespace mc {

class Host;
class Transform;
class Rigidbody2D;
class Collider2D;

/// First hit of a ray or line; false when nothing was hit. The pointers are for this frame only.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point{};
    /// Surface normal at the point, facing the ray (−direction when the ray starts inside).
    Vec2 normal{};
    float distance = 0;
    /// Share of the cast length where the hit lies, 0..1.
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
};

class Physics2D final : public Subsystem {
public:
    /// Every layer but "Ignore_Raycast".
    static constexpr LayerMask kDefaultRaycastLayers{~(1u << Layer::IgnoreRaycast)};
    /// Length used for a ray cast without a length.
    static constexpr float kUnboundedDistance = 100000.0f;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    /// Uses the project's settings (data/physics.json). Adds itself to the host.
    explicit Physics2D(Host& host);
    Physics2D(Host& host, const PhysicsSettings& settings);
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    /// The service the static queries use: the most recently made one still alive.
    static Physics2D* Instance();
    Host& host() const { return *_host; }

    // Settings.
    Vec2 gravity() const;
    void SetGravity(Vec2 g);
    bool GetLayerCollision(int a, int b) const { return _matrix.Collides(a, b); }
    /// Changes the matrix; touching pairs it now excludes end at the next step.
    void SetLayerCollision(int a, int b, bool collide);
    const CollisionMatrix& matrix() const { return _matrix; }
    const PhysicsMaterial2D& defaultMaterial() const { return _defaultMaterial; }
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;

    // Queries on the current service. Masks select layers of the colliders' objects. Triggers count
    // only while queriesHitTriggers is on. A collider that contains the start point of a ray or line
    // is its first hit (fraction 0) while queriesStartInColliders is on.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kUnboundedDistance,
                                LayerMask mask = kDefaultRaycastLayers);
    /// Every collider on the ray, nearest first, each once with its own point. Returns the count.
    static int RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                          std::vector<RaycastHit2D>& out);
    static RaycastHit2D Linecast(Vec2 start, Vec2 end, LayerMask mask = kDefaultRaycastLayers);
    static int LinecastAll(Vec2 start, Vec2 end, LayerMask mask, std::vector<RaycastHit2D>& out);
    /// Colliders overlapping the circle, each once, by world z then creation order, into `out`
    /// (cleared first; nothing is allocated when it has room). Returns the count.
    static int OverlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>& out);
    static int OverlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& out) {
        return OverlapCircleAll(center, radius, kDefaultRaycastLayers, out);
    }
    /// The first collider of OverlapCircleAll's order, or null.
    static Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask = kDefaultRaycastLayers);
    static int OverlapPointAll(Vec2 point, LayerMask mask, std::vector<Collider2D*>& out);
    static Collider2D* OverlapPoint(Vec2 point, LayerMask mask = kDefaultRaycastLayers);
    /// A box of `size` centred at `center`, turned by `angle` degrees.
    static int OverlapBoxAll(Vec2 center, Vec2 size, float angle, LayerMask mask,
                             std::vector<Collider2D*>& out);
    static Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle,
                                  LayerMask mask = kDefaultRaycastLayers);

    /// The topmost collider under a world point for pointer presses (lowest world z, then the newest),
    /// triggers included, "Ignore_Raycast" excluded; null when none.
    Collider2D* PickCollider(Vec2 worldPoint);
    GameObject* PickObject(Vec2 worldPoint);

    /// Pushes transforms moved by code into the world. Steps and queries do it themselves.
    void SyncTransforms();
    /// The same for what a query on `mask` can find: the colliders on those layers and their bodies.
    void SyncTransforms(LayerMask mask);

    // Subsystem.
    void OnPhysicsStep(float step) override;
    void OnLayerChanged(GameObject& object) override;
    void OnSceneLoaded(const nlohmann::json* settings) override;

    /// Steps taken so far.
    uint64_t stepCount() const { return _stepCount; }
    /// Touching collider pairs known to the service (contacts and kinematic trigger overlaps).
    size_t touchingPairCount() const { return _pairs.size(); }
    b2World& world() { return *_world; }

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    class Listener;
    class Filter;

    enum class EventKind : uint8_t { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };
    struct Event {
        Handle<Collider2D> a, b;
        EventKind kind;
        int pointCount = 0;
        Vec2 points[2]{};
        float separations[2]{};
        Vec2 normal{};  // from a towards b
        Vec2 velocityA{}, velocityB{};
    };
    struct Pair {
        uint64_t key = 0;  // 0: empty slot
        int count = 0;
        bool trigger = false;
    };
    /// Open-addressing table of touching collider pairs; counts the shape-piece contacts per pair.
    class PairTable {
    public:
        PairTable();
        Pair* Find(uint64_t key);
        Pair& Insert(uint64_t key);
        void Erase(uint64_t key);
        size_t size() const { return _size; }
        void Clear();

    private:
        void Grow();
        std::vector<Pair> _slots;
        size_t _size = 0;
    };
    struct GapPair {
        uint64_t key;
        Handle<Collider2D> a, b;
        bool operator<(const GapPair& o) const { return key < o.key; }
    };

    static uint64_t PairKey(const Collider2D& a, const Collider2D& b);
    void Init(const PhysicsSettings& settings);
    // Contact bookkeeping; `raw` carries the shape piece's contact data.
    void PieceBegins(Collider2D& a, Collider2D& b, bool trigger, const Event* raw);
    /// Either collider may be gone already; then the pair is only forgotten.
    void PieceEnds(uint64_t key, Collider2D* a, Collider2D* b);
    void KinematicTriggerPass();
    void NoteSweptStarts();
    void SweptTriggerPass();
    void Dispatch();
    void Deliver(const Event& e);
    void DeliverTo(GameObject& target, Collider2D& self, Collider2D& other, const Event& e, bool sideA);
    void WriteBack();
    /// Brings one collider (and the static body it owns) to its transform.
    void SyncCollider(Collider2D& collider);
    /// A collider and the body it belongs to, for a query.
    void SyncForQuery(Collider2D& collider);
    /// Pushes a body whose transform changed to it, unless the pose it has is the same.
    void PushIfMoved(Rigidbody2D& rb);
    bool Accepts(b2Fixture* f, LayerMask mask) const;
    void SortByDepth(std::vector<Collider2D*>& list);
    void AddUnique(std::vector<Collider2D*>& out, Collider2D* c);

    // Registry, used by the components.
    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    void Refilter(Collider2D& c);

    Host* _host;
    std::unique_ptr<b2World> _world;
    std::unique_ptr<Listener> _listener;
    std::unique_ptr<Filter> _filter;
    CollisionMatrix _matrix;
    PhysicsMaterial2D _defaultMaterial;
    Vec2 _projectGravity{};
    std::vector<Rigidbody2D*> _bodies;
    std::vector<Collider2D*> _colliders;
    /// The colliders again by their objects' layers, each list in registration order.
    std::array<std::vector<Collider2D*>, 32> _byLayer;
    uint64_t _registrations = 0;
    std::vector<Event> _events;      // buffered since the last delivery
    std::vector<Event> _delivering;  // the batch being delivered
    PairTable _pairs;
    std::vector<GapPair> _gapNow, _gapBefore;
    struct SweptStart {
        Handle<Rigidbody2D> body;
        Vec2 from;
    };
    struct SweptHit {
        float fraction;
        Collider2D* self;
        Collider2D* other;
    };
    std::vector<SweptStart> _sweptStarts;    // continuous bodies with triggers, where the step began
    std::vector<SweptHit> _sweptHits;        // scratch for one body's cast
    std::vector<GapPair> _sweptBefore;       // pairs touched by a sweep, let go after the next step
    std::vector<Collider2D*> _scratch;       // queries
    std::vector<Collider2D*> _adoptScratch;  // bodies taking over colliders
    uint64_t _stepCount = 0;
    uint64_t _syncedAt = ~0ull;  // transform change count the world last matched
};

}  // namespace mc
