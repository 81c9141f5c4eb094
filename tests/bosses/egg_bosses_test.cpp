// The two egg bosses from their shipped templates, stepped in frames of 1/64 s: the seeded choice
// between the bombardment and the toxic fan, the bombardment's marks and drops (three, or five
// from half health down), the fan's ten bombs on the upper half circle, the lighter egg's homing
// bomb and the rule that off screen it never launches.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "game/bosses/EggBoss.h"
#include "game/bosses/EggBoss_02.h"
#include "game/player/PlayerHealth.h"
#include "game/projectiles/Bullet.h"
#include "tests/bosses/ShippedBoss.h"

namespace {

using game::EggBoss;
using game::EggBoss_02;
using mctest::LoadShippedBoss;
using mctest::SeededRandom;

constexpr float kEggHeight = 3.3f;  // the egg's middle above its feet

/// Roots named `name` that appeared since the last call, in order.
struct NewCopies {
    // Keeps instance ids rather than pointers, because a new object may be given the address of a
    // destroyed one and would then be taken for an old copy.
    std::set<uint32_t> seen;
    std::vector<mc::GameObject*> Take(const mctest::LevelFixture& f, std::string_view name) {
        std::vector<mc::GameObject*> out;
        // The name is tested first, so only ids of matching roots are stored, and insert() reports
        // true just once for each id. The pointers returned are raw; a test that keeps one for
        // later frames puts it in an mc::Handle.
        for (auto& r : f.host.roots())
            if (r->name() == name && seen.insert(r->GetInstanceID()).second) out.push_back(r.get());
        return out;
    }
};

/// Skills cast over `frames`, in order.
std::vector<int> Casts(mctest::ShippedBoss<EggBoss>& l, int frames) {
    std::vector<int> out;
    bool was = false;
    for (int i = 0; i < frames; ++i) {
        l.Run();
        // Counts a cast on the frame _isAttacked goes up and reads the skill at that moment,
        // however long the cast then lasts. Two casts are told apart only if at least one frame
        // between them has the flag down.
        if (l.boss->_isAttacked && !was) out.push_back(l.boss->_currentSkill);
        was = l.boss->_isAttacked;
    }
    return out;
}

TEST(EggBossSkills, ASeededRunDrawsTheSameSkillsAndReachesBoth) {
    std::vector<int> first;
    for (int run = 0; run < 2; ++run) {
        // Declared inside the loop so that both runs start from the same seed. The counts at the
        // end of the test depend on the sequence this seed gives, so a change in how many random
        // numbers the fight draws can alter them.
        SeededRandom seed(21);
        auto l = LoadShippedBoss<EggBoss>("Enemies/EggBoss01", {7, kEggHeight});
        ASSERT_TRUE(l.boss);
        l.f->health->health = 1000;  // the bombs land on a player who stands still
        l.Wake();
        std::vector<int> casts = Casts(l, 64 * 90);
        ASSERT_GE(casts.size(), 8u);
        if (run == 0)
            first = casts;
        else
            EXPECT_EQ(casts, first) << "the seed decides the skills";
    }
    int bombardments = 0, fans = 0, repeats = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        (first[i] == EggBoss::kBombardment ? bombardments : fans) += 1;
        if (i > 0 && first[i] == first[i - 1]) ++repeats;
    }
    EXPECT_GT(bombardments, 0);
    EXPECT_GT(fans, 0);
    EXPECT_GT(repeats, 0) << "an even draw every time, so a skill may come twice running";
}

TEST(EggBossSkills, RestsAttackspeedSecondsBetweenCastsAndNotWhileCasting) {
    SeededRandom seed(3);
    auto l = LoadShippedBoss<EggBoss>("Enemies/EggBoss01", {7, kEggHeight});
    ASSERT_TRUE(l.boss);
    EggBoss& b = *l.boss;
    l.f->health->health = 1000;
    b.attackspeed = 2;
    l.Wake();
    // -1 stands for "not seen yet". The loop stops as soon as the second cast begins, so the
    // animation checked at the end belongs to that cast.
    int start = -1, end = -1, next = -1;
    for (int i = 1; i <= 64 * 20 && next < 0; ++i) {
        bool was = b._isAttacked;
        l.Run();
        // Picks the variable to write to: the first rise of the flag sets start, the second sets
        // next.
        if (b._isAttacked && !was) (start < 0 ? start : next) = i;
        if (!b._isAttacked && was && end < 0) end = i;
        if (b._isAttacked) {
            EXPECT_EQ(b._currentAttackTime, 0) << "frame " << i;
        }
    }
    // Frames count from 1, and 128 frames of 1/64 s make exactly 2 s. As 1/64 is exact in binary
    // floating point, the sum carries no rounding error that could shift the launch by a frame.
    EXPECT_EQ(start, 128) << "2 s of rest from waking";
    ASSERT_GT(end, start);
    EXPECT_EQ(next, end + 128) << "and 2 s after the cast ends";
    EXPECT_EQ(l.Animation(), b._currentSkill == EggBoss::kBombardment ? "attack" : "attack2");
}

