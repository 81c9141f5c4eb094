// The third boss from its shipped template, stepped in frames of 1/64 s: its patrol between the
// turning zones near the screen bounds at a constant height, the fire poles lit after 5 s on
// screen, and its bursts of aimed bombs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "game/bosses/Boss3.h"
#include "game/level/GameController.h"
#include "tests/bosses/ShippedBoss.h"

namespace {

using game::Boss3;
using mctest::LoadShippedBoss;

TEST(Boss3Patrol, TurnsInsideEachBoundAndHoversLevel) {
    struct Row {
        const char* name;
        float left, right;   // screen bounds
        float turnDistance;  // configured
        float used;          // the turning distance it keeps
    };
    const Row rows[] = {
        {"a wide screen keeps the configured 8", -11, 11, 8, 8},
        {"a narrow screen shrinks it to a third of the width", -7.4f, 7.4f, 8, 14.8f / 3},
        {"the template's own distance fits a phone screen", -7.4f, 7.4f, 4.5f, 4.5f},
    };
    for (const Row& row : rows) {
        auto l = LoadShippedBoss<Boss3>("Enemies/Boss3", {0, 3});
        ASSERT_TRUE(l.boss) << row.name;
        Boss3& b = *l.boss;
        l.f->gc->leftBounder->transform().SetPosition({row.left, 0, 0});
        l.f->gc->rightBounder->transform().SetPosition({row.right, 0, 0});
        b.turnDistance = row.turnDistance;
        l.Wake();
        EXPECT_FLOAT_EQ(b.TurnDistance(), row.used) << row.name;
        float y = b.transform().position().y;
        float lo = 1e9f, hi = -1e9f;
        int turns = 0;
        bool facing = b._isfacingLeft;
        for (int i = 0; i < 64 * 30; ++i) {
            l.Run();
            float x = b.transform().position().x;
            lo = std::min(lo, x);
            hi = std::max(hi, x);
            EXPECT_EQ(b._body->velocity().y, 0) << row.name;
            if (b._isfacingLeft != facing) ++turns, facing = b._isfacingLeft;
        }
        EXPECT_NEAR(b.transform().position().y, y, 1e-4) << row.name << ": level";
        EXPECT_GE(turns, 4) << row.name;
        // One physics step's travel past the turning point at most.
        float step = b.runSpeed * 0.02f + 1e-3f;
        EXPECT_NEAR(lo, row.left + row.used, step) << row.name;
        EXPECT_NEAR(hi, row.right - row.used, step) << row.name;
        EXPECT_NEAR(std::fabs(b._body->velocity().x), b.runSpeed, 1e-4) << row.name;
    }
}

TEST(Boss3FirePoles, LightAfterFiveSecondsOnScreenAndGoOutAtDeath) {
    auto l = LoadShippedBoss<Boss3>("Enemies/Boss3", {14, 3});  // off screen, right of x = 11
    ASSERT_TRUE(l.boss);
    Boss3& b = *l.boss;
    b.runSpeed = 0;  // stays where it is put
    l.Wake();
    ASSERT_TRUE(b.leftFire && b.rightFire);
    EXPECT_FALSE(b.leftFire->activeSelf());
    EXPECT_FALSE(b.rightFire->activeSelf());
    l.Run(64 * 8);
    EXPECT_FALSE(b.FirePolesLit()) << "woken off screen: its 5 s have not begun";
    b.transform().SetPosition({5, b.transform().position().y, 0});
    l.Run(64 * 5);
    EXPECT_FALSE(b.FirePolesLit()) << "the frame the delay runs out only counts it down";
    l.Run();
    EXPECT_TRUE(b.leftFire->activeSelf());
    EXPECT_TRUE(b.rightFire->activeSelf());
    EXPECT_EQ(l.Animation(), "attack");
    l.Run(64 * 3);
    EXPECT_TRUE(b.FirePolesLit()) << "they stay lit";

    b.Hit(b.hp);
    EXPECT_FALSE(b.leftFire->activeSelf());
    EXPECT_FALSE(b.rightFire->activeSelf());
    EXPECT_EQ(b._body->velocity().x, 0) << "the wreck stops where it was hit";

    // Woken again, the poles are out and the 5 s start over.
    l.Run(static_cast<int>(b.delayDieAnimTime * 64) + 2);
    l.Wake();
    EXPECT_FALSE(b.FirePolesLit());
    EXPECT_FLOAT_EQ(b._firePoleDelay, Boss3::kFirePoleDelay);
}

TEST(Boss3FirePoles, ALitPoleBurnsThePlayerItTouches) {
    auto l = LoadShippedBoss<Boss3>("Enemies/Boss3", {4, 3});
    ASSERT_TRUE(l.boss);
    Boss3& b = *l.boss;
    b.runSpeed = 0;
    b.attackspeed = 1000;  // no bombs
    l.Wake();
    int before = l.f->health->health;
    l.Run(64 * 5 + 2);
    ASSERT_TRUE(b.FirePolesLit());
    EXPECT_EQ(l.f->health->health, before) << "the player stands clear";
    // The left pole sits 2 left of the boss's middle: move the boss so it stands over the player.
    mc::Vec3 p = l.f->player->transform().position();
    b.transform().SetPosition({p.x + 2, b.transform().position().y, 0});
    l.f->Frame(5);
    EXPECT_EQ(l.f->health->health, before - 1);
}

TEST(Boss3Bombs, BurstsOfMaxBombAimedAtThePlayerTwoAndAHalfSecondsApart) {
    auto l = LoadShippedBoss<Boss3>("Enemies/Boss3", {6, 3});
    ASSERT_TRUE(l.boss);
    Boss3& b = *l.boss;
    b.runSpeed = 0;
    b.attackspeed = 10;  // one burst in the window below
    b.maxBomb = 3;
    l.f->health->health = 1000;
    l.Wake();
    std::vector<int> at;
    std::vector<mc::Handle<mc::GameObject>> bombs;
    std::set<uint32_t> seen;
    for (int i = 1; i < 64 * 20; ++i) {
        l.Run();
        for (auto& r : l.f->host.roots()) {
            if (r->name() != "Bomb(Clone)" || !seen.insert(r->GetInstanceID()).second) continue;
            at.push_back(i);
            bombs.push_back(r.get());
            EXPECT_NEAR(r->transform().position().x, b.gun->transform().position().x, 1e-3) << "from the gun";
        }
        if (bombs.size() == 1 && i == at[0] + 3 && bombs[0]) {
            mc::Vec2 v = bombs[0]->GetComponent<mc::Rigidbody2D>()->velocity();
            mc::Vec2 aim = l.f->player->transform().position().xy() - b.bomb->transform().position().xy();
            EXPECT_GT((v.x * aim.x + v.y * aim.y) / (v.Length() * aim.Length()), 0.99f) << "at the player";
        }
    }
    // The burst starts at 10 s; its shot timer needs 2.5 s for each bomb.
    EXPECT_EQ(at, (std::vector<int>{640 + 159, 640 + 319, 640 + 479}));
    EXPECT_FALSE(b._isAttacked);
}

}  // namespace
