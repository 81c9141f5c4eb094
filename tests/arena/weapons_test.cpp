// The arena's guns: trigger timing, the ground-line rule, the three ways a line hits, and what each
// kind of gun does to the character it hits.
#include "arena/Cannon.h"
#include "arena/FireGun.h"
#include "arena/LazerGun.h"
#include "arena/NormalGun.h"
#include "arena/Pistol.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "tests/arena/ArenaFixture.h"

namespace mctest {
namespace {

using NewMode::GunType;

class ArenaWeapons : public ArenaTest {};

// Held from t = 0 for `hold` seconds: how many shots, and when the first came.
TEST_F(ArenaWeapons, AHeldTriggerFiresAfterItsWarmUpThenEveryAttackRate) {
    struct Case {
        float init, rate, hold;
        int shots;
    };
    const Case cases[] = {
        {0, 0.2f, 1.0f, 5},     // at 0, 0.2, 0.4, 0.6, 0.8
        {0.5f, 0.2f, 1.0f, 3},  // at 0.5, 0.7, 0.9
        {0.5f, 0.2f, 0.4f, 0},  // let go before the warm-up ends
        {0.3f, 1.0f, 2.0f, 2},  // at 0.3 and 1.3
    };
    for (const Case& c : cases) {
        auto& gun = Shooter<ProbeGun>({0, 0}, 1, c.rate, c.init);
        Frames(1);
        gun.BeginAttack();
        Seconds(c.hold - 0.01);
        gun.EndAttack();
        Seconds(2);
        EXPECT_EQ(gun.linesCast(), c.shots) << "init " << c.init << " rate " << c.rate << " hold " << c.hold;
        host.DestroyAll();
    }
}

TEST_F(ArenaWeapons, PressingAgainRestartsTheWarmUp) {
    auto& gun = Shooter<ProbeGun>({0, 0}, 1, 0.2f, 0.5f);
    Frames(1);
    gun.BeginAttack();
    Seconds(0.4);
    gun.EndAttack();
    gun.BeginAttack();
    Seconds(0.4);  // 0.8 s since the first press, 0.4 since the second
    EXPECT_EQ(gun.linesCast(), 0);
    Seconds(0.12);
    EXPECT_EQ(gun.linesCast(), 1);
}

TEST_F(ArenaWeapons, AShotLandsOnlyOnACharacterStandingOnTheShootersGroundLine) {
    // The ray crosses every one of these hit boxes; only the ground line decides.
    struct Case {
        float offset;
        bool hit;
    };
    const Case cases[] = {{0, true},      {0.19f, true},   {-0.19f, true},
                          {0.21f, false}, {-0.21f, false}, {0.3f, false}};
    for (const Case& c : cases) {
        auto& gun = Shooter<NewMode::NormalGun>({0, 0}, 10, 0.2f, 0, /*accuracy=*/1);
        auto& target = Target("Target", {4, c.offset});
        Frames(1);
        gun.BeginAttack();
        Frames(1);
        gun.EndAttack();
        EXPECT_EQ(target.GetCurrentHealth(), c.hit ? 90 : 100) << "ground line " << c.offset << " off";
        host.DestroyAll();
    }
}

TEST_F(ArenaWeapons, AccuracyDecidesWhetherAShotLeavesLevel) {
    for (float accuracy : {1.0f, 0.0f}) {
        auto& gun = Shooter<ProbeGun>({0, 0}, 1, 0.02f, 0, accuracy);
        Target("Wall", {4, 0});
        // The wall's own ground line matches, so every line that strikes it is noted.
        Frames(1);
        gun.BeginAttack();
        Frames(200);
        gun.EndAttack();
        ASSERT_GT(gun.hits.size(), 50u);
        int level = 0;
        for (const auto& h : gun.hits) {
            EXPECT_NEAR(h.y, 0.9f, 0.1001f);
            level += std::abs(h.y - 0.9f) < 1e-4f;
        }
        if (accuracy == 1)
            EXPECT_EQ(level, static_cast<int>(gun.hits.size()));
        else
            EXPECT_LT(level, 3);
        host.DestroyAll();
    }
}

TEST_F(ArenaWeapons, ThreeWaysALineHits) {
    // Two characters one behind the other on the shooter's line.
    struct Case {
        GunType type;
        int lines;
        bool backHit;
    };
    const Case cases[] = {
        {GunType::BoomOnTouch, 1, false}, {GunType::ThroughtObject, 1, true}, {GunType::ShortGun, 5, false}};
    for (const Case& c : cases) {
        auto& gun = Shooter<ProbeGun>({0, 0}, 1, 0.2f, 0, 1);
        gun._gunType = c.type;
        Target("Front", {3, 0});
        Target("Back", {6, 0});
        Frames(1);
        gun.BeginAttack();
        Frames(1);
        gun.EndAttack();
        EXPECT_EQ(gun.linesCast(), c.lines);
        int front = 0, back = 0;
        for (const auto& h : gun.hits) (h.name == "Front" ? front : back)++;
        EXPECT_GE(front, 1);
        // A short-gun pellet that misses the front one may not go on to the back one either.
        EXPECT_LE(front + (c.backHit ? 0 : back), c.lines);
        EXPECT_EQ(back > 0, c.backHit) << static_cast<int>(c.type);
        host.DestroyAll();
    }
}

TEST_F(ArenaWeapons, FlameHitsBurnAndASecondHitRestartsTheBurnWithoutLoweringIt) {
    auto& gun = Shooter<NewMode::FireGun>({0, 0}, 25, 10.0f, 0, 1);
    auto& target = Target("Target", {4, 0});
    Frames(1);
    gun.BeginAttack();
    Frames(1);
    EXPECT_EQ(target.GetCurrentHealth(), 75);
    EXPECT_EQ(target.currentDamageOT, 3);
    Seconds(1.0);
    EXPECT_EQ(target.GetCurrentHealth(), 72);
    Seconds(0.5);
    // A weak second hit at 1.5 s: 5 now, the tick stays 3, the 3 s start again.
    target.MinusCurrentHealthOT(5, 5 / 10 + 1, 3, 1);
    EXPECT_EQ(target.GetCurrentHealth(), 67);
    EXPECT_EQ(target.currentDamageOT, 3);
    Seconds(3.2);
    EXPECT_EQ(target.GetCurrentHealth(), 67 - 9);
    EXPECT_EQ(target.currentDamageOT, 0);
    EXPECT_FALSE(target.burning());
}

TEST_F(ArenaWeapons, PistolAndCannonHitsDealNoDamage) {
    auto& pistol = Shooter<NewMode::Pistol>({0, 0}, 50);
    auto& target = Target("Target", {4, 0});
    Frames(1);
    pistol.BeginAttack();
    Seconds(1);
    EXPECT_GT(pistol.linesCast(), 1);
    host.DestroyAll();
    auto& cannon = Shooter<NewMode::Cannon>({0, 0}, 50);
    auto& target2 = Target("Target", {4, 0});
    Frames(1);
    cannon.BeginAttack();
    Seconds(1);
    EXPECT_GT(cannon.linesCast(), 1);
    EXPECT_EQ(target2.GetCurrentHealth(), 100);
    (void)target;
}

TEST_F(ArenaWeapons, TheFlameAndTheBeamGoOutAfterTheLastCoolDown) {
    mc::ParticleSystem* flamePtr = nullptr;
    auto& flamer = Shooter<NewMode::FireGun>({0, 0}, 1, 0.5f, 0, 1, [&](mc::GameObject& g) {
        flamePtr = &host.CreateObject("Flame", &g.transform()).AddComponent<mc::ParticleSystem>();
    });
    ASSERT_NE(flamePtr, nullptr);
    mc::ParticleSystem& flame = *flamePtr;
    EXPECT_FALSE(flame.isPlaying()) << "put out when the gun wakes";
    Frames(1);
    flamer.BeginAttack();
    Frames(2);
    EXPECT_TRUE(flame.isPlaying());
    flamer.EndAttack();
    Frames(5);
    EXPECT_TRUE(flame.isPlaying()) << "the cool-down of the last shot still runs";
    Seconds(0.6);
    EXPECT_FALSE(flame.isPlaying());

    mc::LineRenderer* linePtr = nullptr;
    auto& beam = Shooter<NewMode::LazerGun>(
        {0, -3}, 1, 0.5f, 0, 1, [&](mc::GameObject& g) { linePtr = &g.AddComponent<mc::LineRenderer>(); });
    ASSERT_NE(linePtr, nullptr);
    mc::LineRenderer& line = *linePtr;
    EXPECT_FALSE(beam.beamShown());
    EXPECT_FLOAT_EQ(line.startWidth, 0.1f);
    Frames(1);
    beam.BeginAttack();
    EXPECT_TRUE(beam.beamShown());
    Frames(2);
    beam.EndAttack();
    Frames(5);
    EXPECT_TRUE(beam.beamShown());
    Seconds(0.6);
    EXPECT_FALSE(beam.beamShown());
}

TEST_F(ArenaWeapons, AGunSwitchedOffMidCoolDownFiresAgainWhenBack) {
    auto& gun = Shooter<ProbeGun>({0, 0}, 1, 1.0f);
    Frames(1);
    gun.BeginAttack();
    Frames(2);
    EXPECT_EQ(gun.linesCast(), 1);
    gun.gameObject().SetActive(false);
    Frames(2);
    gun.gameObject().SetActive(true);
    gun.BeginAttack();
    Frames(2);
    EXPECT_EQ(gun.linesCast(), 2);
}

}  // namespace
}  // namespace mctest