TEST(EggBossBombardment, MarksTheGroundUnderThePlayerAndDropsThereThreeOrFiveTimes) {
    struct Row {
        const char* name;
        int hp;
        float height;  // of the egg above the floor
        int drops;
        bool marked;
    };
    // Health decides between three drops and five, and the limit itself belongs to the five: 101
    // of 200 gives three, 100 gives five. The last row lifts the egg to 21, just out of reach of
    // the floor, so nothing is marked but the bombs still fall.
    const Row rows[] = {
        {"full health", 200, kEggHeight, 3, true},
        {"just above half", 101, kEggHeight, 3, true},
        {"exactly half", 100, kEggHeight, 5, true},
        {"nearly dead", 1, kEggHeight, 5, true},
        {"no ground within 20 units below", 200, 21, 3, false},
    };
    for (const Row& row : rows) {
        auto l = LoadShippedBoss<EggBoss>("Enemies/EggBoss01", {6, row.height});
        ASSERT_TRUE(l.boss);
        EggBoss& b = *l.boss;
        l.Wake();
        l.Run();
        // Brings the boss to the row's health in one hit: from 200, the row at 101 takes a hit of
        // 99, and full health a hit of 0.
        b.Hit(b.hp - row.hp);
        ASSERT_EQ(b._currentHp, row.hp);
        // A stand-in target that walks on after each mark.
        mc::GameObject& target = l.f->host.CreateObject("Target");
        target.transform().SetPosition({-3, 0, 0});
        b.player = &target;
        // Setting the flag and the skill by hand starts the cast at once, without the rest timer
        // or the random draw.
        b._isAttacked = true;
        b._currentSkill = EggBoss::kBombardment;
        NewCopies marks, bombs;
        std::vector<float> markedAt, droppedAt, dropX;
        float eggY = b.transform().position().y;
        for (int i = 1; i <= 64 * 10 && b._isAttacked; ++i) {
            l.Run();
            for (mc::GameObject* m : marks.Take(*l.f, "Mark(Clone)")) {
                markedAt.push_back(static_cast<float>(i) / 64);
                // The position must be compared before the target walks on, because the mark was
                // placed during the frame that has just run. Each step is 1 to the right, so the
                // marks fall at x = -3, -2, -1 and so on.
                EXPECT_NEAR(m->transform().position().x, target.transform().position().x, 1e-4) << row.name;
                EXPECT_NEAR(m->transform().position().y, 0, 1e-3) << row.name << ": on the floor's top";
                EXPECT_TRUE(m->activeSelf());
                target.transform().SetPosition(target.transform().position() + mc::Vec3{1, 0, 0});
            }
            for (mc::GameObject* d : bombs.Take(*l.f, "DirtyBomb(Clone)")) {
                droppedAt.push_back(static_cast<float>(i) / 64);
                dropX.push_back(d->transform().position().x);
                EXPECT_NEAR(d->transform().position().y, eggY, 1e-4) << row.name << ": from the egg's height";
                EXPECT_NEAR(d->transform().localScale().x, EggBoss::kDropScale, 1e-5) << row.name;
                // Without marks the target moves after each drop instead, so the expected x values
                // stay the same for this row.
                if (!row.marked)
                    target.transform().SetPosition(target.transform().position() + mc::Vec3{1, 0, 0});
            }
        }
        EXPECT_FALSE(b._isAttacked) << row.name << ": the cast ended";
        EXPECT_EQ(l.Animation(), "idle") << row.name;
        ASSERT_EQ(static_cast<int>(droppedAt.size()), row.drops) << row.name;
        // A bomb falls where the target stood when the mark was made, though the target has moved
        // on by then. Aiming at the moment of the drop would put the bomb too far right.
        for (int i = 0; i < row.drops; ++i)
            EXPECT_NEAR(dropX[static_cast<size_t>(i)], -3.0f + static_cast<float>(i), 1e-4)
                << row.name << ": where the player stood when it was marked";
        if (!row.marked) {
            EXPECT_TRUE(markedAt.empty()) << row.name;
            continue;
        }
        ASSERT_EQ(markedAt.size(), droppedAt.size()) << row.name;
        for (size_t i = 0; i < markedAt.size(); ++i) {
            // Marks and drops pair up by index. The wait may exceed kDropDelay by up to two
            // frames, about 0.03 s, as both times are read on whole frames.
            float wait = droppedAt[i] - markedAt[i];
            EXPECT_GE(wait, EggBoss::kDropDelay) << row.name;
            EXPECT_LE(wait, EggBoss::kDropDelay + 2.0f / 64) << row.name;
        }
    }
}

