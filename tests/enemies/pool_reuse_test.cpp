// Every pooled enemy kind comes back from the pool as a new one. On the test level, each kind is
// woken fresh and its behaviour traced; then it is killed in the middle of each of its actions,
// taken from the pool again, woken at the same place, and its trace must match the fresh one.
// A kind added to the test level's enemy pool needs a row here (the test says so).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "game/enemies/BaseEnemy.h"
#include "game/enemies/Captain.h"
#include "game/enemies/FrogMan.h"
#include "game/enemies/Masknell.h"
#include "game/enemies/Shobu.h"
#include "game/enemies/Soldier01.h"
#include "game/enemies/Soldier03.h"
#include "game/enemies/Soldier05.h"
#include "game/level/GameController.h"
#include "game/level/ObjectPooler.h"
#include "tests/support/ShippedScene.h"

namespace {

using game::BaseEnemy;
using Anim = BaseEnemy::AnimationName;

constexpr float kGroundTop = -2.6f;
/// Frames traced after each wake: long enough for the approach and the first attack.
constexpr int kTraceFrames = 240;

struct Action {
    const char* name;
    /// True while the enemy is in the middle of this action.
    std::function<bool(BaseEnemy&)> underway;
    /// Frames after the wake before it counts.
    int after = 0;
};

struct Kind {
    const char* pooled;  // the template's name in the pool
    float dx, height;    // where it is woken: right of the player, above the ground
    std::vector<Action> actions;
    /// The kind's own run-time state, discrete parts only.
    std::function<std::string(BaseEnemy&)> state = [](BaseEnemy&) { return std::string(); };
};

template <class T>
T& As(BaseEnemy& e) {
    return dynamic_cast<T&>(e);
}

bool Any(BaseEnemy&) {
    return true;
}

bool Walking(BaseEnemy& e) {
    return e._currentAnim == Anim::move && !e._isInRange;
}

const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {"Soldier01_Rifle",
         7,
         0,
         {{"walking", Walking}, {"firing", [](BaseEnemy& e) { return As<game::Soldier01>(e).isAttacking; }}},
         [](BaseEnemy& e) { return std::to_string(As<game::Soldier01>(e).isAttacking); }},
        {"Soldier01_Grenade",
         7,
         0,
         {{"walking", Walking},
          {"throwing", [](BaseEnemy& e) { return As<game::Soldier01>(e).isAttacking; }}},
         [](BaseEnemy& e) { return std::to_string(As<game::Soldier01>(e).isAttacking); }},
        {"Soldier03_Knife",
         3,
         0,
         {{"walking", Walking},
          {"striking", [](BaseEnemy& e) { return As<game::Soldier03>(e).isAttacking; }}},
         [](BaseEnemy& e) { return std::to_string(As<game::Soldier03>(e).isAttacking); }},
        {"Soldier03_Rifle",
         7,
         0,
         {{"walking", Walking},
          {"shooting", [](BaseEnemy& e) { return As<game::Soldier03>(e).isAttacking; }}},
         [](BaseEnemy& e) { return std::to_string(As<game::Soldier03>(e).isAttacking); }},
        {"Soldier05",
         6,
         0,
         {{"running", [](BaseEnemy& e) { return !As<game::Soldier05>(e)._isAttacking; }},
          {"striking", [](BaseEnemy& e) { return As<game::Soldier05>(e)._isAttacking; }}},
         [](BaseEnemy& e) { return std::to_string(As<game::Soldier05>(e)._isAttacking); }},
        {"Captain",
         5,
         4.4f,
         {{"floating down", [](BaseEnemy& e) { return e.transform().position().y > kGroundTop + 2; }},
          {"between volleys", [](BaseEnemy& e) { return As<game::Captain>(e)._currentAttackTime > 0.5f; }}},
         [](BaseEnemy& e) {
             return std::string(e.transform().position().y > kGroundTop + 1 ? "air" : "ground");
         }},
        {"FrogMan",
         4,
         0,
         {{"leaping",
           [](BaseEnemy& e) {
               auto* rb = e.GetComponent<mc::Rigidbody2D>();
               return rb && rb->velocity().y > 0.5f;
           }},
          {"firing", [](BaseEnemy& e) { return e._isAttacked; }}}},
        {"Masknell",
         4,
         4.6f,
         {{"flying", [](BaseEnemy& e) { return !e._isAttacked; }},
          {"mid-burst",
           [](BaseEnemy& e) { return e._isAttacked && As<game::Masknell>(e)._currentBomb > 0; }}},
         [](BaseEnemy& e) { return std::to_string(As<game::Masknell>(e)._currentBomb); }},
        {"Shobu",
         3,
         5.0f,
         {{"cruising", [](BaseEnemy& e) { return !e._isAttacked; }},
          {"mid-burst", [](BaseEnemy& e) { return e._isAttacked && As<game::Shobu>(e)._currentBomb > 0; }}},
         [](BaseEnemy& e) { return std::to_string(As<game::Shobu>(e)._currentBomb); }},
        // The creatures, drones, tanks and the turret: killed in the middle of whatever they are at
        // a second in. Their own actions and state belong in their rows as they are learned.
        {"Dog", 5, 0, {{"a second in", Any, 60}}},
        {"Bug_1", 5, 0, {{"a second in", Any, 60}}},
        {"FlyWorm", 5, 3.2f, {{"a second in", Any, 60}}},
        {"UFO1", 4, 4.4f, {{"a second in", Any, 60}}},
        {"Girida", 7, 0, {{"a second in", Any, 60}}},
        {"D-Cokka", 7, 0, {{"a second in", Any, 60}}},
        {"Tara", 6, 0, {{"a second in", Any, 60}}},
        {"Predator", 6, 0, {{"a second in", Any, 60}}},
        {"Turret", 6, 0, {{"a second in", Any, 60}}},
    };
    return kinds;
}

