#pragma once
// The first boss built in code inside the headless level of tests/player/LevelFixture.h, shaped as
// its data is: hit boxes with a material on the root beside the boss and the body's frame animator,
// a skeleton on the movable "Body" child (events sent to the root), an aiming turret with two gun
// pivots (each with a muzzle animator and a hidden shot at its muzzle) and a hidden shell at the
// cannon's mouth. It is woken as an encounter trigger wakes it: placed, activated, OnEnableEnemy.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/bosses/Boss_01.h"
#include "game/core/GameLayers.h"
#include "tests/enemies/EnemyFixture.h"

namespace mctest {

/// Lengths of the test skeleton's animations.
constexpr float kStartLength = 2;
constexpr float kAttackLength = 1.75f;
constexpr float kDieLength = 3;
/// When "die" moves the body, and when it plays its sounds.
constexpr float kSinkAt = 1.5f;

inline std::unique_ptr<mc::SkeletonData> MakeBossSkeleton() {
    auto anim = [](float d) { return nlohmann::json{{"duration", d}}; };
    nlohmann::json die = anim(kDieLength);
    die["events"] = {{{"time", 0.2}, {"name", "playMiniDieSound"}},
                     {{"time", 1.4}, {"name", "PlayExplosionSound"}},
                     {{"time", kSinkAt}, {"name", "TransitionBody"}}};
    nlohmann::json doc = {{"bones", nlohmann::json::array({{{"name", "root"}}})},
                          {"skins", {{"default", nlohmann::json::object()}}},
                          {"animations",
                           {{"start", anim(kStartLength)},
                            {"normal_idle", anim(1)},
                            {"hurt_idle", anim(1)},
                            {"normal_attack", anim(kAttackLength)},
                            {"hurt_attack", anim(kAttackLength)},
                            {"die", die}}}};
    std::string e;
    return mc::SkeletonData::FromJson(doc, "testBoss", "skeletons/testBoss.json", e);
}

struct BossRig {
    std::unique_ptr<mc::SkeletonData> data = MakeBossSkeleton();
    mc::PhysicsMaterial2D material{"BossHitBox", 0.4f, 0};
    game::Boss_01* boss = nullptr;
    mc::GameObject* root = nullptr;
    mc::GameObject* body = nullptr;
    mc::SkeletonAnimation* skeleton = nullptr;
    mc::Animator* bodyAnim = nullptr;
    mc::GameObject* turret = nullptr;
    mc::GameObject* gun1 = nullptr;
    mc::GameObject* gun2 = nullptr;
    mc::BoxCollider2D* hull = nullptr;
    mc::BoxCollider2D* top = nullptr;
    /// Animations started on track 0, with the frame they started in.
    std::vector<std::pair<std::string, int>> started;
    int frame = 0;

    /// Frames of 1/64 s, exact in binary; counts them.
    void Run(LevelFixture& f, int n = 1) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            f.FineFrame();
        }
    }
    /// Frames in which `animation` was started.
    std::vector<int> StartsOf(std::string_view animation) const {
        std::vector<int> out;
        for (auto& [name, at] : started)
            if (name == animation) out.push_back(at);
        return out;
    }
};

inline mc::Animator& AddAnimator(mc::GameObject& o, nlohmann::json doc, const char* what) {
    auto& a = o.AddComponent<mc::Animator>();
    a.SetController(mc::AnimatorController::FromJson(doc, what));
    return a;
}

/// A hidden shot template at `pos` under `parent`: a body without gravity, nothing else.
inline mc::GameObject& ShotTemplate(LevelFixture& f, const char* name, mc::Transform& parent, mc::Vec2 pos) {
    mc::GameObject& s = f.host.CreateObject(name, &parent);
    s.transform().SetLocalPosition({pos.x, pos.y, 0});
    s.transform().SetLocalScale(0.2f);
    s.AddComponent<mc::Rigidbody2D>().SetGravityScale(0);
    s.SetActive(false);
    return s;
}

