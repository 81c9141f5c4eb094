#pragma once
// Enemies built in code inside the headless level of tests/player/LevelFixture.h: a body without
// gravity, a hit box, the kind's component pointed at the player, optionally a hidden "Bullet"
// child, and woken as an encounter trigger wakes it.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameLayers.h"
#include "game/enemies/BaseEnemy.h"
#include "game/level/ObjectPooler.h"
#include "tests/player/LevelFixture.h"

namespace mctest {

inline std::unique_ptr<LevelFixture> EnemyLevel(LevelOptions o = {}) {
    FreshProfile();
    auto f = std::make_unique<LevelFixture>(o);
    if (f->pc) f->Frame(40);  // started and standing
    return f;
}

struct EnemySetup {
    bool bulletChild = false;
    float gravity = 0;
    bool sprite = false;
    /// The hit box as a trigger, so it pushes nothing.
    bool trigger = false;
};

/// An enemy of kind T at `pos`, started and woken.
template <class T>
T& SpawnEnemy(LevelFixture& f, const std::string& name, mc::Vec2 pos, const EnemySetup& s = {}) {
    mc::GameObject& o = f.host.CreateObject(name);
    o.SetLayer(game::Layer::Enemy);
    o.transform().SetPosition({pos.x, pos.y, 0});
    auto& rb = o.AddComponent<mc::Rigidbody2D>();
    rb.SetGravityScale(s.gravity);
    rb.SetFreezeRotation(true);
    auto& box = o.AddComponent<mc::BoxCollider2D>();
    box.SetSize({0.8f, 1.2f});
    box.SetTrigger(s.trigger);
    if (s.sprite) o.AddComponent<mc::SpriteRenderer>();
    T& e = o.AddComponent<T>();
    e.player = f.player;
    if (s.sprite) e.spriteRen = o.GetComponent<mc::SpriteRenderer>();
    if (s.bulletChild) {
        mc::GameObject& b = f.host.CreateObject("Bullet", &o.transform());
        b.transform().SetLocalPosition({-0.5f, 0.2f, 0});
        auto& brb = b.AddComponent<mc::Rigidbody2D>();
        brb.SetGravityScale(0);
        b.SetActive(false);
    }
    return e;
}

/// Wakes the enemy as an encounter trigger does, right after activating it; its scene-start
/// handler runs at the start of the next frame.
inline void Wake(game::BaseEnemy& e) {
    e.OnEnableEnemy();
}

/// Root objects named `name` that are active.
inline int CountRoots(const LevelFixture& f, std::string_view name) {
    int n = 0;
    for (auto& r : f.host.roots()) n += r->name() == name && r->activeSelf();
    return n;
}

inline mc::GameObject* LastRoot(const LevelFixture& f, std::string_view name) {
    mc::GameObject* last = nullptr;
    for (auto& r : f.host.roots())
        if (r->name() == name) last = r.get();
    return last;
}

/// A frame animator on `o` with the parameters the enemies use and one state per animation name.
inline mc::Animator& AddEnemyAnimator(mc::GameObject& o) {
    nlohmann::json doc = {{"parameters", {{"die", "Trigger"}, {"attack", "Trigger"}, {"height", "Float"}}},
                          {"clips", nlohmann::json::array({{{"name", "move"}, {"length", 1}, {"loop", true}},
                                                           {{"name", "idle"}, {"length", 1}, {"loop", true}},
                                                           {{"name", "attack"}, {"length", 0.3}},
                                                           {{"name", "die"}, {"length", 0.5}}})}};
    auto& a = o.AddComponent<mc::Animator>();
    a.SetController(mc::AnimatorController::FromJson(doc, "test enemy animator"));
    return a;
}

}  // namespace mctest
