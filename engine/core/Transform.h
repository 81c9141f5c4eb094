#pragma once
// Position, z rotation (degrees) and scale of an object, relative to its parent, with the
// children in sibling order. A transform owns its children objects.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace mc {

class GameObject;

/// 2D affine map [a c tx; b d ty] plus a z offset.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
    Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b,        b * o.a + d * o.b,        a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty, tz + o.tz};
    }
    Affine Inverse() const;
    static Affine TRS(Vec3 t, float degrees, Vec3 s);
};

class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *_owner; }

    Vec3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p);
    /// Local rotation about z, in degrees.
    float localRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees);
    Vec3 localScale() const { return _localScale; }
    void SetLocalScale(Vec3 s);
    void SetLocalScale(float uniform) { SetLocalScale({uniform, uniform, uniform}); }

    Vec3 position() const;
    void SetPosition(Vec3 p);
    /// World rotation about z, in degrees (the sum of the chain's rotations).
    float rotation() const;
    void SetRotation(float degrees);
    Vec3 lossyScale() const;
    /// World direction of local +x, from the rotation only.
    Vec2 right() const;
    Vec2 up() const;
    void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }

    Affine localToWorld() const;
    Vec3 TransformPoint(Vec3 local) const { return localToWorld().Apply(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return localToWorld().Inverse().Apply(world); }
    /// Rotates a local direction into world space (scale ignored).
    Vec2 TransformDirection(Vec2 local) const;

    Transform* parent() const { return _parent; }
    /// Moves under `parent` (null: the scene root). With worldPositionStays the world pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    bool IsChildOf(const Transform& other) const;  // self included
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    /// Direct child by name, or a path of names "a/b/c"; null when absent.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

    /// Bumped on every change of this transform's own values or parent; services cache against it.
    uint32_t version() const { return _version; }
    /// Changes of any transform so far; lets services skip a pass when nothing moved.
    static uint64_t changeCount() { return s_changeCount; }

private:
    friend class GameObject;
    friend class Host;
    void Touch() {
        ++_version;
        ++s_changeCount;
    }
    static inline uint64_t s_changeCount = 0;

    GameObject* _owner;
    Transform* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    Vec3 _localPosition{};
    float _localRotation = 0;
    Vec3 _localScale{1, 1, 1};
    uint32_t _version = 0;
};

}  // namespace mc