/// The boss at `pos` (its feet), built inactive, then woken as its trigger wakes it.
inline void SpawnBoss(LevelFixture& f, BossRig& r, mc::Vec2 pos, bool wake = true) {
    mc::GameObject& o = f.host.CreateObject("Boss_01");
    o.SetActive(false);
    o.SetLayer(game::Layer::Enemy);
    o.SetTag("Enemy");
    o.transform().SetPosition({pos.x, pos.y, 0});
    auto& rb = o.AddComponent<mc::Rigidbody2D>();
    rb.SetBodyType(mc::RigidbodyType2D::Kinematic);
    r.hull = &o.AddComponent<mc::BoxCollider2D>();
    r.hull->SetSize({3, 2});
    r.hull->SetOffset({0.25f, 1.6f});
    r.hull->SetSharedMaterial(&r.material);
    r.top = &o.AddComponent<mc::BoxCollider2D>();
    r.top->SetSize({1.1f, 0.7f});
    r.top->SetOffset({0, 2.85f});
    r.top->SetSharedMaterial(&r.material);
    r.bodyAnim = &AddAnimator(
        o,
        {{"parameters", {{"Cannon", "Trigger"}, {"die", "Trigger"}}},
         {"clips", nlohmann::json::array({{{"name", "ready"}, {"length", 0.1}, {"loop", true}},
                                          {{"name", "charge"}, {"length", 0.5}},
                                          {{"name", "wrecked"}, {"length", 0.1}, {"loop", true}}})},
         {"default", "ready"},
         {"transitions",
          nlohmann::json::array({{{"from", "Any"}, {"to", "wrecked"}, {"when", {{{"param", "die"}}}}},
                                 {{"from", "ready"}, {"to", "charge"}, {"when", {{{"param", "Cannon"}}}}},
                                 {{"from", "charge"}, {"to", "ready"}, {"exitTime", 1}}})}},
        "test boss body");
    r.boss = &o.AddComponent<game::Boss_01>();
    r.root = &o;

    r.body = &f.host.CreateObject("Body", &o.transform());
    r.skeleton = &r.body->AddComponent<mc::SkeletonAnimation>();
    r.skeleton->SetSkeletonData(r.data.get());
    r.skeleton->eventTarget = &o;
    r.skeleton->AddListener([&r](const mc::SkeletonEventInfo& e) {
        if (e.type == mc::SkeletonEventType::Start) r.started.emplace_back(std::string(e.animation), r.frame);
    });
    r.turret = &f.host.CreateObject("Turret", &r.body->transform());
    r.turret->transform().SetLocalPosition({0, 2.8f, 0});
    nlohmann::json muzzle = {
        {"clips", nlohmann::json::array({{{"name", "Gun1_Idle"}, {"length", 0.1}, {"loop", true}},
                                         {{"name", "Gun1_Attack"}, {"length", 0.1}}})},
        {"default", "Gun1_Idle"}};
    auto gun = [&](const char* name, float y, const char* shot) {
        mc::GameObject& g = f.host.CreateObject(name, &r.turret->transform());
        g.transform().SetLocalPosition({0, y, 0});
        AddAnimator(g, muzzle, "test boss gun");
        ShotTemplate(f, shot, g.transform(), {0.85f, 0});
        return &g;
    };
    r.gun1 = gun("Gun1", 0.15f, "Shot1");
    r.gun2 = gun("Gun2", -0.15f, "Shot2");
    mc::GameObject& shell = ShotTemplate(f, "Shell", r.body->transform(), {-2.5f, 1.1f});

    game::Boss_01& b = *r.boss;
    b.player = f.player;
    b.skeletonAnim = r.skeleton;
    b._anim = r.bodyAnim;
    b.Body = r.body;
    b.gun = r.turret;
    b.gun_1 = r.gun1;
    b.gun_2 = r.gun2;
    b.gun1_anim = r.gun1->GetComponent<mc::Animator>();
    b.gun2_anim = r.gun2->GetComponent<mc::Animator>();
    b.bullet_1 = &r.gun1->transform().Find("Shot1")->gameObject();
    b.bullet_2 = &r.gun2->transform().Find("Shot2")->gameObject();
    b.bullet_3 = &shell;
    b.hp = 20;
    b.isBoss = true;
    b.isNotAllowMeleeAttack = true;
    b.destroyedOnOutOfScreen = false;
    b.delayDieAnimTime = 5;
    if (wake) {
        o.SetActive(true);
        b.OnEnableEnemy();
    }
}

/// Active root copies named `name`.
inline int Copies(const LevelFixture& f, std::string_view name) {
    return CountRoots(f, name);
}

}  // namespace mctest
