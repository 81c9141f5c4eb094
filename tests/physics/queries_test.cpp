/*
 * Checks line casts, rays, overlaps and picking by comparing each result with positions worked out
 * from the shapes' sizes. Every test makes its own PhysicsWorld first; the static Physics2D
 * queries take no world argument, yet find the shapes added to it. Two switches on w.physics
 * decide whether a ray may hit what it starts in and whether triggers count, and they stay set
 * until changed. Shapes are often moved or put on another layer with no step before the query, so
 * the queries themselves must see such changes.
 */
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "game/core/GameLayers.h"
#include "tests/physics/PhysicsFixture.h"

using mc::Physics2D;
using mctest::BodyKind;
using mctest::PhysicsWorld;

namespace {

// A mask has one bit per layer, so the tests below join two masks by OR-ing their bits.
const mc::LayerMask kGround = mc::LayerMask::Of(game::Layer::Ground);
const mc::LayerMask kHalfGround = mc::LayerMask::Of(game::Layer::HalfGround);

// The floor's top is at 0.5 (half of height 1) and the ledge's at 0.25 (half of 0.5). From y = 1
// the cast ends at 0.25, well inside the floor but exactly on the ledge's top; from y = 2 it ends
// at 1.25 and reaches nothing. The mask alone decides between the paired cases.
TEST(Queries, LineCastAgainstGroundOrHalfGround) {
    PhysicsWorld w;
    w.Box("Floor", {0, 0}, {10, 1}, BodyKind::None, false, game::Layer::Ground);
    w.Box("Ledge", {20, 0}, {4, 0.5f}, BodyKind::None, false, game::Layer::HalfGround);
    struct Case {
        mc::Vec2 feet;
        mc::LayerMask mask;
        bool hit;
        const char* what;
    };
    const Case cases[] = {
        {{0, 1}, kGround, true, "over the floor, ground mask"},
        {{0, 1}, kHalfGround, false, "over the floor, half-ground mask"},
        {{20, 1}, kGround, false, "over the ledge, ground mask"},
        {{20, 1}, kHalfGround, true, "over the ledge, half-ground mask"},
        {{20, 1}, mc::LayerMask{kGround.bits | kHalfGround.bits}, true, "over the ledge, both"},
        {{0, 2}, kGround, false, "too high: the line stops short"},
    };
    for (const Case& k : cases) {
        // The player's ground test: from its position to the ground checker 0.75 below.
        mc::RaycastHit2D hit = Physics2D::Linecast(k.feet, k.feet - mc::Vec2{0, 0.75f}, k.mask);
        EXPECT_EQ(static_cast<bool>(hit), k.hit) << k.what;
        if (hit) {
            // The floor is centred on x = 0 and the ledge on x = 20, so x tells which top to
            // expect.
            float top = k.feet.x < 10 ? 0.5f : 0.25f;
            EXPECT_NEAR(hit.point.y, top, 1e-4f) << k.what;
            EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f) << k.what;
            EXPECT_NEAR(hit.distance, k.feet.y - top, 1e-4f) << k.what;
            // The fraction is of the cast's whole length: 0.5 / 0.75, about 0.667, on the floor
            // and 0.75 / 0.75 = 1 on the ledge. A touch at the very end therefore has to count as
            // a hit.
            EXPECT_NEAR(hit.fraction, (k.feet.y - top) / 0.75f, 1e-4f) << k.what;
        }
    }
}

