// What a projectile hits, by its flags and by what it meets, with the project's layer matrix.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "game/core/GameLayers.h"
#include "tests/projectiles/ProjectileFixture.h"

namespace {

using mctest::EffectProbe;
using mctest::ProjectileFixture;

// The value picks the set-up in the switch of the test below. Ground and OtherBullet have no
// health to read, so they are judged by the bystander, the explosions and the state of the shot.
enum class Target {
    Enemy,            // one trigger box
    EnemyManyBoxes,   // three trigger boxes on one object
    Player,           // health 10
    ImmunePlayer,     // on the immune layer
    Ground,           // a floor block in the way
    OtherBullet,      // an enemy shot crossing the path
    BombNamedEnemy,   // an enemy whose name says bomb
    ShootableRocket,  // an enemy on the enemy shot layer, not named as a shot
    DefaultLayerEnemy,
};

const char* Name(Target t) {
    // There is no default case, so a compiler that checks enum switches can point out a new target
    // that has no name here.
    switch (t) {
        case Target::Enemy:
            return "enemy";
        case Target::EnemyManyBoxes:
            return "enemy with three boxes";
        case Target::Player:
            return "player";
        case Target::ImmunePlayer:
            return "immune player";
        case Target::Ground:
            return "ground";
        case Target::OtherBullet:
            return "other bullet";
        case Target::BombNamedEnemy:
            return "bomb-named enemy";
        case Target::ShootableRocket:
            return "rocket on the shot layer";
        case Target::DefaultLayerEnemy:
            return "enemy on Default";
    }
    return "?";
}

// One shot and its expected outcome. The first six fields configure the set-up, the rest are
// compared after the shot has flown.
struct Row {
    Target target;
    bool enemyShot;  // on EnemyBullet (else PlayerBullet)
    int damage;
    bool destroyedOnHit;
    bool aoe;
    bool otherLayers;  // isTargetWithOrtherBullet
    // Expected.
    int targetLoss;     // hp or health the target loses
    // Enemy shots aimed at a player have no bystander, since the target is already the player of
    // that level.
    int bystanderLoss;  // an enemy (player shots) or the player (enemy shots) 0.7 beyond the target
    int explosions;
    bool vanished;  // sprite hidden and collider off after the contact
};

TEST(BulletHits, FlagsAgainstWhatTheyMeet) {
    // In the area row against an enemy the target loses 2 and not 4, although it is struck
    // directly and also stands inside the blast: one shot damages an object once. The bystander,
    // reached by the blast alone, loses 2 as well.
    const Row rows[] = {
        // Player shots.
        {Target::Enemy, false, 2, true, false, false, 2, 0, 1, true},
        {Target::Enemy, false, 2, false, false, false, 2, 0, 1, false},
        // Damage once per enemy object; the impact shows at every collider touched.
        {Target::EnemyManyBoxes, false, 2, false, false, false, 2, 0, 3, false},
        {Target::Enemy, false, 2, true, true, false, 2, 2, 1, true},
        {Target::Ground, false, 2, true, false, false, 0, 0, 1, true},
        {Target::Ground, false, 3, true, true, false, 0, 3, 1, true},
        {Target::OtherBullet, false, 2, true, false, false, 0, 0, 0, false},
        {Target::BombNamedEnemy, false, 2, true, false, false, 0, 0, 0, false},
        {Target::ShootableRocket, false, 2, true, false, false, 0, 0, 0, false},
        {Target::ShootableRocket, false, 2, true, false, true, 2, 0, 1, true},
        {Target::DefaultLayerEnemy, false, 2, true, false, true, 0, 0, 0, false},
        // Enemy shots: a direct hit costs one heart whatever the damage; the blast costs the damage.
        {Target::Player, true, 5, true, false, false, 1, 0, 1, true},
        {Target::Player, true, 5, false, false, false, 1, 0, 1, false},
        {Target::ImmunePlayer, true, 5, true, false, false, 0, 0, 0, false},
        {Target::Ground, true, 5, true, true, false, 0, 5, 1, true},
        {Target::Enemy, true, 5, true, false, false, 0, 0, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(Name(r.target)) + (r.enemyShot ? " / enemy shot" : " / player shot") +
                     " damage " + std::to_string(r.damage) + (r.destroyedOnHit ? " destroyed on hit" : "") +
                     (r.aoe ? " area" : "") + (r.otherLayers ? " any layer" : ""));
        // A new fixture for every row: its constructor sets the effect count back to zero and
        // clears the preferences, so no row sees the explosions of the one before.
        ProjectileFixture f;
        const mc::Vec2 at{0, 0};
        // Reads what the target has left, whichever kind it is. It stays empty for targets without
        // health, and the checks below test for that before calling it.
        std::function<int()> targetLeft;
        game::BaseEnemy* enemy = nullptr;
        game::PlayerHealth* player = nullptr;
        switch (r.target) {
            case Target::Enemy:
            case Target::EnemyManyBoxes:
                enemy = &f.Enemy("Soldier", at, 10, r.target == Target::EnemyManyBoxes ? 3 : 1);
                break;
            case Target::BombNamedEnemy:
                enemy = &f.Enemy("DogBomb", at, 10);
                break;
            case Target::ShootableRocket:
                enemy = &f.Enemy("Rocket", at, 10);
                // Enemy() puts its object on the enemy layer, so the layer under test has to be
                // set afterwards, and before the first frame lets physics see the object.
                enemy->gameObject().SetLayer(game::Layer::EnemyBullet);
                break;
            case Target::DefaultLayerEnemy:
                enemy = &f.Enemy("Crate", at, 10);
                enemy->gameObject().SetLayer(mc::Layer::Default);
                break;
            case Target::Player:
            case Target::ImmunePlayer:
                player = &f.Player(at);
                player->health = 10;
                if (r.target == Target::ImmunePlayer)
                    player->gameObject().SetLayer(game::Layer::NotCollisionWithBullet);
                break;
            case Target::Ground:
                f.Ground(at, {0.8f, 3});
                break;
            case Target::OtherBullet: {
                ProjectileFixture::ShotSpec s;
                s.name = "EnemyBullet";
                s.layer = game::Layer::EnemyBullet;
                game::Bullet& other = f.Shot(at, s);
                // With no effect name this shot adds nothing to the effect count, which must tell
                // about the shot under test alone.
                other.particleExplosion.clear();
                other.autoDestroyTime = 10;
                break;
            }
        }
        if (enemy) targetLeft = [enemy] { return enemy->GetCurrentHP(); };
        if (player) targetLeft = [player] { return player->health; };
        // The bystander's near edge is 0.5 past the target's centre: inside a blast of 1.2 from the
        // contact point, out of the shot's reach in the frames watched.
        game::BaseEnemy* enemyBystander = nullptr;
        game::PlayerHealth* playerBystander = nullptr;
        // Bystanders are chosen by who the shot may hurt. Both kinds have their near edge at x =
        // 0.5: the player's box is 0.6 wide around 0.8, the enemy's 0.8 wide around 0.9.
        if (r.enemyShot && !player) {
            playerBystander = &f.Player({0.8f, 0});
            playerBystander->health = 10;
        } else if (!r.enemyShot) {
            enemyBystander = &f.Enemy("Bystander", {0.9f, 0}, 10);
        }
        // Taken before the shot exists, so the loss is measured from the real starting value.
        int targetBefore = targetLeft ? targetLeft() : 0;

        ProjectileFixture::ShotSpec s;
        s.layer = r.enemyShot ? game::Layer::EnemyBullet : game::Layer::PlayerBullet;
        s.name = "Shot";
        s.velocity = {12.5f, 0};  // a quarter unit per tick
        // The flags below are set between creating the shot and the first frame, while it has not
        // yet been enabled or moved.
        game::Bullet& b = f.Shot({-2, 0}, s);
        b.damage = r.damage;
        b.isDestroyedOnHit = r.destroyedOnHit;
        b.isAoeDamage = r.aoe;
        // The shot, 0.1 in radius, meets an edge at -0.4 when its centre is near -0.5. From there
        // the bystander's edge at 0.5 is about 1.0 away, inside 1.2.
        b.aoeRange = 1.2f;
        // The mask names who the blast may hurt: the player for enemy shots, enemies for player
        // shots. Direct hits do not go by it.
        b.layerMask = mc::LayerMask::Of(r.enemyShot ? game::Layer::Character : game::Layer::Enemy);
        b.isTargetWithOrtherBullet = r.otherLayers;
        b.autoDestroyTime = 10;
        // Treated as a pool member, the shot is switched off at its end and not destroyed, so its
        // sprite and collider can still be read below.
        b.isDestroyed = false;
        f.Frame(8);  // 7 ticks, 1.75 units: past every near edge of the target, short of the bystander

        if (targetLeft) {
            EXPECT_EQ(targetBefore - targetLeft(), r.targetLoss);
        }
        if (enemyBystander) {
            EXPECT_EQ(10 - enemyBystander->GetCurrentHP(), r.bystanderLoss) << "bystander";
        }
        if (playerBystander) {
            EXPECT_EQ(10 - playerBystander->health, r.bystanderLoss) << "bystander";
        }
        EXPECT_EQ(EffectProbe::shown, r.explosions);
        auto* sprite = b.gameObject().GetComponent<mc::SpriteRenderer>();
        auto* collider = b.gameObject().GetComponent<mc::Collider2D>();
        // Both must be off to count as vanished. A shot that hid its sprite but kept its collider
        // could go on hitting things unseen.
        EXPECT_EQ(!sprite->visible && !collider->enabled(), r.vanished);
    }
}

TEST(BulletHits, ImmunePlayerTakesNoDirectDamageEvenWhenTouched) {
    // The matrix keeps enemy shots off the immune layer; the shot itself also refuses it.
    ProjectileFixture f;
    game::PlayerHealth& p = f.Player({0, 0});
    ProjectileFixture::ShotSpec s;
    s.layer = game::Layer::EnemyBullet;
    // Placed far from the player, so physics produces no contact and the hits come from the direct
    // calls below.
    game::Bullet& b = f.Shot({5, 5}, s);
    f.Frame();
    auto* box = p.gameObject().GetComponent<mc::Collider2D>();
    p.gameObject().SetLayer(game::Layer::NotCollisionWithBullet);
    // Calling the handler directly goes round the layer matrix and reaches the check made by the
    // shot itself.
    b.OnTriggerEnter2D(*box);
    EXPECT_EQ(p.health, 3);
    p.gameObject().SetLayer(game::Layer::Character);
    // The same shot and the same collider now count. This also shows that the refused contact did
    // not use up the shot's one hit on this player.
    b.OnTriggerEnter2D(*box);
    EXPECT_EQ(p.health, 2);
}

TEST(BulletHits, AreaDamageReachesCollidersWithinItsRadiusOnlyOnItsLayers) {
    // The shot sits on its target; bystander boxes (0.8 wide) are placed so that their near edge
    // lies just inside or just outside the radius.
    struct Case {
        // The pairs lie 0.1 to either side of the radius, for a small and a large one. The last
        // case is well inside its radius, so only its layer can spare the bystander.
        float radius;
        float edge;  // distance of the bystander's near edge from the shot
        bool onMask;
        bool hurt;
    };
    const Case cases[] = {{1.0f, 0.9f, true, true},
                          {1.0f, 1.1f, true, false},
                          {2.5f, 2.4f, true, true},
                          {2.5f, 2.6f, true, false},
                          {2.5f, 1.0f, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("radius " + std::to_string(c.radius) + " edge " + std::to_string(c.edge));
        ProjectileFixture f;
        game::BaseEnemy& target = f.Enemy("Soldier", {0, 0});
        // The box is 0.8 wide, so its centre goes 0.4 beyond the wanted edge: for an edge of 0.9
        // the centre is at 1.3 and the box spans 0.9 to 1.7.
        game::BaseEnemy& near = f.Enemy("Bystander", {c.edge + 0.4f, 0});
        if (!c.onMask) near.gameObject().SetLayer(game::Layer::HalfGround);
        game::Bullet& b = f.Shot({0, 0}, {});
        b.damage = 4;
        b.isAoeDamage = true;
        b.aoeRange = c.radius;
        b.layerMask = mc::LayerMask::Of(game::Layer::Enemy);
        f.Frame(2);
        // 10 - 4 = 6. The target is inside the blast too, and a second count would leave 2.
        EXPECT_EQ(target.GetCurrentHP(), 6) << "the direct hit, once";
        EXPECT_EQ(near.GetCurrentHP(), c.hurt ? 6 : 10);
    }
}

TEST(BulletHits, BouncingShotBouncesOnGroundAndExplodesOnItsSecondContact) {
    ProjectileFixture f;
    // The top of this floor is at y = 0, so the shot of radius 0.2 lands with its centre near 0.2.
    f.Ground({0, -0.5f}, {20, 1});
    // The enemy's box begins at x = 1.1, clear of the falling shot and inside the 1.5 blast around
    // the landing point.
    game::BaseEnemy& nearby = f.Enemy("Soldier", {1.5f, 0.8f});
    ProjectileFixture::ShotSpec s;
    // Triggers pass through things, so a shot that is to bounce needs a solid collider, and the
    // bouncy material below to be thrown up again for a second landing.
    s.trigger = false;
    s.gravity = 1;
    s.radius = 0.2f;
    game::Bullet& g = f.Shot({0, 2}, s);
    g.gameObject().GetComponent<mc::Collider2D>()->SetSharedMaterial(
        mc::PhysicsSettings::Project().FindMaterial("Bouncy"));
    g.isBouncing = true;
    g.BouncingIndex = 2;
    g.isAoeDamage = true;
    g.aoeRange = 1.5f;
    g.layerMask = mc::LayerMask::Of(game::Layer::Enemy);
    g.isDestroyedOnHit = true;
    g.damage = 3;
    g.isDestroyed = false;
    // The loops below may run 400 frames, or 8 s, so the lifetime must be longer, or it could end
    // the shot before its second landing.
    g.autoDestroyTime = 20;
    f.Frame();  // enabled: the count is the template's
    // One frame count serves both loops, with limits of 200 and 400, so a shot that never lands
    // fails an assertion and does not hang the test.
    int frames = 0;
    while (g._currentBouncingIndex == 2 && frames < 200) f.Frame(), ++frames;
    // The loop also ends at its frame limit, so the count is asserted before anything is concluded
    // from the landing.
    ASSERT_EQ(g._currentBouncingIndex, 1) << "the first landing";
    EXPECT_EQ(EffectProbe::shown, 0) << "a bounce shows no blast";
    EXPECT_EQ(nearby.GetCurrentHP(), 10);
    EXPECT_TRUE(g.gameObject().GetComponent<mc::SpriteRenderer>()->visible);
    while (g._currentBouncingIndex == 1 && frames < 400) f.Frame(), ++frames;
    ASSERT_EQ(g._currentBouncingIndex, 0) << "the second landing";
    EXPECT_EQ(EffectProbe::shown, 1);
    // 10 - 3 = 7, from the blast alone: the shot never touched this enemy.
    EXPECT_EQ(nearby.GetCurrentHP(), 7);
    EXPECT_FALSE(g.gameObject().GetComponent<mc::SpriteRenderer>()->visible);
    // 55 frames are 1.1 s. The shot is already hidden during that time but stays active until its
    // delayed return.
    f.Frame(55);
    EXPECT_FALSE(g.gameObject().activeSelf()) << "back to its pool 1 s after the blast";
}

TEST(BulletHits, BouncingShotExplodesAtOnceOnAFighterOrAShot) {
    enum class What { Enemy, Player, Shot };
    for (What what : {What::Enemy, What::Player, What::Shot}) {
        SCOPED_TRACE(static_cast<int>(what));
        ProjectileFixture f;
        game::BaseEnemy* enemy = nullptr;
        game::PlayerHealth* player = nullptr;
        int layer = game::Layer::PlayerBullet;
        if (what == What::Enemy) {
            // A solid box, because two solid colliders report a collision where a trigger would
            // report an overlap, and bouncing shots are tested here on collisions.
            enemy = &f.Enemy("Soldier", {0, 0}, 10, 1, /*trigger=*/false);
        } else if (what == What::Player) {
            player = &f.Player({0, 0}, /*withControl=*/true);
            layer = game::Layer::EnemyBullet;
        } else {
            ProjectileFixture::ShotSpec s;
            s.trigger = false;
            s.layer = game::Layer::EnemyBullet;
            s.name = "Slug";
            game::Bullet& slug = f.Shot({0, 0}, s);
            slug.particleExplosion.clear();
            slug.autoDestroyTime = 10;
            // Kinematic, so the struck shot stays where it is and is not knocked away.
            f.Body(slug).SetBodyType(mc::RigidbodyType2D::Kinematic);
        }
        ProjectileFixture::ShotSpec s;
        s.trigger = false;
        s.layer = layer;
        // At 0.12 units per tick the farthest surface, that of the other shot, is met after 1.4
        // units, about 12 ticks, well within the 20 frames below.
        s.velocity = {0, -6};
        game::Bullet& g = f.Shot({0, 1.6f}, s);
        g.isBouncing = true;
        g.BouncingIndex = 2;
        g.damage = 3;
        g.autoDestroyTime = 10;
        f.Frame(20);
        // One of two contacts is spent, yet the blast has already come: fighters and shots set it
        // off whatever count remains, unlike ground.
        EXPECT_EQ(g._currentBouncingIndex, 1);
        EXPECT_EQ(EffectProbe::shown, 1) << "blast on the first contact";
        if (enemy) {
            EXPECT_EQ(enemy->GetCurrentHP(), 7);
        }
        if (player) {
            EXPECT_EQ(player->health, 3) << "the impact hurts enemies only; the blast hurts the player";
        }
    }
}

TEST(BulletHits, ObstaclesAndHostages) {
    // The cases cross the kind of contact with the position of the prop. Where contact and blast
    // both reach the same obstacle it must still lose the damage once.
    struct Case {
        const char* what;
        bool trigger;   // shot kind
        bool bouncing;  // a grenade landing next to or on the prop
        bool aoe;
        bool onProp;  // the shot strikes the prop itself
        int hitsExpected;
        bool freedExpected;
    };
    const Case cases[] = {
        {"trigger shot strikes an obstacle", true, false, false, true, 1, false},
        {"solid shot strikes a hostage", false, false, false, true, 0, true},
        {"trigger shot strikes a hostage", true, false, false, true, 0, true},
        {"solid blast frees a hostage beside its target", false, false, true, false, 0, true},
        {"grenade landing on an obstacle hits it once", false, true, true, true, 1, false},
        {"grenade landing beside an obstacle hits it once", false, true, true, false, 1, false},
        {"grenade landing beside a hostage frees it", false, true, true, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectileFixture f;
        // The description is more than a label: a case that expects no hits is built with an
        // obstacle only if its text contains that word, otherwise with a hostage.
        bool obstacle = c.hitsExpected > 0 || std::string(c.what).find("obstacle") != std::string::npos;
        mc::GameObject& prop = f.host.CreateObject(obstacle ? "Crate" : "Hostage");
        prop.SetLayer(obstacle ? game::Layer::Ground : game::Layer::Enemy);
        // Beside the shot's path the prop begins at x = 0.6, so the shot falling along x = 0
        // misses it and only the blast can reach it.
        prop.transform().SetPosition({c.onProp ? 0.0f : 1.0f, 0, 0});
        prop.AddComponent<mc::BoxCollider2D>().SetSize({0.8f, 0.8f});
        game::Obstacle* o = obstacle ? &prop.AddComponent<game::Obstacle>() : nullptr;
        if (o) {
            o->Hp = 10;
            o->effectName.clear();
        }
        game::Victim* v = obstacle ? nullptr : &prop.AddComponent<game::Victim>();
        // Something to land on when the prop is out of the way. Its top is at y = 0 and its layer
        // is not in the blast mask set below.
        if (!c.onProp) f.Ground({0, -0.4f}, {0.8f, 0.8f}).SetLayer(game::Layer::HalfGround);
        ProjectileFixture::ShotSpec s;
        s.trigger = c.trigger;
        s.velocity = {0, -8};
        s.name = c.bouncing ? "Geranade_0" : "Shot";
        game::Bullet& b = f.Shot({0, 1.2f}, s);
        b.damage = 2;
        b.isBouncing = c.bouncing;
        // With a count of 1 the first landing is already the last, so a grenade explodes there
        // without bouncing.
        b.BouncingIndex = 1;
        b.isAoeDamage = c.aoe;
        b.aoeRange = 1.5f;
        // Both prop layers are in the mask, obstacles on the ground layer and hostages on the
        // enemy layer, so the blast can find either.
        b.layerMask = {(1u << game::Layer::Ground) | (1u << game::Layer::Enemy)};
        b.isDestroyedOnHit = true;
        b.autoDestroyTime = 10;
        // The shot falls 0.16 per tick and needs at most 1.1 units to land, about 7 ticks. The
        // rest leaves time for a wrong second hit to show.
        f.Frame(15);
        if (o) {
            // Each hit costs the damage of 2, so a grenade that counted both its contact and its
            // blast would take 4 and fail.
            EXPECT_EQ(10 - o->Hp, 2 * c.hitsExpected);
        }
        if (v) {
            EXPECT_EQ(v->_isFree, c.freedExpected);
        }
    }
}

}  // namespace
