/*
 * Keeps position, z rotation and scale relative to the parent and works out world values on demand
 * by walking up the parent chain, so no cached world result can go stale. Setters that take world
 * values turn them into local ones first, and the setters then call Touch to move the version
 * counters. Changes of parent or sibling order pass the object itself through Host, because the
 * child lists own the objects.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"

namespace mc {

// The columns are the rotated, scaled axes: (a, b) is where local +x goes and (c, d) where +y
// goes. With 90 degrees and scale (2, 3), (1, 0) maps to (0, 2) and (0, 1) to (-3, 0). s.z has no
// effect on the map.
Affine Affine::TRS(Vec3 t, float degrees, Vec3 s) {
    float r = degrees * kDeg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y, t.z};
}

Affine Affine::Inverse() const {
    float det = a * d - b * c;
    // A zero scale on x or y leaves nothing to invert; undoing just the translation avoids
    // dividing by zero.
    if (std::fabs(det) < 1e-12f) return {1, 0, 0, 1, -tx, -ty, -tz};
    float inv = 1.0f / det;
    Affine r{d * inv, -b * inv, -c * inv, a * inv, 0, 0, -tz};
    // The old offset goes through the inverted matrix and is negated: scale 2 with tx 10 gives a =
    // 0.5 and tx = -5, so 10 maps back to 0.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

void Transform::SetLocalPosition(Vec3 p) {
    _localPosition = p;
    Touch();
}
void Transform::SetLocalRotation(float degrees) {
    _localRotation = degrees;
    Touch();
}
void Transform::SetLocalScale(Vec3 s) {
    _localScale = s;
    Touch();
}

Affine Transform::localToWorld() const {
    Affine local = Affine::TRS(_localPosition, _localRotation, _localScale);
    return _parent ? _parent->localToWorld() * local : local;
}

Vec3 Transform::position() const {
    if (!_parent) return _localPosition;
    return _parent->localToWorld().Apply(_localPosition);
}

void Transform::SetPosition(Vec3 p) {
    // With a parent at x 10 and scale 2, world x 14 is stored as local x 2.
    _localPosition = _parent ? _parent->localToWorld().Inverse().Apply(p) : p;
    Touch();
}

float Transform::rotation() const {
    // Angles add up without wrapping: 350 under a parent at 20 gives 370.
    return _parent ? _parent->rotation() + _localRotation : _localRotation;
}

void Transform::SetRotation(float degrees) {
    _localRotation = _parent ? degrees - _parent->rotation() : degrees;
    Touch();
}

Vec3 Transform::lossyScale() const {
    if (!_parent) return _localScale;
    Vec3 p = _parent->lossyScale();
    return {p.x * _localScale.x, p.y * _localScale.y, p.z * _localScale.z};
}

Vec2 Transform::right() const {
    float r = rotation() * kDeg2Rad;
    return {std::cos(r), std::sin(r)};
}

Vec2 Transform::up() const {
    float r = rotation() * kDeg2Rad;
    return {-std::sin(r), std::cos(r)};
}

Vec2 Transform::TransformDirection(Vec2 local) const {
    float r = rotation() * kDeg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * local.x - sn * local.y, sn * local.x + cs * local.y};
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &_children[static_cast<size_t>(index)]->transform();
}

// Takes one name per pass and goes down to the first child that has it, without trying later
// siblings of the same name. For "a/b" the passes look for "a", then "b". An empty path gives this
// transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& c : t->_children)
            if (c->name() == part) {
                next = &c->transform();
                break;
            }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
    if (_parent) {
        for (size_t i = 0; i < _parent->_children.size(); ++i)
            if (_parent->_children[i].get() == _owner) return static_cast<int>(i);
        return 0;
    }
    const auto& roots = _owner->host().roots();
    for (size_t i = 0; i < roots.size(); ++i)
        if (roots[i].get() == _owner) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    if (_owner->isTemplate()) return;
    Host& host = _owner->host();
    Transform* parent = _parent;
    auto self = host.DetachFromParent(*_owner);
    if (!self) return;
    host.AttachTo(std::move(self), parent, index);
    Touch();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // IsChildOf counts the transform itself, so this also refuses an object as its own parent.
    // Either case would close the chain into a loop that root() never leaves.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("cannot parent '", _owner->name(), "' under its own child '", parent->gameObject().name(),
                   "'");
        return;
    }
    if (_owner->isTemplate() || (parent && parent->root().gameObject().isTemplate())) {
        Log::Error("templates cannot be reparented ('", _owner->name(), "')");
        return;
    }
    // The world pose must be read while the old parent is still in place; after the move the same
    // calls would answer for the new chain.
    Vec3 worldPos = position();
    float worldRot = rotation();
    Vec3 worldScale = lossyScale();
    Host& host = _owner->host();
    auto self = host.DetachFromParent(*_owner);
    if (!self) return;
    host.AttachTo(std::move(self), parent);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Dividing by the new parent's scale keeps the world scale: 6 under a parent of 2 becomes
        // 3 locally. Where the parent's scale is nearly zero, the world value is stored as it is.
        Vec3 ps = _parent ? _parent->lossyScale() : Vec3{1, 1, 1};
        auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        _localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    Touch();
    _owner->RefreshActive();
}

}  // namespace mc