TEST(Queries, AQueryOnOneLayerLeavesOtherMovedShapesToTheNextQueryThatSeesThem) {
    // Moved by code between steps, on two layers and with and without a body: a query on one layer
    // sees it moved there, and a later query on the other layer (or on both) sees the other moved too.
    for (BodyKind kind : {BodyKind::None, BodyKind::Dynamic, BodyKind::Kinematic}) {
        SCOPED_TRACE(mctest::Name(kind));
        PhysicsWorld w;
        mc::GameObject& floor = w.Box("Floor", {0, 0}, {2, 1}, kind, false, game::Layer::Ground);
        mc::GameObject& ledge = w.Box("Ledge", {0, 3}, {2, 1}, kind, false, game::Layer::HalfGround);
        // Both moves come before the first query and no step follows. If the first query, which
        // looks at Ground only, marked every moved shape as dealt with, the ledge would still be
        // found at its old place.
        floor.transform().SetPosition({10, 0, 0});
        ledge.transform().SetPosition({20, 3, 0});
        EXPECT_TRUE(Physics2D::Linecast({10, 2}, {10, -2}, kGround)) << "the floor where it was put";
        EXPECT_FALSE(Physics2D::Linecast({0, 2}, {0, -2}, kGround)) << "not where it was";
        EXPECT_TRUE(Physics2D::Linecast({20, 5}, {20, 1}, kHalfGround))
            << "the ledge, moved before the first query";
        // This line crosses y = 2.5 to 3.5 at x = 0, where the ledge was made, so a stale copy of
        // it would be hit here.
        EXPECT_FALSE(Physics2D::Linecast({0, 5}, {0, 1}, mc::LayerMask{kGround.bits | kHalfGround.bits}));
    }
}

// Changes layer and position together, twice, with no step after either change. The layer and the
// place must both be brought up to date by the query, whichever kind of body the shape has.
TEST(Queries, AShapeMovedToAnotherLayerIsFoundThereWhereItWasPut) {
    for (BodyKind kind : {BodyKind::None, BodyKind::Dynamic, BodyKind::Kinematic}) {
        SCOPED_TRACE(mctest::Name(kind));
        PhysicsWorld w;
        mc::GameObject& plank = w.Box("Plank", {0, 0}, {2, 1}, kind, false, game::Layer::HalfGround, 0);
        // One step runs before the changes, so the plank has already been through the simulation
        // on its old layer.
        w.Step();
        plank.SetLayer(game::Layer::Ground);
        plank.transform().SetPosition({10, 0, 0});
        EXPECT_TRUE(Physics2D::Linecast({10, 2}, {10, -2}, kGround)) << "moved, on its new layer";
        EXPECT_FALSE(Physics2D::Linecast({0, 2}, {0, -2}, kGround)) << "not where it was";
        EXPECT_FALSE(Physics2D::Linecast({10, 2}, {10, -2}, kHalfGround)) << "off its old layer";
        plank.SetLayer(game::Layer::HalfGround);
        plank.transform().SetPosition({20, 0, 0});
        EXPECT_TRUE(Physics2D::Linecast({20, 2}, {20, -2}, mc::LayerMask{kGround.bits | kHalfGround.bits}))
            << "back on the old layer, moved again";
    }
}

// The ray starts at x = 0.5, inside Outer (-2 to 2) and Inner (0.3 to 0.7), while Near begins at
// 0.8. Crossing Near at distance 0.3 must not hide the shapes around the start, and between those
// two the one made first wins, not the smaller.
TEST(Queries, ARayStartingInTwoShapesHitsTheFirstMadeOfThemAtItsStart) {
    // A shape crossed right after the start clips the ray; the shapes around the start still count.
    for (bool outerFirst : {true, false}) {
        SCOPED_TRACE(outerFirst ? "outer made first" : "inner made first");
        PhysicsWorld w;
        auto make = [&](const char* name, mc::Vec2 at, mc::Vec2 size) -> mc::Collider2D* {
            return w.Box(name, at, size).GetComponent<mc::Collider2D>();
        };
        mc::Collider2D* first =
            outerFirst ? make("Outer", {0, 0}, {4, 4}) : make("Inner", {0.5f, 0}, {0.4f, 0.4f});
        make("Near", {0.9f, 0}, {0.2f, 2});
        // Run only for its side effect: it makes whichever shape was not made as first, so Near is
        // always the second of the three.
        outerFirst ? make("Inner", {0.5f, 0}, {0.4f, 0.4f}) : make("Outer", {0, 0}, {4, 4});
        mc::RaycastHit2D hit = Physics2D::Raycast({0.5f, 0}, {1, 0}, 10);
        EXPECT_EQ(hit.collider, first);
        EXPECT_EQ(hit.fraction, 0.0f);
        EXPECT_EQ(hit.point, mc::Vec2(0.5f, 0));
        // The switch applies to the next query on the same world. Both shapes around the start
        // then drop out, though the ray still leaves through their sides, and Near's left face is
        // the first crossing.
        w.physics.queriesStartInColliders = false;
        hit = Physics2D::Raycast({0.5f, 0}, {1, 0}, 10);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject().name(), "Near") << "without it, the first crossing";
    }
}

