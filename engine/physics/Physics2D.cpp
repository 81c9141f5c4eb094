/*
 * Keeps one Box2D world in step with the transforms of the game objects. A step pushes moved
 * transforms into the bodies, runs the solver, writes the poses back, adds trigger overlaps the
 * solver does not report and then delivers the gathered events. The contact listener and both
 * extra trigger passes feed one table that counts touching pieces per collider pair, so a pair
 * raises one enter at its first piece and one exit at its last. The static queries use the current
 * instance and first sync the colliders on the layers they ask for.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace mc {
namespace {

// The constructor sets this, so the newest world wins; the destructor clears it only while it
// still points to the dying world. The static queries return an empty result while it is null.
Physics2D* g_instance = nullptr;

b2Vec2 B2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 V(const b2Vec2& v) {
    return {v.x, v.y};
}

// The fixture's user data holds the owning collider's address. It may be zero, so the callbacks
// check for null before they use the result.
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// Adapts a callable to Box2D's callback; returning false from it ends the query. The callable is
// held by reference, which is enough because QueryAABB finishes before Query returns.
template <class F>
struct QueryCallback final : b2QueryCallback {
    explicit QueryCallback(F& f) : fn(f) {}
    bool ReportFixture(b2Fixture* fixture) override { return fn(fixture); }
    F& fn;
};
template <class F>
void Query(const b2World& world, const b2AABB& box, F&& fn) {
    QueryCallback<F> cb(fn);
    world.QueryAABB(&cb, box);
}

// A ray through the broad phase that asks `accept` before it tests a fixture's shape: in a crowd most
// fixtures the ray's box meets are on layers the query does not look at.
template <class Accept, class F>
struct FilteredRay {
    const b2BroadPhase& broadPhase;
    Accept& accept;
    F& fn;
    // The returned value steers the walk of the tree: zero ends it, a positive value clips the ray
    // to that fraction, and a negative one leaves it as it is. Returning maxFraction for a
    // rejected fixture therefore keeps the current length.
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
        b2Fixture* fixture = proxy->fixture;
        if (!accept(fixture)) return input.maxFraction;
        b2RayCastOutput output;
        if (!fixture->RayCast(&output, input, proxy->childIndex)) return input.maxFraction;
        const float fraction = output.fraction;
        // Fractions count along the full ray, not the clipped part: from (0, 0) to (10, 0), a
        // fraction of 0.25 gives the point (2.5, 0).
        const b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
        return fn(fixture, point, output.normal, fraction);
    }
};
// The two ends must differ, as Box2D's tree asserts a ray of nonzero length; callers deal with
// zero lengths before they get here.
template <class Accept, class F>
void RayCast(const b2World& world, b2Vec2 from, b2Vec2 to, Accept&& accept, F& fn) {
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    FilteredRay<std::remove_reference_t<Accept>, F> ray{broadPhase, accept, fn};
    b2RayCastInput input;
    input.p1 = from;
    input.p2 = to;
    input.maxFraction = 1.0f;
    broadPhase.RayCast(&ray, input);
}

b2AABB Box(Vec2 lo, Vec2 hi) {
    b2AABB b;
    b.lowerBound = B2(lo);
    b.upperBound = B2(hi);
    return b;
}

// The query shape is tested by its child 0 alone, so it must be a single-child shape such as a
// circle or a polygon. The fixture's shape may have many children, and the first that overlaps
// settles the answer.
bool ShapeOverlaps(const b2Shape& query, const b2Transform& queryXf, const b2Fixture* f) {
    const b2Shape* s = f->GetShape();
    const b2Transform& xf = f->GetBody()->GetTransform();
    for (int32 child = 0; child < s->GetChildCount(); ++child)
        if (b2TestOverlap(&query, 0, s, child, queryXf, xf)) return true;
    return false;
}

}  // namespace

Rigidbody2D* RaycastHit2D::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}
Transform* RaycastHit2D::transform() const {
    return collider ? &collider->transform() : nullptr;
}
Transform* Collision2D::transform() const {
    return gameObject ? &gameObject->transform() : nullptr;
}

// ---- Box2D hooks ----

class Physics2D::Listener final : public b2ContactListener {
public:
    explicit Listener(Physics2D& p) : _p(p) {}
    // Runs inside the world's step, so it only records and leaves the handlers to Dispatch. The
    // velocities are copied now because the solver may change them before delivery.
    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        if (!a || !b) return;
        bool trigger = fa->IsSensor() || fb->IsSensor();
        Event raw;
        raw.velocityA = V(fa->GetBody()->GetLinearVelocity());
        raw.velocityB = V(fb->GetBody()->GetLinearVelocity());
        // Box2D computes no manifold points for sensors, so a trigger's event keeps its default
        // contact data.
        if (!trigger) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            raw.pointCount = std::min(contact->GetManifold()->pointCount, Collision2D::kMaxContacts);
            // Box2D's world normal points from fixture A to fixture B; DeliverTo turns it round
            // for side A.
            raw.normal = V(wm.normal);
            for (int i = 0; i < raw.pointCount; ++i) {
                raw.points[i] = V(wm.points[i]);
                raw.separations[i] = wm.separations[i];
            }
        }
        _p.PieceBegins(*a, *b, trigger, &raw);
    }
    // Box2D also calls this when a touching fixture is destroyed or its body is disabled. Exits
    // can thus be raised outside a step, and they wait in the event list for the next Dispatch.
    void EndContact(b2Contact* contact) override {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (a && b) _p.PieceEnds(PairKey(*a, *b), a, b);
    }

private:
    Physics2D& _p;
};

class Physics2D::Filter final : public b2ContactFilter {
public:
    explicit Filter(Physics2D& p) : _p(p) {}
    // Takes the place of Box2D's own category and mask rule: only the layer matrix decides, and a
    // fixture without a collider touches nothing.
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        if (!a || !b) return false;
        return _p._matrix.Collides(a->gameObject().layer(), b->gameObject().layer());
    }

private:
    Physics2D& _p;
};

// ---- pair table ----

Physics2D::PairTable::PairTable() : _slots(256) {}

namespace {
// The two ids sit in separate halves of the key, so the multiplication mixes them before the
// higher bits are taken. The mask works only while the table size is a power of two.
size_t Slot(uint64_t key, size_t mask) {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & mask;
}
}  // namespace

// Linear probing in which key 0 marks a free slot. The search ends because Insert keeps at least a
// quarter of the slots free.
Physics2D::Pair* Physics2D::PairTable::Find(uint64_t key) {
    const size_t mask = _slots.size() - 1;
    for (size_t i = Slot(key, mask);; i = (i + 1) & mask) {
        if (_slots[i].key == key) return &_slots[i];
        if (_slots[i].key == 0) return nullptr;
    }
}

// Returns the entry for the key, adding one with a count of 0 if there is none. With 256 slots the
// 193rd entry makes the table grow, since 193 * 4 exceeds 256 * 3. The reference holds only until
// the next insert or erase, as either may move entries.
Physics2D::Pair& Physics2D::PairTable::Insert(uint64_t key) {
    if ((_size + 1) * 4 > _slots.size() * 3) Grow();
    const size_t mask = _slots.size() - 1;
    size_t i = Slot(key, mask);
    while (_slots[i].key != 0 && _slots[i].key != key) i = (i + 1) & mask;
    if (_slots[i].key == 0) {
        _slots[i] = Pair{key, 0, false};
        ++_size;
    }
    return _slots[i];
}

void Physics2D::PairTable::Erase(uint64_t key) {
    const size_t mask = _slots.size() - 1;
    size_t i = Slot(key, mask);
    while (_slots[i].key != key) {
        if (_slots[i].key == 0) return;
        i = (i + 1) & mask;
    }
    // Backward-shift deletion keeps every probe chain unbroken without tombstones.
    size_t hole = i;
    // Walks the rest of the cluster and fills the hole with entries that may move back to it. The
    // walk stops at the first free slot, where no probe chain continues.
    for (size_t j = (hole + 1) & mask; _slots[j].key != 0; j = (j + 1) & mask) {
        size_t home = Slot(_slots[j].key, mask);
        // An entry must stay if its home slot lies after the hole and up to its own place, counted
        // round the end of the table. With 256 slots, a hole at 254 and an entry at 1, a home of
        // 255 stays put, while a home of 250 moves into the hole.
        bool between = hole <= j ? (home > hole && home <= j) : (home > hole || home <= j);
        if (between) continue;
        _slots[hole] = _slots[j];
        hole = j;
    }
    _slots[hole] = Pair{};
    --_size;
}

// Doubling changes the mask and so the home slots, which is why entries are inserted anew instead
// of copied across. Assigning the whole pair keeps its count and trigger flag. The doubled table
// is under half full, so these inserts cannot grow it again.
void Physics2D::PairTable::Grow() {
    std::vector<Pair> old(_slots.size() * 2);
    old.swap(_slots);
    _size = 0;
    for (const Pair& p : old)
        if (p.key != 0) Insert(p.key) = p;
}

void Physics2D::PairTable::Clear() {
    std::fill(_slots.begin(), _slots.end(), Pair{});
    _size = 0;
}

// Gives the same key for both argument orders by putting the smaller id in the high half: ids 7
// and 3 make 3 << 32 | 7 either way. For two different ids the low half is above zero, so the key
// never equals the free-slot mark.
uint64_t Physics2D::PairKey(const Collider2D& a, const Collider2D& b) {
    uint64_t x = a.creationId(), y = b.creationId();
    return x < y ? (x << 32) | y : (y << 32) | x;
}

// ---- lifetime ----

Physics2D::Physics2D(Host& host) : Physics2D(host, PhysicsSettings::Project()) {}

Physics2D::Physics2D(Host& host, const PhysicsSettings& settings) : _host(&host) {
    Init(settings);
    host.AddSubsystem(this);
    g_instance = this;
}

// The world keeps plain pointers to the listener and the filter, and both refer back to this
// object. All three must therefore live together until the destructor detaches them.
void Physics2D::Init(const PhysicsSettings& settings) {
    _projectGravity = settings.gravity;
    _world = std::make_unique<b2World>(B2(settings.gravity));
    _listener = std::make_unique<Listener>(*this);
    _filter = std::make_unique<Filter>(*this);
    _world->SetContactListener(_listener.get());
    _world->SetContactFilter(_filter.get());
    _matrix = settings.matrix;
    _defaultMaterial = settings.defaultMaterial;
    queriesHitTriggers = settings.queriesHitTriggers;
    queriesStartInColliders = settings.queriesStartInColliders;
    _bodies.reserve(1024);
    _colliders.reserve(2048);
    _events.reserve(512);
    _delivering.reserve(512);
    _gapNow.reserve(64);
    _gapBefore.reserve(64);
    _scratch.reserve(64);
    _adoptScratch.reserve(16);
}

// Bodies and colliders may outlive the world, so their links into it are cleared before the reset
// frees the Box2D bodies and fixtures they point to.
Physics2D::~Physics2D() {
    if (g_instance == this) g_instance = nullptr;
    // The host is used only if it is still the current one; otherwise the stored pointer may refer
    // to a host that is gone.
    if (Host::TryCurrent() == _host) _host->RemoveSubsystem(this);
    for (Rigidbody2D* rb : _bodies) {
        rb->_body = nullptr;
        rb->_physics = nullptr;
    }
    for (Collider2D* c : _colliders) {
        c->_physics = nullptr;
        c->_body = nullptr;
        c->_rigidbody = nullptr;
        c->_ownsBody = false;
        c->_fixtures.clear();
    }
    _world->SetContactListener(nullptr);
    _world->SetContactFilter(nullptr);
    _world.reset();
}

Physics2D* Physics2D::Instance() {
    return g_instance;
}

Vec2 Physics2D::gravity() const {
    return V(_world->GetGravity());
}

// Box2D does not integrate sleeping bodies, so those at rest would ignore the new gravity until
// something else woke them. Only dynamic bodies respond to gravity, hence the type test.
void Physics2D::SetGravity(Vec2 g) {
    _world->SetGravity(B2(g));
    for (Rigidbody2D* rb : _bodies)
        if (rb->_body->GetType() == b2_dynamicBody) rb->_body->SetAwake(true);
}

// The matrix changes before any collider is refiltered, because the filter reads it when Box2D
// asks again about a pair.
void Physics2D::SetLayerCollision(int a, int b, bool collide) {
    if (_matrix.Collides(a, b) == collide) return;
    _matrix.Set(a, b, collide);
    for (Collider2D* c : _colliders) {
        int l = c->gameObject().layer();
        if (l == a || l == b) Refilter(*c);
    }
}

// ---- registry ----

void Physics2D::AddBody(Rigidbody2D& rb) {
    _bodies.push_back(&rb);
}
void Physics2D::RemoveBody(Rigidbody2D& rb) {
    std::erase(_bodies, &rb);
}
void Physics2D::AddCollider(Collider2D& c) {
    _colliders.push_back(&c);
    // The rising number records registration order. Appending then leaves each layer list sorted
    // by it, which the merge in the masked SyncTransforms needs.
    c._registeredAt = ++_registrations;
    c._listedLayer = c.gameObject().layer();
    _byLayer[static_cast<size_t>(c._listedLayer)].push_back(&c);
}
void Physics2D::RemoveCollider(Collider2D& c) {
    std::erase(_colliders, &c);
    // Uses the layer the collider was listed under, as the object's current layer may already
    // differ and would point to the wrong list.
    std::erase(_byLayer[static_cast<size_t>(c._listedLayer)], &c);
}

// Marks the contacts to be filtered again and lets the next step look for new pairs. Box2D does
// not update a contact while neither body is awake, so this body and those it touches are woken.
void Physics2D::Refilter(Collider2D& c) {
    for (b2Fixture* f : c._fixtures) f->Refilter();
    if (c._body && c._body->GetType() != b2_staticBody) c._body->SetAwake(true);
    if (c._body)
        for (b2ContactEdge* e = c._body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

void Physics2D::OnLayerChanged(GameObject& object) {
    for (auto& comp : object.components()) {
        auto* c = dynamic_cast<Collider2D*>(comp.get());
        if (!c || !c->inWorld()) continue;
        if (int layer = object.layer(); layer != c->_listedLayer) {
            std::erase(_byLayer[static_cast<size_t>(c->_listedLayer)], c);
            auto& list = _byLayer[static_cast<size_t>(layer)];
            // Inserts by registration number instead of appending, to keep the target list sorted:
            // a collider numbered 5 goes between 3 and 8.
            list.insert(std::upper_bound(list.begin(), list.end(), c,
                                         [](const Collider2D* x, const Collider2D* y) {
                                             return x->_registeredAt < y->_registeredAt;
                                         }),
                        c);
            c->_listedLayer = layer;
        }
        Refilter(*c);
    }
}

// A scene without a gravity entry gets the project's value, so nothing carries over from the scene
// before. After a bad entry g is set back, in case the read had filled part of it.
void Physics2D::OnSceneLoaded(const nlohmann::json* settings) {
    Vec2 g = _projectGravity;
    if (settings && settings->is_object()) {
        auto it = settings->find("gravity");
        if (it != settings->end()) {
            const auto& j = *it;
            try {
                ReadContext none;
                FieldTraits<Vec2>::Read(j, g, none, "gravity");
            } catch (const DataError& e) {
                g = _projectGravity;
                Log::Error("scene settings: ", e.what(), "; using ", g.x, ", ", g.y);
            }
        }
    }
    SetGravity(g);
}

// ---- the step ----

void Physics2D::SyncTransforms() {
    // The count covers all transforms, so a frame in which none changed costs one comparison. The
    // pose keys below then find out which bodies and colliders were affected.
    if (Transform::changeCount() == _syncedAt) return;
    for (Rigidbody2D* rb : _bodies) {
        if (!rb->_body->IsEnabled()) continue;
        if (rb->PoseKey() != rb->_poseKey) PushIfMoved(*rb);
    }
    for (Collider2D* c : _colliders) SyncCollider(*c);
    _syncedAt = Transform::changeCount();
}

void Physics2D::SyncTransforms(LayerMask mask) {
    if (mask == LayerMask::Everything()) {
        SyncTransforms();
        return;
    }
    if (Transform::changeCount() == _syncedAt) return;
    // Enemies probe the ground from their frame ticks many times a frame, with everything moving in
    // between; a sync of the whole world for each probe walked every collider's parents each time.
    // A query sees only fixtures on its layers, so those (and their bodies) are what it needs. The
    // rest stays for the next full sync, so the world's stamp is not moved.
    constexpr int kMergedLists = 4;
    if (std::popcount(mask.bits) > kMergedLists) {
        for (Collider2D* c : _colliders)
            if (mask.Contains(c->gameObject().layer())) SyncForQuery(*c);
        return;
    }
    // Few layers (a ground probe looks at one or two): walk only their lists, merged back into
    // registration order so bodies are pushed in the same order as by the walk of every collider.
    const std::vector<Collider2D*>* lists[kMergedLists];
    size_t at[kMergedLists] = {};
    int n = 0;
    // Each pass takes the lowest set bit and clears it: a mask of 20 gives layers 2 and 4. At most
    // kMergedLists bits are set here, so the arrays cannot overflow.
    for (uint32_t bits = mask.bits; bits; bits &= bits - 1)
        if (const auto& list = _byLayer[static_cast<size_t>(std::countr_zero(bits))]; !list.empty())
            lists[n++] = &list;
    // Each round takes the list whose next collider was registered first, so lists numbered 1, 6
    // and 2, 5 are visited as 1, 2, 5, 6. The round that finds all lists used up leaves pick at -1
    // and ends the loop.
    for (;;) {
        int pick = -1;
        for (int i = 0; i < n; ++i)
            if (at[i] < lists[i]->size() &&
                (pick < 0 || (*lists[i])[at[i]]->_registeredAt < (*lists[pick])[at[pick]]->_registeredAt))
                pick = i;
        if (pick < 0) break;
        SyncForQuery(*(*lists[pick])[at[pick]++]);
    }
}

// The body is pushed before its collider is compared, the same order as in the full sync. A
// collider without a rigidbody goes straight to SyncCollider.
void Physics2D::SyncForQuery(Collider2D& c) {
    if (Rigidbody2D* rb = c._rigidbody;
        rb && rb->_body && rb->_body->IsEnabled() && rb->PoseKey() != rb->_poseKey)
        PushIfMoved(*rb);
    SyncCollider(c);
}

namespace {
// Code that writes a pose an object already has (an animator holding the last key of a clip, a
// sprite placed each frame) moves nothing; a push would still teleport the body, wake it and
// everything on it, and make the next step search the broad phase for new pairs.
bool SamePose(const b2Body& body, const Affine& world, float degrees) {
    const b2Vec2& p = body.GetPosition();
    // In degrees, the way the pose was written back to the transform.
    return p.x == world.tx && p.y == world.ty && body.GetAngle() * kRad2Deg == degrees;
}
}  // namespace

// For an unchanged pose only the key is refreshed, so the next sync skips this body without
// comparing poses again.
void Physics2D::PushIfMoved(Rigidbody2D& rb) {
    if (SamePose(*rb._body, rb.transform().localToWorld(), rb.transform().rotation())) {
        rb._poseKey = rb.PoseKey();
        return;
    }
    rb.PushPose();
}

// Works in two parts after the key test. A collider that owns its body moves that body to the
// transform; then, for any collider, the shape is rebuilt if its placement within the body has
// changed. Moving an object as a whole thus need not rebuild its fixtures.
void Physics2D::SyncCollider(Collider2D& collider) {
    Collider2D* c = &collider;
    uint64_t key = c->PoseKey();
    if (key == c->_poseKey) return;
    c->_poseKey = key;
    if (c->_ownsBody) {
        Affine m = c->transform().localToWorld();
        if (float degrees = c->transform().rotation(); !SamePose(*c->_body, m, degrees)) {
            // What rests on it wakes too, or it would sleep on in mid-air where the shape was.
            for (b2ContactEdge* e = c->_body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
            c->_body->SetTransform({m.tx, m.ty}, degrees * kDeg2Rad);
            c->WakeAround();
        }
    }
    Affine rel = c->ToBody();
    const Affine& was = c->_toBody;
    // The tolerance is absolute up to 1 and relative above it: around 500 a difference of 0.0005
    // still counts as equal, around 0.2 only 0.000001 does. Without it, rounding in the matrices
    // would set off rebuilds.
    constexpr float e = 1e-6f;
    auto near = [](float p, float q) {
        return std::fabs(p - q) <= e * std::max(1.0f, std::max(std::fabs(p), std::fabs(q)));
    };
    if (near(rel.a, was.a) && near(rel.b, was.b) && near(rel.c, was.c) && near(rel.d, was.d) &&
        near(rel.tx, was.tx) && near(rel.ty, was.ty))
        return;
    // Stored only when a rebuild follows. Small drifts are therefore measured against the matrix
    // the fixtures were built from, and add up until they pass the tolerance.
    c->_toBody = rel;
    c->Rebuild(false);
}

// Move and rotate targets become velocities for this one step, so the body travels there through
// the solver and can push what it meets. The step must be greater than zero, as both velocities
// are divided by it.
void Physics2D::OnPhysicsStep(float step) {
    SyncTransforms();
    for (Rigidbody2D* rb : _bodies) {
        if (!rb->_hasMoveTarget && !rb->_hasRotateTarget) continue;
        b2Body* b = rb->_body;
        // Saved because the target's velocity must not outlive the step; the loop after the step
        // puts the old values back.
        rb->_savedVelocity = V(b->GetLinearVelocity());
        rb->_savedAngular = b->GetAngularVelocity();
        if (rb->_hasMoveTarget) {
            // With 0.3 left to go and a step of 0.02, the body gets a speed of 15 for this step.
            Vec2 delta = rb->_moveTarget - V(b->GetPosition());
            // Box2D caps a step's travel; a longer move is a jump.
            if (delta.Length() > 0.9f * b2_maxTranslation)
                b->SetTransform(B2(rb->_moveTarget), b->GetAngle());
            else
                b->SetLinearVelocity(B2(delta / step));
        }
        if (rb->_hasRotateTarget)
            b->SetAngularVelocity((rb->_rotateTarget * kDeg2Rad - b->GetAngle()) / step);
        b->SetAwake(true);
    }

    // Must run after the targets are applied and before the step. A body that jumped to its target
    // then starts its sweep there, so the jump itself crosses nothing.
    NoteSweptStarts();
    _world->Step(step, kVelocityIterations, kPositionIterations);
    ++_stepCount;

    for (Rigidbody2D* rb : _bodies) {
        if (!rb->_hasMoveTarget && !rb->_hasRotateTarget) continue;
        b2Body* b = rb->_body;
        if (rb->_hasMoveTarget) b->SetLinearVelocity(B2(rb->_savedVelocity));
        if (rb->_hasRotateTarget) b->SetAngularVelocity(rb->_savedAngular);
        // The flags tell this loop which velocities to restore, so they are cleared only here and
        // not where the targets are applied.
        rb->_hasMoveTarget = rb->_hasRotateTarget = false;
    }
    // The poses are written first so that handlers see the transforms of this step. Both trigger
    // passes come before Dispatch so that their events go out in the same step.
    WriteBack();
    KinematicTriggerPass();
    SweptTriggerPass();
    Dispatch();
}

// Records where each enabled, dynamic, continuous body with at least one trigger fixture stands
// before the step. One entry per body is enough, hence the break.
void Physics2D::NoteSweptStarts() {
    _sweptStarts.clear();
    for (Rigidbody2D* rb : _bodies) {
        b2Body* b = rb->_body;
        if (!b->IsEnabled() || !b->IsBullet() || b->GetType() != b2_dynamicBody) continue;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            if (f->IsSensor() && ColliderOf(f)) {
                _sweptStarts.push_back({Handle<Rigidbody2D>(rb), V(b->GetPosition())});
                break;
            }
        }
    }
}

// Box2D's continuous step sweeps solid shapes only: a fast trigger would step over a body thinner
// than one step's travel. Each continuous body with triggers casts its path over the step; what the
// path crossed is touched in path order, and let go after the next step unless still touching.
void Physics2D::SweptTriggerPass() {
    // Lets go of the last step's crossings. If the body stopped inside the other collider, Box2D's
    // own contact has begun by now and the count is 2, so this brings it to 1 and no exit is
    // raised. If it flew through, the count drops to 0 and the exit follows.
    for (const GapPair& p : _sweptBefore) PieceEnds(p.key, p.a.get(), p.b.get());
    _sweptBefore.clear();
    for (const SweptStart& s : _sweptStarts) {
        Rigidbody2D* rb = s.body.get();
        if (!rb || !rb->_body->IsEnabled()) continue;
        b2Body* body = rb->_body;
        const b2Vec2 to = body->GetPosition();
        // Besides saving work, this keeps a resting body from casting a ray of zero length.
        if ((V(to) - s.from).Length() < b2_linearSlop) continue;
        _sweptHits.clear();
        auto fn = [&](b2Fixture* g, const b2Vec2&, const b2Vec2&, float fraction) -> float {
            Collider2D* cb = ColliderOf(g);
            if (!cb || g->GetBody() == body) return -1.0f;
            // One crossed fixture gives a hit for each trigger fixture of the body whose layer may
            // touch it. A pair can appear several times; each appearance is counted below and
            // released once in the next step.
            for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
                Collider2D* ca = ColliderOf(f);
                if (!ca || !f->IsSensor() ||
                    !_matrix.Collides(ca->gameObject().layer(), cb->gameObject().layer()))
                    continue;
                _sweptHits.push_back({fraction, ca, cb});
            }
            return 1.0f;  // every crossing, not only the nearest
        };
        // Repeats the callback's conditions ahead of the shape test, so fixtures no trigger of
        // this body can touch are dropped cheaply.
        auto crosses = [&](b2Fixture* g) {
            Collider2D* other = ColliderOf(g);
            if (!other || g->GetBody() == body) return false;
            for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
                if (Collider2D* own = ColliderOf(f);
                    own && f->IsSensor() &&
                    _matrix.Collides(own->gameObject().layer(), other->gameObject().layer()))
                    return true;
            return false;
        };
        RayCast(*_world, B2(s.from), to, crosses, fn);
        std::sort(_sweptHits.begin(), _sweptHits.end(),
                  [](const SweptHit& x, const SweptHit& y) { return x.fraction < y.fraction; });
        for (const SweptHit& h : _sweptHits) {
            PieceBegins(*h.self, *h.other, true, nullptr);
            _sweptBefore.push_back(
                {PairKey(*h.self, *h.other), Handle<Collider2D>(h.self), Handle<Collider2D>(h.other)});
        }
    }
}

void Physics2D::WriteBack() {
    // Read before any pose is written. If the transforms already matched the world, the writes
    // below may move the stamp along; if something else had changed one, the old stamp stays and
    // the next sync still finds it.
    const bool inSync = Transform::changeCount() == _syncedAt;
    for (Rigidbody2D* rb : _bodies) {
        b2Body* b = rb->_body;
        // A body that fell asleep in this step still moved in it: its last pose is written too, or
        // the transform would keep the one before and hand it back at the next push.
        if (!b->IsEnabled() || b->GetType() == b2_staticBody) continue;
        const bool awake = b->IsAwake();
        // The exchange clears the flag and returns its old value, so a body that has just fallen
        // asleep is written one last time and skipped from then on.
        if (!awake && !std::exchange(rb->_awakeAtWriteBack, false)) continue;
        rb->_awakeAtWriteBack = awake;
        Transform& t = rb->transform();
        const b2Vec2& p = b->GetPosition();
        Vec3 now = t.position();
        // Physics has no depth, so the object keeps its own z. Equal values are not written, as
        // that could raise the change count for nothing.
        if (now.x != p.x || now.y != p.y) t.SetPosition({p.x, p.y, now.z});
        float degrees = b->GetAngle() * kRad2Deg;
        if (t.rotation() != degrees) t.SetRotation(degrees);
        // Takes the key of the pose just written, or the next sync would treat it as a move made
        // by game code.
        rb->_poseKey = rb->PoseKey();
    }
    // What moved here is the bodies' own doing; the world already matches it.
    if (inSync) _syncedAt = Transform::changeCount();
}

// Box2D makes no contact unless a body is dynamic; triggers on kinematic bodies still report their
// overlaps with static and kinematic colliders, found here by overlap tests after each step.
void Physics2D::KinematicTriggerPass() {
    _gapNow.clear();
    for (Rigidbody2D* rb : _bodies) {
        b2Body* body = rb->_body;
        if (!body->IsEnabled() || body->GetType() != b2_kinematicBody) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* ca = ColliderOf(f);
            if (!ca) continue;
            for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                // The callback returns true on every path because false would end the query and
                // lose the remaining fixtures. The boxes in the tree are padded, so a candidate
                // counts only after the overlap test.
                Query(*_world, f->GetAABB(child), [&](b2Fixture* g) {
                    b2Body* other = g->GetBody();
                    Collider2D* cb = ColliderOf(g);
                    // Pairs with a dynamic body get a real Box2D contact and reach the table
                    // through the listener; taking them here too would count them twice.
                    if (!cb || other == body || other->GetType() == b2_dynamicBody) return true;
                    // Two kinematic bodies find each other from both sides. Only the side whose
                    // collider has the lower id reports the pair.
                    if (other->GetType() == b2_kinematicBody && cb->creationId() < ca->creationId())
                        return true;
                    if (!f->IsSensor() && !g->IsSensor()) return true;
                    if (!_matrix.Collides(ca->gameObject().layer(), cb->gameObject().layer())) return true;
                    const b2Shape* gs = g->GetShape();
                    for (int32 gc = 0; gc < gs->GetChildCount(); ++gc) {
                        if (b2TestOverlap(f->GetShape(), child, gs, gc, body->GetTransform(),
                                          other->GetTransform())) {
                            _gapNow.push_back(
                                {PairKey(*ca, *cb), Handle<Collider2D>(ca), Handle<Collider2D>(cb)});
                            break;
                        }
                    }
                    return true;
                });
            }
        }
    }
    // The merge below needs both lists ordered by key and free of repeats. Colliders with several
    // fixtures or children can add the same pair more than once.
    std::sort(_gapNow.begin(), _gapNow.end());
    _gapNow.erase(std::unique(_gapNow.begin(), _gapNow.end(),
                              [](const GapPair& x, const GapPair& y) { return x.key == y.key; }),
                  _gapNow.end());
    // Walks the new and the old list together: with keys 2, 5 now and 5, 9 before, pair 2 begins,
    // 5 goes on without an event and 9 ends.
    size_t i = 0, j = 0;
    while (i < _gapNow.size() || j < _gapBefore.size()) {
        if (j == _gapBefore.size() || (i < _gapNow.size() && _gapNow[i].key < _gapBefore[j].key)) {
            const GapPair& n = _gapNow[i++];
            PieceBegins(*n.a.get(), *n.b.get(), true, nullptr);
        } else if (i == _gapNow.size() || _gapBefore[j].key < _gapNow[i].key) {
            const GapPair& gone = _gapBefore[j++];
            // The old handles may be empty if a collider was destroyed since the last step. The
            // stored key still finds the table entry, so the count is released either way.
            PieceEnds(gone.key, gone.a.get(), gone.b.get());
        } else {
            ++i;
            ++j;
        }
    }
    _gapNow.swap(_gapBefore);
}

// Only the first piece of a pair raises an event. A box that slides over two edges of one collider
// counts 1, 2, 1, 0 and so gives one enter and one exit. The contact data are those of the first
// piece, and later pieces only add to the count.
void Physics2D::PieceBegins(Collider2D& a, Collider2D& b, bool trigger, const Event* raw) {
    uint64_t key = PairKey(a, b);
    if (Pair* p = _pairs.Find(key)) {
        ++p->count;
        return;
    }
    Pair& p = _pairs.Insert(key);
    p.count = 1;
    p.trigger = trigger;
    Event e = raw ? *raw : Event{};
    e.a = Handle<Collider2D>(&a);
    e.b = Handle<Collider2D>(&b);
    e.kind = trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter;
    _events.push_back(e);
}

// An unknown key is ignored. The entry is erased even if a collider is already gone, but an exit
// is raised only when both are still there to be named.
void Physics2D::PieceEnds(uint64_t key, Collider2D* a, Collider2D* b) {
    Pair* p = _pairs.Find(key);
    if (!p || --p->count > 0) return;
    // Copied before the erase, which may move another pair into this slot. It is the kind noted at
    // the first piece, so the exit matches the enter.
    bool trigger = p->trigger;
    _pairs.Erase(key);
    if (!a || !b) return;
    Event e;
    e.a = Handle<Collider2D>(a);
    e.b = Handle<Collider2D>(b);
    e.kind = trigger ? EventKind::TriggerExit : EventKind::CollisionExit;
    if (a->_body) e.velocityA = V(a->_body->GetLinearVelocity());
    if (b->_body) e.velocityB = V(b->_body->GetLinearVelocity());
    _events.push_back(e);
}

// ---- delivery ----

void Physics2D::Dispatch() {
    // Events raised by the handlers themselves (exits of what they switch off) wait for the next step.
    _delivering.swap(_events);
    // New events go to the other list, so this one does not grow while handlers run. Clearing it
    // afterwards keeps its memory for the next swap.
    for (size_t i = 0; i < _delivering.size(); ++i) Deliver(_delivering[i]);
    _delivering.clear();
}

// An enter is dropped if either collider has left the world since it was recorded. An exit is
// still delivered, so handlers can undo what they did on enter.
void Physics2D::Deliver(const Event& e) {
    Collider2D* a = e.a.get();
    Collider2D* b = e.b.get();
    if (!a || !b) return;
    bool enter = e.kind == EventKind::TriggerEnter || e.kind == EventKind::CollisionEnter;
    if (enter && (!a->inWorld() || !b->inWorld())) return;
    // Tells the collider's own object first, then the object of its rigidbody if that is another
    // one, so a body on a parent hears about its child colliders.
    auto side = [&](Collider2D& self, Collider2D& other, bool sideA) {
        GameObject& own = self.gameObject();
        DeliverTo(own, self, other, e, sideA);
        Rigidbody2D* rb = self.attachedRigidbody();
        if (rb && e.a.get() && e.b.get() && &rb->gameObject() != &own)
            DeliverTo(rb->gameObject(), self, other, e, sideA);
    };
    side(*a, *b, true);
    // The handlers of the first side may have destroyed either collider, so the handles are asked
    // again instead of using a and b.
    if (!e.a.get() || !e.b.get()) return;
    side(*b, *a, false);
}

void Physics2D::DeliverTo(GameObject& target, Collider2D& self, Collider2D& other, const Event& e,
                          bool sideA) {
    if (!target.activeInHierarchy()) return;
    Collision2D col;
    bool collision = e.kind == EventKind::CollisionEnter || e.kind == EventKind::CollisionExit;
    if (collision) {
        col.collider = &other;
        col.rigidbody = other.attachedRigidbody();
        col.gameObject = &other.gameObject();
        col.otherCollider = &self;
        // With A moving at 3 and B at -1, side A is given -4 and side B 4.
        col.relativeVelocity = sideA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
        // The recorded normal runs from A to B, while a handler expects it from the other collider
        // towards its own. An exit event carries no normal, so it stays zero.
        col.normal = sideA ? -e.normal : e.normal;
        col.contactCount = e.pointCount;
        for (int i = 0; i < e.pointCount; ++i) col.contacts[i] = {e.points[i], col.normal, e.separations[i]};
    }
    Handle<GameObject> keep(&target);
    Handle<Collider2D> otherAlive(&other);
    // The count is taken before the first handler runs, so components added by a handler do not
    // get this event. The second bound in the loop covers components that a handler removed.
    const size_t count = target.components().size();
    for (size_t i = 0; i < count && i < target.components().size(); ++i) {
        // Checked before each call, because the previous handler may have destroyed or switched
        // off the target, or destroyed the other collider that is about to be passed on.
        if (!keep || !otherAlive || !target.activeInHierarchy()) return;
        Component* c = target.components()[i].get();
        switch (e.kind) {
            case EventKind::TriggerEnter:
                c->OnTriggerEnter2D(other);
                break;
            case EventKind::TriggerExit:
                c->OnTriggerExit2D(other);
                break;
            case EventKind::CollisionEnter:
                c->OnCollisionEnter2D(col);
                break;
            case EventKind::CollisionExit:
                c->OnCollisionExit2D(col);
                break;
        }
    }
}

// ---- queries ----

bool Physics2D::Accepts(b2Fixture* f, LayerMask mask) const {
    Collider2D* c = ColliderOf(f);
    if (!c || !mask.Contains(c->gameObject().layer())) return false;
    return queriesHitTriggers || !f->IsSensor();
}

// A collider can own several fixtures, and each is reported by the query; this keeps it in the
// result once.
void Physics2D::AddUnique(std::vector<Collider2D*>& out, Collider2D* c) {
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
}

// Orders by rising z, then by creation id, so results do not depend on the order in which the tree
// was walked. Entries (z 2, id 1), (0, 5), (0, 3) come out with ids 3, 5, 1.
void Physics2D::SortByDepth(std::vector<Collider2D*>& list) {
    if (list.size() < 2) return;
    // Few entries: insertion sort on (world z, creation), z read once per entry.
    struct Keyed {
        float z;
        uint32_t id;
        Collider2D* c;
    };
    // Kept between calls to save allocations, so calls must stay on one thread.
    static std::vector<Keyed> keyed;
    keyed.clear();
    for (Collider2D* c : list) keyed.push_back({c->transform().position().z, c->creationId(), c});
    for (size_t i = 1; i < keyed.size(); ++i) {
        Keyed k = keyed[i];
        size_t j = i;
        while (j > 0 && (keyed[j - 1].z > k.z || (keyed[j - 1].z == k.z && keyed[j - 1].id > k.id))) {
            keyed[j] = keyed[j - 1];
            --j;
        }
        keyed[j] = k;
    }
    for (size_t i = 0; i < keyed.size(); ++i) list[i] = keyed[i].c;
}

namespace {

// Colliders containing `point` that pass `accept`, into `out` (each once).
template <class Accept>
void CollidersAt(const b2World& world, Vec2 point, Accept&& accept, std::vector<Collider2D*>& out) {
    // The box only has to be large enough to query the tree; TestPoint makes the decision. Box2D's
    // TestPoint is false for edges, so an edge collider is not found by its point.
    constexpr float r = 1e-4f;
    b2Vec2 p = B2(point);
    Query(world, Box(point - Vec2{r, r}, point + Vec2{r, r}), [&](b2Fixture* f) {
        if (accept(f) && f->TestPoint(p)) {
            Collider2D* c = ColliderOf(f);
            if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
        }
        return true;
    });
}

}  // namespace

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    Physics2D* p = g_instance;
    if (!p) return {};
    p->SyncTransforms(mask);
    // Infinity and NaN both fail the finite test and are treated as unbounded, which keeps the end
    // point and the later multiplication finite.
    if (!std::isfinite(distance) || distance > kUnboundedDistance) distance = kUnboundedDistance;
    Vec2 d = direction.Normalized();
    // Without a direction or a length there is no ray to cast, so the call becomes a point test at
    // the origin.
    bool pointOnly = d.SqrLength() == 0 || distance <= 0;

    RaycastHit2D hit;
    if (pointOnly) {
        if (!p->queriesStartInColliders) return hit;
        auto& inside = p->_scratch;
        inside.clear();
        CollidersAt(
            *p->_world, origin, [&](b2Fixture* f) { return p->Accepts(f, mask); }, inside);
        // Picks the collider created first, so the answer does not hang on the tree's order.
        for (Collider2D* c : inside)
            if (!hit.collider || c->creationId() < hit.collider->creationId()) hit.collider = c;
        inside.clear();
        if (hit.collider) {
            hit.point = origin;
            hit.normal = -d;
        }
        return hit;
    }

    // Box2D skips shapes that contain the start; we report them as hit at the start. Every fixture
    // containing the start has a box the ray meets, clipped or not, so the ray's own walk of the tree
    // finds them too, without a second walk for a point test.
    const bool startInside = p->queriesStartInColliders;
    const b2Vec2 from = B2(origin);
    Collider2D* first = nullptr;
    // Does two jobs while the ray walks the tree: it filters fixtures and notes the earliest
    // created collider that contains the start. This is why the start test needs no query of its
    // own.
    auto accept = [&](b2Fixture* f) {
        if (!p->Accepts(f, mask)) return false;
        if (startInside && f->TestPoint(from)) {
            Collider2D* c = ColliderOf(f);
            if (!first || c->creationId() < first->creationId()) first = c;
        }
        return true;
    };
    // Lies beyond the largest possible fraction of 1, so the first hit is taken.
    float best = 2;
    uint32_t bestId = 0;
    auto fn = [&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) -> float {
        if (!p->Accepts(f, mask)) return -1;
        Collider2D* c = ColliderOf(f);
        if (fraction < best || (fraction == best && c->creationId() < bestId)) {
            best = fraction;
            bestId = c->creationId();
            hit.collider = c;
            hit.point = V(point);
            hit.normal = V(normal);
        }
        // Zero ends the walk; while the start's own colliders are looked for it must go on.
        return startInside && fraction <= 0 ? std::numeric_limits<float>::min() : fraction;
    };
    RayCast(*p->_world, from, B2(origin + d * distance), accept, fn);
    // A collider around the start comes before any surface the ray met, so the hit is built afresh
    // and what the callback stored is dropped.
    if (first) {
        hit = RaycastHit2D{};
        hit.collider = first;
        hit.point = origin;
        hit.normal = -d;
        return hit;
    }
    if (hit.collider) {
        hit.fraction = best;
        // Uses the clamped length: a fraction of 0.25 on a ray of 8 gives a distance of 2.
        hit.distance = best * distance;
    }
    return hit;
}

int Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                          std::vector<RaycastHit2D>& out) {
    out.clear();
    Physics2D* p = g_instance;
    if (!p) return 0;
    p->SyncTransforms(mask);
    if (!std::isfinite(distance) || distance > kUnboundedDistance) distance = kUnboundedDistance;
    Vec2 d = direction.Normalized();
    if (p->queriesStartInColliders) {
        auto& inside = p->_scratch;
        inside.clear();
        CollidersAt(
            *p->_world, origin, [&](b2Fixture* f) { return p->Accepts(f, mask); }, inside);
        // These go into the list before the ray is cast. The callback looks each collider up
        // there, so one that contains the start is not listed a second time.
        for (Collider2D* c : inside) {
            RaycastHit2D h;
            h.collider = c;
            h.point = origin;
            h.normal = -d;
            out.push_back(h);
        }
        inside.clear();
    }
    if (d.SqrLength() > 0 && distance > 0) {
        auto fn = [&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) -> float {
            if (!p->Accepts(f, mask)) return -1;
            Collider2D* c = ColliderOf(f);
            // A collider made of several pieces keeps one entry with its nearest hit. Returning 1
            // leaves the ray at full length, so farther colliders are still found.
            for (RaycastHit2D& h : out) {
                if (h.collider != c) continue;
                if (fraction < h.fraction) {
                    h.fraction = fraction;
                    h.point = V(point);
                    h.normal = V(normal);
                }
                return 1;
            }
            RaycastHit2D h;
            h.collider = c;
            h.point = V(point);
            h.normal = V(normal);
            h.fraction = fraction;
            out.push_back(h);
            return 1;
        };
        RayCast(
            *p->_world, B2(origin), B2(origin + d * distance),
            [&](b2Fixture* f) { return p->Accepts(f, mask); }, fn);
    }
    for (RaycastHit2D& h : out) h.distance = h.fraction * distance;
    // The tree reports hits in no useful order, so they are sorted nearest first, with the
    // creation id deciding between equal fractions.
    std::sort(out.begin(), out.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
        return x.fraction != y.fraction ? x.fraction < y.fraction
                                        : x.collider->creationId() < y.collider->creationId();
    });
    return static_cast<int>(out.size());
}

RaycastHit2D Physics2D::Linecast(Vec2 start, Vec2 end, LayerMask mask) {
    Vec2 d = end - start;
    float length = d.Length();
    // Points this close give no dependable direction, and dividing by a length of zero must be
    // avoided, so the line is treated as a point.
    if (length < 1e-6f) return Raycast(start, {}, 0, mask);
    RaycastHit2D hit = Raycast(start, d / length, length, mask);
    return hit;
}

int Physics2D::LinecastAll(Vec2 start, Vec2 end, LayerMask mask, std::vector<RaycastHit2D>& out) {
    Vec2 d = end - start;
    float length = d.Length();
    if (length < 1e-6f) return RaycastAll(start, {}, 0, mask, out);
    return RaycastAll(start, d / length, length, mask, out);
}

int Physics2D::OverlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>& out) {
    out.clear();
    Physics2D* p = g_instance;
    if (!p) return 0;
    // Written as a negation so that NaN also takes the point test, along with zero and negative
    // radii.
    if (!(radius > 0)) return OverlapPointAll(center, mask, out);
    p->SyncTransforms(mask);
    b2CircleShape circle;
    circle.m_p.SetZero();
    circle.m_radius = radius;
    b2Transform xf;
    xf.Set(B2(center), 0);
    Query(*p->_world, Box(center - Vec2{radius, radius}, center + Vec2{radius, radius}), [&](b2Fixture* f) {
        // The tree's boxes are padded: confirm each candidate against the real shapes.
        if (p->Accepts(f, mask) && ShapeOverlaps(circle, xf, f)) p->AddUnique(out, ColliderOf(f));
        return true;
    });
    p->SortByDepth(out);
    return static_cast<int>(out.size());
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, LayerMask mask) {
    Physics2D* p = g_instance;
    if (!p) return nullptr;
    // The shared buffer serves as the output list, so OverlapCircleAll and what it calls must not
    // use _scratch for themselves. The list comes back sorted, so its front has the lowest z.
    std::vector<Collider2D*>& found = p->_scratch;
    OverlapCircleAll(center, radius, mask, found);
    Collider2D* first = found.empty() ? nullptr : found.front();
    found.clear();
    return first;
}

// Finds colliders whose area contains the point, in the same depth order as the other overlap
// queries.
int Physics2D::OverlapPointAll(Vec2 point, LayerMask mask, std::vector<Collider2D*>& out) {
    out.clear();
    Physics2D* p = g_instance;
    if (!p) return 0;
    p->SyncTransforms(mask);
    CollidersAt(
        *p->_world, point, [&](b2Fixture* f) { return p->Accepts(f, mask); }, out);
    p->SortByDepth(out);
    return static_cast<int>(out.size());
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask) {
    Physics2D* p = g_instance;
    if (!p) return nullptr;
    std::vector<Collider2D*>& found = p->_scratch;
    OverlapPointAll(point, mask, found);
    Collider2D* first = found.empty() ? nullptr : found.front();
    found.clear();
    return first;
}

int Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angle, LayerMask mask,
                             std::vector<Collider2D*>& out) {
    out.clear();
    Physics2D* p = g_instance;
    if (!p) return 0;
    p->SyncTransforms(mask);
    // Negative sizes count by their magnitude, and the lower limit keeps a flat box a valid
    // polygon: a size of (4, 0) gives half extents of 2 and 0.0005.
    float hx = std::max(std::fabs(size.x) * 0.5f, 0.0005f), hy = std::max(std::fabs(size.y) * 0.5f, 0.0005f);
    b2PolygonShape box;
    box.SetAsBox(hx, hy);
    // Box2D gives polygons a thin skin by default. Zero removes it from the query box, so its size
    // adds nothing to the overlap test.
    box.m_radius = 0;
    b2Transform xf;
    xf.Set(B2(center), angle * kDeg2Rad);
    b2AABB bounds;
    // The bounds enclose the box after rotation, so candidates under its turned corners are not
    // missed.
    box.ComputeAABB(&bounds, xf, 0);
    Query(*p->_world, bounds, [&](b2Fixture* f) {
        if (p->Accepts(f, mask) && ShapeOverlaps(box, xf, f)) p->AddUnique(out, ColliderOf(f));
        return true;
    });
    p->SortByDepth(out);
    return static_cast<int>(out.size());
}

Collider2D* Physics2D::OverlapBox(Vec2 center, Vec2 size, float angle, LayerMask mask) {
    Physics2D* p = g_instance;
    if (!p) return nullptr;
    std::vector<Collider2D*>& found = p->_scratch;
    OverlapBoxAll(center, size, angle, mask, found);
    Collider2D* first = found.empty() ? nullptr : found.front();
    found.clear();
    return first;
}

// Unlike the static queries it syncs everything, and it accepts triggers whatever
// queriesHitTriggers says, as its filter looks at the layer alone.
Collider2D* Physics2D::PickCollider(Vec2 worldPoint) {
    SyncTransforms();
    auto& found = _scratch;
    found.clear();
    CollidersAt(
        *_world, worldPoint,
        [&](b2Fixture* f) {
            Collider2D* c = ColliderOf(f);
            return c && kDefaultRaycastLayers.Contains(c->gameObject().layer());
        },
        found);
    Collider2D* top = nullptr;
    float topZ = 0;
    for (Collider2D* c : found) {
        float z = c->transform().position().z;
        // The lowest z wins, and at equal z the newest collider does, the reverse of the tie in
        // SortByDepth: of ids 4 and 9 at the same depth this returns 9, while OverlapPoint would
        // return 4.
        if (!top || z < topZ || (z == topZ && c->creationId() > top->creationId())) {
            top = c;
            topZ = z;
        }
    }
    found.clear();
    return top;
}

GameObject* Physics2D::PickObject(Vec2 worldPoint) {
    Collider2D* c = PickCollider(worldPoint);
    return c ? &c->gameObject() : nullptr;
}

}  // namespace mc

#if MC_SHARED_BOX2D
// Box2D 2.4 reads the wall clock around each phase of each island it solves (one island per body in
// flight) to fill a profile nothing here reads: about a tenth of a busy frame. The shared library calls
// its timer through its procedure table, so these definitions take the place of its own; a static
// Box2D keeps its own timer and this stays out of the build.
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
// No start time is kept, so there is nothing to restart, and the elapsed time below is a constant
// zero.
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const {
    return 0;
}
#endif
