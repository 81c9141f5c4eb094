#pragma once
// A boss from the data folder's template in the headless level of tests/player/LevelFixture.h, with
// the project's layer matrix: copied inactive as the enemy pool holds it, then placed and woken as
// its encounter trigger wakes it. Also a scope that seeds the game's random generator and puts
// the generator back afterwards, and a camera-shake object to read shakes from.
#include <memory>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Random.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/PhysicsSettings.h"
#include "game/level/Shake_Mobile.h"
#include "shop/TryCharacter.h"
#include "tests/enemies/EnemyFixture.h"

namespace mctest {

template <class T>
struct ShippedBoss {
    std::unique_ptr<LevelFixture> f;
    mc::GameObject* root = nullptr;
    T* boss = nullptr;
    game::Shake_Mobile* shake = nullptr;

    /// Frames of 1/64 s.
    void Run(int n = 1) { f->FineFrame(n); }
    void Wake(bool last = false) {
        root->SetActive(true);
        boss->isLastMonsterOfStage = last;
        boss->OnEnableEnemy();
    }
    std::string Animation() const {
        mc::SkeletonAnimation* s = boss->skeletonAnim.get();
        return s ? std::string(s->currentAnimationName()) : std::string();
    }
};

/// The template at `templatePath` placed `offset` from the player's feet; null parts on failure.
template <class T>
ShippedBoss<T> LoadShippedBoss(const char* templatePath, mc::Vec2 offset, LevelOptions o = {}) {
    ShippedBoss<T> l;
    o.projectPhysics = true;
    l.f = EnemyLevel(o);
    if (!l.f->player) {
        ADD_FAILURE() << "the level has no player: " << l.f->error;
        return l;
    }
    mc::SceneLoader::Install(l.f->host);  // templates from the data folder from here on
    mc::GameObject& trial = l.f->host.CreateObject("Trial");
    l.shake = &trial.AddComponent<game::Shake_Mobile>();
    trial.AddComponent<game::TryCharacter>();
    std::string error;
    mc::GameObject* t = l.f->host.templates().Load(templatePath, error);
    if (!t) {
        ADD_FAILURE() << templatePath << ": " << error;
        return l;
    }
    mc::Vec3 p = l.f->player->transform().position();
    l.root = l.f->host.Instantiate(*t, {p.x + offset.x, p.y + offset.y, 0});
    l.root->SetActive(false);
    l.boss = l.root->template GetComponent<T>();
    if (l.boss) l.boss->player = l.f->player;
    return l;
}

/// Seeds the game's generator for one test and restores it after.
class SeededRandom {
public:
    explicit SeededRandom(uint64_t seed) : _saved(mc::Random::Global()) { mc::Random::Global().Seed(seed); }
    ~SeededRandom() { mc::Random::Global() = _saved; }
    SeededRandom(const SeededRandom&) = delete;
    SeededRandom& operator=(const SeededRandom&) = delete;

private:
    mc::Random _saved;
};

}  // namespace mctest