// Along the ray from x = 0.5 lie Box (-1 to 1, around the start), the trigger Zone (from 2) and
// Wall (from 4.5). This gives distances 0, 1.5 and 4, and each case removes shapes by switch or by
// mask until the expected one comes first.
TEST(Queries, RayFromInsideABoxMaskAndTriggers) {
    PhysicsWorld w;
    mc::GameObject& box = w.Box("Box", {0, 0}, {2, 2}, BodyKind::None, false, game::Layer::Enemy);
    w.Box("Wall", {5, 0}, {1, 4}, BodyKind::None, false, game::Layer::Ground);
    w.Box("Zone", {2.5f, 0}, {1, 4}, BodyKind::None, true, game::Layer::Ground);
    auto* boxCol = box.GetComponent<mc::Collider2D>();
    auto* wall = w.host.Find("Wall")->GetComponent<mc::Collider2D>();
    auto* zone = w.host.Find("Zone")->GetComponent<mc::Collider2D>();
    struct Case {
        bool startInColliders;
        bool hitTriggers;
        mc::LayerMask mask;
        mc::Collider2D* expected;
        float distance;
    };
    const Case cases[] = {
        {true, true, Physics2D::kDefaultRaycastLayers, boxCol, 0},
        {false, true, Physics2D::kDefaultRaycastLayers, zone, 1.5f},
        {false, false, Physics2D::kDefaultRaycastLayers, wall, 4.0f},
        {true, true, kGround, zone, 1.5f},
        {true, false, kGround, wall, 4.0f},
        {true, true, mc::LayerMask::Of(mc::Layer::Water), nullptr, 0},
    };
    for (const Case& k : cases) {
        // The cases share one world and the switches persist, so both are set for every case
        // rather than only where they differ.
        w.physics.queriesStartInColliders = k.startInColliders;
        w.physics.queriesHitTriggers = k.hitTriggers;
        mc::RaycastHit2D hit = Physics2D::Raycast({0.5f, 0}, {1, 0}, 10, k.mask);
        // The two bools print as digits to name the failing case: 10 means starting inside counts
        // and triggers do not.
        EXPECT_EQ(hit.collider, k.expected) << k.startInColliders << k.hitTriggers;
        // A miss has no distance or normal to compare, so the Water case ends here once its null
        // collider is checked.
        if (!hit) continue;
        EXPECT_NEAR(hit.distance, k.distance, 1e-4f) << k.startInColliders << k.hitTriggers;
        if (hit.collider == boxCol) {
            EXPECT_EQ(hit.point, mc::Vec2(0.5f, 0)) << "starting inside hits at the start";
            EXPECT_EQ(hit.normal, mc::Vec2(-1, 0)) << "facing back along the ray";
            EXPECT_EQ(hit.fraction, 0.0f);
        } else {
            EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
        }
    }
}

