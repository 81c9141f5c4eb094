/*
 * Waits for the player to come near along x, then takes a box from the enemy pool and stands it at
 * the marker's position. Awake switches the object off, so Update does nothing until it is
 * activated from outside; each activation clears isSpawned and allows one more attempt.
 */
#include "game/level/ItemVRSpawner.h"

#include <cmath>

#include "engine/core/Host.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameController.h"
#include "game/level/ObjectPooler.h"

namespace game {

void ItemVRSpawner::Bind(mc::FieldIO& io) {
    io("Itemname", Itemname);
}

void ItemVRSpawner::Awake() {
    gameObject().SetActive(false);
}

void ItemVRSpawner::OnEnable() {
    isSpawned = false;
}

void ItemVRSpawner::Start() {
    _player = host().FindWithTag("Player");
    if (auto* marker = GetComponentInChildren<mc::SpriteRenderer>(true)) marker->SetEnabled(false);
}

void ItemVRSpawner::Update() {
    if (isSpawned) return;
    mc::GameObject* player = _player.get();
    if (!player || std::fabs(player->transform().position().x - transform().position().x) > kDistance) return;
    // Set before the pool is asked, so a failed request is not repeated every frame.
    isSpawned = true;
    GameController* gc = GameController::instance.get();
    ObjectPooler* pool = gc ? gc->enemyPooler.get() : nullptr;
    mc::GameObject* box = pool ? pool->GetObject(Itemname) : nullptr;
    if (!box) return;
    box->transform().SetPosition(transform().position());
    box->SetActive(true);
    spawned = box;
}

}  // namespace game
