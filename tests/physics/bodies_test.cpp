/*
 * Checks that bodies, colliders and transforms stay in agreement while code pushes, moves,
 * resizes, switches off or removes them. Each test builds a PhysicsWorld, changes something
 * through the component calls, and compares velocity, pose or query results before and after fixed
 * steps of 0.02 s. The overlap and ray queries are static and name no world, so the tests keep one
 * PhysicsWorld alive at a time. Several expectations follow from resting heights: the surface's
 * top plus half the height of what lies on it.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "tests/physics/PhysicsFixture.h"

using mctest::BodyKind;
using mctest::PhysicsWorld;

namespace {

TEST(Bodies, ForceLastsOneStepImpulseActsAtOnceKinematicIgnoresBoth) {
    struct Case {
        BodyKind kind;
        mc::ForceMode2D mode;
        int calls;        // the push is added this many times before the step
        mc::Vec2 before;  // velocity change seen before the step
        mc::Vec2 after;   // after one step
    };
    const mc::Vec2 push{10, 4};
    // A force changes velocity by force × time / mass, so 10 over 0.02 s on mass 2 adds 0.1, and
    // three calls add 0.3. An impulse skips the time: 10 / 2 adds 5 at once, and two calls add 10.
    const float m = 2;
    const Case cases[] = {
        {BodyKind::Dynamic, mc::ForceMode2D::Force, 1, {0, 0}, push * (0.02f / m)},
        {BodyKind::Dynamic, mc::ForceMode2D::Force, 3, {0, 0}, push * (3 * 0.02f / m)},
        {BodyKind::Dynamic, mc::ForceMode2D::Impulse, 1, push / m, push / m},
        {BodyKind::Dynamic, mc::ForceMode2D::Impulse, 2, push * (2 / m), push * (2 / m)},
        {BodyKind::Kinematic, mc::ForceMode2D::Force, 1, {0, 0}, {0, 0}},
        {BodyKind::Kinematic, mc::ForceMode2D::Impulse, 1, {0, 0}, {0, 0}},
    };
    for (const Case& k : cases) {
        PhysicsWorld w;
        // A big box: the mass is the body's setting, not the area of its shape.
        mc::GameObject& o = w.Box("Body", {0, 0}, {3, 3}, k.kind, false, 0, 0);
        auto* rb = o.GetComponent<mc::Rigidbody2D>();
        rb->SetMass(m);
        // Starting in motion shows that a push adds to the velocity instead of replacing it, and
        // that a kinematic body keeps what it was given.
        rb->SetVelocity({1, -1});
        for (int i = 0; i < k.calls; ++i) rb->AddForce(push, k.mode);
        mc::Vec2 v0{1, -1};
        EXPECT_NEAR(rb->velocity().x - v0.x, k.before.x, 1e-5f);
        EXPECT_NEAR(rb->velocity().y - v0.y, k.before.y, 1e-5f);
        w.Step();
        EXPECT_NEAR(rb->velocity().x - v0.x, k.after.x, 1e-5f)
            << mctest::Name(k.kind) << " calls " << k.calls;
        EXPECT_NEAR(rb->velocity().y - v0.y, k.after.y, 1e-5f)
            << mctest::Name(k.kind) << " calls " << k.calls;
        w.Step();
        EXPECT_NEAR(rb->velocity().x - v0.x, k.after.x, 1e-5f) << "a force is spent after one step";
    }
}

TEST(Bodies, GravityScaleAndKinematicBodies) {
    PhysicsWorld w;
    mc::GameObject& normal = w.Box("Normal", {0, 10}, {1, 1}, BodyKind::Dynamic, false, 0, 1);
    mc::GameObject& heavy = w.Box("Heavy", {5, 10}, {1, 1}, BodyKind::Dynamic, false, 0, 2.7f);
    mc::GameObject& mover = w.Box("Mover", {10, 10}, {1, 1}, BodyKind::Kinematic);
    w.Step();
    EXPECT_NEAR(normal.GetComponent<mc::Rigidbody2D>()->velocity().y, -9.81f * 0.02f, 1e-5f);
    EXPECT_NEAR(heavy.GetComponent<mc::Rigidbody2D>()->velocity().y, -2.7f * 9.81f * 0.02f, 1e-5f);
    EXPECT_EQ(mover.GetComponent<mc::Rigidbody2D>()->velocity().y, 0.0f);
    // The new velocity is applied within the same step, so the drop is 0.1962 × 0.02, about
    // 0.0039, and not zero.
    EXPECT_NEAR(normal.transform().position().y, 10 - 9.81f * 0.02f * 0.02f, 1e-5f)
        << "the step wrote the pose back";
    EXPECT_EQ(mover.transform().position().y, 10.0f);
}

TEST(Bodies, ForceAtAPointSpinsUnlessRotationIsFrozen) {
    for (bool frozen : {false, true}) {
        PhysicsWorld w;
        mc::GameObject& g = w.Box("Grenade", {0, 0}, {0.3f, 0.3f}, BodyKind::Dynamic, false, 0, 0);
        auto* rb = g.GetComponent<mc::Rigidbody2D>();
        rb->SetFreezeRotation(frozen);
        rb->SetMass(0.5f);
        // The point is 0.2 right of the centre, so the push also gives a torque of 0.2 × 300 = 60.
        // The linear part is unaffected by where it lands: 300 / 0.5 × 0.02 = 12.
        rb->AddForceAtPosition({0, 300}, {0.2f, 0});
        w.Step();
        EXPECT_NEAR(rb->velocity().y, 300 / 0.5f * 0.02f, 1e-3f) << "the whole force moves the body";
        if (frozen) {
            EXPECT_EQ(rb->angularVelocity(), 0.0f);
        } else {
            EXPECT_GT(rb->angularVelocity(), 100.0f)
                << "a push right of the centre turns it counter-clockwise";
            EXPECT_GT(g.transform().rotation(), 0.0f);
        }
    }
}

TEST(Bodies, MovePositionArrivesInOneStepAndStops) {
    PhysicsWorld w;
    mc::GameObject& lift = w.Box("Lift", {0, 0}, {2, 0.5f}, BodyKind::Kinematic);
    auto* rb = lift.GetComponent<mc::Rigidbody2D>();
    rb->MovePosition({1, 0.5f});
    w.Step();
    EXPECT_NEAR(lift.transform().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(lift.transform().position().y, 0.5f, 1e-4f);
    // The speed needed to get there must not outlast the step, or the lift would drift on during
    // the next one.
    EXPECT_EQ(rb->velocity(), mc::Vec2(0, 0));
    w.Step();
    EXPECT_NEAR(lift.transform().position().x, 1.0f, 1e-4f);
    // Box2D caps travel at 2 units a step by default, so these 29 units cannot be covered by
    // giving the body a velocity.
    rb->MovePosition({30, 0.5f});  // beyond one step's reach: a jump
    w.Step();
    EXPECT_NEAR(lift.transform().position().x, 30.0f, 1e-4f);
}

TEST(Bodies, TransformMovedByCodeCarriesTheBodyAlong) {
    PhysicsWorld w;
    mc::GameObject& crate = w.Box("Crate", {0, 0}, {1, 1}, BodyKind::Dynamic, false, 0, 0);
    auto* rb = crate.GetComponent<mc::Rigidbody2D>();
    rb->SetVelocity({1, 0});
    w.Step();
    crate.transform().SetPosition({20, 5, 0});
    crate.transform().SetRotation(90);
    EXPECT_EQ(mc::Physics2D::OverlapPoint({20, 5}), crate.GetComponent<mc::Collider2D>())
        << "queries see it at once";
    EXPECT_EQ(mc::Physics2D::OverlapPoint({0.02f, 0}), nullptr);
    w.Step();
    // One more step at speed 1 adds 0.02 to the new x of 20.
    EXPECT_NEAR(rb->position().x, 20.02f, 1e-4f) << "teleported, velocity kept";
    EXPECT_NEAR(rb->rotation(), 90.0f, 1e-3f);
    EXPECT_NEAR(crate.transform().position().x, 20.02f, 1e-4f);
}

TEST(Bodies, WritingThePoseAnObjectAlreadyHasMovesAndWakesNothing) {
    // An animator holding a clip's last key writes the same scale every frame; that is no move.
    PhysicsWorld w;
    mc::GameObject& floor = w.Box("Floor", {0, 0}, {10, 1});
    mc::GameObject& crate = w.Box("Crate", {0, 1.2f}, {1, 1}, BodyKind::Dynamic);
    auto* rb = crate.GetComponent<mc::Rigidbody2D>();
    // Three simulated seconds let the crate drop 0.2, come to rest and fall asleep, a state that
    // the writes below must not disturb.
    w.Step(150);
    ASSERT_FALSE(rb->IsAwake()) << "settled and asleep";
    const mc::Vec2 rest = rb->position();
    for (int i = 0; i < 50; ++i) {
        crate.transform().SetPosition(crate.transform().position());
        crate.transform().SetLocalScale(crate.transform().localScale());
        floor.transform().SetPosition(floor.transform().position());
        w.Step();
    }
    EXPECT_FALSE(rb->IsAwake()) << "neither the crate nor the floor under it moved";
    EXPECT_EQ(rb->position(), rest);
    // The floor's top drops from 0.5 to 0, leaving the crate without support; moving a static
    // collider must wake the bodies resting on it, since a sleeping body is not simulated.
    floor.transform().SetPosition({0, -0.5f, 0});
    w.Step();
    EXPECT_TRUE(rb->IsAwake()) << "the floor moved away: what rested on it falls";
    crate.transform().SetPosition({3, 5, 0});
    w.Step();
    EXPECT_NEAR(rb->position().x, 3.0f, 1e-4f) << "a real move still carries the body";
}

TEST(Bodies, ChildOfAMovingParentFollowsIt) {
    PhysicsWorld w;
    mc::GameObject& platform = w.Object("Platform", {0, 0});
    mc::GameObject& top = w.host.CreateObject("Top", &platform.transform());
    top.transform().SetLocalPosition({1, 0, 0});
    top.AddComponent<mc::BoxCollider2D>();
    platform.transform().SetPosition({10, 0, 0});
    platform.transform().SetLocalScale(2);
    auto* box = top.GetComponent<mc::Collider2D>();
    // The centre is 10 + 1 × 2 = 12 and the unit box doubles to 2. The point 12.9 is missed if
    // either the offset or the size ignores the scale: an unscaled box at 12 ends at 12.5. No step
    // runs here, so queries and bounds must follow the transform by themselves.
    EXPECT_EQ(mc::Physics2D::OverlapPoint({12.9f, 0}), box) << "scaled with its parent: spans 11..13";
    EXPECT_EQ(mc::Physics2D::OverlapPoint({1, 0}), nullptr);
    mc::Bounds2D b = box->bounds();
    EXPECT_NEAR(b.center.x, 12, 1e-5f);
    EXPECT_NEAR(b.size.x, 2, 1e-5f);
}

// A hit-box resized every physics tick (standing and crouching) keeps its contact with the ground.
class Crouch : public mc::Component {
public:
    bool low = false;
    void FixedUpdate() override {
        low = !low;
        auto* box = GetComponent<mc::BoxCollider2D>();
        // The lower edge stays put: -0.2 - 0.3 equals 0 - 0.5. If it moved, the box would leave
        // the ground or sink into it, and contacts would really end.
        box->SetOffset(low ? mc::Vec2{0, -0.2f} : mc::Vec2{0, 0});
        box->SetSize(low ? mc::Vec2{1, 0.6f} : mc::Vec2{1, 1});
        auto* head = GetComponent<mc::CircleCollider2D>();
        // An exact float comparison: if an offset came back slightly altered, neither branch would
        // match and the head would stop switching.
        if (head->offset().y == 1.25f)
            head->SetOffset({0, 0.8f});
        else if (head->offset().y == 0.8f)
            head->SetOffset({0, 1.25f});
    }
};

TEST(Bodies, ShapesChangedEveryTickKeepTheirContactsAndExactOffsets) {
    PhysicsWorld w;
    w.Box("Ground", {0, 0}, {10, 1});
    mc::GameObject& player = w.Box("Player", {0, 1.1f}, {1, 1}, BodyKind::Dynamic);
    player.GetComponent<mc::Rigidbody2D>()->SetFreezeRotation(true);
    auto& head = player.AddComponent<mc::CircleCollider2D>();
    head.SetRadius(0.2f);
    head.SetOffset({0, 1.25f});
    auto& crouch = player.AddComponent<Crouch>();
    w.Step(40);
    // Replacing the shape on a change would end the contact and begin a new one, which would show
    // as extra enters or an exit.
    EXPECT_EQ(w.log.Count("Player>CollisionEnter:Ground"), 1);
    EXPECT_EQ(w.log.Count("Player>CollisionExit:Ground"), 0);
    EXPECT_EQ(w.log.Count("Ground>CollisionEnter:Player"), 1);
    EXPECT_EQ(head.offset().y, crouch.low ? 0.8f : 1.25f) << "offsets read back exactly as set";
    auto* box = player.GetComponent<mc::BoxCollider2D>();
    EXPECT_EQ(box->size().y, crouch.low ? 0.6f : 1.0f);
    EXPECT_EQ(box->fixtures().size(), 1u) << "reshaped in place";
    EXPECT_NEAR(player.transform().position().y, 1.0f, 0.03f);
    // The box in the world has the current size.
    b2AABB aabb = box->fixtures()[0]->GetAABB(0);
    float height = aabb.upperBound.y - aabb.lowerBound.y;
    // Box2D adds a thin skin around polygons, counted once above and once below; the small
    // tolerance leaves room for movement within the step.
    EXPECT_NEAR(height, box->size().y + 2 * b2_polygonRadius, 5e-3f);
}

TEST(Bodies, DeactivatingLeavesTheWorldAndReactivatingComesBackWhereTheTransformIs) {
    PhysicsWorld w;
    w.Box("Ground", {0, 0}, {10, 1});
    mc::GameObject& platform = w.Box("Platform", {0, 3}, {2, 0.5f});
    mc::GameObject& crate = w.Box("Crate", {0, 3.8f}, {0.5f, 0.5f}, BodyKind::Dynamic);
    w.Step(60);  // the crate settles and may fall asleep on the platform
    // The platform's top is at 3.25 and the crate is 0.25 from centre to edge, which gives 3.5.
    ASSERT_NEAR(crate.transform().position().y, 3.5f, 0.03f);
    auto* platformBox = platform.GetComponent<mc::Collider2D>();
    ASSERT_EQ(mc::Physics2D::OverlapPoint({0.5f, 3}), platformBox);

    platform.SetActive(false);
    EXPECT_EQ(mc::Physics2D::OverlapPoint({0.5f, 3}), nullptr);
    // At x = 0.8 the ray passes beside the crate, which reaches only to 0.25, so the platform
    // would be the first hit if it were still there.
    EXPECT_FALSE(mc::Physics2D::Raycast({0.8f, 10}, {0, -1}, 20).collider == platformBox);
    w.Step(60);
    EXPECT_NEAR(crate.transform().position().y, 0.75f, 0.03f) << "the crate woke and fell to the ground";

    // Moved while inactive: it comes back at the new place.
    platform.transform().SetPosition({6, 3, 0});
    platform.SetActive(true);
    EXPECT_EQ(mc::Physics2D::OverlapPoint({6.5f, 3}), platformBox);
    EXPECT_EQ(mc::Physics2D::OverlapPoint({0.5f, 3}), nullptr);

    // An inactive dynamic body does not move; active again, it falls from where it was put.
    crate.SetActive(false);
    // x = 6 lies past the ground's edge at 5, so nothing but the moved platform can catch the
    // crate.
    crate.transform().SetPosition({6, 5, 0});
    w.Step(20);
    EXPECT_EQ(crate.transform().position().y, 5.0f);
    crate.SetActive(true);
    w.Step(60);
    EXPECT_NEAR(crate.transform().position().y, 3.5f, 0.03f) << "lands on the platform's new place";
}

TEST(Bodies, SwitchingAColliderOffTakesItOutAndOnPutsItBack) {
    PhysicsWorld w;
    w.Box("Ground", {0, 0}, {10, 1});
    mc::GameObject& crate = w.Box("Crate", {0, 2}, {1, 1}, BodyKind::Dynamic);
    // Two colliders on one object: the one with a material goes off, the other stays (an enemy's death).
    static const mc::PhysicsMaterial2D flesh{"Flesh", 0.4f, 0};
    // The trigger circle surrounds the solid box; having the material is what lets the loop below
    // tell them apart.
    auto& hurt = crate.AddComponent<mc::CircleCollider2D>();
    hurt.SetRadius(1);
    hurt.SetTrigger(true);
    hurt.SetSharedMaterial(&flesh);
    w.Step(60);
    ASSERT_EQ(w.log.Count("Crate>CollisionEnter:Ground"), 1);
    ASSERT_EQ(w.log.Count("Crate>TriggerEnter:Ground"), 1);
    w.log.Clear();
    std::vector<mc::Collider2D*> all;
    crate.GetComponents(all);
    for (mc::Collider2D* c : all)
        if (c->hasMaterial()) c->SetEnabled(false);
    EXPECT_FALSE(hurt.inWorld());
    EXPECT_TRUE(crate.GetComponent<mc::BoxCollider2D>()->inWorld());
    EXPECT_EQ(mc::Physics2D::OverlapCircleAll(crate.transform().position().xy(), 0.1f, all), 1);
    w.Step();
    // Sorted because the order in which the two sides hear of it is not part of the check. No
    // collision exit may appear: the box still rests on the ground.
    std::sort(w.log.lines.begin(), w.log.lines.end());
    EXPECT_EQ(w.log.lines,
              (std::vector<std::string>{"Crate>TriggerExit:Ground", "Ground>TriggerExit:Crate"}));
    mc::GameObject& ground = *w.host.Find("Ground");
    ground.GetComponent<mc::Collider2D>()->SetEnabled(false);
    w.Step(30);
    EXPECT_LT(crate.transform().position().y, 0.0f) << "with the ground switched off, the crate falls";
    ground.GetComponent<mc::Collider2D>()->SetEnabled(true);
    hurt.SetEnabled(true);
    EXPECT_EQ(mc::Physics2D::OverlapPoint({4, 0}), ground.GetComponent<mc::Collider2D>());
}

TEST(Bodies, ABodyAddedOrRemovedAtRunTimeTakesOrReleasesTheColliders) {
    PhysicsWorld w;
    mc::GameObject& rock = w.Object("Rock", {0, 5});
    auto& box = rock.AddComponent<mc::BoxCollider2D>();
    mc::GameObject& chip = w.host.CreateObject("Chip", &rock.transform());
    auto& chipBox = chip.AddComponent<mc::CircleCollider2D>();
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    EXPECT_EQ(w.physics.world().GetBodyCount(), 2) << "each lone collider stands on its own static body";

    auto& rb = rock.AddComponent<mc::Rigidbody2D>();
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    // The chip has no body of its own, so its collider joins the parent's, and the two static
    // bodies give way to one.
    EXPECT_EQ(chipBox.attachedRigidbody(), &rb);
    EXPECT_EQ(w.physics.world().GetBodyCount(), 1);
    w.Step(10);
    EXPECT_LT(rock.transform().position().y, 4.9f) << "now it falls";

    w.host.Destroy(&rb);
    // The removal is checked after a step has passed; by then each collider must be back on a
    // static body, not lost with the body it was on.
    w.Step();
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    EXPECT_TRUE(box.inWorld());
    EXPECT_TRUE(chipBox.inWorld());
    EXPECT_EQ(w.physics.world().GetBodyCount(), 2);
    float y = rock.transform().position().y;
    w.Step(10);
    EXPECT_EQ(rock.transform().position().y, y) << "static again";
}

TEST(Bodies, BodyTypeChangesAtRunTime) {
    PhysicsWorld w;
    mc::GameObject& bomb = w.Box("Bomb", {0, 5}, {0.5f, 0.5f}, BodyKind::Kinematic);
    auto* rb = bomb.GetComponent<mc::Rigidbody2D>();
    w.Step(10);
    EXPECT_EQ(bomb.transform().position().y, 5.0f);
    EXPECT_TRUE(rb->isKinematic());
    rb->SetKinematic(false);
    rb->SetMass(3);
    rb->AddForce({0, 0}, mc::ForceMode2D::Impulse);
    w.Step();
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.02f, 1e-5f);
    // 6 / 3 adds 2, taking the speed from -0.1962 to about 1.80; another mass would give another
    // jump.
    rb->AddForce({0, 6}, mc::ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.02f + 2, 1e-5f) << "the mass survives the type change";
}

TEST(Bodies, MaterialsSetFrictionAndBounce) {
    static const mc::PhysicsMaterial2D ice{"Ice", 0, 0};
    static const mc::PhysicsMaterial2D rubber{"Rubber", 1, 0.9f};
    static const mc::PhysicsMaterial2D clay{"Clay", 1, 0};

    // Sliding: an icy crate slides on; a rough one stops.
    float slid[2];
    for (int i = 0; i < 2; ++i) {
        PhysicsWorld w;
        w.Box("Ground", {0, 0}, {100, 1});
        mc::GameObject& crate = w.Box("Crate", {0, 1.0f}, {1, 1}, BodyKind::Dynamic);
        crate.GetComponent<mc::Rigidbody2D>()->SetFreezeRotation(true);
        auto* col = crate.GetComponent<mc::Collider2D>();
        col->SetSharedMaterial(i == 0 ? &ice : &clay);
        EXPECT_TRUE(col->hasMaterial());
        // Both surfaces get the same material, so the pair's friction is 0 or 1 whichever usual
        // way the two values are combined.
        w.host.Find("Ground")->GetComponent<mc::Collider2D>()->SetSharedMaterial(i == 0 ? &ice : &clay);
        w.Step(5);
        crate.GetComponent<mc::Rigidbody2D>()->SetVelocity({5, 0});
        w.Step(50);
        slid[i] = crate.transform().position().x;
    }
    // In one second the icy crate covers about 5 units. With friction 1 the other stops after 5² /
    // (2 × 9.81), about 1.3.
    EXPECT_GT(slid[0], 4.5f);
    EXPECT_LT(slid[1], 2.0f);

    // Bouncing: the rubber ball comes back up, the clay ball stays down.
    for (const mc::PhysicsMaterial2D* m : {&rubber, &clay}) {
        PhysicsWorld w;
        w.Box("Ground", {0, 0}, {10, 1});
        mc::GameObject& ball = w.Circle("Ball", {0, 3}, 0.25f, BodyKind::Dynamic);
        ball.GetComponent<mc::Collider2D>()->SetSharedMaterial(m);
        float best = -100, lowest = 100;
        for (int i = 0; i < 80; ++i) {
            w.Step();
            float y = ball.transform().position().y;
            lowest = std::min(lowest, y);
            // Heights count only once the ball has been near its resting height of 0.75; otherwise
            // the start at 3 would always be the best. A bounce of 0.9 returns 0.81 of the 2.25
            // drop, so rubber can reach about 2.57.
            if (lowest < 0.8f) best = std::max(best, y);
        }
        if (m == &rubber)
            EXPECT_GT(best, 2.0f) << "rubber";
        else
            EXPECT_LT(best, 0.8f) << "clay";
    }
}

TEST(Bodies, MaterialFallsBackToTheBodyAndThenTheDefault) {
    static const mc::PhysicsMaterial2D sticky{"Sticky", 0.9f, 0.1f};
    PhysicsWorld w;
    mc::GameObject& o = w.Box("Thing", {0, 0}, {1, 1}, BodyKind::Dynamic);
    auto* col = o.GetComponent<mc::Collider2D>();
    EXPECT_FALSE(col->hasMaterial());
    EXPECT_FLOAT_EQ(col->friction(), 0.4f);
    o.GetComponent<mc::Rigidbody2D>()->SetSharedMaterial(&sticky);
    EXPECT_FALSE(col->hasMaterial()) << "only a material of its own counts";
    EXPECT_FLOAT_EQ(col->friction(), 0.9f);
    // A Box2D fixture keeps its own friction and restitution, so a material set on the body has to
    // be passed on to fixtures that already exist.
    EXPECT_FLOAT_EQ(col->fixtures()[0]->GetFriction(), 0.9f);
    EXPECT_FLOAT_EQ(col->fixtures()[0]->GetRestitution(), 0.1f);
}

TEST(Bodies, GravityComesFromSceneSettingsOrTheProject) {
    PhysicsWorld w;
    auto settings = nlohmann::json::parse(R"({"gravity": [0, -20]})");
    w.physics.OnSceneLoaded(&settings);
    EXPECT_EQ(w.physics.gravity(), mc::Vec2(0, -20));
    // Null stands for a scene without settings: the earlier -20 must not linger.
    w.physics.OnSceneLoaded(nullptr);
    EXPECT_EQ(w.physics.gravity(), mc::Vec2(0, -9.81f));
    auto broken = nlohmann::json::parse(R"({"gravity": "down"})");
    std::vector<std::string> errors;
    // The lambda captures nothing and reaches the list through the user pointer.
    mc::Log::SetHook(
        [](mc::LogLevel level, std::string_view line, void* user) {
            if (level == mc::LogLevel::Error)
                static_cast<std::vector<std::string>*>(user)->emplace_back(line);
        },
        &errors);
    w.physics.OnSceneLoaded(&broken);
    // Unhooked before `errors` goes out of scope, or a later log line would write into a dead
    // list.
    mc::Log::SetHook(nullptr, nullptr);
    EXPECT_EQ(w.physics.gravity(), mc::Vec2(0, -9.81f)) << "a broken value is refused";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'gravity'"), std::string::npos) << errors[0];
}

}  // namespace