// Degenerate rays: equal end points or a zero direction test a single point, and a ray given no
// length still reaches a box 5000 units away.
TEST(Queries, ZeroLengthAndUnboundedRays) {
    PhysicsWorld w;
    mc::GameObject& box = w.Box("Box", {0, 0}, {1, 1});
    mc::GameObject& far = w.Box("Far", {5000, 0}, {1, 1});
    auto* col = box.GetComponent<mc::Collider2D>();
    EXPECT_EQ(Physics2D::Linecast({0.2f, 0.2f}, {0.2f, 0.2f}).collider, col) << "a point test inside";
    EXPECT_FALSE(Physics2D::Linecast({3, 3}, {3, 3})) << "a point test outside";
    EXPECT_EQ(Physics2D::Raycast({0.1f, 0}, {0, 0}).collider, col) << "no direction: a point test";
    // Box lies behind this start and must not be hit. Far's left face is at 4999.5, so the
    // distance is 4997.5; the tolerance is wider here because floats near 5000 are about 0.0005
    // apart.
    mc::RaycastHit2D hit = Physics2D::Raycast({2, 0}, {1, 0});
    EXPECT_EQ(hit.collider, far.GetComponent<mc::Collider2D>()) << "no length: as far as it takes";
    EXPECT_NEAR(hit.distance, 5000 - 0.5f - 2, 0.05f);
    EXPECT_EQ(hit.transform(), &far.transform());
    EXPECT_EQ(hit.rigidbody(), nullptr);
}

// C is made before A, so a list in order of making would fail. Off sits at y = 2.5 to 3.5, clear
// of the ray at y = 0.1.
TEST(Queries, RaycastAllListsEachColliderOnceNearestFirst) {
    PhysicsWorld w;
    w.Box("C", {6, 0}, {1, 1});
    w.Box("A", {2, 0}, {1, 1});
    // A concave outline in two pieces is still one collider on the list.
    mc::GameObject& b = w.Object("B", {4, 0});
    // The notch reaches down to the centre, so at y = 0.1 the ray enters B at x = 3.5, leaves at
    // 3.9 and enters again at 4.1. Only the nearer entry may be listed.
    b.AddComponent<mc::PolygonCollider2D>().SetPoints(
        {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0, 0}, {-0.5f, 0.5f}});
    w.Box("Off", {4, 3}, {1, 1});
    // Box2D polygons must be convex, so this outline needs at least two fixtures. Without that the
    // once-per-collider check would prove nothing.
    EXPECT_GE(b.GetComponent<mc::Collider2D>()->fixtures().size(), 2u);
    std::vector<mc::RaycastHit2D> hits;
    hits.reserve(8);
    int n = Physics2D::RaycastAll({0, 0.1f}, {1, 0}, 20, Physics2D::kDefaultRaycastLayers, hits);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "A");
    EXPECT_EQ(hits[1].collider->gameObject().name(), "B");
    EXPECT_EQ(hits[2].collider->gameObject().name(), "C");
    EXPECT_NEAR(hits[0].point.x, 1.5f, 0.02f);
    EXPECT_NEAR(hits[1].point.x, 3.5f, 0.02f);
    EXPECT_NEAR(hits[2].distance, 5.5f, 0.02f);
    // The line ends at x = 4, past B's left side at 3.5 but short of C's at 5.5.
    n = Physics2D::LinecastAll({0, 0.1f}, {4, 0.1f}, Physics2D::kDefaultRaycastLayers, hits);
    EXPECT_EQ(n, 2) << "a line stops at its end";
}

