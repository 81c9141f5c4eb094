/*
 * Takes hits from bullets and bombs until the obstacle breaks into pooled fragments. Collisions
 * and direct calls meet in Hit, which starts the flash and either lowers Hp or calls Break; Update
 * plays the flash frame by frame. Break may run once, guarded by _broken, since the object can
 * outlive it by a second.
 */
#include "game/level/Obstacle.h"

#include <cmath>
#include <numbers>

#include "engine/core/Host.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Names.h"
#include "game/level/GameController.h"
#include "game/level/Hazards.h"
#include "game/level/ObjectPooler.h"
#include "profile/Prefs.h"
#include "profile/SaveKeys.h"

namespace game {
namespace {

ObjectPooler* EffectPool() {
    GameController* gc = GameController::instance.get();
    return gc ? gc->effectPooler.get() : nullptr;
}

}  // namespace

void Obstacle::Bind(mc::FieldIO& io) {
    io("fragmentsName", fragmentsName);
    io("damagedSprite", damagedSprite);
    io("Hp", Hp);
    io("isDestroyImmediate", isDestroyImmediate);
    io("effectName", effectName);
}

void Obstacle::Start() {
    _spriteRen = GetComponent<mc::SpriteRenderer>();
}

void Obstacle::OnCollisionEnter2D(const mc::Collision2D& collision) {
    mc::GameObject* other = collision.gameObject;
    if (!other) return;
    if (!NameHas(other->name(), "bullet") && !NameHas(other->name(), "bomb")) return;
    mc::Vec3 p = other->transform().position();
    // A contact counts as 1 damage whatever hit it, and passes on the hitting object's position,
    // not a force.
    Hit(1, {p.x, p.y});
}

void Obstacle::Hit(int dmg, mc::Vec2 hitedForce) {
    // Shots still in flight may touch the wreck before it is gone.
    if (_broken) return;
    _currentDamageTime = kFlashFrames;
    // Hp is tested before the damage is taken, so the hit that brings it to 0 does not break the
    // obstacle. With Hp 2 and hits of 1, the third one does.
    if (Hp <= 0)
        Break(hitedForce);
    else
        Hp -= dmg;
}

void Obstacle::Break(mc::Vec2 from) {
    _broken = true;
    mc::Vec3 at = transform().position();
    ObjectPooler* pool = EffectPool();
    if (pool)
        if (mc::GameObject* fx = pool->GetObject(effectName)) {
            fx->transform().SetPosition(at);
            fx->SetActive(true);
        }
    if (mc::SpriteRenderer* sprite = _spriteRen.get(); sprite && damagedSprite)
        sprite->SetSprite(damagedSprite.get());
    std::vector<mc::Collider2D*> colliders;
    gameObject().GetComponents(colliders);
    // The wreck may stay visible for another second, and must not block anything meanwhile.
    for (mc::Collider2D* c : colliders) c->SetEnabled(false);
    int lo = 0, hi = 0;
    // The side the hit came from selects the range of angles for the fragments.
    AngleRange(from.x < at.x, lo, hi);
    for (const std::string& name : fragmentsName) {
        float degrees = static_cast<float>(host().random().Range(lo, hi));
        float rad = degrees * std::numbers::pi_v<float> / 180.0f;
        mc::Vec2 dir{std::cos(rad), std::sin(rad)};
        mc::GameObject* piece = pool ? pool->GetObject(name) : nullptr;
        // With no pool or no free piece this fragment is skipped; the obstacle still breaks.
        if (!piece) continue;
        piece->transform().SetPosition(at);
        piece->transform().SetLocalScale(kFragmentScale);
        piece->SetActive(true);
        if (auto* body = piece->GetComponent<mc::Rigidbody2D>())
            body->AddForce(dir * host().random().Range(kMinPush, kMaxPush));
    }
    SaveKeys::BrokenObstacle.Set(Prefs::SaturatingAdd(SaveKeys::BrokenObstacle.Get(), 1));
    Prefs::Save();
    host().Destroy(&gameObject(), isDestroyImmediate ? 0.0f : 1.0f);
}

void Obstacle::Update() {
    mc::SpriteRenderer* sprite = _spriteRen.get();
    if (_currentDamageTime > 0) {
        _currentDamageTime -= 1;
        // The colour flips on multiples of 3: a count starting at 10 would flip at 9, 6 and 3.
        // Zero is left out, because the check below then restores white.
        if (sprite && _currentDamageTime > 0 && std::fmod(_currentDamageTime, 3.0f) == 0) {
            bool white = sprite->color() == mc::Color::White();
            sprite->SetColor(white ? mc::Color{1, 0, 0, 1} : mc::Color::White());
        }
    }
    if (sprite && _currentDamageTime <= 0 && !(sprite->color() == mc::Color::White()))
        sprite->SetColor(mc::Color::White());
}

}  // namespace game
