// The war machines from their shipped templates, stepped in frames of 1/64 s: the tank's seeded
// skill draw, its turn to the player, the shell rain 7, 5 and 3 units left of the camera, the
// mortar's three volleys, the skill cut short by its death and the screen rule; the fortress's
// bobbing around the camera's height and the skills its health unlocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bosses/BattleTank.h"
#include "game/bosses/FlyingFortress.h"
#include "game/level/GameController.h"
#include "game/projectiles/Bullet.h"
#include "tests/bosses/ShippedBoss.h"

namespace {

using game::BattleTank;
using game::FlyingFortress;
using mctest::LoadShippedBoss;
using mctest::SeededRandom;

/// Roots named `name` that appeared since the last call.
struct NewCopies {
    // Holds the instance ids reported by earlier calls. It persists between calls, so a copy is
    // returned once and each later call yields only what has appeared since.
    std::set<uint32_t> seen;
    // Scans the host's roots only, so a matching object parented under another is not reported.
    // The insert doubles as the test for novelty: it succeeds just the first time an id is met.
    // The pointers are raw, so a caller that steps on must wrap them in a Handle.
    std::vector<mc::GameObject*> Take(const mctest::LevelFixture& f, std::string_view name) {
        std::vector<mc::GameObject*> out;
        for (auto& r : f.host.roots())
            if (r->name() == name && seen.insert(r->GetInstanceID()).second) out.push_back(r.get());
        return out;
    }
};

// Loads the tank at the given offset and raises the player's health to 1000, so that hits taken
// during a long run do not end it. A failed load is passed on unchanged, which is why each test
// asserts the boss before it uses it.
mctest::ShippedBoss<BattleTank> Tank(mc::Vec2 offset = {6, 0}) {
    auto l = LoadShippedBoss<BattleTank>("Enemies/Boss_BattleTank", offset);
    if (l.f && l.f->health) l.f->health->health = 1000;
    return l;
}

// Runs the same scene twice under one seed and compares the lists of skills drawn. The generator
// is seeded before the scene is loaded, so any draw made while loading or waking also comes from
// that seed.
TEST(BattleTankSkills, ASeededDrawRepeatsAndReachesAllThree) {
    std::vector<int> first;
    for (int run = 0; run < 2; ++run) {
        SeededRandom seed(4);
        auto l = Tank();
        ASSERT_TRUE(l.boss);
        BattleTank& b = *l.boss;
        b.attackSpeed = 1;
        b.runSpeed = 0;
        l.Wake();
        std::vector<int> draws;
        bool was = false;
        // 64 frames make a second, so this is 80 s of play. A skill is recorded only on the frame
        // where _isAttacked goes from false to true, otherwise one use would be counted once for
        // each frame it lasts.
        for (int i = 0; i < 64 * 80; ++i) {
            l.Run();
            if (b._isAttacked && !was) draws.push_back(b._currentSkill);
            was = b._isAttacked;
        }
        ASSERT_GE(draws.size(), 9u);
        if (run == 0)
            first = draws;
        else
            EXPECT_EQ(draws, first) << "the seed decides the skills";
    }
    for (int skill : {0, 1, 2})
        EXPECT_NE(std::find(first.begin(), first.end(), skill), first.end())
            << "skill " << skill << " reached";
}

// The timer must read exactly 0 after 6 s although attackSpeed is 1. A timer that ran on off
// screen would let a skill start the moment the tank came into view.
TEST(BattleTankSkills, OffScreenNoSkillStartsAndItsTimerWaits) {
    auto l = Tank({14, 0});  // right of the fixture's right bound at x = 11
    ASSERT_TRUE(l.boss);
    BattleTank& b = *l.boss;
    b.runSpeed = 0;
    b.attackSpeed = 1;
    l.Wake();
    l.Run(64 * 6);
    EXPECT_FALSE(b._isAttacked);
    EXPECT_EQ(b._currentAttackTime, 0);
}

TEST(BattleTankSkills, ASkillStartedFacingAwayTurnsToThePlayerFirst) {
    struct Row {
        const char* name;
        float playerSide;  // of the tank
        bool faceLeftBefore;
        bool faceLeftAfter;
    };
    // The first row is the control: facing the player already, the tank must not turn. The other
    // two each need exactly one turn, in opposite directions.
    const Row rows[] = {{"player left, facing left", -1, true, true},
                        {"player right, facing left", 1, true, false},
                        {"player left, facing right", -1, false, true}};
    for (const Row& row : rows) {
        auto l = Tank();
        ASSERT_TRUE(l.boss) << row.name;
        BattleTank& b = *l.boss;
        b.runSpeed = 0;
        l.Wake();
        l.Run();
        // Relies on the tank facing left after its first frame, so a single Flip gives the
        // opposite start.
        if (!row.faceLeftBefore) b.Flip();
        mc::GameObject& target = l.f->host.CreateObject("Target");
        target.transform().SetPosition(b.transform().position() + mc::Vec3{4 * row.playerSide, 0, 0});
        // A bare object takes the player's place as the target, so its side is decided by the row
        // and not by where the fixture puts the player.
        b.player = &target;
        // Setting the request flag directly bypasses the random draw. The next frame must consume
        // it, turn the tank and raise _isAttacked together.
        b._isSkills[1] = true;
        l.Run();
        EXPECT_EQ(b._isfacingLeft, row.faceLeftAfter) << row.name;
        EXPECT_TRUE(b._isAttacked) << row.name;
        EXPECT_FALSE(b._isSkills[1]) << row.name << ": the request is taken";
    }
}

TEST(BattleTankRain, ShellsStart7And5And3LeftOfTheCameraAndFall) {
    for (float cameraX : {0.0f, 6.5f}) {
        SeededRandom seed(9);
        auto l = Tank();
        ASSERT_TRUE(l.boss);
        BattleTank& b = *l.boss;
        b.runSpeed = 0;
        // An interval of 1000 s keeps the tank's own timer from drawing a skill during the few
        // seconds run here, so the one requested below is the only one.
        b.attackSpeed = 1000;
        l.f->camera->transform().SetPosition({cameraX, 1, -10});
        l.Wake();
        l.Run();
        b._isSkills[2] = true;
        NewCopies shells;
        int startedAt = 0, droppedAt = -1;
        std::vector<mc::GameObject*> made;
        // Stops at the first frame with shells, so their positions are read before they fall far.
        // With startedAt at 1, the drop is expected on frame 225, since 3.5 s are 224 frames; the
        // 320 frame limit leaves room for a late drop to be reported as a wrong number.
        for (int i = 1; i <= 64 * 5 && made.empty(); ++i) {
            l.Run();
            if (i == 1) startedAt = i;
            made = shells.Take(*l.f, "RainShell(Clone)");
            if (!made.empty()) droppedAt = i;
        }
        EXPECT_EQ(droppedAt - startedAt, 64 * 3 + 32)
            << "after the 0.5 s halt and the 3 s of the rain's animation";
        ASSERT_EQ(made.size(), 3u) << cameraX;
        // Read back from the camera instead of using cameraX, so the offsets are checked against
        // where it stands at the drop. At x 6.5 the shells belong at -0.5, 1.5 and 3.5.
        mc::Vec3 cam = l.f->camera->transform().position();
        const float lefts[] = {7, 5, 3};
        for (size_t i = 0; i < 3; ++i) {
            mc::Vec3 p = made[i]->transform().position();
            EXPECT_NEAR(p.x, cam.x - lefts[i], 1e-4) << cameraX << " shell " << i;
            EXPECT_GE(p.y, cam.y + 7 - 1e-4) << cameraX;
            EXPECT_LE(p.y, cam.y + 9 + 1e-4) << cameraX;
            EXPECT_NEAR(p.z, 0, 1e-4);
            EXPECT_NEAR(made[i]->transform().localScale().x, BattleTank::kRainScale, 1e-5);
            EXPECT_FALSE(made[i]->GetComponent<mc::Rigidbody2D>()->isKinematic()) << "dropped: it falls";
        }
        float y0 = made[0]->transform().position().y;
        // The shell may be destroyed while it falls. The handle then reads null and the assertion
        // after the 16 frames, a quarter second, reports it instead of reading freed memory.
        mc::Handle<mc::GameObject> first = made[0];
        l.Run(16);
        ASSERT_TRUE(first);
        EXPECT_LT(first->transform().position().y, y0 - 0.1f);
        EXPECT_FALSE(b._isAttacked) << "back on patrol";
    }
}

// Records the frame number of each batch of new shells, so the spacing can be checked exactly: 64
// frames are one second. The 6 s run also shows that no fourth volley follows and that the skill
// ends.
TEST(BattleTankMortar, ThreeVolleysOneSecondApartLobbedAtThePlayer) {
    auto l = Tank({7, 0});
    ASSERT_TRUE(l.boss);
    BattleTank& b = *l.boss;
    b.runSpeed = 0;
    b.attackSpeed = 1000;
    l.Wake();
    l.Run();
    b._isSkills[1] = true;
    NewCopies shells;
    std::vector<int> volleys;
    std::vector<float> landX;
    for (int i = 1; i <= 64 * 6; ++i) {
        l.Run();
        auto made = shells.Take(*l.f, "MortarShell(Clone)");
        if (made.empty()) continue;
        volleys.push_back(i);
        EXPECT_EQ(made.size(), 3u);
    }
    ASSERT_EQ(volleys.size(), 3u);
    EXPECT_EQ(volleys[1] - volleys[0], 64);
    EXPECT_EQ(volleys[2] - volleys[1], 64);
    EXPECT_FALSE(b._isAttacked);
}

TEST(BattleTankMortar, AShellLandsAboutWhereThePlayerStood) {
    // Two distances are needed, because a lob of fixed strength could land right for one of them
    // but not for both.
    for (float dx : {5.0f, 9.0f}) {
        auto l = Tank({dx, 0});
        ASSERT_TRUE(l.boss);
        BattleTank& b = *l.boss;
        b.runSpeed = 0;
        b.attackSpeed = 1000;
        b.maxBulletGun_2 = 1;
        l.Wake();
        l.Run();
        float px = l.f->player->transform().position().x;
        // The player steps aside at once, so the shell falls on the ground where it stood.
        l.f->player->transform().SetPosition({px - 3, 0, 0});
        b.player = nullptr;
        mc::GameObject& spot = l.f->host.CreateObject("Spot");
        spot.transform().SetPosition({px, 0, 0});
        // The tank now aims at a plain object on the player's old place, while the player itself
        // is 3 units away and cannot stop the shell there.
        b.player = &spot;
        b._isSkills[1] = true;
        NewCopies shells;
        mc::Handle<mc::GameObject> shell;
        float lastX = 0;
        for (int i = 0; i < 64 * 3; ++i) {
            l.Run();
            for (mc::GameObject* s : shells.Take(*l.f, "MortarShell(Clone)"))
                if (!shell) shell = s;
            // Where it strikes the ground.
            if (shell && !shell->GetComponent<game::Bullet>()->_hited)
                lastX = shell->transform().position().x;
        }
        // Zero means that no flying shell was ever seen, which would make the distance check below
        // meaningless.
        ASSERT_NE(lastX, 0) << dx;
        EXPECT_NEAR(lastX, px, 0.6f) << dx << ": a lob whose strength grows with the distance";
    }
}

TEST(BattleTankDeath, KilledDuringASkillFiresNoMoreAndTheWreckStillGoes) {
    for (int skill : {0, 2}) {
        auto l = Tank();
        ASSERT_TRUE(l.boss);
        BattleTank& b = *l.boss;
        b.runSpeed = 0;
        b.attackSpeed = 1000;
        b.delayDieAnimTime = 3;
        l.Wake();
        l.Run();
        b._isSkills[static_cast<size_t>(skill)] = true;
        // For the guns, 66 frames pass just beyond 1 s. For the rain, 128 frames fall well short
        // of the 224 it needs to drop, so its shells are still to come when the tank is killed.
        l.Run(skill == 0 ? 64 + 2 : 64 * 2);  // the first twin shots are out / the rain is pending
        ASSERT_TRUE(b._isAttacked);
        NewCopies shots, rain;
        // This call also marks the shots already out as seen, so the counts after the kill include
        // new ones only.
        size_t before = shots.Take(*l.f, "ShotRight(Clone)").size();
        EXPECT_EQ(before, skill == 0 ? 1u : 0u) << skill;
        b.Hit(b.hp);
        size_t after = 0, shells = 0;
        // 190 frames stay just under the 3 s of delayDieAnimTime, which are 192. The wreck must
        // still be there playing its animation, and the 4 frames run afterwards carry it past the
        // limit.
        for (int i = 0; i < 64 * 3 - 2; ++i) {
            l.Run();
            after += shots.Take(*l.f, "ShotRight(Clone)").size();
            shells += rain.Take(*l.f, "RainShell(Clone)").size();
        }
        EXPECT_EQ(after, 0u) << skill << ": no further shot";
        EXPECT_EQ(shells, 0u) << skill;
        EXPECT_EQ(l.Animation(), "die");
        l.Run(4);
        EXPECT_FALSE(l.root->activeSelf()) << skill << ": its skill stopped, the base still switches it off";
    }
}

mctest::ShippedBoss<FlyingFortress> Fortress() {
    auto l = LoadShippedBoss<FlyingFortress>("Enemies/Boss_FlyingFortress", {5, -1});
    if (l.f && l.f->health) l.f->health->health = 1000;
    return l;
}

TEST(FlyingFortressSkills, HealthUnlocksTheLaserBelow80AndTheGreenBombBelow50) {
    struct Row {
        int hp;  // of 100
        int unlocked;
        int rolls, lasers, greens;  // uses in 17 s
    };
    // The rows sit on both sides of each threshold: 80 still leaves the laser locked and 79 opens
    // it, 50 keeps the green bomb locked and 49 opens it.
    const Row rows[] = {{100, 1, 2, 0, 0}, {85, 1, 2, 0, 0}, {80, 1, 2, 0, 0}, {79, 2, 2, 2, 0},
                        {60, 2, 2, 2, 0},  {50, 2, 2, 2, 0}, {49, 3, 2, 2, 3}};
    for (const Row& row : rows) {
        auto l = Fortress();
        ASSERT_TRUE(l.boss) << row.hp;
        FlyingFortress& b = *l.boss;
        b.hp = 100;
        l.Wake();
        l.Run();
        // With hp set to 100, the damage is the missing percentage: row 79 takes 21.
        b.Hit(100 - row.hp);
        EXPECT_EQ(b.SkillsUnlocked(), row.unlocked) << row.hp;
        NewCopies bombs;
        int rolls = 0, greens = 0, lasers = 0;
        bool lit = false;
        for (int i = 0; i < 64 * 17; ++i) {
            l.Run();
            for (mc::GameObject* m : bombs.Take(*l.f, "Bomb(Clone)")) {
                auto* s = m->GetComponent<mc::SpriteRenderer>();
                // Both kinds of bomb are copies with the same name, so the pure green tint is what
                // tells them apart.
                bool green = s && s->color().r == 0 && s->color().g == 1 && s->color().b == 0;
                (green ? greens : rolls) += 1;
            }
            bool on = b.laze->activeSelf();
            // Counts the moments the beam switches on, not the frames it stays lit.
            if (on && !lit) ++lasers;
            lit = on;
        }
        EXPECT_EQ(rolls, row.rolls * 7) << row.hp << ": seven rolling bombs a use";
        EXPECT_EQ(lasers, row.lasers) << row.hp;
        EXPECT_EQ(greens, row.greens) << row.hp;
    }
}

TEST(FlyingFortressSkills, TheLaserSwellsTheFortressAndAKilledFortressFinishesIt) {
    auto l = Fortress();
    ASSERT_TRUE(l.boss);
    FlyingFortress& b = *l.boss;
    b.hp = 100;
    // Only the second interval is short, so the laser is the one skill that can come due in this
    // test.
    b.skills_AttackSpeed = {1000, 1, 1000};
    l.Wake();
    l.Run();
    // Leaves 70 of 100, below the laser's threshold but above the green bomb's.
    b.Hit(30);
    l.Run(64);  // the laser's timer comes due
    l.Run(32);
    EXPECT_NEAR(b.transform().localScale().x, 2, 1e-3) << "grown over 0.5 s";
    EXPECT_FALSE(b.laze->activeSelf());
    l.Run(32);
    EXPECT_TRUE(b.laze->activeSelf()) << "shown 1 s in";
    b.Hit(b.hp);
    ASSERT_TRUE(b.isDeath);
    // 188 frames are just short of 3 s after the beam was shown, and the 8 that follow go past it,
    // so the beam must end in that gap despite the death.
    l.Run(64 * 3 - 4);
    EXPECT_TRUE(b.laze->activeSelf()) << "its death does not stop the beam";
    l.Run(8);
    EXPECT_FALSE(b.laze->activeSelf());
}

TEST(FlyingFortressSkills, TheGreenBombWaitsTwoSecondsThenFliesLeft) {
    auto l = Fortress();
    ASSERT_TRUE(l.boss);
    FlyingFortress& b = *l.boss;
    b.hp = 100;
    b.skills_AttackSpeed = {1000, 1000, 1};
    l.Wake();
    l.Run();
    b.Hit(60);
    NewCopies bombs;
    mc::Handle<mc::GameObject> green;
    int madeAt = 0;
    for (int i = 1; i <= 64 * 2 && !green; ++i) {
        l.Run();
        for (mc::GameObject* m : bombs.Take(*l.f, "Bomb(Clone)")) green = m, madeAt = i;
    }
    ASSERT_TRUE(green);
    mc::Vec3 at = green->transform().position();
    // 126 frames end two short of the 2 s charge. The 8 run after the checks take the bomb past
    // its release.
    l.Run(64 * 2 - 2);
    ASSERT_TRUE(green);
    EXPECT_NEAR(green->transform().position().x, at.x, 1e-3) << "held while it charges";
    EXPECT_NEAR(green->transform().position().y, at.y, 1e-3);
    l.Run(8);
    ASSERT_TRUE(green);
    mc::Vec2 v = green->GetComponent<mc::Rigidbody2D>()->velocity();
    EXPECT_LT(v.x, -5) << "pushed to the world's left";
    EXPECT_NEAR(v.y, 0, 0.2f);
    (void)madeAt;
}

TEST(FlyingFortressBobbing, TurnsThreeAboveAndBelowTheCamerasHeight) {
    auto l = Fortress();
    ASSERT_TRUE(l.boss);
    FlyingFortress& b = *l.boss;
    b.skills_AttackSpeed = {1000, 1000, 1000};
    l.Wake();
    float camY = l.f->camera->transform().position().y;
    float lo = 1e9f, hi = -1e9f;
    int turns = 0;
    bool up = b._isUp;
    for (int i = 0; i < 64 * 40; ++i) {
        l.Run();
        float y = b.transform().position().y;
        lo = std::min(lo, y), hi = std::max(hi, y);
        // The speed never drops at a turn: only its sign changes, and there is no sideways drift.
        EXPECT_NEAR(std::fabs(b._body->velocity().y), b.runSpeed, 1e-4);
        EXPECT_EQ(b._body->velocity().x, 0);
        if (b._isUp != up) {
            ++turns, up = b._isUp;
            EXPECT_FLOAT_EQ(b._currentFlipCount, b.flipDelayTime) << "each turn restarts the cooldown";
        }
    }
    EXPECT_GE(turns, 4);
    // The turn is noticed only after a physics step has moved the fortress, so it may overshoot by
    // one step of 0.02 s, plus a little for rounding.
    float step = b.runSpeed * 0.02f + 1e-3f;
    EXPECT_NEAR(lo, camY - FlyingFortress::kBobRange, step);
    EXPECT_NEAR(hi, camY + FlyingFortress::kBobRange, step);
}

}  // namespace
