#pragma once
// A small headless level for projectile tests: physics with the project's layer matrix, a level
// controller holding an effect pool (impact effects counted as they come out), and helpers that make
// enemies, a player, ground, props and projectiles in code.
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameRegistry.h"
#include "game/core/GameLayers.h"
#include "game/enemies/BaseEnemy.h"
#include "game/level/AutoDisable.h"
#include "game/level/GameController.h"
#include "game/level/ObjectPooler.h"
#include "game/player/PlayerControl.h"
#include "game/player/PlayerHealth.h"
#include "game/projectiles/Bullet.h"
#include "game/projectiles/PropHits.h"
#include "profile/Prefs.h"

namespace mctest {

/// Counts activations of the effect it sits on and where they happened.
class EffectProbe : public mc::Component {
public:
    static inline int shown = 0;
    static inline mc::Vec3 lastAt{};
    void OnEnable() override {
        ++shown;
        lastAt = transform().position();
    }
};

class ProjectileFixture {
public:
    mc::Host host;
    mc::Physics2D physics{host};  // the project's matrix from data/physics.json
    mc::GameObject* controllerObject = nullptr;
    game::GameController* gc = nullptr;
    game::ObjectPooler* effects = nullptr;
    mc::GameObject* explosionTemplate = nullptr;

    ProjectileFixture() {
        mc::RegisterEngineComponents();
        game::RegisterGameComponents();
        mc::ComponentTypes::Register<EffectProbe>("EffectProbe");
        game::Prefs::DeleteAll();
        EffectProbe::shown = 0;
        // The effect template: inactive, never handed out itself.
        explosionTemplate = &host.CreateObject("NormalExplosion");
        explosionTemplate->SetActive(false);
        explosionTemplate->AddComponent<game::AutoDisable>().autoDisableTime = 5;
        explosionTemplate->AddComponent<EffectProbe>();
        mc::GameObject& pool = host.CreateObject("Effects");
        effects = &pool.AddComponent<game::ObjectPooler>();
        effects->pooledObjects.push_back(explosionTemplate);
        effects->numberObject = 0;
        effects->willGrow = true;
        // The level controller is reached through its instance only; it never runs here.
        controllerObject = &host.CreateObject("Level");
        controllerObject->SetActive(false);
        gc = &controllerObject->AddComponent<game::GameController>();
        gc->effectPooler = effects;
        game::GameController::instance = gc;
    }
    ~ProjectileFixture() {
        game::GameController::instance = nullptr;
        host.DestroyAll();
        mc::Time::SetTimeScale(1);
    }
    ProjectileFixture(const ProjectileFixture&) = delete;
    ProjectileFixture& operator=(const ProjectileFixture&) = delete;

    /// Frames of exactly one physics tick each.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) host.Frame(0.02);
    }

    /// An enemy standing still, with `boxes` trigger boxes 0.1 apart (one object).
    game::BaseEnemy& Enemy(const std::string& name, mc::Vec2 pos, int hp = 10, int boxes = 1,
                           bool trigger = true) {
        mc::GameObject& o = host.CreateObject(name);
        o.SetLayer(game::Layer::Enemy);
        o.transform().SetPosition({pos.x, pos.y, 0});
        for (int i = 0; i < boxes; ++i) {
            auto& box = o.AddComponent<mc::BoxCollider2D>();
            box.SetSize({0.8f, 1.6f});
            box.SetOffset({0.1f * static_cast<float>(i), 0});
            box.SetTrigger(trigger);
        }
        auto& e = o.AddComponent<game::BaseEnemy>();
        e.hp = hp;
        e.OnEnableEnemy();
        return e;
    }
    /// The player: health 3, a solid box, a body held in place.
    game::PlayerHealth& Player(mc::Vec2 pos, bool withControl = false) {
        mc::GameObject& o = host.CreateObject("Player");
        o.SetTag("Player");
        o.SetLayer(game::Layer::Character);
        o.transform().SetPosition({pos.x, pos.y, 0});
        auto& rb = o.AddComponent<mc::Rigidbody2D>();
        rb.SetBodyType(mc::RigidbodyType2D::Kinematic);
        o.AddComponent<mc::BoxCollider2D>().SetSize({0.6f, 1.6f});
        auto& h = o.AddComponent<game::PlayerHealth>();
        if (withControl) o.AddComponent<game::PlayerControl>();
        h.health = h.maxHealth = 3;
        return h;
    }
    mc::GameObject& Ground(mc::Vec2 centre, mc::Vec2 size, int layer = game::Layer::Ground) {
        mc::GameObject& o = host.CreateObject("Floor");
        o.SetLayer(layer);
        o.transform().SetPosition({centre.x, centre.y, 0});
        o.AddComponent<mc::BoxCollider2D>().SetSize(size);
        return o;
    }

    struct ShotSpec {
        std::string name = "TestBullet";
        int layer = game::Layer::PlayerBullet;
        bool trigger = true;
        float radius = 0.1f;
        float gravity = 0;
        mc::Vec2 velocity{};
        bool withSprite = true;
    };
    /// A one-off projectile made in code; configure its Bullet before the first frame.
    game::Bullet& Shot(mc::Vec2 pos, const ShotSpec& s) {
        mc::GameObject& o = host.CreateObject(s.name);
        o.SetLayer(s.layer);
        o.transform().SetPosition({pos.x, pos.y, 0});
        auto& rb = o.AddComponent<mc::Rigidbody2D>();
        rb.SetGravityScale(s.gravity);
        rb.SetVelocity(s.velocity);
        auto& c = o.AddComponent<mc::CircleCollider2D>();
        c.SetRadius(s.radius);
        c.SetTrigger(s.trigger);
        if (s.withSprite) o.AddComponent<mc::SpriteRenderer>();
        auto& b = o.AddComponent<game::Bullet>();
        return b;
    }
    static mc::Rigidbody2D& Body(game::Bullet& b) { return *b.gameObject().GetComponent<mc::Rigidbody2D>(); }
    static mc::Vec3 Pos(const mc::Component& c) { return c.transform().position(); }
};

}  // namespace mctest
