/*
 * Keeps a Box2D body in step with the component's settings and its object's transform. Settings
 * live in the fields and are copied into the body when EnsureBody creates it; the setters then
 * change both. Deactivation only disables the body, while ReleaseBody destroys it. Box2D derives
 * mass from shape density whenever shapes, type or fixed rotation change, so ApplyMass must run
 * after each such change to restore the configured mass. Angles are degrees here and radians in
 * Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/Host.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace mc {
namespace {

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    return b2_dynamicBody;
}

b2Vec2 B2(Vec2 v) {
    return {v.x, v.y};
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    ReleaseBody();
}

void Rigidbody2D::Bind(FieldIO& io) {
    Component::Bind(io);
    io.Enum("bodyType", _bodyType, {"Dynamic", "Kinematic", "Static"});
    io("mass", _mass);
    io("gravityScale", _gravityScale);
    io("drag", _drag);
    io("angularDrag", _angularDrag);
    io("freezeRotation", _freezeRotation);
    io.Enum("collisionDetection", _collisionDetection, {"Discrete", "Continuous"});
    io("sharedMaterial", _sharedMaterial);
    if (io.reading()) {
        // Written as a negated comparison so that NaN is refused too.
        if (!(_mass > 0)) throw DataError("field 'mass': expected a number above 0");
        if (_drag < 0) throw DataError("field 'drag': expected a number of at least 0");
        if (_angularDrag < 0) throw DataError("field 'angularDrag': expected a number of at least 0");
    }
}

void Rigidbody2D::OnHierarchyActive(bool active) {
    if (active) {
        if (!_body) {
            EnsureBody();
            return;
        }
        // The object may have moved while inactive, so the pose is set before the body rejoins the
        // simulation.
        PushPose();
        _body->SetEnabled(true);
    } else if (_body && _body->IsEnabled()) {
        // Disabling destroys the contacts, so the neighbours have to be found and woken first;
        // they can then react to the body's absence.
        for (b2ContactEdge* e = _body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
        _body->SetEnabled(false);
    }
}

void Rigidbody2D::OnDestroy() {
    ReleaseBody();
}

bool Rigidbody2D::inWorld() const {
    return _body && _body->IsEnabled();
}

// Returns an existing body even when it is disabled, so callers that need it in the simulation
// must check the active state themselves. Creation needs an active object and a physics service,
// and does not happen once release has begun.
b2Body* Rigidbody2D::EnsureBody() {
    if (_body) return _body;
    if (_releasing || !gameObject().activeInHierarchy()) return nullptr;
    Physics2D* physics = host().GetSubsystem<Physics2D>();
    if (!physics) return nullptr;
    b2BodyDef def;
    def.type = ToB2(_bodyType);
    Affine m = transform().localToWorld();
    def.position.Set(m.tx, m.ty);
    def.angle = transform().rotation() * kDeg2Rad;
    // Velocities set before the body existed take effect here.
    def.linearVelocity = B2(_velocity);
    def.angularVelocity = _angularVelocity * kDeg2Rad;
    def.linearDamping = _drag;
    def.angularDamping = _angularDrag;
    def.fixedRotation = _freezeRotation;
    def.bullet = _collisionDetection == CollisionDetectionMode2D::Continuous;
    def.gravityScale = _gravityScale;
    // Lets code that holds only the Box2D body get back to this component.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    _body = physics->world().CreateBody(&def);
    _physics = physics;
    physics->AddBody(*this);
    // Records the transform state the body was created from, so the new body counts as up to date.
    _poseKey = PoseKey();
    ApplyMass();

    // Colliders below that already stand in the world (a body added at run time) move onto this body.
    auto& adopt = physics->_adoptScratch;
    // Candidates are gathered first and moved afterwards, so no collider changes bodies while the
    // object tree is being walked.
    adopt.clear();
    auto visit = [&](auto& self, GameObject& o) -> void {
        for (auto& c : o.components())
            if (auto* col = dynamic_cast<Collider2D*>(c.get());
                col && col->inWorld() && col->_rigidbody != this)
                adopt.push_back(col);
        for (int i = 0; i < o.transform().childCount(); ++i)
            self(self, o.transform().GetChild(i)->gameObject());
    };
    visit(visit, gameObject());
    for (size_t i = 0; i < adopt.size(); ++i) {
        Collider2D* col = adopt[i];
        // The walk also goes below nested bodies; colliders that resolve to another body stay
        // where they are.
        if (col->FindBody() != this) continue;
        col->LeaveWorld();
        col->EnterWorld();
    }
    adopt.clear();
    return _body;
}

// Safe to reach twice, from OnDestroy and again from the destructor: the second call finds no body
// and returns. _releasing stays set here, so EnsureBody creates no replacement once _body is null.
void Rigidbody2D::ReleaseBody() {
    if (!_body) return;
    _releasing = true;
    Physics2D* physics = _physics;
    // Colliders on this body go first; those still live stand on another body or on their own.
    std::vector<Collider2D*> attached;
    for (Collider2D* c : physics->_colliders)
        if (c->_rigidbody == this) attached.push_back(c);
    // All colliders leave before the first one enters again, and both passes finish while the old
    // Box2D body still exists.
    for (Collider2D* c : attached) c->LeaveWorld();
    for (Collider2D* c : attached) c->EnterWorld();
    // DestroyBody removes the contacts, so neighbours are woken beforehand.
    for (b2ContactEdge* e = _body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
    physics->world().DestroyBody(_body);
    _body = nullptr;
    physics->RemoveBody(*this);
    _physics = nullptr;
}

// Resets the body to the mass, centre and inertia its shapes give, then replaces the mass and
// scales the inertia to match. Box2D states inertia about the body origin, so the share from the
// centre's distance is taken off before scaling and added back with the new mass. With shape mass
// 2, inertia 3, centre (1, 0) and a wanted mass of 4: 3 - 2 = 1 about the centre, times 4 / 2 is
// 2, plus 4 gives 6.
void Rigidbody2D::ApplyMass() {
    if (!_body || _body->GetType() != b2_dynamicBody) return;
    _body->ResetMassData();
    b2MassData shapes;
    _body->GetMassData(&shapes);
    b2MassData md;
    md.mass = _mass > 1e-4f ? _mass : 1e-4f;
    md.center = shapes.center;
    float cc = b2Dot(shapes.center, shapes.center);
    if (shapes.mass > 0 && shapes.I > 0) {
        float aboutCenter = shapes.I - shapes.mass * cc;
        md.I = aboutCenter * (md.mass / shapes.mass) + md.mass * cc;
    } else {
        // Without shapes there is no inertia to scale.
        md.I = 0;
    }
    _body->SetMassData(&md);
}

// Fingerprint of everything the world pose depends on. Each transform up to the root adds its
// address, which catches reparenting, and its version, which catches changes to an ancestor as
// well as to the object itself. Unsigned overflow wraps and is intended.
uint64_t Rigidbody2D::PoseKey() const {
    uint64_t h = 1469598103934665603ull;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        h = (h ^ static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t))) * 1099511628211ull;
        h = (h ^ t->version()) * 1099511628211ull;
    }
    return h;
}

void Rigidbody2D::PushPose() {
    if (!_body) return;
    Affine m = transform().localToWorld();
    _body->SetTransform({m.tx, m.ty}, transform().rotation() * kDeg2Rad);
    if (_body->GetType() != b2_staticBody) _body->SetAwake(true);
    // Taken last, so the key describes the pose just written.
    _poseKey = PoseKey();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (_bodyType == type) return;
    _bodyType = type;
    if (!_body) return;
    _body->SetType(ToB2(type));
    // SetType recomputes the mass from density; for kinematic and static bodies ApplyMass returns
    // without doing anything.
    ApplyMass();
}

void Rigidbody2D::SetMass(float mass) {
    // Zero, negative and NaN values are ignored and the old mass stays.
    if (!(mass > 0)) return;
    _mass = mass;
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
    _gravityScale = scale;
    if (_body) {
        _body->SetGravityScale(scale);
        // A sleeping body is not integrated, so it would not respond to the new gravity until
        // something else woke it.
        if (_body->GetType() == b2_dynamicBody) _body->SetAwake(true);
    }
}

void Rigidbody2D::SetDrag(float drag) {
    _drag = drag < 0 ? 0 : drag;
    if (_body) _body->SetLinearDamping(_drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    _angularDrag = drag < 0 ? 0 : drag;
    if (_body) _body->SetAngularDamping(_angularDrag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    _freezeRotation = freeze;
    // The comparison skips the mass rebuild when nothing changes.
    if (_body && _body->IsFixedRotation() != freeze) {
        _body->SetFixedRotation(freeze);  // recomputes the mass from density
        ApplyMass();
    }
}

void Rigidbody2D::SetCollisionDetection(CollisionDetectionMode2D mode) {
    _collisionDetection = mode;
    if (_body) _body->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::SetSharedMaterial(const PhysicsMaterial2D* material) {
    _sharedMaterial = AssetRef<PhysicsMaterial2D>(material, material ? material->name : std::string());
    if (!_physics) return;
    // Colliders on this body pick their material again, since the shared one may be their
    // fallback.
    for (Collider2D* c : _physics->_colliders)
        if (c->_rigidbody == this) c->ApplyMaterial();
}

// While a body exists its simulated velocity counts; _velocity holds only the last value set by
// code.
Vec2 Rigidbody2D::velocity() const {
    if (_body) {
        b2Vec2 v = _body->GetLinearVelocity();
        return {v.x, v.y};
    }
    return _velocity;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    _velocity = v;
    if (_body) _body->SetLinearVelocity(B2(v));
}

float Rigidbody2D::angularVelocity() const {
    return _body ? _body->GetAngularVelocity() * kRad2Deg : _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    _angularVelocity = degreesPerSecond;
    if (_body) _body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    // EnsureBody would return a disabled body, so inactive objects are turned away first.
    if (!gameObject().activeInHierarchy()) return;
    b2Body* b = EnsureBody();
    if (!b) return;
    if (mode == ForceMode2D::Force)
        b->ApplyForceToCenter(B2(force), true);
    else
        b->ApplyLinearImpulseToCenter(B2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (!gameObject().activeInHierarchy()) return;
    b2Body* b = EnsureBody();
    if (!b) return;
    if (mode == ForceMode2D::Force)
        b->ApplyForce(B2(force), B2(worldPoint), true);
    else
        b->ApplyLinearImpulse(B2(force), B2(worldPoint), true);
}

void Rigidbody2D::MovePosition(Vec2 position) {
    // Only records the target; a second call before it is consumed replaces the first.
    _hasMoveTarget = true;
    _moveTarget = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
    _hasRotateTarget = true;
    _rotateTarget = degrees;
}

Vec2 Rigidbody2D::position() const {
    if (_body) {
        b2Vec2 p = _body->GetPosition();
        return {p.x, p.y};
    }
    return transform().position().xy();
}

float Rigidbody2D::rotation() const {
    return _body ? _body->GetAngle() * kRad2Deg : transform().rotation();
}

void Rigidbody2D::SetPosition(Vec2 p) {
    Vec3 now = transform().position();
    // The depth is kept, since physics has only x and y.
    transform().SetPosition({p.x, p.y, now.z});
    // Pushed at once, so position() already reports the new place.
    PushPose();
}

void Rigidbody2D::SetRotation(float degrees) {
    transform().SetRotation(degrees);
    PushPose();
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    if (!_body) return position();
    b2Vec2 c = _body->GetWorldCenter();
    return {c.x, c.y};
}

bool Rigidbody2D::IsAwake() const {
    return _body && _body->IsAwake();
}
void Rigidbody2D::WakeUp() {
    if (_body) _body->SetAwake(true);
}
void Rigidbody2D::Sleep() {
    if (_body) _body->SetAwake(false);
}

}  // namespace mc
