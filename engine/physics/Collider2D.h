#pragma once
// Base of the collider shapes (BoxCollider2D, CircleCollider2D, PolygonCollider2D, EdgeCollider2D). A
// collider belongs to the nearest Rigidbody2D on its object or an ancestor; with none it stands on a static
// body of its own at its object's transform. Shapes follow the object's scale, and a change of offset, size,
// radius or points takes effect at once, keeping the contacts the collider already has. A collider is in the
// world while it is enabled and its object active.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/data/AssetRef.h"
#include "engine/physics/PhysicsSettings.h"

class b2Body;
class b2Fixture;

namespace mc {

class Physics2D;
class Rigidbody2D;

/// World-space axis-aligned box.
struct Bounds2D {
    Vec2 center{};
    Vec2 size{};
    Vec2 min() const { return center - size * 0.5f; }
    Vec2 max() const { return center + size * 0.5f; }
    Vec2 extents() const { return size * 0.5f; }
};

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    bool isTrigger() const { return _isTrigger; }
    /// Remakes the shapes: touching pairs end and begin again under the new kind.
    void SetTrigger(bool trigger);
    Vec2 offset() const { return _offset; }
    void SetOffset(Vec2 offset);
    const AssetRef<PhysicsMaterial2D>& sharedMaterial() const { return _sharedMaterial; }
    void SetSharedMaterial(const PhysicsMaterial2D* material);
    /// This collider's own material; the body's or the project's default do not count.
    bool hasMaterial() const { return static_cast<bool>(_sharedMaterial); }
    /// The material in effect: own, else the body's, else the project default.
    float friction() const;
    float bounciness() const;

    /// The body this collider belongs to (null when it stands alone).
    Rigidbody2D* attachedRigidbody() const;
    /// World bounds of the shape (from the transform, whether or not it is in the world).
    Bounds2D bounds() const;
    /// The world point lies inside the shape; false while out of the world.
    bool OverlapPoint(Vec2 point) const;
    bool inWorld() const { return _physics != nullptr; }
    /// Increases with each collider made; breaks ties in query order.
    uint32_t creationId() const { return _serial; }

    void Bind(FieldIO& io) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Box2D fixtures of this collider (one per shape piece). For the physics service and tests.
    const std::vector<b2Fixture*>& fixtures() const { return _fixtures; }

protected:
    /// One convex piece in the body's frame.
    struct Piece {
        enum class Kind { Polygon, Circle, Edge } kind = Kind::Polygon;
        Vec2 points[8]{};
        int count = 0;  // polygon vertices, or 2 for an edge
        Vec2 center{};  // circle
        float radius = 0;
    };
    /// Appends this shape's pieces, mapping local points (offset included) through `toBody`.
    virtual void BuildPieces(const Affine& toBody, std::vector<Piece>& out) const = 0;
    /// World-space extreme corners of the shape under `toWorld`.
    virtual void ShapeBounds(const Affine& toWorld, Vec2& lo, Vec2& hi) const = 0;
    /// Call after a shape value changed.
    void ShapeChanged();
    static void AddPolygon(const Vec2* points, int count, std::vector<Piece>& out);
    static float MaxScale(const Affine& m);
    static void Extend(Vec2 p, Vec2& lo, Vec2& hi);
    /// Smallest half extent or radius handed to Box2D; smaller shapes are degenerate for it.
    static constexpr float kMinExtent = 0.005f;
    /// Points closer than this are one point to Box2D (twice its weld distance).
    static constexpr float kWeldDistance = 0.005f;

    Vec2 _offset{};

private:
    friend class Physics2D;
    friend class Rigidbody2D;

    Rigidbody2D* FindBody() const;
    void EnterWorld();
    void LeaveWorld();
    /// Rebuilds the fixtures from the current shape and pose; in place when the pieces keep their kinds.
    void Rebuild(bool force);
    void ApplyMaterial();
    /// Wakes sleeping bodies under the shapes: a shape that appears or moves must meet them.
    void WakeAround();
    Affine ToBody() const;
    const Transform& BodyTransform() const;
    uint64_t PoseKey() const;

    bool _isTrigger = false;
    AssetRef<PhysicsMaterial2D> _sharedMaterial;

    uint32_t _serial;
    Physics2D* _physics = nullptr;
    Rigidbody2D* _rigidbody = nullptr;  // valid while in the world; the body detaches us before it goes
    b2Body* _body = nullptr;
    bool _ownsBody = false;
    std::vector<b2Fixture*> _fixtures;
    Affine _toBody{};
    uint64_t _poseKey = 0;
    uint64_t _registeredAt = 0;  // order of entry into the physics service's lists
    int _listedLayer = 0;        // the layer list it is in there
};

}  // namespace mc
