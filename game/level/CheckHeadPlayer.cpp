/*
 * Acts once when the player enters a trigger: as a checkpoint it saves progress, otherwise it
 * locks the screen for a fight. EnterFightZone sets forceStop on the player, halts the camera
 * follow, switches on the right bounder and lists the spawners in view. FixedUpdate then waits
 * until these have nothing left and no living enemy is on screen, and Clear undoes the lock. isIn
 * guards against a second entry and also lets the FixedUpdate check begin.
 */
#include "game/level/CheckHeadPlayer.h"

#include <algorithm>

#include "engine/core/Host.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "frontend/AudioManager.h"
#include "game/enemies/BaseEnemy.h"
#include "game/level/EnableEnemy.h"
#include "game/level/GameController.h"
#include "game/level/ObjectPooler.h"
#include "game/player/PlayerControl.h"
#include "profile/Prefs.h"
#include "profile/ZoneKeys.h"

namespace game {
namespace {

mc::CameraFollow* MainFollow() {
    mc::Camera* cam = mc::Camera::main();
    return cam ? cam->gameObject().GetComponent<mc::CameraFollow>() : nullptr;
}

// The screen bounds in x; false without a level controller or its bounders.
bool Bounds(float& left, float& right) {
    GameController* gc = GameController::instance.get();
    if (!gc || !gc->leftBounder || !gc->rightBounder) return false;
    left = gc->leftBounder->transform().position().x;
    right = gc->rightBounder->transform().position().x;
    return true;
}

}  // namespace

void CheckHeadPlayer::Bind(mc::FieldIO& io) {
    io("isCheckPoint", isCheckPoint);
    io("isHideOnStart", isHideOnStart);
}

void CheckHeadPlayer::Start() {
    if (isHideOnStart) SetEnabled(false);
}

void CheckHeadPlayer::OnTriggerEnter2D(mc::Collider2D& other) {
    if (isIn) return;
    PlayerControl* player = other.gameObject().GetComponent<PlayerControl>();
    if (!player) return;
    if (isCheckPoint)
        EnterCheckPoint();
    else
        EnterFightZone(*player);
}

void CheckHeadPlayer::EnterCheckPoint() {
    GameController* gc = GameController::instance.get();
    if (!gc) return;
    auto& list = gc->listStopObject;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const mc::Handle<mc::GameObject>& h) { return h.get() == &gameObject(); });
    // A checkpoint the level did not collect has no index to store.
    if (it == list.end()) return;
    int i = static_cast<int>(it - list.begin());
    int count = static_cast<int>(list.size());
    // Progress never goes down: replaying a won zone, or a restart at a checkpoint, keeps the best.
    std::string progressKey = ZoneKeys::MissionProgressOfZone(gc->zoneName);
    // Index 2 of 5 gives 0.4 and the last gives 0.8, so a checkpoint alone never stores a full 1.
    float reached = static_cast<float>(i) / static_cast<float>(count);
    if (reached > Prefs::GetFloat(progressKey, 0)) Prefs::SetFloat(progressKey, reached);
    // Unlike the progress, the checkpoint index is overwritten even by a lower one.
    Prefs::SetInt(ZoneKeys::CheckpointOfZone(gc->zoneName), i);
    Prefs::Save();
    // Set only after saving, so an entry that returned early can be tried again.
    isIn = true;
}

void CheckHeadPlayer::EnterFightZone(PlayerControl& player) {
    GameController* gc = GameController::instance.get();
    if (gc && gc->rightBounder) gc->rightBounder->SetActive(true);
    _playerControl = &player;
    player.forceStop = true;
    if (mc::CameraFollow* follow = MainFollow()) follow->SetEnabled(false);
    float left = 0, right = 0;
    if (gc && Bounds(left, right)) {
        _spawnerListInRange.reserve(gc->listEnemySpawner.size());
        for (auto& h : gc->listEnemySpawner) {
            EnableEnemy* s = h.get();
            if (!s) continue;
            // Spawners must lie more than 1 unit inside the bounds: with bounds at 10 and 28,
            // those between 11 and 27 count. The list is taken once, at entry.
            float x = s->transform().position().x;
            if (x > left + 1 && x < right - 1) _spawnerListInRange.push_back(s);
        }
    }
    isIn = true;
}

int CheckHeadPlayer::RemainingSpawns() const {
    // Negative counts are taken as 0, so they cannot cancel spawns another spawner still owes.
    int remaining = 0;
    for (auto& h : _spawnerListInRange)
        if (EnableEnemy* s = h.get()) remaining += std::max(s->number, 0);
    return remaining;
}

bool CheckHeadPlayer::AnyEnemyAlive() const {
    GameController* gc = GameController::instance.get();
    ObjectPooler* pool = gc ? gc->enemyPooler.get() : nullptr;
    float left = 0, right = 0;
    // Without a pool or bounds no enemy counts as alive, so the player is not held in a zone that
    // cannot be checked.
    if (!pool || !Bounds(left, right)) return false;
    for (auto& h : pool->activeObjectList) {
        mc::GameObject* o = h.get();
        if (!o || !o->activeInHierarchy()) continue;
        float x = o->transform().position().x;
        if (!(x > left && x < right)) continue;
        BaseEnemy* e = o->GetComponent<BaseEnemy>();
        if (e && !e->isDeath) return true;
    }
    return false;
}

void CheckHeadPlayer::FixedUpdate() {
    if (!isIn || isCheckPoint) return;
    if (RemainingSpawns() > 0 || AnyEnemyAlive()) return;
    Clear();
}

void CheckHeadPlayer::Clear() {
    GameController* gc = GameController::instance.get();
    if (gc && gc->rightBounder) gc->rightBounder->SetActive(false);
    if (PlayerControl* p = _playerControl.get()) p->forceStop = false;
    if (mc::CameraFollow* follow = MainFollow()) follow->SetEnabled(true);
    // Ends the FixedUpdate checks, so this runs once; isIn stays true and the zone does not start
    // again.
    SetEnabled(false);
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayGoGo();
    mc::Camera* cam = mc::Camera::main();
    if (mc::Transform* go = cam ? cam->transform().Find("GoText") : nullptr) {
        // The text grows for 1 s and stays for 1 s, then the delayed second tween has it gone at 3
        // s.
        mc::Tween::Scale(*go, 1.0f, 1.0f);
        mc::Tween::Scale(*go, 0.0f, 1.0f).SetDelay(2.0f);
    }
}

}  // namespace game
