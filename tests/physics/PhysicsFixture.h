/*
 * Builds small physics scenes and turns contact callbacks into lines of text that tests can count
 * or compare. PhysicsWorld ties a host, the physics running on it and one log together; Box and
 * Circle create an object, give it a body and a collider, and attach a recorder that writes into
 * that shared log. A test builds its objects, calls Step, then reads the log, which keeps growing
 * until cleared.
 */
#pragma once
// Small physics worlds built in code, and a component that writes down every contact it receives.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ComponentTypes.h"
#include "engine/core/Host.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace mctest {

struct ContactLog {
    std::vector<std::string> lines;
    // Compares whole lines, so a caller gives both object names and the kind exactly.
    int Count(const std::string& line) const {
        int n = 0;
        for (auto& l : lines) n += l == line;
        return n;
    }
    void Clear() { lines.clear(); }
};

/// Writes "self>Kind:other" for each contact handler call; `onEnter` runs after a logged enter.
class ContactRecorder : public mc::Component {
public:
    ContactLog* log = nullptr;
    std::function<void(ContactRecorder&, mc::Collider2D& other)> onEnter;
    // Copied in the collision enter handler, so normals and velocities can be read after the step;
    // trigger events and exits leave it alone.
    mc::Collision2D lastCollision;

    void OnTriggerEnter2D(mc::Collider2D& other) override {
        Add("TriggerEnter", other);
        if (onEnter) onEnter(*this, other);
    }
    void OnTriggerExit2D(mc::Collider2D& other) override { Add("TriggerExit", other); }
    void OnCollisionEnter2D(const mc::Collision2D& c) override {
        lastCollision = c;
        Add("CollisionEnter", *c.collider);
        if (onEnter) onEnter(*this, *c.collider);
    }
    void OnCollisionExit2D(const mc::Collision2D& c) override { Add("CollisionExit", *c.collider); }

private:
    // The receiver's name comes first, so a contact heard by both sides gives two different lines.
    // Without a log nothing is written, though onEnter still runs.
    void Add(const char* kind, mc::Collider2D& other) {
        if (log) log->lines.push_back(gameObject().name() + ">" + kind + ":" + other.gameObject().name());
    }
};

// None means no Rigidbody2D at all, while Static adds one whose type is static; tests tell the two
// apart.
enum class BodyKind { None, Dynamic, Kinematic, Static };

inline const char* Name(BodyKind k) {
    switch (k) {
        case BodyKind::None:
            return "none";
        case BodyKind::Dynamic:
            return "dynamic";
        case BodyKind::Kinematic:
            return "kinematic";
        case BodyKind::Static:
            return "static";
    }
    return "?";
}

struct PhysicsWorld {
    explicit PhysicsWorld(const mc::PhysicsSettings& settings = {}) : physics(host, settings) {}

    // Members are destroyed in reverse order: physics goes before the host it was built on, and
    // the log outlives the recorders pointing at it.
    ContactLog log;
    mc::Host host;
    mc::Physics2D physics;

    /// One frame of one fixed step.
    void Step(int steps = 1) {
        // Fifty steps make one simulated second.
        for (int i = 0; i < steps; ++i) host.Frame(0.02);
    }

    mc::GameObject& Object(const std::string& name, mc::Vec2 pos, int layer = 0) {
        mc::GameObject& o = host.CreateObject(name);
        o.SetLayer(layer);
        o.transform().SetPosition({pos.x, pos.y, 0});
        return o;
    }
    static mc::Rigidbody2D* AddBody(mc::GameObject& o, BodyKind kind, float gravityScale = 1) {
        if (kind == BodyKind::None) return nullptr;
        auto& rb = o.AddComponent<mc::Rigidbody2D>();
        rb.SetGravityScale(gravityScale);
        rb.SetBodyType(kind == BodyKind::Dynamic     ? mc::RigidbodyType2D::Dynamic
                       : kind == BodyKind::Kinematic ? mc::RigidbodyType2D::Kinematic
                                                     : mc::RigidbodyType2D::Static);
        return &rb;
    }
    ContactRecorder& Record(mc::GameObject& o) {
        auto& r = o.AddComponent<ContactRecorder>();
        r.log = &log;
        return r;
    }
    /// An object with a box collider (and a body of `kind`) that logs its contacts.
    mc::GameObject& Box(const std::string& name, mc::Vec2 pos, mc::Vec2 size, BodyKind kind = BodyKind::None,
                        bool trigger = false, int layer = 0, float gravityScale = 1) {
        mc::GameObject& o = Object(name, pos, layer);
        // The body is added before the collider, which then joins it instead of first getting a
        // static body of its own.
        AddBody(o, kind, gravityScale);
        auto& box = o.AddComponent<mc::BoxCollider2D>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        Record(o);
        return o;
    }
    mc::GameObject& Circle(const std::string& name, mc::Vec2 pos, float radius,
                           BodyKind kind = BodyKind::None, bool trigger = false, int layer = 0,
                           float gravityScale = 1) {
        mc::GameObject& o = Object(name, pos, layer);
        AddBody(o, kind, gravityScale);
        auto& c = o.AddComponent<mc::CircleCollider2D>();
        c.SetRadius(radius);
        c.SetTrigger(trigger);
        Record(o);
        return o;
    }
};

}  // namespace mctest