// Lower z comes first. Unswapped, Front is at -1 and Back at 2; swapped, Back is at -2 and Front
// at 1. First and Second tie between them and so keep the order they were made in. Player overlaps
// the circle too, but is on another layer.
TEST(Queries, CircleOverlapOrderMaskAndTriggers) {
    // The same shapes twice with the depths swapped: z decides first, then the order of making.
    for (bool swapped : {false, true}) {
        PhysicsWorld w;
        mc::GameObject& back = w.Box("Back", {0.5f, 0}, {1, 1}, BodyKind::None, false, game::Layer::Enemy);
        back.transform().SetPosition({0.5f, 0, swapped ? -2.0f : 2.0f});
        w.Circle("First", {-0.5f, 0}, 0.3f, BodyKind::Dynamic, true, game::Layer::Enemy, 0);
        w.Box("Second", {0, 0.5f}, {0.5f, 0.5f}, BodyKind::None, false, game::Layer::Enemy);
        mc::GameObject& front =
            w.Box("Front", {0, -0.5f}, {0.5f, 0.5f}, BodyKind::None, false, game::Layer::Enemy);
        front.transform().SetPosition({0, -0.5f, swapped ? 1.0f : -1.0f});
        w.Box("Player", {0.2f, 0.2f}, {0.5f, 0.5f}, BodyKind::None, false, game::Layer::Character);
        w.Box("Outside", {3, 0}, {0.5f, 0.5f}, BodyKind::None, false, game::Layer::Enemy);
        // Its box reaches (0.95, 0.95): inside the circle's bounding square, outside the circle.
        w.Box("Corner", {1.2f, 1.2f}, {0.5f, 0.5f}, BodyKind::None, false, game::Layer::Enemy);

        std::vector<mc::Collider2D*> found;
        found.reserve(16);
        // A vector that outgrows its capacity moves its storage, so an unchanged data pointer
        // shows the query worked within the reserved space.
        const auto* storage = found.data();
        auto names = [&] {
            std::vector<std::string> v;
            for (auto* c : found) v.push_back(c->gameObject().name());
            return v;
        };
        const mc::LayerMask enemies = mc::LayerMask::Of(game::Layer::Enemy);
        const char* nearest = swapped ? "Back" : "Front";
        const char* farthest = swapped ? "Front" : "Back";
        int n = Physics2D::OverlapCircleAll({0, 0}, 1.0f, enemies, found);
        EXPECT_EQ(n, 4);
        EXPECT_EQ(names(), (std::vector<std::string>{nearest, "First", "Second", farthest}));
        EXPECT_EQ(found.data(), storage) << "filled in place, nothing allocated";
        // The single form must agree with the list and return its first entry, not just any
        // overlapping collider.
        EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1.0f, enemies)->gameObject().name(), nearest);

        w.physics.queriesHitTriggers = false;
        // The list still holds four entries from the call above; getting exactly three shows it is
        // replaced, not appended to.
        Physics2D::OverlapCircleAll({0, 0}, 1.0f, enemies, found);
        EXPECT_EQ(names(), (std::vector<std::string>{nearest, "Second", farthest})) << "triggers left out";
        w.physics.queriesHitTriggers = true;

        Physics2D::OverlapCircleAll({0, 0}, 1.0f, mc::LayerMask::Of(game::Layer::Character), found);
        EXPECT_EQ(names(), (std::vector<std::string>{"Player"}));
        EXPECT_EQ(Physics2D::OverlapCircle({3, 3}, 0.5f, enemies), nullptr);
    }
}

// Points are chosen to tell the true shape from its bounding square. (2.3, 0.3) is 0.42 from B's
// centre and inside its 0.5 radius, while (2.45, 0.45) is 0.64 away. Turned by 45 degrees, C
// reaches 0.707 along each axis, so 0.65 straight up is inside, but (0.45, 0.45) from its centre
// is not.
TEST(Queries, PointAndBoxOverlaps) {
    PhysicsWorld w;
    w.Box("A", {0, 0}, {1, 1});
    w.Circle("B", {2, 0}, 0.5f);
    mc::GameObject& c = w.Box("C", {4, 0}, {1, 1});
    c.transform().SetRotation(45);
    EXPECT_EQ(Physics2D::OverlapPoint({0.4f, 0.4f})->gameObject().name(), "A");
    EXPECT_EQ(Physics2D::OverlapPoint({2.3f, 0.3f})->gameObject().name(), "B");
    EXPECT_EQ(Physics2D::OverlapPoint({2.45f, 0.45f}), nullptr) << "outside the circle, inside its square";
    EXPECT_EQ(Physics2D::OverlapPoint({4, 0.65f})->gameObject().name(), "C") << "the turned box's corner";
    EXPECT_EQ(Physics2D::OverlapPoint({4.45f, 0.45f}), nullptr);
    std::vector<mc::Collider2D*> found;
    // The box covers x = -0.5 to 2.5, touching A and B and ending before C's left corner near
    // 3.29.
    EXPECT_EQ(Physics2D::OverlapBoxAll({1, 0}, {3, 0.2f}, 0, Physics2D::kDefaultRaycastLayers, found), 2);
    EXPECT_EQ(Physics2D::OverlapBox({1, 2}, {3, 0.2f}, 0), nullptr);
    EXPECT_EQ(Physics2D::OverlapBox({1, 1.2f}, {0.2f, 3}, 90), nullptr) << "turned flat, it passes above";
    // This one depends on the angle: unturned, the box covers only x = 0.9 to 1.1, in the gap
    // between A and B, while turned it covers -0.5 to 2.5 and meets both.
    EXPECT_NE(Physics2D::OverlapBox({1, 0}, {0.2f, 3}, 90), nullptr);
}

