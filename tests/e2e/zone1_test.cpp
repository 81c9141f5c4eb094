// Zone 1 ("MainGame") played headless: every pit is cleared by a running jump, and a walk from
// fight to fight, shooting down whatever comes, clears every fight zone, records every checkpoint
// and ends with the last monster's death winning the mission.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/anim/Animations.h"
#include "engine/core/Host.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"
#include "game/GameRegistry.h"
#include "game/core/GameLayers.h"
#include "game/enemies/BaseEnemy.h"
#include "game/level/CheckHeadPlayer.h"
#include "game/level/EnableEnemy.h"
#include "game/level/GameController.h"
#include "game/level/ObjectPooler.h"
#include "game/player/PlayerHealth.h"
#include "profile/Prefs.h"
#include "profile/SaveKeys.h"
#include "profile/ZoneKeys.h"

namespace {

// Length of one simulated frame, so frame counts in this file are seconds times 60: Frames(90) is
// 1.5 s and 60 * 60 frames are a minute.
constexpr double kDt = 1.0 / 60;

class Zone1 : public ::testing::Test {
protected:
    // Order matters here: the profile is wiped before the tutorial flag is set, or the flag would
    // be lost, and the components are registered before the scene that uses them is loaded. A
    // failed ASSERT in SetUp makes gtest skip the test body, so the tests use gc, player and the
    // rest without checking them again.
    void SetUp() override {
        mc::RegisterEngineComponents();
        game::RegisterGameComponents();
        game::Prefs::DeleteAll();
        game::SaveKeys::TutorialShow.Set(1);  // a returning player: the controls tutorial is seen
        mc::Camera::SetScreenSize(1280, 720);
        mc::SceneLoader::Install(host);
        ASSERT_TRUE(host.scenes().LoadNow("MainGame"));
        Frames(90);
        gc = game::GameController::instance.get();
        ASSERT_NE(gc, nullptr);
        ASSERT_EQ(gc->zoneName, "zone1");
        player = host.FindWithTag("Player");
        ASSERT_NE(player, nullptr);
        body = player->GetComponent<mc::Rigidbody2D>();
        health = player->GetComponent<game::PlayerHealth>();
    }
    void TearDown() override {
        // Lifts both keys the tests press, in case a test ended while still holding one.
        for (mc::Key k : {mc::Key::Right, mc::Key::Space}) mc::Input::InjectKey(k, false);
        // Members are destroyed in reverse order, host last. Emptying the host here removes the
        // scene's objects while physics, tweens, input and the UI they work with still exist.
        host.DestroyAll();
        game::Prefs::DeleteAll();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) host.Frame(kDt);
    }
    // Puts the player down at a spot at once; clearing the velocity keeps an earlier run or fall
    // from carrying over to the new place.
    void Carry(float x, float y) {
        player->transform().SetPosition({x, y, 0});
        body->SetVelocity({0, 0});
    }
    float X() const { return player->transform().position().x; }
    float Y() const { return player->transform().position().y; }
    /// The top of the walkable ground under x (the highest box there).
    float GroundAt(float x) {
        // This value is also the answer for "no ground under x"; callers compare with -50 to tell
        // a pit from real ground.
        float top = -100;
        std::vector<mc::BoxCollider2D*> boxes;
        for (auto& r : host.roots()) r->GetComponentsInChildren(boxes, true);
        for (mc::BoxCollider2D* b : boxes) {
            // Boxes narrower than 4 are left out, so small blocks on the Ground layer do not count
            // as floor.
            if (b->gameObject().layer() != game::Layer::Ground || b->size().x < 4) continue;
            // The box's centre is its object's position plus the offset: an object at 10 with
            // offset 1 and width 6 covers x from 8 to 14.
            float cx = b->transform().position().x + b->offset().x;
            if (std::abs(x - cx) > b->size().x / 2) continue;
            top = std::max(top, b->transform().position().y + b->offset().y + b->size().y / 2);
        }
        return top;
    }
    template <class T>
    std::vector<T*> All() {
        std::vector<T*> out;
        host.FindObjectsOfType(out, true);
        return out;
    }

    // Declared before the systems below, because each of them takes host in its initializer and
    // members are built in declaration order.
    mc::Host host;
    mc::Physics2D physics{host};
    mc::Tweens tweens{host};
    mc::Animations animations{host};
    mc::Input input{host};
    mc::UiSystem ui{host};
    game::GameController* gc = nullptr;
    mc::GameObject* player = nullptr;
    mc::Rigidbody2D* body = nullptr;
    game::PlayerHealth* health = nullptr;
};

