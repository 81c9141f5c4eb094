/*
 * Checks the things a player meets in a level: supply crates, breakable obstacles, hazards, a door
 * and a hostage. Each test builds a level fixture, either describing objects as JSON before the
 * level loads or adding them to its host, and runs a frame before using them. Contacts are then
 * made by calling the handlers directly, or by letting physics bring bodies together where the
 * fall or the flight matters. Results are read from the player's state, the effect pool, animator
 * states and saved keys. Timed effects are bracketed with fine frames, whose expected counts fit
 * 64 to a second.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameLayers.h"
#include "game/level/AutoDoor.h"
#include "game/level/DirtyBomb.h"
#include "game/level/ElectricTrap.h"
#include "game/level/Item.h"
#include "game/level/Laze.h"
#include "game/level/Obstacle.h"
#include "game/level/Victim.h"
#include "profile/Prefs.h"
#include "profile/SaveKeys.h"
#include "tests/player/LevelFixture.h"

namespace {

using game::Item;
using game::Obstacle;
using mctest::LevelFixture;
using mctest::LevelOptions;
using json = nlohmann::json;

// Saved keys outlive a level, so each test starts from a fresh profile; otherwise a count such as
// BrokenObstacle would carry over.
class Props : public ::testing::Test {
protected:
    void SetUp() override { mctest::FreshProfile(); }
};

// Builds a contact by hand so that a handler can be called at an exact moment without a physics
// step. Just these three fields are filled in; the rest keep their defaults.
mc::Collision2D ContactWith(mc::GameObject& o) {
    mc::Collision2D c;
    c.gameObject = &o;
    c.rigidbody = o.GetComponent<mc::Rigidbody2D>();
    c.collider = o.GetComponent<mc::Collider2D>();
    return c;
}

/// An animator whose clips are states of their own name, plus trigger-driven states.
json AnimatorWith(std::initializer_list<const char*> clips, json extra = json::object()) {
    json list = json::array();
    // Each clip holds scale at 1 from start to end, so playing it leaves the object's look alone
    // and the tests can judge by the state name.
    for (const char* c : clips)
        list.push_back({{"name", c},
                        {"length", 0.5},
                        {"curves", {{{"path", ""}, {"property", "scale"}, {"keys", {{0, 1}, {0.5, 1}}}}}}});
    json controller = {{"clips", list}};
    // Extra keys are written last, so they add parameters and transitions, and a key that is
    // already there would be replaced.
    for (auto& [k, v] : extra.items()) controller[k] = v;
    return {{"type", "Animator"}, {"controller", controller}};
}

/// Counts the door's completion operation.
class DisableProbe : public mc::Component {
public:
    int calls = 0;
    // Counts instead of switching the object off, so a test can tell no call, one call and
    // repeated calls apart.
    void DisableGameObject() { ++calls; }
    MC_CALLS(mc::Component, MC_CALL(DisableProbe, DisableGameObject))
};

// ---- Supply crates ----

struct CrateCase {
    Item::ItemType type;
    int gun;  // expected PlayerControl bullet type after the pick-up, -1: unchanged
};

TEST_F(Props, EachCrateGivesItsSupplyAndGoesWithItsEffect) {
    using T = Item::ItemType;
    using B = game::PlayerControl::BulletType;
    const CrateCase cases[] = {{T::Point, -1},
                               {T::Grenade, -1},
                               {T::BulletM, static_cast<int>(B::BulletM)},
                               {T::BulletS, static_cast<int>(B::BulletS)},
                               {T::BulletD, static_cast<int>(B::BulletD)},
                               {T::BulletL, static_cast<int>(B::BulletL)},
                               {T::BulletC, static_cast<int>(B::BulletC)}};
    for (const CrateCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // SetUp ran once for the whole test, but each case loads its own level, so the profile
        // must be reset here too.
        mctest::FreshProfile();
        LevelFixture f;
        ASSERT_TRUE(f.gc) << f.error;
        f.Frame();
        game::SaveKeys::max.Set(1);  // a gun lent by a video box (the level start clears it)
        mc::GameObject& fxTemplate = f.host.templates().Create("Effects/PickUp");
        fxTemplate.SetName("PickUpSpark");
        mc::GameObject& crate = f.host.CreateObject("Crate");
        crate.transform().SetPosition({4, 3, 0});
        // Made a trigger on purpose: adding the Item below has to turn it solid, which is checked
        // right after.
        crate.AddComponent<mc::BoxCollider2D>().SetTrigger(true);
        mc::GameObject& icon = f.host.CreateObject("Icon");
        icon.transform().SetParent(&crate.transform(), false);
        // Half a unit above a crate at (4, 3) is (4, 3.5), which tells an effect made at the icon
        // from one made at the crate.
        icon.transform().SetLocalPosition({0, 0.5f, 0});
        auto& item = crate.AddComponent<Item>();
        item.iType = c.type;
        item.itemEffect = &fxTemplate;
        EXPECT_FALSE(crate.GetComponent<mc::BoxCollider2D>()->isTrigger()) << "a crate is solid";

        int hearts = f.health->health;
        // Starting from zero makes the expected number after the pick-up equal to the refill
        // itself.
        f.pc->grenadeNumber = 0;
        auto bullet = f.pc->_currentBullet;
        item.OnCollisionEnter2D(ContactWith(*f.player));
        item.OnCollisionEnter2D(ContactWith(*f.player));  // a second contact in the same frame gives nothing
        EXPECT_EQ(f.health->health, hearts + (c.type == T::Point ? 1 : 0));
        // The refill follows the current level of the grenade entry in the gun table, so the test
        // reads it there instead of fixing a number.
        const int refill = f.guns.FindById("Geranade")->CurrentLevel().cap;
        // With a refill of zero the next check would pass even if the crate gave nothing.
        ASSERT_GT(refill, 0);
        EXPECT_EQ(f.pc->grenadeNumber, c.type == T::Grenade ? refill : 0);
        if (c.type == T::Grenade) {
            EXPECT_EQ(f.Label("HUD/GrenadeCount")->text(), std::to_string(refill));
        }
        // A negative gun in the case table means the bullet type must be the one noted before the
        // contact.
        EXPECT_EQ(static_cast<int>(f.pc->_currentBullet), c.gun < 0 ? static_cast<int>(bullet) : c.gun);
        EXPECT_EQ(game::SaveKeys::max.Get(), c.gun < 0 ? 1 : 0) << "a gun crate replaces a lent gun";

        mc::GameObject* fx = f.host.Find("PickUpSpark(Clone)");
        ASSERT_NE(fx, nullptr);
        EXPECT_EQ(fx->transform().position(), (mc::Vec3{4, 3.5f, 0})) << "made at the Icon";
        f.Frame();
        EXPECT_EQ(f.host.Find("Crate"), nullptr) << "picked up";
        // At 64 fine frames to a second, 120 are 1.875 s and the ten that follow make 2.03 s, one
        // on each side of the 2 s limit.
        f.FineFrame(120);
        EXPECT_NE(f.host.Find("PickUpSpark(Clone)"), nullptr);
        f.FineFrame(10);
        EXPECT_EQ(f.host.Find("PickUpSpark(Clone)"), nullptr) << "the effect goes 2 s later";
    }
}

TEST_F(Props, HealthCrateAtSixHeartsGivesNothingButStillGoesAndLandingPlaysOnce) {
    // The crate has a body and starts above the floor, so its landing comes from a real collision
    // and not from a call.
    LevelOptions o;
    o.extraObjects.push_back({{"name", "Crate"},
                              {"position", {6, 4}},
                              {"components",
                               {{{"type", "Rigidbody2D"}},
                                {{"type", "BoxCollider2D"}, {"size", {0.8, 0.8}}},
                                AnimatorWith({"landing", "idle"}),
                                {{"type", "Item"}, {"iType", "Point"}}}}});
    LevelFixture f(o);
    ASSERT_TRUE(f.gc) << f.error;
    f.Frame();
    mc::GameObject* crate = f.Find("Crate");
    ASSERT_NE(crate, nullptr);
    auto* anim = crate->GetComponent<mc::Animator>();
    auto* item = crate->GetComponent<Item>();
    // It falls onto the floor: a real collision.
    for (int i = 0; i < 150 && !item->islanded; ++i) f.Frame();
    ASSERT_TRUE(item->islanded);
    EXPECT_TRUE(anim->IsInState("landing"));
    // Leaves the landing state by hand; a second landing would switch it back and be noticed.
    anim->Play("idle");
    item->OnCollisionEnter2D(ContactWith(*f.ground));
    EXPECT_TRUE(anim->IsInState("idle")) << "landing plays once";

    // Six hearts is the limit here: the crate adds none, but it is still used up.
    f.health->health = 6;
    item->OnCollisionEnter2D(ContactWith(*f.player));
    EXPECT_EQ(f.health->health, 6);
    f.Frame();
    EXPECT_EQ(f.Find("Crate"), nullptr);
}

// ---- Obstacles ----

struct ObstacleLevel {
    // Stays without a game controller when the level fails to load. The constructor then returns
    // before the pool is set up, so tests assert on gc before they call Make.
    std::unique_ptr<LevelFixture> f;
    explicit ObstacleLevel(int shards) {
        f = std::make_unique<LevelFixture>();
        if (!f->gc) return;
        game::ObjectPooler* fx = f->gc->effectPooler.get();
        mc::GameObject& boom = f->host.templates().Create("Effects/BreakBoxEffect");
        boom.SetName("BreakBoxEffect");
        mc::GameObject& shard = f->host.templates().Create("Effects/Shard");
        shard.SetName("Shard");
        shard.SetLayer(game::Layer::Fragment);
        // Without gravity, a shard's velocity after one step still points where the push sent it,
        // which the angle test relies on.
        shard.AddComponent<mc::Rigidbody2D>().SetGravityScale(0);
        shard.AddComponent<mc::CircleCollider2D>().SetTrigger(true);
        // The pool is filled in the start pass, so templates and count must be in place before the
        // frame below.
        fx->pooledObjects = {&boom, &shard};
        // The count applies to both templates, so there are as many break effects as shards.
        fx->numberObject = shards;
        f->Frame();
    }
    // The caller must run a frame before the first hit so that the new obstacle gets its start
    // pass.
    Obstacle& Make(const std::string& name, mc::Vec2 at, int hp, int shards) {
        mc::GameObject& o = f->host.CreateObject(name);
        o.transform().SetPosition({at.x, at.y, 0});
        o.AddComponent<mc::BoxCollider2D>();
        auto& sprite = o.AddComponent<mc::SpriteRenderer>();
        sprite.SetSprite(mc::BuiltinSprites::Square());
        auto& ob = o.AddComponent<Obstacle>();
        ob.Hp = hp;
        // One entry per shard, all with the same name, so breaking asks the pool for that many
        // copies.
        ob.fragmentsName.assign(static_cast<size_t>(shards), "Shard");
        return ob;
    }
    // Reads the pool's own list, because shards taken from the pool are told from idle ones by
    // their active flag alone.
    std::vector<mc::GameObject*> ActiveShards() const {
        std::vector<mc::GameObject*> out;
        for (auto& m : f->gc->effectPooler->objectPooledList)
            if (m && m->activeSelf() && m->name().starts_with("Shard")) out.push_back(m.get());
        return out;
    }
};

TEST_F(Props, ObstacleBreaksOnTheHitAfterItsLastPoint) {
    // An obstacle with Hp 0 breaks on the first hit and one with 3 on the fourth: the hit that
    // brings Hp to zero leaves it standing.
    for (int hp : {0, 1, 3}) {
        SCOPED_TRACE(hp);
        mctest::FreshProfile();
        ObstacleLevel L(2);
        ASSERT_TRUE(L.f->gc) << L.f->error;
        Obstacle& ob = L.Make("Barrel", {5, 1}, hp, 1);
        L.f->Frame();
        for (int i = 0; i < hp; ++i) {
            ob.Hit(1, {0, 1});
            EXPECT_FALSE(ob.broken()) << "hit " << i + 1;
        }
        ob.Hit(1, {0, 1});
        EXPECT_TRUE(ob.broken());
        EXPECT_FALSE(ob.GetComponent<mc::BoxCollider2D>()->enabled()) << "colliders go off";
        EXPECT_EQ(game::SaveKeys::BrokenObstacle.Get(), 1);
        bool effectOut = false;
        for (auto& m : L.f->gc->effectPooler->objectPooledList)
            effectOut = effectOut || (m->activeSelf() && m->name().starts_with("BreakBoxEffect"));
        EXPECT_TRUE(effectOut);
        EXPECT_EQ(L.ActiveShards().size(), 1u);
        // The object is removed during this frame, so ob must not be used after it.
        L.f->Frame();
        EXPECT_EQ(L.f->host.Find("Barrel"), nullptr) << "removed at once";
    }
}

TEST_F(Props, FragmentsFlyAwayFromTheSideOfTheHit) {
    // A hit position and the range of directions, in degrees, that the shards may take for it.
    struct Side {
        float hitX;
        float lo, hi;
    };
    // The obstacle stands at x 5. A hit from x 0 sends shards between 0 and 99 degrees, mostly
    // right; one from x 10 sends them between 100 and 169, to the left.
    for (const Side& s : {Side{0, 0, 99}, Side{10, 100, 169}}) {
        SCOPED_TRACE(s.hitX);
        // As many copies as the obstacle has fragment names, so no shard is missing and 24
        // directions are checked per side.
        ObstacleLevel L(24);
        ASSERT_TRUE(L.f->gc) << L.f->error;
        Obstacle& ob = L.Make("Crate", {5, 1}, 0, 24);
        L.f->Frame();
        ob.Hit(1, {s.hitX, 1});
        auto shards = L.ActiveShards();
        ASSERT_EQ(shards.size(), 24u);
        for (mc::GameObject* sh : shards) EXPECT_FLOAT_EQ(sh->transform().localScale().x, 0.6f);
        L.f->Frame();  // one physics step applies the push
        for (mc::GameObject* sh : shards) {
            mc::Vec2 v = sh->GetComponent<mc::Rigidbody2D>()->velocity();
            // atan2 gives negative angles for downward motion, so a shard flying down fails the
            // lower bound on either side.
            float deg = std::atan2(v.y, v.x) * 180 / std::numbers::pi_v<float>;
            EXPECT_GE(deg, s.lo - 0.01f);
            EXPECT_LE(deg, s.hi + 0.01f);
            EXPECT_GT(std::hypot(v.x, v.y), 0);
        }
    }
}

TEST_F(Props, BulletContactCountsAHitAndTheHitFlashesRedWhiteRed) {
    ObstacleLevel L(2);
    ASSERT_TRUE(L.f->gc) << L.f->error;
    Obstacle& ob = L.Make("Sandbags", {5, 3}, 5, 0);
    // Fires a body of the given name at the obstacle through real physics. It starts at the
    // obstacle's height without gravity, and is destroyed afterwards so that it cannot touch the
    // obstacle during the next shot.
    auto shot = [&](const char* name) {
        mc::GameObject& b = L.f->host.CreateObject(name);
        b.transform().SetPosition({3, 3, 0});
        auto& body = b.AddComponent<mc::Rigidbody2D>();
        body.SetGravityScale(0);
        b.AddComponent<mc::CircleCollider2D>().SetRadius(0.1f);
        body.SetVelocity({20, 0});
        L.f->Frame(10);
        L.f->host.Destroy(&b);
        L.f->Frame();
    };
    shot("Stone");
    EXPECT_EQ(ob.Hp, 5) << "only bullets and bombs count";
    shot("EnemyBomb");
    EXPECT_EQ(ob.Hp, 4);
    shot("BulletM_0");
    EXPECT_EQ(ob.Hp, 3);

    auto* sprite = ob.GetComponent<mc::SpriteRenderer>();
    // The earlier shots started flashes of their own; waiting lets them end, so the colours below
    // begin with the new hit.
    L.f->Frame(12);
    ob.Hit(1, {0, 3});
    const mc::Color R{1, 0, 0, 1}, W = mc::Color::White();
    // Three frames red, three white, three red, then white for good: the colour changes on frames
    // 4, 7 and 10.
    const mc::Color expected[] = {R, R, R, W, W, W, R, R, R, W, W};
    for (size_t i = 0; i < std::size(expected); ++i) {
        L.f->Frame();
        EXPECT_EQ(sprite->color(), expected[i]) << "frame " << i + 1;
    }
}

TEST_F(Props, BrokenObstacleShowsItsDamagedLookAndMayLinger) {
    ObstacleLevel L(2);
    ASSERT_TRUE(L.f->gc) << L.f->error;
    Obstacle& ob = L.Make("Barrel", {5, 1}, 0, 0);
    // Keeps the broken object in the level for a while, which gives the damaged sprite time to be
    // seen.
    ob.isDestroyImmediate = false;
    ob.damagedSprite = mc::AssetRef<mc::Sprite>(mc::BuiltinSprites::Circle(), "circle");
    L.f->Frame();
    ob.Hit(1, {9, 1});
    EXPECT_EQ(ob.GetComponent<mc::SpriteRenderer>()->GetSprite(), mc::BuiltinSprites::Circle());
    // 60 fine frames are 0.94 s and six more make 1.03 s, so the removal has to fall around the 1
    // s mark.
    L.f->FineFrame(60);
    EXPECT_NE(L.f->host.Find("Barrel"), nullptr);
    L.f->FineFrame(6);
    EXPECT_EQ(L.f->host.Find("Barrel"), nullptr) << "gone 1 s after breaking";
}

// ---- Hazards ----

TEST_F(Props, HazardsHurtOnlyAPlayerWhoIsNotImmune) {
    LevelOptions o;
    o.extraObjects.push_back({{"name", "Trap"},
                              {"position", {30, 0.5}},
                              {"components",
                               {{{"type", "BoxCollider2D"}, {"isTrigger", true}},
                                AnimatorWith({"idle", "triggerDamage"}),
                                {{"type", "ElectricTrap"}}}}});
    o.extraObjects.push_back(
        {{"name", "Beam"},
         {"position", {40, 0.5}},
         {"components", {{{"type", "BoxCollider2D"}, {"isTrigger", true}}, {{"type", "Laze"}}}}});
    // No rigid body, so it hangs where it is put, and isAutoDisable is not set, since the same
    // bomb must last through all the waits below.
    o.extraObjects.push_back({{"name", "Bomb"},
                              {"position", {50, 0.5}},
                              {"components",
                               {{{"type", "BoxCollider2D"}},
                                AnimatorWith({"idle", "fall", "grounding"}),
                                {{"type", "DirtyBomb"}, {"anim", "@Bomb"}}}}});
    LevelFixture f(o);
    ASSERT_TRUE(f.gc) << f.error;
    f.Frame();
    auto* trap = f.Find("Trap")->GetComponent<game::ElectricTrap>();
    auto* trapAnim = f.Find("Trap")->GetComponent<mc::Animator>();
    auto* beam = f.Find("Beam")->GetComponent<game::Laze>();
    auto* bomb = f.Find("Bomb")->GetComponent<game::DirtyBomb>();
    auto* playerCollider = f.player->GetComponent<mc::Collider2D>();
    using Touch = std::function<void()>;
    // Each entry calls the hazard's own handler, trigger or collision, so one touch is exactly one
    // contact.
    const std::pair<const char*, Touch> hazards[] = {
        {"trap", [&] { trap->OnTriggerEnter2D(*playerCollider); }},
        {"laser", [&] { beam->OnTriggerEnter2D(*playerCollider); }},
        {"bomb", [&] { bomb->OnCollisionEnter2D(ContactWith(*f.player)); }}};
    for (auto& [name, touch] : hazards)
        for (bool immune : {true, false}) {
            SCOPED_TRACE(std::string(name) + (immune ? " immune" : " open"));
            f.FineFrame(64 * 3);  // any earlier immunity has run out
            // Set again for each case, so the expected result is 3 or 2 whatever the case before
            // did.
            f.health->health = 3;
            // Immunity is read from the player's layer; nothing else differs between the two runs
            // of a hazard.
            f.player->SetLayer(immune ? game::Layer::NotCollisionWithBullet : game::Layer::Character);
            // The trap may still show the sparks of the case before, which would hide a missing
            // reaction.
            trapAnim->Play("idle");
            touch();
            EXPECT_EQ(f.health->health, immune ? 3 : 2);
            if (std::string(name) == "trap") {
                EXPECT_TRUE(trapAnim->IsInState("triggerDamage")) << "it sparks anyway";
            }
        }
}

TEST_F(Props, TrapSparksForEnemiesUnhurtAndIgnoresShotsAndOtherLayers) {
    LevelOptions o;
    o.extraObjects.push_back({{"name", "Trap"},
                              {"position", {30, 0.5}},
                              {"components",
                               {{{"type", "BoxCollider2D"}, {"isTrigger", true}},
                                AnimatorWith({"idle", "triggerDamage"}),
                                {{"type", "ElectricTrap"}}}}});
    LevelFixture f(o);
    ASSERT_TRUE(f.gc) << f.error;
    f.Frame();
    auto* trap = f.Find("Trap")->GetComponent<game::ElectricTrap>();
    auto* anim = f.Find("Trap")->GetComponent<mc::Animator>();
    struct Row {
        const char* name;
        int layer;
        bool sparks;
    };
    // The first two rows share a layer and differ by name, so the layer alone does not decide: a
    // bullet on the Enemy layer is still ignored.
    const Row rows[] = {{"Soldier", game::Layer::Enemy, true},
                        {"EnemyBullet", game::Layer::Enemy, false},
                        {"BulletM_0", game::Layer::PlayerBullet, false},
                        {"Grenade_bomb", game::Layer::Character, false},
                        {"Crate", game::Layer::Item, false},
                        {"Corpse", mc::Layer::Water, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Every visitor is a full enemy whatever its name, so there are hit points to compare even
        // for the rows that stand for shots or crates.
        game::BaseEnemy& e = f.Enemy(r.name, {30, 1});
        e.gameObject().SetLayer(r.layer);
        // Runs the new enemy's first frame before its hit points are read as the reference value.
        f.Frame();
        int hp = e.GetCurrentHP();
        anim->Play("idle");
        trap->OnTriggerEnter2D(*e.GetComponent<mc::Collider2D>());
        EXPECT_EQ(anim->IsInState("triggerDamage"), r.sparks);
        EXPECT_EQ(e.GetCurrentHP(), hp) << "enemies are never hurt";
        f.host.Destroy(&e.gameObject());
        f.Frame();
    }
}

TEST_F(Props, BombPlaysGroundingOnTheGroundAndHazardsSwitchThemselvesOff) {
    LevelOptions o;
    o.extraObjects.push_back({{"name", "Bomb"},
                              {"position", {50, 3}},
                              {"components",
                               {{{"type", "Rigidbody2D"}},
                                {{"type", "BoxCollider2D"}, {"size", {0.5, 0.5}}},
                                AnimatorWith({"idle", "fall", "grounding"}),
                                {{"type", "DirtyBomb"}, {"anim", "@Bomb"}, {"isAutoDisable", true}}}}});
    o.extraObjects.push_back({{"name", "Beam"},
                              {"position", {40, 0.5}},
                              {"components",
                               {{{"type", "BoxCollider2D"}, {"isTrigger", true}},
                                {{"type", "Laze"}, {"isAutoDisable", true}, {"disisableAfterTime", 1}}}}});
    // Differs from Beam in isAutoDestroyed, which turns the switch-off after the same time into a
    // removal.
    o.extraObjects.push_back({{"name", "Beam2"},
                              {"position", {44, 0.5}},
                              {"components",
                               {{{"type", "BoxCollider2D"}, {"isTrigger", true}},
                                {{"type", "Laze"},
                                 {"isAutoDisable", true},
                                 {"disisableAfterTime", 1},
                                 {"isAutoDestroyed", true}}}}});
    LevelFixture f(o);
    ASSERT_TRUE(f.gc) << f.error;
    f.Frame();
    auto* bombAnim = f.Find("Bomb")->GetComponent<mc::Animator>();
    bool grounded = false;
    // Stops as soon as the landing shows, because the state has to be caught while it lasts; the
    // limit keeps a bomb that never lands from hanging the test.
    for (int i = 0; i < 60 && !grounded; ++i) {
        f.Frame();
        grounded = bombAnim->IsInState("grounding");
    }
    EXPECT_TRUE(grounded) << "it falls onto the floor";
    f.FineFrame(64);
    EXPECT_FALSE(f.Find("Beam")->activeSelf()) << "deactivated after 1 s";
    EXPECT_EQ(f.Find("Beam2"), nullptr) << "removed after 1 s";
    EXPECT_NE(f.Find("Bomb"), nullptr);
    // Together with the 64 before, this makes 200 fine frames or 3.125 s, enough to pass the
    // bomb's 3 s even without the time it spent falling.
    f.FineFrame(64 * 2 + 8);
    EXPECT_EQ(f.Find("Bomb"), nullptr) << "removed 3 s after it appeared";
}

// ---- Door and hostage ----

TEST_F(Props, DoorBlocksUntilDestroyedThenShrinksAndReportsDone) {
    // The level names its components by string, so the probe must be registered before the fixture
    // loads the JSON below.
    mc::ComponentTypes::Register<DisableProbe>("DisableProbe");
    LevelOptions o;
    // Blocker starts inactive and both Boom objects active, the reverse of what enabling the door
    // must produce, so each check after OnEnableEnemy proves a change.
    o.extraObjects.push_back({{"name", "Gate"},
                              {"position", {8, 1}},
                              {"layer", "Enemy"},
                              {"components",
                               {{{"type", "BoxCollider2D"}, {"isTrigger", true}},
                                {{"type", "AutoDoor"},
                                 {"hp", 2},
                                 {"doorObj", "@Gate/Door"},
                                 {"invisibleObjt", "@Gate/Blocker"},
                                 {"explosionEffects", {"@Gate/Boom0", "@Gate/Boom1"}}},
                                {{"type", "DisableProbe"}}}},
                              {"children",
                               {{{"name", "Door"}},
                                {{"name", "Blocker"}, {"active", false}},
                                {{"name", "Boom0"}},
                                {{"name", "Boom1"}}}}});
    LevelFixture f(o);
    ASSERT_TRUE(f.gc) << f.error;
    f.Frame();
    mc::GameObject* gate = f.Find("Gate");
    auto* door = gate->GetComponent<game::AutoDoor>();
    auto* probe = gate->GetComponent<DisableProbe>();
    door->OnEnableEnemy();
    EXPECT_TRUE(f.Find("Gate/Blocker")->activeSelf());
    EXPECT_FALSE(f.Find("Gate/Boom0")->activeSelf());
    EXPECT_FALSE(f.Find("Gate/Boom1")->activeSelf());
    door->Hit(1);
    EXPECT_TRUE(f.Find("Gate/Blocker")->activeSelf()) << "still standing";
    // The second of two hit points: the death, the opened way and the explosions must all show
    // within this call, before another frame runs.
    door->Hit(1);
    ASSERT_TRUE(door->isDeath);
    EXPECT_FALSE(f.Find("Gate/Blocker")->activeSelf()) << "the way opens at once";
    EXPECT_TRUE(f.Find("Gate/Boom0")->activeSelf());
    EXPECT_TRUE(f.Find("Gate/Boom1")->activeSelf());
    // 48 fine frames are 0.75 s. Half the height left at that point fits a linear shrink over 1.5
    // s, which the 50 frames further down complete at 1.53 s.
    f.FineFrame(48);
    mc::Vec3 s = f.Find("Gate/Door")->transform().localScale();
    EXPECT_NEAR(s.y, 0.5f, 0.03f) << "shrinks linearly";
    EXPECT_FLOAT_EQ(s.x, 1);
    // Completion must wait for the end of the shrink, although the blocker is already gone.
    EXPECT_EQ(probe->calls, 0);
    f.FineFrame(50);
    EXPECT_NEAR(f.Find("Gate/Door")->transform().localScale().y, 0, 1e-5f);
    EXPECT_EQ(probe->calls, 1);
}

TEST_F(Props, FreedHostageTurnsImmuneRunsLeftAfterASecondAndGoesAfterFive) {
    LevelOptions o;
    o.extraObjects.push_back(
        {{"name", "Hostage"},
         {"position", {12, 0.6}},
         {"components",
          {{{"type", "Rigidbody2D"}, {"freezeRotation", true}},
           {{"type", "BoxCollider2D"}, {"size", {0.6, 1.2}}},
           AnimatorWith({"tied", "freed", "running"},
                        {{"parameters", {{"free", "Trigger"}, {"run", "Trigger"}}},
                         {"default", "tied"},
                         {"transitions",
                          {{{"from", "Any"}, {"to", "freed"}, {"when", {{{"param", "free"}}}}},
                           {{"from", "Any"}, {"to", "running"}, {"when", {{{"param", "run"}}}}}}}}),
           {{"type", "Victim"}}}}});
    LevelFixture f(o);
    ASSERT_TRUE(f.gc) << f.error;
    // Lets the body settle on the floor, so that the speeds measured later come from the hostage
    // and not from a fall.
    f.Frame(20);
    mc::GameObject* h = f.Find("Hostage");
    auto* victim = h->GetComponent<game::Victim>();
    auto* anim = h->GetComponent<mc::Animator>();
    auto* body = h->GetComponent<mc::Rigidbody2D>();
    EXPECT_TRUE(h->SendMessage("Free")) << "blasts reach it by name";
    EXPECT_TRUE(victim->_isFree);
    EXPECT_EQ(h->layer(), game::Layer::NotCollisionWithBullet) << "shots pass through";
    // The state change goes through an animator trigger, so it needs frames to take effect, unlike
    // the flag and the layer checked above.
    f.FineFrame(2);
    EXPECT_TRUE(anim->IsInState("freed"));
    // 58 fine frames since the release are 0.91 s, still inside the waiting second; the twelve
    // that follow make 1.09 s and the run has begun.
    f.FineFrame(56);
    EXPECT_NEAR(body->velocity().x, 0, 0.05f) << "still for the first second";
    f.FineFrame(12);
    EXPECT_TRUE(anim->IsInState("running"));
    // Negative x is to the left; the full speed is there at once, with no build-up.
    EXPECT_FLOAT_EQ(body->velocity().x, -4);
    float x = h->transform().position().x;
    f.Frame(20);
    EXPECT_LT(h->transform().position().x, x - 1);
    // With the 70 before, these make 326 fine frames or 5.09 s, and the 20 ordinary frames come on
    // top, so the 5 s are over.
    f.FineFrame(64 * 4);
    EXPECT_EQ(f.Find("Hostage"), nullptr) << "removed 5 s after being freed";
}

}  // namespace