// Backdrop is pushed back to z = 5, so VideoBox wins where they overlap even though it is a
// trigger and was made later. A point over no collider gives null.
TEST(Queries, PickTheTopmostColliderUnderAPoint) {
    PhysicsWorld w;
    mc::GameObject& backdrop = w.Box("Backdrop", {0, 0}, {10, 10});
    backdrop.transform().SetPosition({0, 0, 5});
    mc::GameObject& box = w.Box("VideoBox", {1, 1}, {1, 1}, BodyKind::None, true);
    w.Box("Hidden", {1, 1}, {1, 1}, BodyKind::None, false, mc::Layer::IgnoreRaycast);
    EXPECT_EQ(w.physics.PickObject({1.2f, 1.2f}), &box) << "nearer the camera, triggers count";
    EXPECT_EQ(w.physics.PickObject({-3, -3}), &backdrop);
    EXPECT_EQ(w.physics.PickObject({30, 0}), nullptr);
    // Hidden still covers the point after this, so getting the backdrop shows both that an
    // inactive object is not picked and that the IgnoreRaycast layer is passed over.
    box.SetActive(false);
    EXPECT_EQ(w.physics.PickObject({1.2f, 1.2f}), &backdrop);
}

// Bounds are in world space: the offset 0.8 puts the centre at y = 3 + 0.8. Both the bounds and
// the shape that queries see must follow later changes to the transform.
TEST(Queries, ColliderBoundsFollowOffsetScaleAndTurn) {
    PhysicsWorld w;
    mc::GameObject& o = w.Object("O", {2, 3});
    auto& box = o.AddComponent<mc::BoxCollider2D>();
    box.SetSize({0.63f, 0.94f});
    box.SetOffset({0, 0.8f});
    mc::Bounds2D b = box.bounds();
    EXPECT_NEAR(b.center.x, 2, 1e-5f);
    EXPECT_NEAR(b.center.y, 3.8f, 1e-5f);
    EXPECT_NEAR(b.size.x, 0.63f, 1e-5f);
    EXPECT_NEAR(b.size.y, 0.94f, 1e-5f);
    o.transform().SetLocalScale({-2, 1, 1});  // facing left, twice as wide
    // Scale applies before the turn: the box becomes 1.26 by 0.94, then the quarter turn swaps the
    // sides and carries the offset from (0, 0.8) to (-0.8, 0). The negative scale mirrors the box
    // but its size stays positive.
    o.transform().SetRotation(90);
    b = box.bounds();
    EXPECT_NEAR(b.center.x, 2 - 0.8f, 1e-5f);
    EXPECT_NEAR(b.size.x, 0.94f, 1e-5f);
    EXPECT_NEAR(b.size.y, 1.26f, 1e-5f);
    // The turned box's top is at 3 + 0.63 = 3.63, so 3.55 is inside and 3.7 is not. Without the
    // doubled width the top would be at 3.315 and this point would miss.
    EXPECT_EQ(Physics2D::OverlapPoint({2 - 0.8f + 0.4f, 3.55f}), &box)
        << "the world shape matches its bounds";
    EXPECT_EQ(Physics2D::OverlapPoint({2 - 0.8f + 0.4f, 3.7f}), nullptr);
}

}  // namespace
