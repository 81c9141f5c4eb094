/*
 * Runs a practice target by polling its health component each frame instead of being told about
 * hits. FixedUpdate moves it, while Update compares health with the previous reading, sizes the
 * bar, tints the body and, on death, starts the StandUp coroutine. They share _down, which halts
 * the drift and prevents a second topple until StandUp clears it.
 */
#include "arena/TrainingDummy.h"

#include <algorithm>

#include "arena/CharacterHealthSlant.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/render/SpriteRenderer.h"

namespace NewMode {
namespace {
const mc::Color kHitColor{1.0f, 0.55f, 0.55f, 1};
const mc::Color kBurnColor{1.0f, 0.72f, 0.35f, 1};
}  // namespace

void TrainingDummy::Bind(mc::FieldIO& io) {
    Component::Bind(io);
    io("healthFill", healthFill);
    io("body", body);
    io("respawnDelay", respawnDelay);
    io("driftRange", driftRange);
    io("driftSpeed", driftSpeed);
}

void TrainingDummy::Awake() {
    _health = GetComponent<CharacterHealthSlant>();
    _home = transform().position();
}

void TrainingDummy::FixedUpdate() {
    if (_down || driftRange <= 0) return;
    _drift += _driftDir * driftSpeed * mc::Time::fixedDeltaTime();
    // An overshoot is pulled back to the edge before turning: with range 1, 1.005 becomes 1 and
    // the next step leads inward.
    if (_drift > driftRange || _drift < -driftRange) {
        _drift = std::clamp(_drift, -driftRange, driftRange);
        _driftDir = -_driftDir;
    }
    mc::Vec3 p = transform().position();
    p.y = _home.y + _drift;
    transform().SetPosition(p);
}

void TrainingDummy::Update() {
    CharacterHealthSlant* health = _health.get();
    if (!health) return;
    int now = health->GetCurrentHealth();
    // A reading of -1 means there is nothing to compare with, so the first check after creation or
    // StandUp cannot flash.
    if (_lastHealth >= 0 && now < _lastHealth) _flash = kFlashTime;
    _lastHealth = now;
    if (mc::GameObject* fill = healthFill.get()) {
        // The casts keep the fraction: 30 of 120 gives 0.25, where integer division would give 0.
        float share =
            health->MaxHealth > 0 ? static_cast<float>(now) / static_cast<float>(health->MaxHealth) : 0;
        mc::Vec3 s = fill->transform().localScale();
        fill->transform().SetLocalScale({std::max(share, 0.0f), s.y, s.z});
    }
    _flash = std::max(0.0f, _flash - mc::Time::deltaTime());
    // A fresh hit outranks burning, and white takes the tint off again.
    Tint(_flash > 0 ? kHitColor : health->burning() ? kBurnColor : mc::Color::White());
    if (health->isdied && !_down) {
        _down = true;
        if (mc::GameObject* b = body.get()) b->transform().SetLocalRotation(kToppleAngle);
        StartRoutine(StandUp());
    }
}

mc::Routine TrainingDummy::StandUp() {
    co_await mc::Wait(respawnDelay);
    // The handles are read after the wait, since either object may have gone meanwhile.
    if (mc::GameObject* b = body.get()) b->transform().SetLocalRotation(0);
    if (CharacterHealthSlant* health = _health.get()) {
        // Off and on again: enabling fills the health and clears the death.
        health->SetEnabled(false);
        health->SetEnabled(true);
    }
    _lastHealth = -1;
    _down = false;
}

void TrainingDummy::Tint(mc::Color c) {
    mc::GameObject* b = body.get();
    if (!b) return;
    // Every drawing of the body takes the tint, so the whole figure flashes.
    for (int i = 0; i < b->transform().childCount(); ++i)
        if (auto* r = b->transform().GetChild(i)->gameObject().GetComponent<mc::SpriteRenderer>())
            r->SetColor(c);
    if (auto* r = b->GetComponent<mc::SpriteRenderer>()) r->SetColor(c);
}

}  // namespace NewMode
