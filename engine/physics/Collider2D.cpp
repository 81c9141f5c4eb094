/*
 * Keeps a collider's Box2D fixtures in step with its shape, pose and material. Enabling runs
 * EnterWorld, which picks a body, stores the map into that body's frame and calls Rebuild; Rebuild
 * asks the subclass for pieces and makes a fixture from each. Later shape changes go through
 * Rebuild again, material changes through ApplyMaterial, and LeaveWorld undoes it all. A non-null
 * _physics marks the collider as in the world, and then _body is set too.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Host.h"
#include "engine/data/Fields.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace mc {
namespace {

uint32_t g_nextSerial = 1;

b2Vec2 B2(Vec2 v) {
    return {v.x, v.y};
}

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Shoelace sum, positive for counter-clockwise points. The unit square (0,0), (1,0), (1,1), (0,1)
// sums to 2, halved to 1.
float SignedArea(const Vec2* p, int n) {
    float a = 0;
    for (int i = 0; i < n; ++i) a += Cross(p[i], p[(i + 1) % n]);
    return 0.5f * a;
}

}  // namespace

Collider2D::Collider2D() : _serial(g_nextSerial++) {}

Collider2D::~Collider2D() {
    // Does nothing if OnDisable has already taken the collider out.
    LeaveWorld();
}

void Collider2D::Bind(FieldIO& io) {
    Component::Bind(io);
    io("isTrigger", _isTrigger);
    io("offset", _offset);
    io("sharedMaterial", _sharedMaterial);
}

void Collider2D::OnEnable() {
    EnterWorld();
}
void Collider2D::OnDisable() {
    LeaveWorld();
}

void Collider2D::SetTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    // Forced, because the in-place path reshapes fixtures but leaves their sensor flag as it was.
    if (_physics) Rebuild(true);
}

void Collider2D::SetOffset(Vec2 offset) {
    if (_offset == offset) return;
    _offset = offset;
    ShapeChanged();
}

void Collider2D::SetSharedMaterial(const PhysicsMaterial2D* material) {
    _sharedMaterial = AssetRef<PhysicsMaterial2D>(material, material ? material->name : std::string());
    ApplyMaterial();
}

float Collider2D::friction() const {
    if (_sharedMaterial) return _sharedMaterial->friction;
    if (Rigidbody2D* rb = attachedRigidbody(); rb && rb->sharedMaterial())
        return rb->sharedMaterial()->friction;
    if (_physics) return _physics->defaultMaterial().friction;
    return PhysicsSettings::Project().defaultMaterial.friction;
}

float Collider2D::bounciness() const {
    if (_sharedMaterial) return _sharedMaterial->bounciness;
    if (Rigidbody2D* rb = attachedRigidbody(); rb && rb->sharedMaterial())
        return rb->sharedMaterial()->bounciness;
    if (_physics) return _physics->defaultMaterial().bounciness;
    return PhysicsSettings::Project().defaultMaterial.bounciness;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // In the world the cached body is the one the fixtures hang on; outside it the parents are
    // searched on each call.
    return _physics ? _rigidbody : FindBody();
}

Rigidbody2D* Collider2D::FindBody() const {
    // Starts at the collider's own object and climbs, so the nearest body wins. One that is being
    // released is passed over, and the search goes on to the ancestors.
    for (const GameObject* o = &gameObject(); o;) {
        for (auto& c : o->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && !rb->_releasing) return rb;
        Transform* parent = o->transform().parent();
        o = parent ? &parent->gameObject() : nullptr;
    }
    return nullptr;
}

Bounds2D Collider2D::bounds() const {
    // Starts inside out, so the first point sets both corners. A shape that adds no point leaves
    // lo above hi, and the result is an empty box at the object's position.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    ShapeBounds(transform().localToWorld(), lo, hi);
    if (lo.x > hi.x) {
        Vec2 p = transform().position().xy();
        return {p, {}};
    }
    return {(lo + hi) * 0.5f, hi - lo};
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    for (b2Fixture* f : _fixtures)
        if (f->TestPoint(B2(point))) return true;
    return false;
}

void Collider2D::ShapeChanged() {
    if (_physics) Rebuild(false);
}

void Collider2D::Extend(Vec2 p, Vec2& lo, Vec2& hi) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
}

float Collider2D::MaxScale(const Affine& m) {
    float sx = std::sqrt(m.a * m.a + m.b * m.b);
    float sy = std::sqrt(m.c * m.c + m.d * m.d);
    return std::max(sx, sy);
}

void Collider2D::AddPolygon(const Vec2* points, int count, std::vector<Piece>& out) {
    // Bad outlines are dropped without an error, so a collider may end up with fewer pieces or
    // none.
    if (count < 3 || count > b2_maxPolygonVertices) return;
    Piece p;
    p.kind = Piece::Kind::Polygon;
    for (int i = 0; i < count; ++i) {
        bool dup = false;
        // Each point is compared with those already kept. A square with two corners 0.003 apart
        // becomes a triangle.
        for (int j = 0; j < p.count; ++j)
            if ((points[i] - p.points[j]).SqrLength() < kWeldDistance * kWeldDistance) dup = true;
        if (!dup) p.points[p.count++] = points[i];
    }
    // Box2D cannot build a polygon without real area, such as three points in a line. The smallest
    // box, 0.01 by 0.01, has area 0.0001 and passes.
    if (p.count < 3 || std::fabs(SignedArea(p.points, p.count)) < 1e-6f) return;
    out.push_back(p);
}

const Transform& Collider2D::BodyTransform() const {
    return _rigidbody ? _rigidbody->transform() : transform();
}

// Box2D bodies have position and angle but no scale, so the body's frame is taken at scale 1 and
// the scale stays in the shape. With collider and body on one unrotated object at (10,0) with
// scale 2, local (1,0) is world (12,0) and body point (2,0).
Affine Collider2D::ToBody() const {
    Affine m = transform().localToWorld();
    const Transform& bt = BodyTransform();
    Affine bw = &bt == &transform() ? m : bt.localToWorld();
    Affine frame = Affine::TRS({bw.tx, bw.ty, 0}, bt.rotation(), {1, 1, 1});
    return frame.Inverse() * m;
}

// Hashes the address and version of each transform up to the root, so a new parent or a new
// version anywhere above changes the key. EnterWorld stores it beside _toBody, as the pose that
// map was made for.
uint64_t Collider2D::PoseKey() const {
    uint64_t h = 1469598103934665603ull;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        h = (h ^ static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t))) * 1099511628211ull;
        h = (h ^ t->version()) * 1099511628211ull;
    }
    return h;
}

void Collider2D::EnterWorld() {
    // Entering twice would make a second set of fixtures, so a collider already in the world stops
    // here.
    if (_physics || !isActiveAndEnabled()) return;
    Physics2D* physics = host().GetSubsystem<Physics2D>();
    if (!physics) return;
    Rigidbody2D* rb = FindBody();
    b2Body* body = rb ? rb->EnsureBody() : nullptr;
    // No usable Rigidbody2D: the collider gets a static body of its own, and _ownsBody tells
    // LeaveWorld to destroy it.
    if (!body) {
        rb = nullptr;
        b2BodyDef def;
        def.type = b2_staticBody;
        Affine m = transform().localToWorld();
        def.position.Set(m.tx, m.ty);
        def.angle = transform().rotation() * kDeg2Rad;
        body = physics->world().CreateBody(&def);
        _ownsBody = true;
    }
    // The order matters: ToBody reads _rigidbody, and Rebuild needs _physics, _body and _toBody.
    _physics = physics;
    _rigidbody = rb;
    _body = body;
    physics->AddCollider(*this);
    _poseKey = PoseKey();
    _toBody = ToBody();
    Rebuild(true);
}

void Collider2D::LeaveWorld() {
    if (!_physics) return;
    // Bodies resting on this shape must not sleep on in mid-air.
    for (b2ContactEdge* e = _body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
    // Destroying a fixture also destroys its contacts, so the neighbours had to be woken from the
    // contact list first.
    for (b2Fixture* f : _fixtures) _body->DestroyFixture(f);
    _fixtures.clear();
    // A shared body lives on and needs its mass worked out again without these shapes.
    if (_ownsBody)
        _physics->world().DestroyBody(_body);
    else if (_rigidbody)
        _rigidbody->ApplyMass();
    _physics->RemoveCollider(*this);
    _physics = nullptr;
    _rigidbody = nullptr;
    _body = nullptr;
    _ownsBody = false;
}

void Collider2D::Rebuild(bool force) {
    if (!_physics) return;
    // Shared by all colliders to spare an allocation on each call, so Rebuild must not run inside
    // itself or on two threads at once.
    static std::vector<Piece> pieces;
    pieces.clear();
    BuildPieces(_toBody, pieces);

    // Reshaping needs the same number of pieces, with matching kinds in the same order; any
    // difference remakes all fixtures.
    bool inPlace = !force && pieces.size() == _fixtures.size();
    for (size_t i = 0; inPlace && i < pieces.size(); ++i) {
        b2Shape::Type t = _fixtures[i]->GetType();
        switch (pieces[i].kind) {
            case Piece::Kind::Polygon:
                inPlace = t == b2Shape::e_polygon;
                break;
            case Piece::Kind::Circle:
                inPlace = t == b2Shape::e_circle;
                break;
            case Piece::Kind::Edge:
                inPlace = t == b2Shape::e_edge;
                break;
        }
    }

    b2Vec2 verts[b2_maxPolygonVertices];
    if (inPlace) {
        // Same kinds of pieces: reshape them where they are, so touching pairs stay touching.
        for (size_t i = 0; i < pieces.size(); ++i) {
            const Piece& p = pieces[i];
            b2Shape* s = _fixtures[i]->GetShape();
            switch (p.kind) {
                case Piece::Kind::Polygon:
                    for (int k = 0; k < p.count; ++k) verts[k] = B2(p.points[k]);
                    static_cast<b2PolygonShape*>(s)->Set(verts, p.count);
                    break;
                case Piece::Kind::Circle:
                    static_cast<b2CircleShape*>(s)->m_p = B2(p.center);
                    s->m_radius = p.radius;
                    break;
                case Piece::Kind::Edge:
                    static_cast<b2EdgeShape*>(s)->SetTwoSided(B2(p.points[0]), B2(p.points[1]));
                    break;
            }
        }
        if (!_fixtures.empty()) {
            if (_rigidbody) _rigidbody->ApplyMass();
            // Re-setting the pose refreshes the broad-phase boxes of the reshaped pieces.
            _body->SetTransform(_body->GetPosition(), _body->GetAngle());
            if (_body->GetType() != b2_staticBody) _body->SetAwake(true);
            // Must follow SetTransform, because the query uses the boxes stored in the fixtures.
            WakeAround();
        }
        return;
    }

    // As in LeaveWorld, neighbours are woken while the contacts still exist.
    for (b2ContactEdge* e = _body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
    for (b2Fixture* f : _fixtures) _body->DestroyFixture(f);
    _fixtures.clear();
    b2FixtureDef def;
    def.density = 1;
    def.friction = friction();
    def.restitution = bounciness();
    def.isSensor = _isTrigger;
    // Leads from a fixture back to its collider. The pointer stays good because the destructor
    // removes the fixtures through LeaveWorld.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    for (const Piece& p : pieces) {
        b2PolygonShape poly;
        b2CircleShape circle;
        b2EdgeShape edge;
        switch (p.kind) {
            case Piece::Kind::Polygon:
                for (int k = 0; k < p.count; ++k) verts[k] = B2(p.points[k]);
                poly.Set(verts, p.count);
                def.shape = &poly;
                break;
            case Piece::Kind::Circle:
                circle.m_p = B2(p.center);
                circle.m_radius = p.radius;
                def.shape = &circle;
                break;
            case Piece::Kind::Edge:
                edge.SetTwoSided(B2(p.points[0]), B2(p.points[1]));
                def.shape = &edge;
                break;
        }
        // CreateFixture copies the shape, so locals that end with this pass are enough.
        _fixtures.push_back(_body->CreateFixture(&def));
    }
    if (_rigidbody) _rigidbody->ApplyMass();
    if (_body->GetType() != b2_staticBody) _body->SetAwake(true);
    WakeAround();
}

namespace {
struct WakeCallback final : b2QueryCallback {
    b2Body* self = nullptr;
    bool ReportFixture(b2Fixture* f) override {
        b2Body* b = f->GetBody();
        if (b != self && b->GetType() == b2_dynamicBody && !b->IsAwake()) b->SetAwake(true);
        // True keeps the query going, so it reaches every fixture in the box.
        return true;
    }
};
}  // namespace

void Collider2D::WakeAround() {
    // A disabled body's fixtures have no broad-phase boxes, and GetAABB may not be called on them.
    if (!_physics || !_body->IsEnabled()) return;
    WakeCallback cb;
    cb.self = _body;
    for (b2Fixture* f : _fixtures)
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child)
            _physics->world().QueryAABB(&cb, f->GetAABB(child));
}

void Collider2D::ApplyMaterial() {
    if (!_physics) return;
    float f = friction(), r = bounciness();
    for (b2Fixture* fx : _fixtures) {
        fx->SetFriction(f);
        fx->SetRestitution(r);
    }
    // A contact keeps the friction and restitution mixed when it began, so new fixture values
    // reach touching pairs only through a reset. The body may carry other colliders, whose
    // contacts are left alone.
    for (b2ContactEdge* e = _body->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        auto mine = [&](b2Fixture* x) {
            return std::find(_fixtures.begin(), _fixtures.end(), x) != _fixtures.end();
        };
        if (mine(c->GetFixtureA()) || mine(c->GetFixtureB())) {
            c->ResetFriction();
            c->ResetRestitution();
        }
    }
}

}  // namespace mc
