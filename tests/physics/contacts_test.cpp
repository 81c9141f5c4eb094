/*
 * Checks which contact events reach which objects, and when, by comparing the lines that
 * ContactRecorder leaves in the world's log. The tests vary layers, body kinds, trigger flags and
 * speed, or change the scene while a contact lasts: by switching layers, moving triggers, or
 * destroying and deactivating objects inside handlers. Events are delivered during Step, so a
 * change made between steps shows in the log after the next one. Where both sides' lines are
 * compared, they are sorted first, because the order between the two is not checked.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "game/core/GameLayers.h"
#include "tests/physics/PhysicsFixture.h"

using mctest::BodyKind;
using mctest::ContactRecorder;
using mctest::PhysicsWorld;

namespace {

// Starts from the default settings and switches off just the listed layer pairs.
mc::PhysicsSettings Matrix(std::initializer_list<std::pair<int, int>> excluded) {
    mc::PhysicsSettings s;
    for (auto [a, b] : excluded) s.matrix.Set(a, b, false);
    return s;
}

TEST(Contacts, BeginFiresOncePerTouchingPairAndNotForExcludedLayers) {
    PhysicsWorld w(Matrix({{game::Layer::Enemy, game::Layer::Ground}}));
    w.Box("Ground", {0, 0}, {20, 1}, BodyKind::None, false, game::Layer::Ground);
    // A crate lands and rests; an enemy-layer crate beside it falls through the ground.
    w.Box("Crate", {-3, 2}, {1, 1}, BodyKind::Dynamic);
    w.Box("Ghost", {3, 2}, {1, 1}, BodyKind::Dynamic, false, game::Layer::Enemy);
    // A two-segment line resting on the ground at both segments is still one pair.
    mc::GameObject& rail = w.Object("Rail", {6, 1.2f});
    w.AddBody(rail, BodyKind::Dynamic);
    auto& edge = rail.AddComponent<mc::EdgeCollider2D>();
    // The ends lie 0.7 below the object at 1.2, so both meet the ground's top at 0.5 while the
    // middle stays clear. The two segments are separate fixtures, each with its own Box2D contact,
    // and must be merged into one event per pair of colliders.
    edge.SetPoints({{-1, -0.7f}, {0, -0.6f}, {1, -0.7f}});
    w.Record(rail);

    w.Step(100);
    EXPECT_EQ(w.log.Count("Crate>CollisionEnter:Ground"), 1);
    EXPECT_EQ(w.log.Count("Ground>CollisionEnter:Crate"), 1);
    EXPECT_EQ(w.log.Count("Rail>CollisionEnter:Ground"), 1);
    EXPECT_EQ(w.log.Count("Ground>CollisionEnter:Rail"), 1);
    EXPECT_EQ(w.log.Count("Ghost>CollisionEnter:Ground"), 0);
    EXPECT_EQ(w.log.Count("Crate>CollisionExit:Ground"), 0) << "a resting crate stays in contact";
    EXPECT_NEAR(w.host.Find("Crate")->transform().position().y, 1.0f, 0.03f) << "rests on the ground's top";
    EXPECT_LT(w.host.Find("Ghost")->transform().position().y, -5.0f) << "the matrix let it fall through";
    EXPECT_EQ(rail.GetComponent<mc::EdgeCollider2D>()->fixtures().size(), 2u);
}

TEST(Contacts, LayerChangeMidContactEndsAtTheNextStepAndChangingBackBeginsAgain) {
    PhysicsWorld w(Matrix({{game::Layer::NotCollisionWithBullet, game::Layer::EnemyBullet}}));
    mc::GameObject& player =
        w.Box("Player", {0, 0}, {1, 2}, BodyKind::Dynamic, false, game::Layer::Character, 0);
    // The shot stays inside the player and neither moves, so a change in the log can come just
    // from the layer.
    w.Box("Shot", {0.2f, 0}, {0.3f, 0.3f}, BodyKind::Kinematic, true, game::Layer::EnemyBullet);
    w.Step(2);
    ASSERT_EQ(w.log.Count("Player>TriggerEnter:Shot"), 1);
    ASSERT_EQ(w.log.Count("Shot>TriggerEnter:Player"), 1);
    w.log.Clear();

    player.SetLayer(game::Layer::NotCollisionWithBullet);
    EXPECT_TRUE(w.log.lines.empty()) << "nothing is delivered outside a step";
    w.Step();
    std::vector<std::string> exits = {"Player>TriggerExit:Shot", "Shot>TriggerExit:Player"};
    std::sort(w.log.lines.begin(), w.log.lines.end());
    EXPECT_EQ(w.log.lines, exits);
    w.log.Clear();
    w.Step(3);
    EXPECT_TRUE(w.log.lines.empty()) << "an excluded pair stays quiet";

    player.SetLayer(game::Layer::Character);
    w.Step(2);
    EXPECT_EQ(w.log.Count("Player>TriggerEnter:Shot"), 1);
    EXPECT_EQ(w.log.Count("Shot>TriggerEnter:Player"), 1);
}

TEST(Contacts, MatrixChangedAtRunTimeRefiltersTouchingPairs) {
    PhysicsWorld w;
    w.Box("Ground", {0, 0}, {10, 1}, BodyKind::None, false, game::Layer::Ground);
    mc::GameObject& crate = w.Box("Crate", {0, 1.2f}, {1, 1}, BodyKind::Dynamic, false, game::Layer::Item);
    w.Step(30);
    ASSERT_EQ(w.log.Count("Crate>CollisionEnter:Ground"), 1);
    // Here the crate is at rest on the ground, so the change must reach a contact that already
    // exists as well as pairs that meet later. The check below asks with the layers swapped.
    w.physics.SetLayerCollision(game::Layer::Item, game::Layer::Ground, false);
    EXPECT_FALSE(w.physics.GetLayerCollision(game::Layer::Ground, game::Layer::Item))
        << "the matrix is symmetric";
    w.Step();
    EXPECT_EQ(w.log.Count("Crate>CollisionExit:Ground"), 1);
    w.Step(30);
    EXPECT_LT(crate.transform().position().y, 0.0f) << "a resting crate woke up and fell through";
}

// Which event a pair of overlapping colliders reports, by body kind and trigger flag.
TEST(Contacts, TriggerTableByBodyKindAndSensorFlag) {
    const BodyKind kinds[] = {BodyKind::Dynamic, BodyKind::Kinematic, BodyKind::Static, BodyKind::None};
    for (BodyKind ka : kinds)
        for (bool sa : {false, true})
            for (BodyKind kb : kinds)
                for (bool sb : {false, true}) {
                    PhysicsWorld w;
                    w.Box("A", {0, 0}, {1, 1}, ka, sa, 0, 0);
                    // Offset by less than a full width, so the two boxes overlap from the start
                    // and need no movement to touch.
                    w.Box("B", {0.5f, 0.2f}, {1, 1}, kb, sb, 0, 0);
                    w.Step(2);
                    auto moving = [](BodyKind k) {
                        return k == BodyKind::Dynamic || k == BodyKind::Kinematic;
                    };
                    bool anyDynamic = ka == BodyKind::Dynamic || kb == BodyKind::Dynamic;
                    bool sensor = sa || sb;
                    std::string expected;
                    // A dynamic body reports against anything, as a trigger event if either side
                    // is a sensor. Without one, a kinematic body and a sensor are both needed: a
                    // kinematic sensor meets a static solid, while two solid kinematic bodies, or
                    // a static sensor against a static solid, stay silent.
                    if (anyDynamic)
                        expected = sensor ? "TriggerEnter" : "CollisionEnter";
                    else if ((moving(ka) || moving(kb)) && sensor)
                        expected = "TriggerEnter";
                    std::string where = std::string(mctest::Name(ka)) + (sa ? "-sensor" : "-solid") + " vs " +
                                        mctest::Name(kb) + (sb ? "-sensor" : "-solid");
                    if (expected.empty()) {
                        EXPECT_TRUE(w.log.lines.empty()) << where;
                    } else {
                        std::vector<std::string> lines = {"A>" + expected + ":B", "B>" + expected + ":A"};
                        std::sort(w.log.lines.begin(), w.log.lines.end());
                        EXPECT_EQ(w.log.lines, lines) << where;
                    }
                }
}

TEST(Contacts, KinematicTriggerReportsLeavingAStaticWall) {
    PhysicsWorld w;
    w.Box("Wall", {0, 0}, {1, 4});
    mc::GameObject& zone = w.Box("Zone", {3, 0}, {1, 1}, BodyKind::Kinematic, true);
    auto* rb = zone.GetComponent<mc::Rigidbody2D>();
    rb->SetVelocity({-25, 0});  // 0.5 per step: reaches the wall, crosses it, leaves it
    std::vector<std::string> seen;
    // The centre goes from 3 to -5 in 16 steps. The two overlap while it is between 1 and -1,
    // which is about four steps, so the enter and the exit both fall inside the loop.
    for (int i = 0; i < 16; ++i) {
        w.Step();
        for (auto& l : w.log.lines) seen.push_back(l);
        w.log.Clear();
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Zone>TriggerEnter:Wall"), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Wall>TriggerEnter:Zone"), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Zone>TriggerExit:Wall"), 1);
    EXPECT_LT(zone.transform().position().x, -1.5f);
    // After the exit the pair must be forgotten, or the wall and the zone would still count as
    // touching.
    EXPECT_EQ(w.physics.touchingPairCount(), 0u);
}

TEST(Contacts, ASleepingBodyMeetsTriggersThatAppearOrMoveOverIt) {
    PhysicsWorld w;
    w.Box("Ground", {0, 0}, {20, 1});
    mc::GameObject& crate = w.Box("Crate", {0, 1.0f}, {1, 1}, BodyKind::Dynamic);
    mc::GameObject& mover = w.Box("Mover", {8, 3}, {2, 2}, BodyKind::None, true);
    w.Step(100);
    ASSERT_FALSE(crate.GetComponent<mc::Rigidbody2D>()->IsAwake()) << "the fixture needs a sleeping crate";
    w.log.Clear();
    // Box2D skips contacts in which neither body is both awake and non-static. A sleeping crate
    // and a zone without a body make such a pair, so the crate has to be woken for the enter to
    // arrive.
    w.Box("Zone", {0, 1}, {3, 3}, BodyKind::None, true);  // a zone switched on around it
    w.Step(2);
    EXPECT_EQ(w.log.Count("Crate>TriggerEnter:Zone"), 1);
    mover.transform().SetPosition({0.5f, 1.5f, 0});  // a zone moved over it by code
    w.Step(2);
    EXPECT_EQ(w.log.Count("Crate>TriggerEnter:Mover"), 1);
}

TEST(Contacts, DisabledComponentsStillHearContactsInactiveObjectsDoNot) {
    PhysicsWorld w;
    mc::GameObject& zone = w.Box("Zone", {0, 0}, {2, 2}, BodyKind::None, true);
    // This switches off the recorder, not the collider: the zone stays in the world and its
    // handlers are still called.
    zone.GetComponent<ContactRecorder>()->SetEnabled(false);  // a zone that hides itself on start
    w.Box("Player", {0, 0.5f}, {0.5f, 0.5f}, BodyKind::Dynamic, false, 0, 0);
    // An inactive object with a collider is out of the world.
    mc::GameObject& hidden = w.Box("Hidden", {0, -0.5f}, {1, 1}, BodyKind::Dynamic, false, 0, 0);
    // Done before the first step, so no contact has begun and no exit is due, though the box
    // overlaps the zone.
    hidden.SetActive(false);
    w.Step(2);
    EXPECT_EQ(w.log.Count("Zone>TriggerEnter:Player"), 1);
    EXPECT_EQ(w.log.Count("Player>TriggerEnter:Zone"), 1);
    EXPECT_EQ(w.log.Count("Hidden>TriggerEnter:Zone"), 0);
    EXPECT_EQ(w.log.Count("Zone>TriggerEnter:Hidden"), 0);
    EXPECT_EQ(w.log.lines.size(), 2u);
}

TEST(Contacts, CollisionCarriesTheOtherSideNormalAndRelativeVelocity) {
    PhysicsWorld w;
    mc::GameObject& ground = w.Box("Ground", {0, 0}, {10, 1});
    // The ball's lowest point is at 0.65, 0.15 above the ground. At about 0.08 a step it gets
    // there within the three steps.
    mc::GameObject& ball = w.Circle("Ball", {0, 0.9f}, 0.25f, BodyKind::Dynamic);
    ball.GetComponent<mc::Rigidbody2D>()->SetVelocity({0, -4});
    w.Step(3);
    ASSERT_EQ(w.log.Count("Ball>CollisionEnter:Ground"), 1);
    const mc::Collision2D& onBall = ball.GetComponent<ContactRecorder>()->lastCollision;
    const mc::Collision2D& onGround = ground.GetComponent<ContactRecorder>()->lastCollision;
    // In each copy gameObject and rigidbody belong to the other side, while otherCollider is the
    // receiver's own collider.
    EXPECT_EQ(onBall.gameObject, &ground);
    EXPECT_EQ(onBall.rigidbody, nullptr) << "the ground has no body of its own";
    EXPECT_EQ(onBall.otherCollider, ball.GetComponent<mc::Collider2D>());
    EXPECT_EQ(onGround.rigidbody, ball.GetComponent<mc::Rigidbody2D>());
    EXPECT_NEAR(onBall.normal.y, 1.0f, 1e-4f) << "from the ground towards the ball";
    EXPECT_NEAR(onGround.normal.y, -1.0f, 1e-4f);
    // The other side's velocity minus the receiver's: 0 - (-4) is about 4 for the ball and -4 for
    // the ground.
    EXPECT_GT(onBall.relativeVelocity.y, 3.5f) << "the ground rushes up at the falling ball";
    EXPECT_LT(onGround.relativeVelocity.y, -3.5f);
    ASSERT_GE(onBall.contactCount, 1);
    EXPECT_NEAR(onBall.contacts[0].point.y, 0.5f, 0.05f);
    EXPECT_NEAR(onBall.contacts[0].point.x, 0.0f, 0.05f);
}

TEST(Contacts, ChildColliderReportsToItsObjectAndToTheBodyObject) {
    PhysicsWorld w;
    w.Box("Ground", {0, 0}, {10, 1});
    mc::GameObject& enemy = w.Object("Enemy", {0, 2});
    w.AddBody(enemy, BodyKind::Dynamic);
    // Enemy has no collider, so what its recorder hears can come only from the child's collider
    // through the shared body.
    w.Record(enemy);
    mc::GameObject& feet = w.host.CreateObject("Feet", &enemy.transform());
    feet.transform().SetLocalPosition({0, -0.5f, 0});
    feet.AddComponent<mc::BoxCollider2D>().SetSize({0.5f, 0.5f});
    w.Record(feet);
    EXPECT_EQ(feet.GetComponent<mc::Collider2D>()->attachedRigidbody(),
              enemy.GetComponent<mc::Rigidbody2D>());
    w.Step(60);
    EXPECT_EQ(w.log.Count("Feet>CollisionEnter:Ground"), 1);
    EXPECT_EQ(w.log.Count("Enemy>CollisionEnter:Ground"), 1);
    // The ground is told the object that holds the collider, not the one that holds the body.
    EXPECT_EQ(w.log.Count("Ground>CollisionEnter:Feet"), 1);
    // 0.5 for the ground's top, 0.25 for half the feet and 0.5 for their distance below the enemy
    // make 1.25.
    EXPECT_NEAR(enemy.transform().position().y, 1.25f, 0.03f) << "the feet rest on the ground";
}

TEST(Contacts, DestroyingAndDeactivatingInsideHandlersIsSafe) {
    PhysicsWorld w;
    // One bullet overlaps three targets in the same step: its first handler deactivates it and
    // destroys the first target; the remaining contacts must not reach the switched-off bullet.
    mc::GameObject& bullet = w.Box("Bullet", {0, 0}, {0.4f, 0.4f}, BodyKind::Dynamic, true, 0, 0);
    for (int i = 0; i < 3; ++i)
        w.Box("Target" + std::to_string(i), {0.1f * static_cast<float>(i), 0}, {1, 1});
    int handled = 0;
    bullet.GetComponent<ContactRecorder>()->onEnter = [&](ContactRecorder& self, mc::Collider2D& other) {
        ++handled;
        self.host().Destroy(&other.gameObject());
        self.gameObject().SetActive(false);
    };
    w.Step(2);
    EXPECT_EQ(handled, 1) << "the bullet left the world inside its first handler";
    int bulletEnters = 0;
    for (auto& l : w.log.lines) bulletEnters += l.rfind("Bullet>TriggerEnter", 0) == 0;
    EXPECT_EQ(bulletEnters, 1);
    w.Step(3);  // exits of the switched-off bullet, then the destroyed target is gone
    int alive = 0;
    for (int i = 0; i < 3; ++i) alive += w.host.Find("Target" + std::to_string(i)) != nullptr;
    EXPECT_EQ(alive, 2);
    EXPECT_EQ(w.physics.touchingPairCount(), 0u);
    // Removed so that the second meeting is just logged; left in place, it would switch the bullet
    // off again at the first contact.
    bullet.GetComponent<ContactRecorder>()->onEnter = nullptr;
    w.log.Clear();
    bullet.SetActive(true);
    w.Step(2);
    int again = 0;
    for (auto& l : w.log.lines) again += l.rfind("Bullet>TriggerEnter", 0) == 0;
    EXPECT_EQ(again, 2) << "back in the world, the pooled bullet meets the two survivors";
}

TEST(Contacts, DestroyingBothSidesInsideACollisionHandler) {
    PhysicsWorld w;
    w.Box("Ground", {0, 0}, {10, 1});
    for (int i = 0; i < 5; ++i) {
        // Spaced 1 apart and 0.5 wide, the rocks do not touch each other; each starts 0.25 above
        // the ground's top.
        mc::GameObject& rock = w.Box("Rock" + std::to_string(i), {-2.0f + static_cast<float>(i), 1.0f},
                                     {0.5f, 0.5f}, BodyKind::Dynamic);
        rock.GetComponent<ContactRecorder>()->onEnter = [](ContactRecorder& self, mc::Collider2D& other) {
            // self and other are still used after this call, so Destroy must leave them alive
            // until the handler has returned.
            self.host().Destroy(&self.gameObject());
            if (other.gameObject().name() != "Ground") self.host().Destroy(&other.gameObject());
        };
    }
    w.Step(40);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(w.host.Find("Rock" + std::to_string(i)), nullptr);
    EXPECT_EQ(w.physics.touchingPairCount(), 0u);
    EXPECT_EQ(w.physics.world().GetBodyCount(), 1) << "only the ground's body is left";
}

}  // namespace

namespace {

struct SweepCase {
    // Becomes the end of the test's name, so it may hold just letters, digits and underscores.
    const char* name;
    mc::CollisionDetectionMode2D mode;
    bool expectHits;
};

class FastTrigger : public ::testing::TestWithParam<SweepCase> {};

// A shot travelling 2 units a step against bodies 0.6 wide: only a continuous body sees them, in
// the order it crosses them, once each, and lets them go after the next step.
TEST_P(FastTrigger, ContinuousShotTouchesWhatItStepsOver) {
    const SweepCase& c = GetParam();
    PhysicsWorld w(Matrix({{game::Layer::PlayerBullet, game::Layer::Ground}}));
    mc::GameObject& shot =
        w.Circle("Shot", {0, 0}, 0.08f, BodyKind::Dynamic, true, game::Layer::PlayerBullet, 0);
    auto* rb = shot.GetComponent<mc::Rigidbody2D>();
    rb->SetCollisionDetection(c.mode);
    rb->SetVelocity({100, 0});  // 2 units a 0.02-s step
    // The shot stands at x = 0, 2, 4, 6 and 8. Near covers 2.6 to 3.2, between two of those
    // positions; Far covers 3.6 to 4.2, which holds the one at 4.
    w.Box("Near", {2.9f, 0}, {0.6f, 1.8f}, BodyKind::Kinematic, false, game::Layer::Enemy);
    w.Box("Far", {3.9f, 0}, {0.6f, 1.8f}, BodyKind::None, false, game::Layer::Enemy);
    w.Box("Floor", {3.4f, 0}, {0.2f, 0.2f}, BodyKind::None, false, game::Layer::Ground);  // excluded layer
    w.Step(4);
    // Far is left out here, because even a discrete shot comes to stand inside it at x = 4.
    if (!c.expectHits) {
        EXPECT_EQ(w.log.Count("Shot>TriggerEnter:Near"), 0) << "stepped over";
        return;
    }
    std::vector<std::string> enters;
    for (auto& l : w.log.lines)
        if (l.rfind("Shot>TriggerEnter", 0) == 0) enters.push_back(l);
    // Comparing the lists in order checks the count and that Near is crossed before Far.
    EXPECT_EQ(enters, (std::vector<std::string>{"Shot>TriggerEnter:Near", "Shot>TriggerEnter:Far"}));
    EXPECT_EQ(w.log.Count("Near>TriggerEnter:Shot"), 1) << "both sides hear of it";
    EXPECT_EQ(w.log.Count("Shot>TriggerExit:Near"), 1);
    EXPECT_EQ(w.log.Count("Shot>TriggerExit:Far"), 1);
    EXPECT_EQ(w.log.Count("Shot>TriggerEnter:Floor"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FastTrigger,
    ::testing::Values(SweepCase{"Discrete", mc::CollisionDetectionMode2D::Discrete, false},
                      SweepCase{"Continuous", mc::CollisionDetectionMode2D::Continuous, true}),
    [](const ::testing::TestParamInfo<SweepCase>& p) { return std::string(p.param.name); });

// A continuous shot that starts inside a body and ends inside it is told once, by the contact.
TEST(Contacts, ContinuousShotInsideABodyIsNotToldTwice) {
    PhysicsWorld w;
    mc::GameObject& shot =
        w.Circle("Shot", {0, 0}, 0.08f, BodyKind::Dynamic, true, game::Layer::PlayerBullet, 0);
    auto* rb = shot.GetComponent<mc::Rigidbody2D>();
    rb->SetCollisionDetection(mc::CollisionDetectionMode2D::Continuous);
    // 20 steps of 0.02 take the shot from 0 to 0.4, well inside the wall, which covers -1.5 to
    // 2.5. The sweep and the ordinary contact both see the wall, and the pair must be reported
    // once.
    rb->SetVelocity({1, 0});
    w.Box("Wall", {0.5f, 0}, {4, 4}, BodyKind::None, false, game::Layer::Ground);
    w.Step(20);
    EXPECT_EQ(w.log.Count("Shot>TriggerEnter:Wall"), 1);
    EXPECT_EQ(w.log.Count("Shot>TriggerExit:Wall"), 0);
}

}  // namespace