TEST_F(Zone1, EveryPitIsClearedByARunningJumpFromItsEdge) {
    for (auto& t : gc->listEnemySpawner) t->gameObject().SetActive(false);  // nothing in the way
    std::vector<float> pits;
    for (auto& r : host.roots())
        if (r->name() == "DeadTrigger") pits.push_back(r->transform().position().x);
    // Guards against an empty or short list, with which the loop below would pass without testing
    // anything.
    ASSERT_GE(pits.size(), 3u);
    for (float centre : pits) {
        SCOPED_TRACE("pit at " + std::to_string(centre));
        // The pit's edges: where the ground on either side ends.
        float left = centre, right = centre;
        while (GroundAt(left) > -50) left -= 0.05f;
        while (GroundAt(left) < -50) left -= 0.05f;
        while (GroundAt(right) < -50) right += 0.05f;
        // Both edges were searched in steps of 0.05 and end just on solid ground, so the measured
        // width can exceed the true one by up to about 0.1.
        EXPECT_LT(right - left, 3.3f);
        // Sets the player 3 units before the edge and slightly above the floor; the half second
        // that follows lets him land before the run-up starts.
        Carry(left - 3, GroundAt(left - 3) + 0.3f);
        Frames(30);
        mc::Input::InjectKey(mc::Key::Right, true);
        int frames = 0;
        while (X() < left - 0.35f && frames++ < 120) Frames(1);
        // Jumps about 0.35 before the edge, or wherever the player is if the 120 frames for the
        // run-up are used up. The key is held for two frames and then released.
        mc::Input::InjectKey(mc::Key::Space, true);
        Frames(2);
        mc::Input::InjectKey(mc::Key::Space, false);
        frames = 0;
        while (X() < right + 1 && Y() > -3.5f && frames++ < 180) Frames(1);
        mc::Input::InjectKey(mc::Key::Right, false);
        // The flight loop ends on three conditions, and these two checks tell them apart: a fall
        // leaves Y at -3.5 or lower, while running out of its 180 frames leaves X short of the far
        // side.
        EXPECT_GT(X(), right + 1) << "across";
        EXPECT_GT(Y(), -3.5f) << "not in the pit";
        Frames(30);
    }
}

TEST_F(Zone1, FightingThroughEveryFightZoneEndsInTheWin) {
    std::vector<game::CheckHeadPlayer*> zones = All<game::CheckHeadPlayer>(), fights;
    // Sorted from left to right, the way the level is walked. The fights are picked out after the
    // sort, so fights.back() is the rightmost one.
    std::sort(zones.begin(), zones.end(),
              [](auto* a, auto* b) { return a->transform().position().x < b->transform().position().x; });
    for (auto* z : zones)
        if (!z->isCheckPoint) fights.push_back(z);
    ASSERT_GE(fights.size(), 4u);
    game::ObjectPooler* pool = gc->enemyPooler.get();
    ASSERT_NE(pool, nullptr);
    // Counts the frames each living enemy has been seen active, keyed by its object.
    std::map<mc::GameObject*, int> aliveFor;
    std::string lastKill;
    // Shoots down every enemy that has lived a second; the player is kept alive throughout.
    auto fightFor = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            // Topped up after each frame, so damage taken in one frame does not add up over a long
            // fight; health above 3 is left as it is.
            health->health = std::max(health->health, 3);
            for (auto& h : pool->activeObjectList) {
                mc::GameObject* o = h.get();
                auto* e = o ? o->GetComponent<game::BaseEnemy>() : nullptr;
                if (!e || e->isDeath || !o->activeInHierarchy()) {
                    // Pooled objects can be used again, so a dead or hidden one loses its count
                    // and its next life gets a full second too.
                    aliveFor.erase(o);
                    continue;
                }
                // An enemy is struck on the 60th frame it is seen alive, and again on later frames
                // if it survives, because its count stays at 60 or more.
                if (++aliveFor[o] < 60) continue;
                e->Hit(e->GetCurrentHP());
                lastKill = o->name();
            }
        }
    };
    for (game::CheckHeadPlayer* fight : zones) {
        float x = fight->transform().position().x;
        SCOPED_TRACE(fight->gameObject().name());
        // A checkpoint has no fight to clear: touching it within three frames is enough, and the
        // walk goes on.
        if (fight->isCheckPoint) {
            Carry(x, GroundAt(x) + 0.3f);
            fightFor(3);
            EXPECT_TRUE(fight->isIn) << "reached";
            continue;
        }
        // The approach has three stages, with enemies shot down during each: 8 units short for 1.5
        // s, 1.5 short for 40 frames, then 0.2 past the trigger's position.
        Carry(x - 8, GroundAt(x - 8) + 0.3f);
        fightFor(90);
        Carry(x - 1.5f, GroundAt(x - 1.5f) + 0.3f);
        fightFor(40);
        Carry(x + 0.2f, GroundAt(x + 0.2f) + 0.3f);
        fightFor(3);
        // Fatal, because a fight that was not entered would keep the loop below running for its
        // full minute.
        ASSERT_TRUE(fight->isIn);
        EXPECT_FALSE(fight->_spawnerListInRange.empty()) << "something to fight on its screen";
        int frames = 0;
        // Clearing a fight shows as the trigger being disabled. The loop also stops at the win, or
        // after 3600 frames so a stuck fight fails instead of hanging.
        while (fight->enabled() && frames < 60 * 60 && !gc->isWin) {
            fightFor(1);
            ++frames;
        }
        // The last fight is judged by the win after the loop, not by its trigger being disabled.
        if (fight == fights.back()) break;
        EXPECT_FALSE(fight->enabled()) << "cleared once its enemies are down";
        EXPECT_FALSE(gc->isWin);
    }
    // The arena's fight ends with the last monster's death: the mission is won.
    int frames = 0;
    while (!gc->isWin && frames++ < 60 * 30) fightFor(1);
    EXPECT_TRUE(gc->isWin);
    // Cuts the suffix off a spawned copy's name: "Boss_01(Clone)" becomes "Boss_01". With no
    // bracket, find returns npos and the whole name is kept.
    EXPECT_EQ(lastKill.substr(0, lastKill.find('(')), "Boss_01");
    EXPECT_FLOAT_EQ(game::Prefs::GetFloat(game::ZoneKeys::MissionProgressOfZone("zone1"), 0), 1.0f);
    // Every checkpoint was passed on the way: the last one reached is the last one.
    EXPECT_EQ(game::Prefs::GetInt(game::ZoneKeys::CheckpointOfZone("zone1"), -1),
              static_cast<int>(gc->listStopObject.size()) - 1);
}

}  // namespace
