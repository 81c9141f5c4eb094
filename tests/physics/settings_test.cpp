/*
 * Checks that physics data in JSON becomes the right settings, layers, tags and components, and
 * that bad data is refused with an error naming the file and the field. The settings tests either
 * parse a document written in the test, which fills only the settings object passed in, or load
 * the project's own. The scene tests start a world from the project's settings, build objects into
 * it through the host, and then read the components back or step the world to see them act.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include "engine/core/Layers.h"
#include "engine/data/SceneLoader.h"
#include "game/core/GameLayers.h"
#include "tests/physics/PhysicsFixture.h"

using mctest::PhysicsWorld;
using nlohmann::json;

namespace {

// Two layers collide unless one of them has a list that leaves the other out. Fragment names
// Enemy, but Enemy's list lacks Fragment, so they pass. Ground has no list and sets no limit, so
// Fragment's naming it is enough. UI's empty list shuts out everything, itself included, while
// Default, with no list, collides with itself.
TEST(PhysicsSettings, ListedLayersCollideOnlyWithWhatBothSidesName) {
    json doc = json::parse(R"({
      "gravity": [0, -20],
      "queriesHitTriggers": false,
      "materials": {"Ice": {"friction": 0}},
      "layers": {"Ground": 8, "Character": 10, "Enemy": 11, "Fragment": 19, "test": 20},
      "collisions": {"Fragment": ["Ground", "Enemy"], "Enemy": ["Ground", "Character"], "UI": []}
    })");
    mc::PhysicsSettings s;
    std::string error;
    ASSERT_TRUE(mc::PhysicsSettings::Parse(doc, "physics.json", s, error)) << error;
    using namespace mc::Layer;
    using namespace game::Layer;
    struct Pair {
        int a, b;
        bool collide;
    };
    const Pair pairs[] = {
        {Fragment, Ground, true},    {Ground, Fragment, true},
        {Fragment, Enemy, false},  // Enemy's list lacks it
        {Fragment, Fragment, false}, {Enemy, Character, true},
        {Enemy, Enemy, false},       {Character, Ground, true},
        {Default, Default, true},    {UI, UI, false},
        {UI, Default, false},        {Character, game::Layer::Test, true},
    };
    for (const Pair& p : pairs) {
        EXPECT_EQ(s.matrix.Collides(p.a, p.b), p.collide) << Name(p.a) << " x " << Name(p.b);
        // Asked again with the layers swapped, since the answer must not depend on which one comes
        // first.
        EXPECT_EQ(s.matrix.Collides(p.b, p.a), p.collide) << "symmetric";
    }
    EXPECT_EQ(s.gravity, mc::Vec2(0, -20));
    EXPECT_FALSE(s.queriesHitTriggers);
    // The document leaves this switch out, so it keeps its default; the same goes for Ice's
    // bounciness below.
    EXPECT_TRUE(s.queriesStartInColliders);
    ASSERT_NE(s.FindMaterial("Ice"), nullptr);
    EXPECT_EQ(s.FindMaterial("Ice")->friction, 0.0f);
    EXPECT_EQ(s.FindMaterial("Ice")->bounciness, 0.0f);
}

// Each document has a single fault, so the field named in the error can only come from that fault.
// Unknown keys, wrong types, numbers out of range and names never declared are all refused rather
// than skipped.
TEST(PhysicsSettings, BrokenFilesAreRefusedNamingFileAndField) {
    struct Case {
        const char* doc;
        const char* mustName;
    };
    // The expected path joins keys with dots and counts list entries from zero: Lava is the second
    // name in Enemy's list, hence collisions.Enemy[1]. Layer numbers -1 and 32 are both out of
    // range, and a number or name that is already taken is refused as well.
    const Case cases[] = {
        {R"([1, 2])", "(document)"},
        {R"({"gravity": [0]})", "gravity"},
        {R"({"gravity": [0, "down"]})", "gravity[1]"},
        {R"({"queriesHitTriggers": 1})", "queriesHitTriggers"},
        {R"({"layers": {"Ground": 8, "Enemy": 11}, "collisions": {"Enemy": ["Ground", "Lava"]}})",
         "collisions.Enemy[1]"},
        {R"({"layers": {"Ground": 8}, "collisions": {"Lava": ["Ground"]}})", "collisions.Lava"},
        {R"({"layers": {"Ground": 8, "Enemy": 11}, "collisions": {"Enemy": "Ground"}})", "collisions.Enemy"},
        {R"({"materials": {"Ice": {"friction": -1}}})", "materials.Ice.friction"},
        {R"({"materials": {"Ice": {"grip": 1}}})", "materials.Ice.grip"},
        {R"({"colisions": {}})", "colisions"},
        {R"({"layers": {"Ground": 8}, "collisions": {"Enemy": ["Ground"]}})", "collisions.Enemy"},
        {R"({"layers": {"Ground": 32}})", "layers.Ground"},
        {R"({"layers": {"Ground": -1}})", "layers.Ground"},
        {R"({"layers": {"Ground": "8"}})", "layers.Ground"},
        {R"({"layers": {"Ground": 8.5}})", "layers.Ground"},
        {R"({"layers": {"Lava": 4}})", "layers.Lava"},      // Water's number
        {R"({"layers": {"UI": 21}})", "layers.UI"},         // a built-in name
        {R"({"layers": {"A": 21, "B": 21}})", "layers.B"},  // one number, two names
        {R"({"layers": []})", "layers"},
        {R"({"tags": "Enemy"})", "tags"},
        {R"({"tags": ["Enemy", 3]})", "tags[1]"},
        {R"({"tags": [""]})", "tags[0]"},
    };
    for (const Case& k : cases) {
        mc::PhysicsSettings s;
        // A value that none of the documents contain, so any write made before the refusal would
        // show in the last check.
        s.gravity = {1, 1};
        std::string error;
        EXPECT_FALSE(mc::PhysicsSettings::Parse(json::parse(k.doc), "physics.json", s, error)) << k.doc;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(error.rfind("physics.json: ", 0), 0u) << error;
        // The quotes make the whole path match: an error that names 'gravity[1]' does not pass for
        // 'gravity'.
        EXPECT_NE(error.find(std::string("'") + k.mustName + "'"), std::string::npos) << error;
        EXPECT_EQ(s.gravity, mc::Vec2(1, 1)) << "a refused file changes nothing";
    }
}

// Compares Character with NotCollisionWithBullet in the shipped matrix. The second must pass
// through Enemy and EnemyBullet but still meet Ground and DeadTrigger, so an object moved to it
// keeps standing on floors and can still reach the dead triggers.
TEST(PhysicsSettings, TheProjectMatrixLetsTheImmuneLayerPassEnemiesAndTheirShots) {
    mc::PhysicsSettings s;
    std::string error;
    ASSERT_TRUE(mc::PhysicsSettings::Load(s, error)) << error;
    using namespace mc::Layer;
    using namespace game::Layer;
    struct Pair {
        int a, b;
        bool collide;
    };
    // These pairs pin the rules in the project's data, so a change to its collision lists that
    // alters one of them has to be made here too.
    const Pair pairs[] = {
        {Character, Ground, true},
        {Character, HalfGround, true},
        {Character, Enemy, true},
        {Character, EnemyBullet, true},
        {Character, PlayerBullet, false},
        {Character, Item, true},
        {Character, DeadTrigger, true},
        {NotCollisionWithBullet, Enemy, false},
        {NotCollisionWithBullet, EnemyBullet, false},
        {NotCollisionWithBullet, Ground, true},
        {NotCollisionWithBullet, DeadTrigger, true},
        {PlayerBullet, Enemy, true},
        {PlayerBullet, Ground, true},
        {Enemy, Ground, true},
        {Enemy, Enemy, false},
        {Enemy, EnemyBullet, false},
        {Fragment, Ground, true},
        {Fragment, Character, false},
        {NotCollisionGround, Ground, false},
        {NotCollisionGround, HalfGround, false},
        {Water, Ground, true},
        {Water, Character, false},
        {OnlyEnemy, Enemy, true},
        {OnlyEnemy, Character, false},
    };
    for (const Pair& p : pairs)
        EXPECT_EQ(s.matrix.Collides(p.a, p.b), p.collide) << Name(p.a) << " x " << Name(p.b);
    EXPECT_EQ(s.gravity, mc::Vec2(0, -9.81f));
    EXPECT_TRUE(s.queriesHitTriggers);
}

// Layers and tags declared in a parsed document can be looked up through its settings object only.
// The global lookups by name and number answer for the project's own data, so Lava and Boss must
// stay unknown to them.
TEST(PhysicsSettings, TheGameNamesItsLayersAndTagsInItsDataBesideTheEnginesOwn) {
    json doc = json::parse(R"({"layers": {"Lava": 21, "Mist": 30}, "tags": ["Boss"],
                               "collisions": {"Lava": ["Default", "Mist"]}})");
    mc::PhysicsSettings s;
    std::string error;
    ASSERT_TRUE(mc::PhysicsSettings::Parse(doc, "physics.json", s, error)) << error;
    EXPECT_EQ(s.LayerNamed("Lava"), 21);
    EXPECT_EQ(s.LayerNamed("Mist"), 30);
    EXPECT_EQ(s.LayerNamed("Default"), -1) << "built-in layers are the engine's";
    EXPECT_EQ(s.layerNames[21], "Lava");
    // Lava's list names Mist and Default, and neither of those has a list of its own to object
    // with. UI is not on Lava's list, so that pair passes.
    EXPECT_TRUE(s.matrix.Collides(21, 30));
    EXPECT_TRUE(s.matrix.Collides(21, mc::Layer::Default));
    EXPECT_FALSE(s.matrix.Collides(21, mc::Layer::UI));
    EXPECT_EQ(s.tags, std::vector<std::string>{"Boss"});

    // The project's file names every layer the game's code uses, under the number the code uses.
    struct Named {
        const char* name;
        int layer;
    };
    using namespace mc::Layer;
    using namespace game::Layer;
    const Named shipped[] = {
        {"Default", Default},
        {"TransparentFX", TransparentFX},
        {"Ignore_Raycast", IgnoreRaycast},
        {"Water", Water},
        {"UI", UI},
        {"Ground", Ground},
        {"PlayerBullet", PlayerBullet},
        {"Character", Character},
        {"Enemy", Enemy},
        {"EnemyBullet", EnemyBullet},
        {"NotCollisionGround", NotCollisionGround},
        {"NotCollisionWithBullet", NotCollisionWithBullet},
        {"HalfGround", HalfGround},
        {"Item", Item},
        {"DeadTrigger", DeadTrigger},
        {"OnlyEnemy", OnlyEnemy},
        {"Fragment", Fragment},
        {"test", game::Layer::Test},
    };
    for (const Named& n : shipped) {
        EXPECT_EQ(FromName(n.name), n.layer) << n.name;
        // Checked in both directions: name to number catches a wrong number in the data, and
        // number to name catches a number that answers with some other name.
        EXPECT_EQ(Name(n.layer), n.name);
    }
    EXPECT_EQ(FromName("Lava"), -1) << "a parsed document is not the project's";
    // A number with no layer gives an empty name, just as an unknown name gives -1.
    EXPECT_EQ(Name(3), "");
    for (const char* tag : {"Untagged", "MainCamera", "Player", "GameController", "Enemy", "Fire", "Gate"})
        EXPECT_TRUE(mc::Tags::IsDeclared(tag)) << tag;
    EXPECT_FALSE(mc::Tags::IsDeclared("Boss"));
}

// Gives each test a new world set up from the project's settings, so layer and material names in
// scene data are looked up against the real ones. Build puts a scene document into that world or
// leaves the world as it was.
class SceneData : public ::testing::Test {
protected:
    bool Build(const json& doc, std::string& error) {
        w.host.BeginBuild();
        bool ok = mc::SceneLoader::BuildScene(w.host, doc, "scenes/Test.json", error);
        // Called before the result is looked at, so every BeginBuild gets its EndBuild even when
        // the scene is refused. The roots it returns must then be either discarded or activated.
        auto roots = w.host.EndBuild();
        if (!ok) {
            w.host.DiscardBuild(roots);
            return false;
        }
        w.host.ActivateBuilt(roots);
        return true;
    }
    // The world takes its settings when it is constructed, so a lambda called on the spot loads
    // them first.
    PhysicsWorld w{[] {
        mc::PhysicsSettings s;
        std::string error;
        mc::PhysicsSettings::Load(s, error);
        return s;
    }()};
};

// Every field set in the data is read back from the component, then the world is stepped to show
// that the bodies really act on them.
TEST_F(SceneData, BodiesAndCollidersDeclaredInData) {
    json doc = json::parse(R"({"objects": [
      {"name": "Ground", "layer": "Ground", "components": [
        {"type": "EdgeCollider2D", "points": [[-10, 0], [10, 0]]}]},
      {"name": "Player", "layer": "Character", "position": [0, 2], "components": [
        {"type": "Rigidbody2D", "mass": 2, "gravityScale": 0.5, "freezeRotation": true, "angularDrag": 0.1},
        {"type": "BoxCollider2D", "offset": [0, 0.8], "size": [0.63, 0.94], "sharedMaterial": "Slippery"},
        {"type": "CircleCollider2D", "offset": [0, 1.25], "radius": 0.2, "isTrigger": true}]},
      {"name": "Drone", "layer": "Enemy", "position": [3, 3], "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "collisionDetection": "Continuous"},
        {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0.5, 1]]}]}
    ]})");
    std::string error;
    ASSERT_TRUE(Build(doc, error)) << error;
    mc::GameObject* player = w.host.Find("Player");
    ASSERT_NE(player, nullptr);
    auto* rb = player->GetComponent<mc::Rigidbody2D>();
    EXPECT_EQ(rb->mass(), 2.0f);
    EXPECT_EQ(rb->gravityScale(), 0.5f);
    EXPECT_TRUE(rb->freezeRotation());
    EXPECT_FLOAT_EQ(rb->angularDrag(), 0.1f);
    auto* box = player->GetComponent<mc::BoxCollider2D>();
    EXPECT_EQ(box->offset(), mc::Vec2(0, 0.8f));
    EXPECT_EQ(box->size(), mc::Vec2(0.63f, 0.94f));
    // The material is given only by name in the scene; its zero friction comes from the project's
    // settings.
    ASSERT_TRUE(box->hasMaterial());
    EXPECT_EQ(box->sharedMaterial().name(), "Slippery");
    EXPECT_EQ(box->friction(), 0.0f);
    auto* head = player->GetComponent<mc::CircleCollider2D>();
    EXPECT_TRUE(head->isTrigger());
    EXPECT_EQ(head->radius(), 0.2f);
    // The data names no material for this circle, so it must not pick up the one used by the box
    // on the same object.
    EXPECT_FALSE(head->hasMaterial());
    auto* drone = w.host.Find("Drone")->GetComponent<mc::Rigidbody2D>();
    EXPECT_TRUE(drone->isKinematic());
    EXPECT_EQ(drone->collisionDetection(), mc::CollisionDetectionMode2D::Continuous);

    w.Step(80);
    // The box's bottom is 0.8 - 0.47 = 0.33 above the player's origin, so with the bottom on the
    // edge at y = 0 the origin rests at -0.33. The drone is kinematic, so gravity leaves it at
    // exactly 3.
    EXPECT_NEAR(player->transform().position().y, -0.33f, 0.03f) << "the box's bottom rests on the edge";
    EXPECT_EQ(w.host.Find("Drone")->transform().position().y, 3.0f);
}

// A template has components but no body in the world, so its setters must store their values for a
// copy to take over. The copy then gets a real body at the position asked for.
TEST_F(SceneData, ACopyOfATemplateKeepsItsPhysicsFields) {
    mc::GameObject& tmpl = w.host.templates().Create("Tests/Shell");
    tmpl.SetLayer(game::Layer::EnemyBullet);
    auto& rb = tmpl.AddComponent<mc::Rigidbody2D>();
    rb.SetMass(0.3f);
    rb.SetGravityScale(0);
    auto& c = tmpl.AddComponent<mc::CircleCollider2D>();
    c.SetRadius(0.1f);
    c.SetTrigger(true);
    EXPECT_EQ(w.physics.world().GetBodyCount(), 0) << "a template is never in the world";
    mc::GameObject* shell = w.host.Instantiate(tmpl, mc::Vec3{1, 2, 0});
    ASSERT_NE(shell, nullptr);
    auto* crb = shell->GetComponent<mc::Rigidbody2D>();
    EXPECT_EQ(crb->mass(), 0.3f);
    EXPECT_TRUE(crb->inWorld());
    EXPECT_TRUE(shell->GetComponent<mc::CircleCollider2D>()->isTrigger());
    crb->AddForce({3, 0}, mc::ForceMode2D::Impulse);
    // An impulse changes velocity at once by impulse over mass, 3 / 0.3 = 10, so no step is
    // needed. Any other figure would mean the template's mass never reached the body.
    EXPECT_NEAR(crb->velocity().x, 10.0f, 1e-4f);
    EXPECT_EQ(mc::Physics2D::OverlapPoint({1, 2}, mc::LayerMask::Everything()),
              shell->GetComponent<mc::Collider2D>());
}

// Each component is wrong in one field, and that is enough to refuse the whole scene. An edge of
// one point and a polygon of two are too short to be shapes.
TEST_F(SceneData, BadPhysicsFieldsRefuseTheScene) {
    struct Case {
        const char* component;
        const char* mustName;
    };
    const Case cases[] = {
        {R"({"type": "Rigidbody2D", "mass": -1})", "mass"},
        {R"({"type": "Rigidbody2D", "bodyType": "Floating"})", "bodyType"},
        {R"({"type": "BoxCollider2D", "size": [1]})", "size"},
        {R"({"type": "CircleCollider2D", "radius": -0.5})", "radius"},
        {R"({"type": "EdgeCollider2D", "points": [[0, 0]]})", "points"},
        {R"({"type": "PolygonCollider2D", "points": [[0, 0], [1, 1]]})", "points"},
        {R"({"type": "BoxCollider2D", "sharedMaterial": "Marshmallow"})", "sharedMaterial"},
    };
    for (const Case& k : cases) {
        json doc = json::object();
        // The inner braces hold pairs that start with a string, which the JSON library reads as an
        // object. The explicit array calls keep the one-element lists as lists.
        doc["objects"] =
            json::array({json{{"name", "Thing"}, {"components", json::array({json::parse(k.component)})}}});
        std::string error;
        EXPECT_FALSE(Build(doc, error)) << k.component;
        EXPECT_NE(error.find("scenes/Test.json"), std::string::npos) << error;
        EXPECT_NE(error.find(k.mustName), std::string::npos) << error;
        // All cases share the fixture's world, so a body left behind by one refused scene would
        // also fail the cases after it.
        EXPECT_EQ(w.physics.world().GetBodyCount(), 0) << "nothing of a refused scene enters the world";
    }
}

}  // namespace
