#pragma once
// Checks a gameplay scene document against the rules its level code relies on, and returns one
// line per problem, each naming the file, the object and the field. The scene is built with the
// real loader and registries (nothing is started): template paths and pool entries must load; a
// pool hands out the first member whose name contains the key asked for, so every key an encounter
// trigger, a gun or an effect user asks for must be contained in exactly one template name of its
// pool (and equal it, since a pool grows only by exact name); checkpoints stand in x order; fight
// zones have triggers on their screen; pits are narrower than a running jump.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Host.h"
#include "engine/data/DataFiles.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/GameLayers.h"
#include "game/enemies/DCokka.h"
#include "game/enemies/Girida.h"
#include "game/enemies/Masknell.h"
#include "game/enemies/Shobu.h"
#include "game/enemies/Tara.h"
#include "game/level/CheckHeadPlayer.h"
#include "game/level/EnableEnemy.h"
#include "game/level/GameController.h"
#include "game/level/ObjectPooler.h"
#include "game/level/Obstacle.h"
#include "game/projectiles/Bullet.h"
#include "profile/GunDatabase.h"

namespace mctest {

struct LevelRules {
    int minCheckpoints = 0;
    int minFightZones = 0;
    /// Exactly one encounter trigger carries isLastEnemy.
    bool lastMonster = false;
    /// Widest gap between walkable ground a running jump still crosses.
    float widestPit = 3.2f;
};

namespace levelcheck {

inline std::string PathOf(const mc::GameObject& o) {
    std::string path = o.name();
    for (const mc::Transform* t = o.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

template <class T>
std::vector<T*> InTrees(const std::vector<const mc::GameObject*>& roots) {
    std::vector<T*> out;
    for (const mc::GameObject* r : roots) r->GetComponentsInChildren(out, true);
    return out;
}

struct Pool {
    std::string name;  // the pool object's name
    std::vector<std::string> members;
};

/// "file: object: Field 'key' ..." when `key` is not answered by exactly one template of the pool.
inline void Resolve(const Pool& pool, const std::string& key, const std::string& where,
                    std::vector<std::string>& out) {
    std::vector<std::string> hits;
    for (const std::string& m : pool.members)
        if (m.find(key) != std::string::npos) hits.push_back(m);
    if (hits.empty()) {
        out.push_back(where + " '" + key + "' is in no template of " + pool.name);
    } else if (hits.size() > 1) {
        std::string list;
        for (const std::string& h : hits) list += (list.empty() ? "" : ", ") + h;
        out.push_back(where + " '" + key + "' is ambiguous in " + pool.name + ": " + list);
    } else if (hits[0] != key) {
        out.push_back(where + " '" + key + "' only matches " + hits[0] + " in " + pool.name +
                      ", which cannot grow by that name");
    }
}

}  // namespace levelcheck

/// Problems of the scene document `doc` read from `file` (empty when it passes). `host` needs the
/// scene loader installed and the engine and game components registered.
inline std::vector<std::string> CheckLevel(mc::Host& host, const nlohmann::json& doc, const std::string& file,
                                           const LevelRules& rules) {
    using namespace levelcheck;
    std::vector<std::string> out;
    std::string error;
    host.BeginBuild();
    bool ok = mc::SceneLoader::BuildScene(host, doc, file, error);
    std::vector<mc::GameObject*> built = host.EndBuild();
    if (!ok) {
        host.DiscardBuild(built);
        out.push_back(error.empty() ? file + ": does not build" : error);
        return out;
    }
    std::vector<const mc::GameObject*> roots(built.begin(), built.end());
    auto at = [&](const mc::GameObject& o, const char* field) {
        return file + ": " + PathOf(o) + ": " + field;
    };

    std::vector<game::GameController*> controllers = InTrees<game::GameController>(roots);
    if (controllers.size() != 1) {
        out.push_back(file + ": GameController: the scene has " + std::to_string(controllers.size()) +
                      " level controllers, not one");
        host.DiscardBuild(built);
        return out;
    }
    game::GameController& gc = *controllers[0];

    // The three pools and the template names they hold.
    std::map<std::string, Pool> pools;
    std::vector<const mc::GameObject*> reachable = roots;  // every tree whose components ask for things
    for (auto [field, handle] : {std::pair{"GameController.enemyPooler", &gc.enemyPooler},
                                 std::pair{"GameController.bulletPooler", &gc.bulletPooler},
                                 std::pair{"GameController.effectPooler", &gc.effectPooler}}) {
        game::ObjectPooler* pooler = handle->get();
        if (!pooler) {
            out.push_back(at(gc.gameObject(), field) + " is not set");
            continue;
        }
        Pool pool{pooler->gameObject().name(), {}};
        for (size_t i = 0; i < pooler->pooledObjects.size(); ++i) {
            const mc::GameObject* t = pooler->pooledObjects[i].get();
            if (!t) {
                out.push_back(at(pooler->gameObject(), "ObjectPooler.pooledObjects") + "[" +
                              std::to_string(i) + "] did not load");
                continue;
            }
            pool.members.push_back(t->name());
            reachable.push_back(t);
        }
        pools[field] = pool;
    }
    const Pool empty{"(no pool)", {}};
    auto poolOf = [&](const char* field) -> const Pool& {
        auto it = pools.find(field);
        return it == pools.end() ? empty : it->second;
    };
    const Pool& enemies = poolOf("GameController.enemyPooler");
    const Pool& bullets = poolOf("GameController.bulletPooler");
    const Pool& effects = poolOf("GameController.effectPooler");
    // Bombs are fresh copies of their own templates; what they ask of the effect pool counts too.
    for (game::Shobu* s : InTrees<game::Shobu>(reachable))
        if (const mc::GameObject* bomb = s->bomb.get()) reachable.push_back(bomb);

    // Encounter triggers.
    int last = 0;
    std::vector<game::EnableEnemy*> triggers = InTrees<game::EnableEnemy>(roots);
    for (game::EnableEnemy* t : triggers) {
        Resolve(enemies, t->name, at(t->gameObject(), "EnableEnemy.name"), out);
        last += t->isLastEnemy ? 1 : 0;
    }
    if (rules.lastMonster && last != 1)
        out.push_back(file + ": EnableEnemy.isLastEnemy: " + std::to_string(last) +
                      " triggers carry the last monster, not one");

    // Every bullet key a gun can ask for.
    if (const game::GunDatabase* guns = gc.gundataBase.get()) {
        Resolve(bullets, "Cartouche", at(gc.gameObject(), "GameController.gundataBase (casing)"), out);
        for (const game::GunData& g : guns->gunList)
            for (size_t i = 0; i < g.gunList.size(); ++i)
                Resolve(bullets, g.id + "_" + std::to_string(i),
                        at(gc.gameObject(), "GameController.gundataBase"), out);
    } else {
        out.push_back(at(gc.gameObject(), "GameController.gundataBase") + " is not set");
    }

    // Every effect a component of the level, its pools or their bombs asks for.
    std::set<std::string> asked;  // "key|where", each reported once
    auto effect = [&](const std::string& key, const mc::GameObject& o, const char* field) {
        if (key.empty()) return;
        std::string where = at(o, field);
        if (asked.insert(key + "|" + where).second) Resolve(effects, key, where, out);
    };
    for (game::Bullet* b : InTrees<game::Bullet>(reachable))
        effect(b->particleExplosion, b->gameObject(), "Bullet.particleExplosion");
    for (game::Obstacle* o : InTrees<game::Obstacle>(reachable)) {
        effect(o->effectName, o->gameObject(), "Obstacle.effectName");
        for (const std::string& f : o->fragmentsName) effect(f, o->gameObject(), "Obstacle.fragmentsName");
    }
    for (game::Masknell* m : InTrees<game::Masknell>(reachable))
        effect(m->particleExplosion, m->gameObject(), "Masknell.particleExplosion");
    for (game::Shobu* s : InTrees<game::Shobu>(reachable))
        effect(s->particleExplosion, s->gameObject(), "Shobu.particleExplosion");
    for (game::Girida* g : InTrees<game::Girida>(reachable))
        effect(g->particleExplosion, g->gameObject(), "Girida.particleExplosion");
    for (game::DCokka* d : InTrees<game::DCokka>(reachable))
        effect(d->particleExplosion, d->gameObject(), "DCokka.particleExplosion");
    for (game::Tara* t : InTrees<game::Tara>(reachable))
        effect(t->particleExplosion, t->gameObject(), "Tara.particleExplosion");
    // The coin drop: once the game has a coin template, every level must pool it.
    for (const std::string& f : mc::DataFiles::List("templates", ".json", true))
        if (mc::DataFiles::ReadJson(f).value("name", "") == "Dollar")
            effect("Dollar", gc.gameObject(), "GameController coin drop");

    // Checkpoints in x order, fight zones with triggers on their stopped screen.
    std::vector<float> checkpoints;
    int fights = 0;
    for (game::CheckHeadPlayer* z : InTrees<game::CheckHeadPlayer>(roots)) {
        float x = z->transform().position().x;
        if (z->isCheckPoint) {
            if (!checkpoints.empty() && x <= checkpoints.back())
                out.push_back(at(z->gameObject(), "CheckHeadPlayer.isCheckPoint") + " at x " +
                              std::to_string(x) + " is not right of the checkpoint before it");
            checkpoints.push_back(x);
            continue;
        }
        ++fights;
        // The camera stops between the entry and 2.7 units ahead of it; the screen between the
        // bounds is 14.8 units wide, and a trigger counts when it stands 1 unit inside them.
        bool any = false;
        for (game::EnableEnemy* t : triggers) {
            float tx = t->transform().position().x;
            any = any || (tx > x - 3.7f && tx < x + 6.4f);
        }
        if (!any && !z->isHideOnStart)
            out.push_back(at(z->gameObject(), "CheckHeadPlayer") + " has no encounter trigger on its screen");
    }
    if (static_cast<int>(checkpoints.size()) < rules.minCheckpoints)
        out.push_back(file + ": CheckHeadPlayer.isCheckPoint: " + std::to_string(checkpoints.size()) +
                      " checkpoints, fewer than " + std::to_string(rules.minCheckpoints));
    if (fights < rules.minFightZones)
        out.push_back(file + ": CheckHeadPlayer: " + std::to_string(fights) + " fight zones, fewer than " +
                      std::to_string(rules.minFightZones));

    // Pits: gaps between the walkable boxes (4 units or wider) along the strip.
    std::vector<std::pair<float, float>> spans;
    std::vector<mc::BoxCollider2D*> boxes = InTrees<mc::BoxCollider2D>(roots);
    for (mc::BoxCollider2D* b : boxes) {
        int layer = b->gameObject().layer();
        if (layer != game::Layer::Ground && layer != game::Layer::HalfGround) continue;
        if (b->size().x < 4) continue;
        float cx = b->transform().position().x + b->offset().x;
        spans.push_back({cx - b->size().x / 2, cx + b->size().x / 2});
    }
    std::sort(spans.begin(), spans.end());
    float reach = spans.empty() ? 0 : spans[0].second;
    for (auto& [lo, hi] : spans) {
        if (lo - reach > rules.widestPit)
            out.push_back(file + ": BoxCollider2D: the pit from x " + std::to_string(reach) + " to " +
                          std::to_string(lo) + " is wider than a jump");
        reach = std::max(reach, hi);
    }
    host.DiscardBuild(built);
    return out;
}

}  // namespace mctest