TEST(EggBossBombardment, AMarkGoesAfterThreeSeconds) {
    auto l = LoadShippedBoss<EggBoss>("Enemies/EggBoss01", {6, kEggHeight});
    ASSERT_TRUE(l.boss);
    l.Wake();
    l.boss->_isAttacked = true;
    l.boss->_currentSkill = EggBoss::kBombardment;
    l.Run();
    ASSERT_EQ(mctest::CountRoots(*l.f, "Mark(Clone)"), 1);
    // The mark appears in the first frame, so after these 190 frames it is 190 / 64 = 2.97 s old
    // and still there. Three frames later it has passed 3 s. Later marks may have joined it, hence
    // the check for at least one.
    l.Run(3 * 64 - 2);
    EXPECT_GE(mctest::CountRoots(*l.f, "Mark(Clone)"), 1);
    mc::GameObject* first = nullptr;
    for (auto& r : l.f->host.roots())
        if (r->name() == "Mark(Clone)" && !first) first = r.get();
    // The handle turns false once its object is destroyed, whereas the raw pointer would dangle.
    mc::Handle<mc::GameObject> h = first;
    l.Run(3);
    EXPECT_FALSE(h) << "removed 3 s after it was shown";
}

TEST(EggBossFan, TenBombsHalfASecondApartFromTheUpperHalfCircleTowardsTheEgg) {
    SeededRandom seed(5);
    auto l = LoadShippedBoss<EggBoss>("Enemies/EggBoss01", {6, kEggHeight});
    ASSERT_TRUE(l.boss);
    EggBoss& b = *l.boss;
    l.f->health->health = 1000;
    l.Wake();
    b._isAttacked = true;
    b._currentSkill = EggBoss::kToxicFan;
    mc::Vec2 centre = b.transform().position().xy();
    NewCopies bombs;
    std::vector<int> at;
    std::vector<mc::Handle<mc::GameObject>> made;
    mc::Vec2 home{};
    bool pushed = false;
    for (int i = 1; i <= 64 * 8 && b._isAttacked; ++i) {
        l.Run();
        for (mc::GameObject* t : bombs.Take(*l.f, "ToxicBomb(Clone)")) {
            at.push_back(i);
            made.push_back(t);
            // The way home is taken in the frame the first bomb appears, from its starting point
            // to the egg's middle, for comparison with its velocity once it has been pushed.
            if (made.size() == 1) home = (centre - t->transform().position().xy()).Normalized();
            mc::Vec2 off = t->transform().position().xy() - centre;
            EXPECT_NEAR(off.Length(), EggBoss::kToxicRadius, 1e-3);
            // The angle is seen from the egg's middle: 0 is level to the right, 90 straight up and
            // 160 up to the left, 20 degrees short of level.
            float deg = std::atan2(off.y, off.x) * mc::kRad2Deg;
            EXPECT_GE(deg, -1e-3f);
            EXPECT_LE(deg, 160 + 1e-3f);
            EXPECT_EQ(t->transform().position().z, 0);
        }
        if (!pushed && !made.empty() && made[0]) {
            // After its first step: 200 along the way back to the egg, on a body of 1 kg.
            mc::Vec2 v = made[0]->GetComponent<mc::Rigidbody2D>()->velocity();
            // Physics steps last 0.02 s and frames 1/64 s, so a frame may pass without a step and
            // leave the bomb at rest. Waiting for some speed also avoids dividing by zero.
            if (v.Length() > 0) {
                pushed = true;
                // As home has length 1, this is the cosine of the angle between the two
                // directions; above 0.99 means within about 8 degrees.
                EXPECT_GT((v.x * home.x + v.y * home.y) / v.Length(), 0.99f);
                // A force of 200 for one step of 0.02 s on 1 kg gives a speed of 4.
                EXPECT_NEAR(v.Length(), EggBoss::kToxicForce * 0.02f, 0.1f);
            }
        }
    }
    EXPECT_TRUE(pushed);
    ASSERT_EQ(at.size(), 10u);
    // 32 frames of 1/64 s are half a second, so the ten bombs span 4.5 s, well inside the loop's
    // limit of 8 s.
    for (size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], 32) << "every half second";
    EXPECT_FALSE(b._isAttacked);
    EXPECT_EQ(l.Animation(), "idle");
}