class PoolReuse : public ::testing::Test, protected mctest::ShippedScene {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadScene("TestLevel"));
        gc = game::GameController::instance.get();
        ASSERT_NE(gc, nullptr);
        pool = gc->enemyPooler.get();
        ASSERT_NE(pool, nullptr);
        player = host.FindWithTag("Player");
        ASSERT_NE(player, nullptr);
        // Nothing hurts the player, so every life meets the same player.
        gc->isWin = true;
        playerStart = player->transform().position();
        playerX = playerStart.x;
    }
    void TearDown() override { CloseScene(); }

    BaseEnemy* Wake(const Kind& k) {
        // Every life meets the player where the first one did, however it was pushed since.
        player->transform().SetPosition(playerStart);
        if (auto* rb = player->GetComponent<mc::Rigidbody2D>()) rb->SetVelocity({0, 0});
        mc::GameObject* o = pool->GetObject(k.pooled);
        if (!o) return nullptr;
        o->transform().SetPosition({playerX + k.dx, kGroundTop + k.height, 0});
        o->SetActive(true);
        auto* e = o->GetComponent<BaseEnemy>();
        e->OnEnableEnemy();
        return e;
    }
    /// What the enemy does, frame by frame, with repeats folded: a frame earlier or later is the same.
    std::vector<std::string> Trace(const Kind& k, BaseEnemy& e) {
        std::vector<std::string> out;
        for (int i = 0; i < kTraceFrames && !e.isDeath; ++i) {
            Frames(1);
            auto* rb = e.GetComponent<mc::Rigidbody2D>();
            float vx = rb ? rb->velocity().x : 0;
            std::string s = std::string(BaseEnemy::Name(e._currentAnim)) +
                            (vx < -0.05f  ? " <"
                             : vx > 0.05f ? " >"
                                          : " .") +
                            " range" + std::to_string(e._isInRange) + " attacked" +
                            std::to_string(e._isAttacked) + " left" + std::to_string(e._isfacingLeft) +
                            " hp" + std::to_string(e._currentHp) + " kind" + k.state(e);
            if (out.empty() || out.back() != s) out.push_back(s);
        }
        return out;
    }
    /// Kills it and runs until the pool has it back.
    void KillAndReturn(BaseEnemy& e) {
        e.Hit(e.GetCurrentHP() + 100);
        for (int i = 0; i < 60 * 8 && e.gameObject().activeSelf(); ++i) Frames(1);
        ASSERT_FALSE(e.gameObject().activeSelf()) << "the dead enemy went back to the pool";
    }

    game::GameController* gc = nullptr;
    game::ObjectPooler* pool = nullptr;
    mc::GameObject* player = nullptr;
    mc::Vec3 playerStart{};
    float playerX = 0;
};

TEST_F(PoolReuse, EveryPooledKindKilledInTheMiddleOfEachActionComesBackAsANewOne) {
    for (auto& t : pool->pooledObjects) {
        ASSERT_TRUE(t);
        bool listed = false;
        for (const Kind& k : Kinds()) listed |= t->name() == k.pooled;
        EXPECT_TRUE(listed) << "the pooled kind " << t->name() << " needs a row in this test";
    }
    for (const Kind& k : Kinds()) {
        SCOPED_TRACE(k.pooled);
        BaseEnemy* fresh = Wake(k);
        ASSERT_NE(fresh, nullptr);
        const std::vector<std::string> expected = Trace(k, *fresh);
        if (k.actions.front().after == 0) {
            ASSERT_GT(expected.size(), 1u) << "it does something";
        }
        KillAndReturn(*fresh);
        for (const Action& a : k.actions) {
            SCOPED_TRACE(a.name);
            BaseEnemy* e = Wake(k);
            ASSERT_EQ(e, fresh) << "the pool hands out the same member again";
            int frames = 0;
            while (!(frames >= a.after && a.underway(*e)) && frames < 60 * 8) {
                Frames(1);
                ++frames;
            }
            ASSERT_TRUE(frames >= a.after && a.underway(*e)) << "never got to it";
            Frames(2);  // well inside it
            KillAndReturn(*e);
            BaseEnemy* reused = Wake(k);
            ASSERT_EQ(reused, fresh);
            std::vector<std::string> got = Trace(k, *reused);
            // The window may end a frame either side of a change: the last state may be cut off.
            size_t common = std::min(got.size(), expected.size());
            EXPECT_LE(std::max(got.size(), expected.size()) - common, 1u);
            EXPECT_EQ(
                std::vector<std::string>(got.begin(), got.begin() + static_cast<long>(common)),
                std::vector<std::string>(expected.begin(), expected.begin() + static_cast<long>(common)))
                << "behaves like a fresh one";
            KillAndReturn(*reused);
        }
    }
}

}  // namespace
