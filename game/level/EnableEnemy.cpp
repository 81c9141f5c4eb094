#include "game/level/EnableEnemy.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Names.h"
#include "game/enemies/BaseEnemy.h"
#include "game/level/GameController.h"
#include "game/level/Hazards.h"
#include "game/level/ObjectPooler.h"

namespace game {

void EnableEnemy::Bind(mc::FieldIO& io) {
    io("isLastEnemy", isLastEnemy);
    io("invisible", invisible);
    io("_isShowChild", _isShowChild);
    io("number", number);
    io("name", name);
    io("delaySpawnTime", delaySpawnTime);
    io("scaleSize", scaleSize);
    io("distanceToPlayer", distanceToPlayer);
}

void EnableEnemy::Start() {
    _player = host().FindWithTag("Player");
    // A restart at a later checkpoint puts the player past this marker: it is spent.
    if (mc::GameObject* p = _player.get(); p && p->transform().position().x > transform().position().x) {
        gameObject().SetActive(false);
        return;
    }
    if (GameController* gc = GameController::instance.get()) {
        bool listed = false;
        for (auto& h : gc->listEnemySpawner) listed = listed || h.get() == this;
        if (!listed) gc->listEnemySpawner.push_back(this);
    }
    if (invisible)
        if (auto* sprite = GetComponent<mc::SpriteRenderer>()) sprite->SetEnabled(false);
    if (_isShowChild)
        for (int i = 0; i < transform().childCount(); ++i)
            transform().GetChild(i)->gameObject().SetActive(false);
}

void EnableEnemy::Update() {
    mc::GameObject* p = _player.get();
    if (!p) return;
    _currentDistance = std::fabs(transform().position().x - p->transform().position().x);
    if (_currentDistance > distanceToPlayer || _isActived) return;
    _currentTime += mc::Time::deltaTime();
    BaseEnemy* current = _currentEnemy.get();
    // An enemy put away without dying (off screen, fallen out) no longer holds the next one back.
    bool gone = !current || current->isDeath || !current->gameObject().activeInHierarchy();
    if (_currentTime >= delaySpawnTime && gone) _isGenEnemy = true;
    // Nothing left to spawn: a due spawn would only count below zero.
    if (_isGenEnemy && number > 0) GenEnemy();
    if (number <= 0) {
        _isGenEnemy = false;
        _isActived = true;
    }
}

bool EnableEnemy::IsBossTrigger() const {
    return NameHas(name, "boss");
}

void EnableEnemy::GenEnemy() {
    _currentTime = 0;
    GameController* gc = GameController::instance.get();
    ObjectPooler* pool = gc ? gc->enemyPooler.get() : nullptr;
    bool mayTake = true;
    if (IsBossTrigger()) {
        mc::GameObject* p = _player.get();
        mayTake = !p || transform().position().x > p->transform().position().x;
    }
    if (pool && mayTake)
        if (mc::GameObject* enemy = pool->GetObject(name)) Place(*enemy);
    _isGenEnemy = false;
    number -= 1;
}

void EnableEnemy::Place(mc::GameObject& enemy) {
    mc::Vec3 at = transform().position();
    enemy.transform().SetPosition(at);
    enemy.transform().SetLocalScale(scaleSize);
    BaseEnemy* e = enemy.GetComponent<BaseEnemy>();
    _currentEnemy = e;
    // The dog collects its bombs where it was spawned; set by field name so any kind may carry it.
    for (auto& c : enemy.components())
        if (c->typeName() == "Dog") {
            nlohmann::json spot = {{"bombBoxs", {at.x, at.y}}};
            std::vector<mc::PendingRef> refs;
            mc::ReadContext ctx{&refs, &host()};
            mc::FieldIO io(spot, ctx);
            try {
                c->Bind(io);
            } catch (const mc::DataError&) {
                // A dog without a position field keeps its own.
            }
        }
    enemy.SetActive(true);
    if (e) {
        e->isLastMonsterOfStage = isLastEnemy;
        e->OnEnableEnemy();
    }
}

}  // namespace game