TEST(EggBoss02, LaunchesOneLargeHomingBombEveryAttackspeedOnScreen) {
    auto l = LoadShippedBoss<EggBoss_02>("Enemies/EggBoss_02", {7, 3});
    ASSERT_TRUE(l.boss);
    EggBoss_02& b = *l.boss;
    b.attackspeed = 2;
    l.f->health->health = 1000;
    // A target up and to the left of the bomb's mouth: the bomb leaves facing left and must turn.
    mc::GameObject& target = l.f->host.CreateObject("Target");
    l.Wake();
    mc::Vec3 mouth = b.toxicBomb->transform().position();
    target.transform().SetPosition({mouth.x - 3, mouth.y + 3, 0});
    b.player = &target;
    NewCopies bombs;
    std::vector<int> at;
    mc::Handle<mc::GameObject> bomb;
    for (int i = 1; i <= 64 * 5; ++i) {
        l.Run();
        for (mc::GameObject* t : bombs.Take(*l.f, "HomingBomb(Clone)")) {
            at.push_back(i);
            if (!bomb) bomb = t;
            EXPECT_NEAR(t->transform().localScale().x, EggBoss_02::kBombScale, 1e-5);
            EXPECT_NEAR(t->transform().position().x, mouth.x, 1e-4);
            game::Bullet* bullet = t->GetComponent<game::Bullet>();
            ASSERT_TRUE(bullet);
            EXPECT_EQ(bullet->target.get(), &target);
            EXPECT_EQ(l.Animation(), "attack");
        }
        // Looks at the first bomb 48 frames, or 0.75 s, after launch, which gives it time to turn
        // from level flight. The target is 3 left of the mouth and 3 above it, so homing shows as
        // upward speed.
        if (at.size() == 1 && i == at[0] + 48) {
            ASSERT_TRUE(bomb);
            mc::Vec2 v = bomb->GetComponent<mc::Rigidbody2D>()->velocity();
            EXPECT_GT(v.y, 0.5f) << "turned up towards the target";
        }
    }
    // Launches come at 2 s and 4 s; the third would be due at 6 s, after the 5 s window.
    EXPECT_EQ(at, (std::vector<int>{128, 256}));
}

TEST(EggBoss02, OffScreenNeverLaunchesAndItsTimerWaits) {
    auto l =
        LoadShippedBoss<EggBoss_02>("Enemies/EggBoss_02", {12, 3});  // the fixture's right bound is x = 11
    ASSERT_TRUE(l.boss);
    EggBoss_02& b = *l.boss;
    l.Wake();
    l.Run(64 * 8);
    EXPECT_EQ(mctest::CountRoots(*l.f, "HomingBomb(Clone)"), 0);
    EXPECT_EQ(b._currentAttackTime, 0);
    b.transform().SetPosition({8, 3, 0});
    // Exactly attackspeed seconds' worth of frames. If the timer missed the first frame on screen,
    // the bomb would not be out yet and the count would be 0.
    l.Run(static_cast<int>(b.attackspeed * 64));
    EXPECT_EQ(mctest::CountRoots(*l.f, "HomingBomb(Clone)"), 1) << "counted from the first frame on screen";
}

}  // namespace
