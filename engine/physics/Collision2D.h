#pragma once
// What a collision handler receives. Pointers are valid for the handler call only.
#include "engine/core/Math.h"

namespace mc {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
    Vec2 point{};
    /// Points from the other collider towards this one.
    Vec2 normal{};
    /// Negative when the shapes overlap.
    float separation = 0;
};

struct Collision2D {
    static constexpr int kMaxContacts = 2;

    /// The other collider, its body (or null) and its object.
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    /// This side's collider.
    Collider2D* otherCollider = nullptr;
    /// The other side's velocity minus this side's, when the contact began.
    Vec2 relativeVelocity{};
    /// From the other collider towards this one; zero on exit.
    Vec2 normal{};
    int contactCount = 0;
    ContactPoint2D contacts[kMaxContacts]{};

    Transform* transform() const;
};

}  // namespace mc
