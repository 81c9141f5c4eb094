#pragma once
// A physics body on an object. Colliders on the object and on its children (down to the next body)
// are its shapes. The body follows the object's transform when code moves it, and a moving body
// writes its pose back to the transform after each step. Deactivating the object takes the body out
// of the world; reactivating puts it back where the transform is.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/data/AssetRef.h"
#include "engine/physics/PhysicsSettings.h"

class b2Body;

namespace mc {

class Physics2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
/// Force: accumulated and applied over the next step only (Δv = F/m · step).
/// Impulse: applied at once (Δv = I/m).
enum class ForceMode2D { Force, Impulse };
enum class CollisionDetectionMode2D { Discrete, Continuous };

class Rigidbody2D final : public Component {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return _bodyType; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return _bodyType == RigidbodyType2D::Kinematic; }
    /// True: kinematic; false: dynamic.
    void SetKinematic(bool kinematic) {
        SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }

    /// The body's mass whatever its colliders' sizes; inertia follows the shapes.
    float mass() const { return _mass; }
    void SetMass(float mass);
    float gravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    float drag() const { return _drag; }
    void SetDrag(float drag);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freeze);
    CollisionDetectionMode2D collisionDetection() const { return _collisionDetection; }
    void SetCollisionDetection(CollisionDetectionMode2D mode);
    /// Material for this body's colliders that have none of their own.
    const AssetRef<PhysicsMaterial2D>& sharedMaterial() const { return _sharedMaterial; }
    void SetSharedMaterial(const PhysicsMaterial2D* material);

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    /// At a world point: off the centre of mass it also turns the body.
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    /// Moves to `position` over the next step, sweeping through what lies between (kinematic movers).
    void MovePosition(Vec2 position);
    /// Turns to `degrees` over the next step.
    void MoveRotation(float degrees);

    /// The body's world position and rotation (degrees); the transform's while out of the world.
    Vec2 position() const;
    float rotation() const;
    /// Teleports the body and its object.
    void SetPosition(Vec2 p);
    void SetRotation(float degrees);
    /// The centre of mass in world space.
    Vec2 worldCenterOfMass() const;

    bool IsAwake() const;
    void WakeUp();
    void Sleep();
    /// In the world: the object is active and a physics service runs.
    bool inWorld() const;

    void Bind(FieldIO& io) override;
    void OnHierarchyActive(bool active) override;
    void OnDestroy() override;

    /// The Box2D body, or null while it has none. For the physics service and tests.
    b2Body* body() const { return _body; }

private:
    friend class Physics2D;
    friend class Collider2D;

    /// Creates the body if the object is active and a service exists; returns it (or null).
    b2Body* EnsureBody();
    void ReleaseBody();
    /// Sets the mass after the shapes changed (Box2D recomputes it from density otherwise).
    void ApplyMass();
    void PushPose();
    uint64_t PoseKey() const;

    // Configuration.
    RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
    float _mass = 1;
    float _gravityScale = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    bool _freezeRotation = false;
    CollisionDetectionMode2D _collisionDetection = CollisionDetectionMode2D::Discrete;
    AssetRef<PhysicsMaterial2D> _sharedMaterial;

    // Run time.
    Vec2 _velocity{};            // kept while there is no body
    float _angularVelocity = 0;  // degrees per second, kept while there is no body
    Physics2D* _physics = nullptr;
    b2Body* _body = nullptr;
    uint64_t _poseKey = 0;
    bool _awakeAtWriteBack = false;  // awake after the last step: its pose was written back then
    bool _releasing = false;
    bool _hasMoveTarget = false;
    bool _hasRotateTarget = false;
    Vec2 _moveTarget{};
    float _rotateTarget = 0;
    Vec2 _savedVelocity{};
    float _savedAngular = 0;
};

}  // namespace mc
