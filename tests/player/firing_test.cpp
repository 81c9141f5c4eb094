/*
 * Drives a player inside a simulated level and checks what firing, melee strikes, grenade throws
 * and casings do, tick by tick. Most cases build a level on a fresh profile, choose a gun or set
 * state fields directly, start recording shots, press or release fire, and then advance frames.
 * Results are read from the recorded shots, the object pool, the HUD labels and the player's own
 * fields. Order matters throughout: stored gun levels must be written after the level is built and
 * before the gun is changed, and recording must begin before the press whose bullet is to be
 * counted. A normal frame is 0.02 s, while the grenade cases use finer frames of 1/64 s to land
 * between two close deadlines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/level/AutoDisable.h"
#include "game/projectiles/AddForceToBullet.h"
#include "game/projectiles/Bullet.h"
#include "game/projectiles/SinBullet.h"
#include "profile/SaveKeys.h"
#include "tests/player/LevelFixture.h"

namespace {

using game::PlayerControl;
using Gun = PlayerControl::BulletType;
using Dir = PlayerControl::HandDirection;
using Form = PlayerControl::BodyForm;
using mctest::LevelFixture;
using mctest::LevelOptions;

// Resets the profile before building the level, because the player records its default gun in the
// saved keys at start. The reset also means that a gun level stored before this call does not
// carry over; tests store theirs afterwards. The player pointer may be null, which is why the
// settling frames are guarded and many callers assert on it first.
std::unique_ptr<LevelFixture> Level(LevelOptions o = {}) {
    mctest::FreshProfile();
    auto f = std::make_unique<LevelFixture>(o);
    if (f->pc) f->Frame(40);  // started and standing
    return f;
}

// Writes the saved level the catalogue lookups read. The round count is loaded when the gun is
// changed, so call this before ChangeGun if the count matters.
void SetGunLevel(const char* id, int level) {
    game::Prefs::SetInt(game::SaveKeys::GunLevel(id), level);
}

/// Ticks between successive bullets, from the first one on.
std::vector<int> Intervals(const std::vector<mctest::Shot>& shots) {
    // One entry fewer than the shots: ticks 0, 8, 16 give 8, 8. An empty or single-shot list gives
    // an empty result, since the loop starts at 1 and never subtracts from the size.
    std::vector<int> out;
    for (size_t i = 1; i < shots.size(); ++i)
        out.push_back(static_cast<int>(shots[i].tick - shots[i - 1].tick));
    return out;
}

// Reads the ammunition label as the player sees it, so a test can catch a count that changed
// without the HUD following it.
std::string ArmorText(const LevelFixture& f) {
    return f.Label("HUD/Ammo")->text();
}

// Holds the trigger for each gun at level 0 and compares the gaps between shots in whole ticks.
// The watch times keep each gun on its own rounds: BulletM at 3 ticks fires 20 automatic shots in
// 60 frames, 21 with the press, below its 30. A longer watch would let the default gun take over
// and break the name check.
TEST(PlayerFiring, EachGunFiresAtItsOwnRate) {
    struct Row {
        Gun gun;
        const char* key;
        int ticks;   // between automatic shots
        int frames;  // watched, within the gun's rounds
    };
    const Row rows[] = {
        {Gun::BulletM, "BulletM_0", 3, 60},
        {Gun::BulletN, "BulletN_0", 8, 100},
        {Gun::BulletL, "BulletL_0", 5, 60},
        // Threshold ticks plus the cool-down: 0.55 s is 27.5 ticks, so the counter starts on the 28th.
        {Gun::BulletS, "BulletS_0", 11 + 27, 200},
        // 0.175 s is 8.75 ticks: the counter starts on the 9th.
        {Gun::BulletC, "BulletC_0", 6 + 8, 120},
    };
    for (const Row& r : rows) {
        // A new level for each row, so no cool-down, count or held trigger passes from one gun to
        // the next.
        auto f = Level();
        ASSERT_TRUE(f->pc) << f->error;
        f->pc->ChangeGun(static_cast<int>(r.gun));
        f->RecordShots();
        f->pc->OnFire(true);
        ASSERT_EQ(f->shots.size(), 1u) << "a press fires at once";
        f->Frame(r.frames);
        ASSERT_GE(f->shots.size(), 4u) << r.key;
        for (auto& s : f->shots) EXPECT_EQ(s.name, std::string(r.key) + "(Clone)");
        std::vector<int> gaps = Intervals(f->shots);
        // At least four shots were asserted above, so there are three gaps or more and the erase
        // has an element to remove.
        gaps.erase(gaps.begin());  // the press came between ticks
        for (int g : gaps) EXPECT_EQ(g, r.ticks) << r.key;
        f->pc->OnFire(false);
        f->Frame(30);  // a deferred release ends with the cool-down
        // The count is taken after the 30 frames, so a shot still due at the moment of release is
        // not mistaken for one fired after it.
        size_t fired = f->shots.size();
        f->Frame(60);
        EXPECT_EQ(f->shots.size(), fired) << r.key << ": releasing stops the fire";
    }
}

// With fireSpeed at 1000 the thresholds read directly as factors: 0.4 for BulletM, 1.5 for
// BulletS, 0.7 for BulletL. The second half shows that the threshold really governs the rate: five
// ticks of 70 reach 350, the sixth reaches 420 and passes 400, so the gap is 6 instead of the 3
// seen at the default speed.
TEST(PlayerFiring, ThresholdsScaleWithFireSpeed) {
    LevelOptions o;
    o.playerControl = {{"fireSpeed", 1000}};
    auto f = Level(o);
    ASSERT_TRUE(f->pc);
    struct Row {
        Gun gun;
        float threshold;
    };
    for (Row r : {Row{Gun::BulletM, 400}, Row{Gun::BulletS, 1500}, Row{Gun::BulletD, 1000},
                  Row{Gun::BulletN, 1000}, Row{Gun::BulletL, 700}, Row{Gun::BulletC, 800}})
        EXPECT_FLOAT_EQ(f->pc->FireThreshold(r.gun), r.threshold) << PlayerControl::Name(r.gun);
    f->pc->ChangeGun(static_cast<int>(Gun::BulletM));
    f->RecordShots();
    f->pc->OnFire(true);
    f->Frame(60);
    std::vector<int> gaps = Intervals(f->shots);
    ASSERT_GE(gaps.size(), 3u);
    // gaps[0] is skipped because it starts at the press, which is not aligned to a tick; gaps[1]
    // is the first one between two automatic shots.
    EXPECT_EQ(gaps[1], 6) << "400 / 70 per tick: the sixth tick passes the threshold";
}

// Follows the two-shot rhythm of BulletD. Its trigger comes due every 8 ticks: the press is shot
// one, tick 8 is shot two, and tick 16 is spent on the pause instead of a bullet, which is why 16
// frames give two shots.
TEST(PlayerFiring, BulletDPausesAfterEverySecondShot) {
    auto f = Level();
    f->pc->ChangeGun(static_cast<int>(Gun::BulletD));
    f->RecordShots();
    f->pc->OnFire(true);
    f->Frame(16);
    ASSERT_EQ(f->shots.size(), 2u) << "the press and one automatic shot";
    EXPECT_EQ(f->pc->counterBulletD, 0) << "the third trigger was the pause";
    // The wait is set and reduced by one tick of 0.02 s within the same frame, so 0.18 is what
    // remains when the frame ends.
    EXPECT_FLOAT_EQ(f->pc->_attackingTime, 0.2f - 0.02f) << "a 0.2 s pause, already counting down";
    f->Frame(150);
    // Dropping the press also shifts the rhythm: the list now opens with the second shot of a
    // pair, so gaps[0] spans a pause and gaps[1] lies within a pair. Even entries are long and odd
    // ones short.
    f->shots.erase(f->shots.begin());  // the press came between ticks
    std::vector<int> gaps = Intervals(f->shots);
    ASSERT_GE(gaps.size(), 4u);
    // shot, shot, pause, shot, shot, pause ...: the pause costs one trigger of 8 ticks and the 0.2 s
    // wait (10 ticks, 11 when the float count-down lands a hair above 0), less the tick that starts counting.
    EXPECT_TRUE(gaps[0] == 8 + 10 + 7 || gaps[0] == 8 + 11 + 7) << gaps[0];
    EXPECT_EQ(gaps[1], 8);
    EXPECT_EQ(gaps[2], gaps[0]);
    EXPECT_EQ(gaps[3], 8);
    // The dart flies unturned with its tail shown.
    for (auto& h : f->bulletPool->objectPooledList) {
        mc::GameObject* o = h.get();
        if (!o || !o->activeSelf() || o->name() != "BulletD_0(Clone)") continue;
        EXPECT_EQ(o->transform().rotation(), 0);
        EXPECT_TRUE(o->transform().Find("tail")->gameObject().activeSelf());
    }
}

// Letting go of BulletS or BulletC during the cool-down only marks the release; the player stays
// in its acting state until the cool-down has run out. The test measures that remaining time and
// then checks that the held trigger did not slip in another shot.
TEST(PlayerFiring, ShotgunAndHomingGunDeferTheReleaseUntilTheCoolDownEnds) {
    struct Row {
        Gun gun;
        float coolDown;
    };
    for (Row r : {Row{Gun::BulletS, 0.55f}, Row{Gun::BulletC, 0.175f}}) {
        auto f = Level();
        PlayerControl* pc = f->pc;
        pc->ChangeGun(static_cast<int>(r.gun));
        f->RecordShots();
        pc->OnFire(true);
        ASSERT_EQ(f->shots.size(), 1u);
        EXPECT_FLOAT_EQ(pc->_attackingTime, r.coolDown);
        f->Frame(2);
        pc->OnFire(true);
        EXPECT_EQ(f->shots.size(), 1u) << "a press during the cool-down does nothing";
        pc->OnFire(false);
        EXPECT_TRUE(pc->state.deferredRelease);
        EXPECT_TRUE(pc->state.acting) << "the release waits for the cool-down";
        int frames = 0;
        // The limit of 100 frames, 2 s, ends the loop if the release is never carried out; the
        // check on deferredRelease below then reports it.
        while (pc->state.acting && frames < 100) {
            f->Frame();
            ++frames;
        }
        EXPECT_FALSE(pc->state.deferredRelease);
        // Two frames, 0.04 s, went by before the release. For BulletS that leaves 0.51 s, about 26
        // frames, and for BulletC 0.135 s, about 7. The tolerance is a little over one frame
        // because the end can fall only on a frame boundary.
        EXPECT_NEAR(frames * 0.02f, r.coolDown - 0.04f, 0.021f) << PlayerControl::Name(r.gun);
        // 80 frames outlast the automatic interval of both guns, 38 ticks for BulletS and 14 for
        // BulletC, so a trigger that was still held would show as a second shot.
        f->Frame(80);
        EXPECT_EQ(f->shots.size(), 1u) << "no shot after the deferred release";
    }
}

// The pending release belongs to the player and not to the gun that caused it. It has to survive a
// switch both to guns that release at once and to guns that defer as well, hence the mixed pairs.
TEST(PlayerFiring, AGunChangeDuringTheDeferredReleaseStillEndsTheFire) {
    struct Row {
        Gun from;
        Gun to;
    };
    for (Row r : {Row{Gun::BulletS, Gun::BulletM}, Row{Gun::BulletC, Gun::BulletN},
                  Row{Gun::BulletS, Gun::BulletC}, Row{Gun::BulletC, Gun::BulletL}}) {
        SCOPED_TRACE(std::string(PlayerControl::Name(r.from)) + " to " +
                     std::string(PlayerControl::Name(r.to)));
        auto f = Level();
        PlayerControl* pc = f->pc;
        pc->ChangeGun(static_cast<int>(r.from));
        pc->OnFire(true);
        f->Frame(2);
        pc->OnFire(false);
        ASSERT_TRUE(pc->state.deferredRelease);
        pc->ChangeGun(static_cast<int>(r.to));  // a crate during the cool-down
        // 0.8 s, longer than the 0.55 s cool-down of BulletS, so the deferred release is due in
        // all four pairs.
        f->Frame(40);
        EXPECT_FALSE(pc->state.acting);
        // Recording starts only here, after the old gun's shot and the release, so any entry comes
        // from the new gun firing unasked.
        f->RecordShots();
        f->Frame(60);
        EXPECT_TRUE(f->shots.empty()) << "the new gun does not fire on its own";
    }
}

// Checks the one-line text of the player's state by looking for fragments, so the order of the
// fields and the fields not listed are left open.
TEST(PlayerState, TheStateLineSaysWhatThePlayerIsDoing) {
    struct Row {
        const char* what;
        // A plain function pointer suffices because the lambdas in the table capture nothing; one
        // that needs a capture would not convert to it.
        void (*act)(LevelFixture&);
        std::vector<const char*> says;
    };
    const Row rows[] = {
        {"standing",
         [](LevelFixture&) {},
         {"form=Idle ", "hand=Right ", "act=rest ", "grounded=1 ", "deferred=0 "}},
        {"firing", [](LevelFixture& f) { f.pc->OnFire(true); }, {"act=fire ", "deferred=0 "}},
        {"the shotgun let go during its cool-down",
         [](LevelFixture& f) {
             f.pc->ChangeGun(static_cast<int>(Gun::BulletS));
             f.pc->OnFire(true);
             f.Frame(2);
             f.pc->OnFire(false);
         },
         {"act=fire ", "deferred=1 ", "cooldown=0.5"}},
        {"throwing",
         [](LevelFixture& f) {
             f.pc->ThrowGrenade();
             f.Frame(1);
         },
         {"act=throw "}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        auto f = Level();
        ASSERT_NE(f->pc, nullptr);
        r.act(*f);
        char line[160];
        const int n = f->pc->DescribeState(line, sizeof line);
        ASSERT_GT(n, 0);
        // A returned length below 160 leaves room for the terminator, so the whole line is in the
        // buffer and no fragment is missing through truncation.
        ASSERT_LT(n, static_cast<int>(sizeof line));
        // The added space lets the last field on the line match as well. The fragments end in a
        // space so that a value is compared whole: "grounded=1 " would not match a longer number.
        const std::string s = std::string(line) + " ";
        for (const char* part : r.says) EXPECT_NE(s.find(part), std::string::npos) << s << " lacks " << part;
    }
}

// The blast of BulletS is a pooled object that gets no push and is switched off by its own timer,
// so it is checked for both position and lifetime.
TEST(PlayerFiring, ShotgunBlastStaysWhereItIsPlacedForATenthOfASecond) {
    auto f = Level();
    f->pc->ChangeGun(static_cast<int>(Gun::BulletS));
    f->RecordShots();
    f->pc->OnFire(true);
    ASSERT_EQ(f->shots.size(), 1u);
    mc::GameObject* blast = nullptr;
    for (auto& h : f->bulletPool->objectPooledList)
        if (h && h->activeSelf() && h->name() == "BulletS_0(Clone)") blast = h.get();
    ASSERT_TRUE(blast);
    EXPECT_EQ(blast->GetComponent<game::Bullet>()->autoDestroyTime, 0.1f);
    EXPECT_FALSE(blast->GetComponent<game::Bullet>()->isDestroyed);
    // Nine frames are watched in two parts: after three, 0.06 s, the blast must not have moved,
    // and after nine, 0.18 s, its 0.1 s must be over.
    mc::Vec3 at = blast->transform().position();
    f->Frame(3);
    EXPECT_EQ(blast->transform().position(), at) << "no push";
    f->Frame(6);
    EXPECT_FALSE(blast->activeSelf()) << "back in the pool after its 0.1 s";
}

TEST(PlayerFiring, MachineGunSpreadsOverFourHeights) {
    auto f = Level();
    f->pc->ChangeGun(static_cast<int>(Gun::BulletM));
    f->RecordShots();
    f->pc->OnFire(true);
    f->Frame(90);
    f->pc->OnFire(false);
    // The height is read once after the run and used for all shots, which relies on the player
    // standing still with an unchanged pose while firing.
    float muzzle = f->pc->bulletPos->transform().position().y;
    std::set<int> seen;
    for (auto& s : f->shots) {
        float dy = s.position.y - muzzle;
        // Rounding to tenths and then comparing with the unrounded value rejects heights between
        // the four steps, which the range check alone would let through.
        int tenth = static_cast<int>(std::lround(dy * 10));
        EXPECT_NEAR(dy, tenth / 10.0f, 1e-4f);
        EXPECT_TRUE(tenth >= -1 && tenth <= 2) << dy;
        seen.insert(tenth);
    }
    EXPECT_EQ(seen.size(), 4u) << "thirty shots use every height";
}

// Fires each gun twice from the same random seed, once with muzzle offsets and once without, and
// compares the two. Only the starting x may differ, by the gun's own offset mirrored when facing
// left; height and velocity must agree. Comparing two runs cancels the random spread, so the test
// needs no knowledge of it.
TEST(PlayerFiring, EachGunsShotsLeaveFromTheEndOfItsOwnBarrelAtTheSameSpeed) {
    // Distinct offsets by gun id, so a shot placed with another gun's offset shows.
    const nlohmann::json offsets = {{0.21, 0},  {0.12, 0}, {0.33, 0}, {0, 0},
                                    {-0.15, 0}, {0.17, 0}, {0.27, 0}};
    struct Row {
        Gun gun;
        int level;
        bool facingLeft;
    };
    const Row rows[] = {{Gun::BulletM, 0, false}, {Gun::BulletS, 0, false}, {Gun::BulletD, 0, false},
                        {Gun::BulletN, 0, false}, {Gun::BulletN, 4, false}, {Gun::BulletL, 0, false},
                        {Gun::BulletL, 4, true},  {Gun::BulletC, 0, false}, {Gun::BulletM, 0, true},
                        {Gun::BulletN, 4, true}};
    struct Fired {
        std::vector<mc::Vec3> at;
        std::vector<mc::Vec2> velocity;
        mc::Vec3 bone;
    };
    // The generator is shared by the whole process, so its state is copied before the reseeding
    // below and put back at the end of the test.
    const mc::Random saved = mc::Random::Global();
    auto fire = [&](const Row& r, bool withOffsets) {
        LevelOptions o;
        // BulletM as the default makes BulletN a picked-up gun, so its stored level decides which
        // bullets it fires. BulletM itself is still the default in its own rows.
        o.playerControl = {{"defaultBullet", "BulletM"}};
        if (withOffsets) o.playerControl["muzzleOffsets"] = offsets;
        auto f = Level(o);
        Fired out;
        // An early return leaves the shot list empty, and the caller's assertion on own.at reports
        // it; the fatal assertion macros cannot be used in a lambda that returns a value.
        if (!f->pc) return out;
        SetGunLevel(std::string(PlayerControl::Name(r.gun)).c_str(), r.level);
        f->pc->ChangeGun(static_cast<int>(r.gun));
        if (r.facingLeft) f->pc->Flip();
        // One frame lets the pose follow the gun change and the flip before the bone is read. The
        // press comes without another frame in between, so the bone position matches the one the
        // shot used.
        f->Frame();
        out.bone = f->pc->bulletPos->transform().position();
        f->RecordShots();
        mc::Random::Global().Seed(26);  // the same spread and jitter in both runs
        f->pc->OnFire(true);
        for (auto& s : f->shots) out.at.push_back(s.position);
        // Bullets get their speed from a physics step, so the velocities are collected one frame
        // after the press. Both runs walk the pool in the same order, which allows comparing them
        // by index.
        f->Frame();
        for (auto& h : f->bulletPool->objectPooledList)
            if (h && h->activeSelf())
                if (auto* rb = h->GetComponent<mc::Rigidbody2D>()) out.velocity.push_back(rb->velocity());
        return out;
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(PlayerControl::Name(r.gun)) + " level " + std::to_string(r.level) +
                     (r.facingLeft ? " facing left" : ""));
        Fired plain = fire(r, false), own = fire(r, true);
        ASSERT_FALSE(own.at.empty());
        ASSERT_EQ(own.at.size(), plain.at.size());
        const float side = r.facingLeft ? -1.0f : 1.0f;
        // The gun's enum value selects the entry. For BulletM facing left the expected shift is -1
        // * 0.21; for BulletN facing left it is -1 * -0.15, that is 0.15 to the right.
        const float off = offsets[static_cast<size_t>(r.gun)][0].get<float>();
        for (size_t i = 0; i < own.at.size(); ++i) {
            EXPECT_NEAR(plain.at[i].x, plain.bone.x, 1e-4f) << "no offsets: the muzzle bone";
            EXPECT_NEAR(own.at[i].x - own.bone.x, side * off, 1e-4f) << "this gun's own barrel end";
            EXPECT_NEAR(own.at[i].y - own.bone.y, plain.at[i].y - plain.bone.y, 1e-4f);
        }
        ASSERT_EQ(own.velocity.size(), plain.velocity.size());
        for (size_t i = 0; i < own.velocity.size(); ++i) {
            EXPECT_NEAR(own.velocity[i].x, plain.velocity[i].x, 1e-3f)
                << "the drawing changes no shot's speed";
            EXPECT_NEAR(own.velocity[i].y, plain.velocity[i].y, 1e-3f);
        }
    }
    mc::Random::Global() = saved;
}

// Checks both sides of the step from one bullet to two: level 3 still fires one, level 4 fires a
// pair and uses two rounds. BulletM is the default here because a default gun is loaded with
// maxBullet instead of its level's cap and shows ∞ after a shot, which would break the counts for
// BulletN.
TEST(PlayerFiring, LaserAndPistolFireTwoBulletsFromLevelFour) {
    LevelOptions o;
    o.playerControl = {{"defaultBullet", "BulletM"}};
    struct Row {
        Gun gun;
        const char* id;
        int level;
        int bullets;
        const char* key;
    };
    const Row rows[] = {{Gun::BulletL, "BulletL", 3, 1, "BulletL_3"},
                        {Gun::BulletL, "BulletL", 4, 2, "BulletL_4"},
                        {Gun::BulletN, "BulletN", 3, 1, "BulletN_3"},
                        {Gun::BulletN, "BulletN", 4, 2, "BulletN_4"}};
    for (const Row& r : rows) {
        auto f = Level(o);
        ASSERT_TRUE(f->pc);
        SetGunLevel(r.id, r.level);
        f->pc->ChangeGun(static_cast<int>(r.gun));
        // The cap is read from the catalogue instead of being written into the table, so changing
        // the rounds there does not break this test.
        int cap = f->guns.FindById(r.id)->gunList[static_cast<size_t>(r.level)].cap;
        ASSERT_EQ(f->pc->_currentBulletNumber, cap);
        f->RecordShots();
        f->pc->OnFire(true);
        ASSERT_EQ(f->shots.size(), static_cast<size_t>(r.bullets)) << r.key;
        for (auto& s : f->shots) EXPECT_EQ(s.name, std::string(r.key) + "(Clone)");
        EXPECT_EQ(f->pc->_currentBulletNumber, cap - r.bullets) << r.key << ": one round per bullet";
        EXPECT_EQ(ArmorText(*f), std::to_string(cap - r.bullets));
    }
}

// At level 4 each bullet of BulletN is a parent that carries the push and a first child that
// carries the weave and the Bullet component. The parent flies straight, while amplitudes of 1 and
// -1 send the two children to opposite sides.
TEST(PlayerFiring, WeavingPairGetsOppositeAmplitudesAndAStraightFlight) {
    LevelOptions o;
    o.playerControl = {{"defaultBullet", "BulletM"}};
    auto f = Level(o);
    SetGunLevel("BulletN", 4);
    f->pc->ChangeGun(static_cast<int>(Gun::BulletN));
    f->RecordShots();
    f->pc->OnFire(true);
    ASSERT_EQ(f->shots.size(), 2u);
    std::vector<mc::GameObject*> pair;
    for (auto& h : f->bulletPool->objectPooledList)
        if (h && h->activeSelf() && h->name() == "BulletN_4(Clone)") pair.push_back(h.get());
    ASSERT_EQ(pair.size(), 2u);
    // The flight direction is the vector between two points on the gun and is not normalised here,
    // so its length takes part in the speed checked below.
    mc::Vec3 d = f->pc->directionFirePos->transform().position() - f->pc->bulletPos->transform().position();
    float amplitudes[2];
    for (int i = 0; i < 2; ++i) {
        mc::GameObject& half = pair[static_cast<size_t>(i)]->transform().GetChild(0)->gameObject();
        amplitudes[i] = half.GetComponent<game::SinBullet>()->m_amplitude;
        auto* b = half.GetComponent<game::Bullet>();
        EXPECT_FALSE(b->isDestroyed);
        EXPECT_EQ(b->autoDestroyTime, 5);
        auto* push = pair[static_cast<size_t>(i)]->GetComponent<game::AddForceToBullet>();
        EXPECT_NEAR(push->speed, 2000 * 0.01f, 0.2f);
        EXPECT_EQ(push->direction, d);
    }
    EXPECT_EQ(amplitudes[0], 1);
    EXPECT_EQ(amplitudes[1], -1);
    mc::Vec3 before = pair[0]->transform().position();
    f->Frame(5);
    mc::Vec3 moved = pair[0]->transform().position() - before;
    // Five frames are 0.1 s, so the parent should cover direction times speed times 0.1. The
    // parent is measured, not the weaving child, whose swing would disturb the result.
    EXPECT_NEAR(moved.x, d.x * pair[0]->GetComponent<game::AddForceToBullet>()->speed * 0.1f, 1e-3f);
}

// Holds the trigger until the picked-up gun runs out. Thirty bullets bring the count from 30 to 0;
// the shot that then finds 0 is still a BulletM, but it brings the default gun back with maxBullet
// rounds and takes one off, so the label briefly reads 29. The next shot, the first from BulletN,
// turns it into ∞.
TEST(PlayerFiring, PickedUpGunOfThirtyRoundsFiresThirtyOneBulletsThenTheDefaultGun) {
    auto f = Level();
    PlayerControl* pc = f->pc;
    pc->ChangeGun(static_cast<int>(Gun::BulletM));
    EXPECT_EQ(ArmorText(*f), "30");
    EXPECT_EQ(f->Picture("HUD/AmmoIcon")->spriteName(), "gun_m");
    f->RecordShots();
    pc->OnFire(true);
    std::string at30, at31, firstDefault;
    mc::Color at30Color;
    int frames = 0;
    // Ends at the first default bullet, or after 400 frames if none comes. The press has already
    // fired one bullet before the loop, and ShotsNamed counts that one too.
    while (f->ShotsNamed("BulletN") == 0 && frames++ < 400) {
        size_t before = f->shots.size();
        f->Frame();
        // Skips frames without a shot, so the label is read in the very frame in which the count
        // changed.
        if (f->shots.size() == before) continue;
        int m = f->ShotsNamed("BulletM");
        if (m == 30 && at30.empty()) {
            at30 = ArmorText(*f);
            at30Color = f->Label("HUD/Ammo")->color();
        }
        if (m == 31 && at31.empty()) {
            at31 = ArmorText(*f);
            EXPECT_EQ(pc->_currentBullet, Gun::BulletN)
                << "the 31st bullet already brought the default gun back";
        }
    }
    firstDefault = ArmorText(*f);
    EXPECT_EQ(f->ShotsNamed("BulletM"), 31);
    EXPECT_EQ(at30, "0");
    EXPECT_EQ(at30Color, (mc::Color{1, 0, 0, 1}));
    EXPECT_EQ(at31, "29") << "maxBullet - 1 until the next shot";
    EXPECT_EQ(firstDefault, "∞");
    EXPECT_EQ(f->Label("HUD/Ammo")->color(), (mc::Color{1, 1, 1, 1}));
    EXPECT_EQ(f->Picture("HUD/AmmoIcon")->spriteName(), "gun_n");
}

// While the max key is 1 a gun is read at its top level whatever its stored level is. The grant
// lasts until the gun is used up: with a cap of 2 the third shot finds the count at 0, still uses
// the level 4 key, and then clears the grant along with the gun.
TEST(PlayerFiring, RunningDryClearsTheTopLevelGrant) {
    auto f = Level();
    PlayerControl* pc = f->pc;
    // Has to come before ChangeGun, which loads the round count from the level valid at that
    // moment.
    game::SaveKeys::max.Set(1);  // a video box gave the gun at its top level
    pc->ChangeGun(static_cast<int>(Gun::BulletC));
    ASSERT_EQ(pc->_currentBulletNumber, 2) << "the top level's cap";
    f->RecordShots();
    pc->OnFire(true);
    f->Frame(60);
    ASSERT_GE(f->shots.size(), 3u);
    EXPECT_EQ(f->shots[0].name, "BulletC_4(Clone)");
    EXPECT_EQ(f->shots[2].name, "BulletC_4(Clone)")
        << "the shot that finds the count at 0 is still the picked gun";
    EXPECT_EQ(game::SaveKeys::max.Get(), 0);
    EXPECT_EQ(pc->_currentBullet, Gun::BulletN);
}

// A press looks at the count before it shoots, unlike the automatic fire above, where the shot
// that finds 0 still comes from the picked-up gun. Here the very first bullet is already the
// default gun's.
TEST(PlayerFiring, APressWithAnEmptyPickedUpGunFiresTheDefaultGun) {
    auto f = Level();
    f->pc->ChangeGun(static_cast<int>(Gun::BulletM));
    f->pc->_currentBulletNumber = 0;
    f->RecordShots();
    f->pc->OnFire(true);
    ASSERT_EQ(f->shots.size(), 1u);
    EXPECT_EQ(f->shots[0].name, "BulletN_0(Clone)");
    EXPECT_EQ(ArmorText(*f), "∞");
}

// The rows run in order on one player, each starting from the gun the last one left. That is how a
// number that keeps the gun can be told from one that changes it: 3 and 9 must leave BulletM in
// hand, while 2 and 4 replace it.
TEST(PlayerFiring, GunChanges) {
    auto f = Level();
    PlayerControl* pc = f->pc;
    struct Row {
        int number;
        Gun held;
        int count;
        const char* icon;
    };
    // Start from BulletD at level 2 with a few rounds used.
    SetGunLevel("BulletD", 2);
    // Stored before any change to BulletM, so row 0 loads the 40 rounds of level 1 and not the 30
    // of level 0.
    SetGunLevel("BulletM", 1);
    pc->ChangeGun(static_cast<int>(Gun::BulletD));
    const Row rows[] = {
        {0, Gun::BulletM, 40, "gun_m"},  // the stored level's cap
        {3, Gun::BulletM, 40, "gun_g"},  // the grenade record keeps the gun, reloads its count
        {9, Gun::BulletM, 40, "gun_g"},  // unknown numbers too (the icon stays)
        {2, Gun::BulletD, 35, "gun_d"},  {4, Gun::BulletN, 30, "gun_n"},  // the default gun: maxBullet
        {-1, Gun::BulletN, 50, "gun_n"},
    };
    for (const Row& r : rows) {
        // 7 matches none of the expected counts, so a change that fails to reload the gun is
        // noticed even when the gun stays the same.
        pc->_currentBulletNumber = 7;
        pc->ChangeGun(r.number);
        EXPECT_EQ(pc->_currentBullet, r.held) << r.number;
        EXPECT_EQ(pc->_currentBulletNumber, r.count) << r.number;
        // The default gun's label shows a plain number here as well, because ∞ appears only once a
        // shot has been fired.
        EXPECT_EQ(ArmorText(*f), std::to_string(r.count)) << r.number;
        EXPECT_EQ(f->Picture("HUD/AmmoIcon")->spriteName(), r.icon) << r.number;
    }
    EXPECT_EQ(pc->_autodestroyTimeOfBullet, 5);
}

// A pool key is the record's id, an underscore and the level in use. Levels run from 0 to 4, a
// stored 9 is limited to 4, the max key overrides the stored level, and a name with no record
// gives an empty key.
TEST(PlayerFiring, PoolKeysFollowTheCatalogueLevel) {
    auto f = Level();
    PlayerControl* pc = f->pc;
    EXPECT_EQ(pc->GetCurrentIndexBullet("BulletM"), "BulletM_0");
    SetGunLevel("BulletM", 3);
    EXPECT_EQ(pc->GetCurrentIndexBullet("BulletM"), "BulletM_3");
    SetGunLevel("BulletM", 9);
    EXPECT_EQ(pc->GetCurrentIndexBullet("BulletM"), "BulletM_4")
        << "a stored level past the list reads as the top";
    game::SaveKeys::max.Set(1);
    EXPECT_EQ(pc->GetCurrentIndexBullet("Geranade"), "Geranade_4");
    EXPECT_EQ(pc->GetCurrentIndexBullet("Nothing"), "");
    // The search is by substring and a later match replaces an earlier one, so this result depends
    // on the order of the catalogue. Adding a gun after BulletC whose id contains "Bullet" would
    // change it.
    EXPECT_EQ(pc->GetCurrentGunData("Bullet")->id, "BulletC") << "the last record whose id contains the name";
}

// The default gun is named in a saved key, and being named there is what raises it to its top
// level. Disabling the player overwrites the key, and the same lookup falls back from level 4 to
// the stored level 0.
TEST(PlayerFiring, DefaultGunIsRecordedAtStartAndForgottenWhenDisabled) {
    LevelOptions o;
    o.playerControl = {{"defaultBullet", "BulletL"}};
    auto f = Level(o);
    EXPECT_EQ(game::SaveKeys::DefaultBullet.Get(), "BulletL");
    EXPECT_EQ(f->pc->GetCurrentIndexBullet("BulletL"), "BulletL_4")
        << "the default gun is held at its top level";
    f->pc->SetEnabled(false);
    EXPECT_EQ(game::SaveKeys::DefaultBullet.Get(), "None");
    EXPECT_EQ(f->pc->GetCurrentIndexBullet("BulletL"), "BulletL_0");
    // The first level is torn down before the second resets the profile, so nothing the old player
    // does on the way out can write to the new one.
    f.reset();

    auto g = Level();  // BulletN leaves the key as it was
    EXPECT_EQ(game::SaveKeys::DefaultBullet.Get(), "");
}

// The flash is switched on by a shot and off by its own timer, not by the release. It must be seen
// inactive before the shotgun fires, or a leftover flash from the first gun would blur the last
// check.
TEST(PlayerFiring, MuzzleFlashRestartsOnEveryShotButTheShotgun) {
    auto f = Level();
    mc::GameObject* flash = f->pc->gunFireEffect.get();
    ASSERT_TRUE(flash);
    f->pc->OnFire(true);
    EXPECT_TRUE(flash->activeSelf());
    f->pc->OnFire(false);
    f->Frame(5);
    EXPECT_FALSE(flash->activeSelf()) << "its timer hides it";
    f->pc->ChangeGun(static_cast<int>(Gun::BulletS));
    f->pc->OnFire(true);
    EXPECT_FALSE(flash->activeSelf());
}

// ---- Melee ----

TEST(PlayerMelee, PressStrikesOrShoots) {
    enum Where { Front, Behind, None };
    struct Row {
        const char* name;
        Where where;
        bool facingLeft;
        bool trigger;
        bool notAllowMelee;
        bool boss;
        bool gate;
        bool twoColliders;
        float hold;
        int hp;
        int bullets;
        int hpAfter;
    };
    const Row rows[] = {
        {"in front", Front, false, true, false, false, false, false, 0, 3, 0, 0},
        {"behind", Behind, false, true, false, false, false, false, 0, 3, 1, 3},
        {"boss", Front, false, true, false, true, false, false, 0, 3, 1, 3},
        {"gate", Front, false, true, false, false, true, false, 0, 20, 0, 15},
        {"solid body: shot", Front, false, false, false, false, false, false, 0, 3, 1, 3},
        {"solid, melee flag", Front, false, false, true, false, false, false, 0, 3, 0, 0},
        {"facing left, in front", Front, true, true, false, false, false, false, 0, 3, 0, 0},
        {"facing left, behind", Behind, true, true, false, false, false, false, 0, 3, 1, 3},
        {"pose held: shot", Front, false, true, false, false, false, false, 0.8f, 3, 1, 3},
        {"no enemy", None, false, true, false, false, false, false, 0, 3, 1, 3},
        {"two colliders", Front, false, true, false, false, false, true, 0, 3, 1, 0},
    };
    for (const Row& r : rows) {
        auto f = Level();
        ASSERT_TRUE(f->pc);
        PlayerControl* pc = f->pc;
        if (r.facingLeft) pc->Flip();
        mc::Vec3 p = f->player->transform().position();
        float side = r.facingLeft ? -1.0f : 1.0f;
        // In front means 1.3 units ahead, behind means 0.3 back. Facing left, the next line moves
        // the front enemy to 1.0 instead. With no enemy wanted, it is placed 30 units away.
        float x = r.where == Front ? p.x + side * 1.3f : p.x - side * 0.3f;
        if (r.facingLeft && r.where == Front) x = p.x - 1.0f;
        game::BaseEnemy& e =
            f->Enemy("Target", {r.where == None ? p.x + 30 : x, p.y + 0.9f}, r.hp, r.trigger);
        e.isBoss = r.boss;
        e.isNotAllowMeleeAttack = r.notAllowMelee;
        if (r.gate) e.gameObject().SetTag("Gate");
        if (r.twoColliders) {
            auto& second = e.gameObject().AddComponent<mc::BoxCollider2D>();
            second.SetSize({0.4f, 0.4f});
            second.SetTrigger(true);
        }
        f->Frame();  // the enemy starts
        // Set after the enemy's first frame, directly before the press, so none of the 0.8 s hold
        // has run down when the press checks it.
        pc->_delayTimeForMeleeAnim = r.hold;
        f->RecordShots();
        pc->OnFire(true);
        EXPECT_EQ(static_cast<int>(f->shots.size()), r.bullets) << r.name;
        // Only rows that strike without a bullet are checked here. The two-collider row expects a
        // bullet as well as the damage, so it is left out.
        if (r.hpAfter < r.hp && r.bullets == 0) {
            EXPECT_TRUE(pc->state.melee) << r.name;
            EXPECT_FALSE(pc->state.firing) << r.name;
        }
        // Released before the strike lands, which shows that letting go does not cancel a strike
        // already begun. The damage must arrive between 0.28 s and 0.32 s.
        pc->OnFire(false);
        f->Frame(14);  // 0.28 s: the strike has not landed yet
        EXPECT_EQ(e._currentHp, r.hp) << r.name;
        f->Frame(2);
        EXPECT_EQ(e._currentHp, r.hpAfter) << r.name;
        EXPECT_EQ(e.isDeath, r.hpAfter == 0) << r.name;
    }
}

// After a strike the pose is held for 1 s, and a new strike is refused while it lasts. The first
// enemy has to be dead before the second is placed on the same spot, so the second press has one
// fresh target.
TEST(PlayerMelee, NoSecondStrikeWhileTheStrikePoseHolds) {
    auto f = Level();
    PlayerControl* pc = f->pc;
    mc::Vec3 p = f->player->transform().position();
    game::BaseEnemy& first = f->Enemy("First", {p.x + 1.3f, p.y + 0.9f}, 3);
    f->Frame();
    pc->OnFire(true);
    f->Frame();  // the strike pose starts its hold
    pc->OnFire(false);
    EXPECT_EQ(pc->_delayTimeForMeleeAnim, 1);
    f->Frame(20);
    ASSERT_TRUE(first.isDeath);
    game::BaseEnemy& second = f->Enemy("Second", {p.x + 1.3f, p.y + 0.9f}, 3);
    f->Frame();
    // Guards the set-up: 21 frames have taken 0.42 s off the hold, leaving about 0.58. If the hold
    // had already run out, the press below would rightly strike and the test would prove nothing.
    ASSERT_GT(pc->_delayTimeForMeleeAnim, 0.5f);
    f->RecordShots();
    pc->OnFire(true);
    pc->OnFire(false);
    f->Frame(20);
    EXPECT_EQ(second._currentHp, 3);
    EXPECT_EQ(f->shots.size(), 1u) << "a refused strike shoots instead: a press never does nothing";
}

// ---- Grenades ----

TEST(PlayerGrenade, ThrowTimingAndCount) {
    auto f = Level();
    PlayerControl* pc = f->pc;
    ASSERT_EQ(pc->grenadeNumber, 3) << "the catalogue's cap at level 0";
    EXPECT_EQ(f->Label("HUD/GrenadeCount")->text(), "3");
    mc::GameObject* grenade = nullptr;
    pc->ThrowGrenade();
    EXPECT_EQ(pc->grenadeNumber, 2);
    EXPECT_EQ(f->Label("HUD/GrenadeCount")->text(), "2");
    EXPECT_TRUE(pc->state.throwing);
    EXPECT_TRUE(pc->state.acting);
    EXPECT_FALSE(pc->state.firing);
    // Looks for the grenade afresh on each call, so the same lambda can show that it is absent at
    // one moment and present at the next.
    auto thrown = [&] {
        for (auto& h : f->bulletPool->activeObjectList)
            if (h && h->activeSelf() && h->name() == "Geranade_0(Clone)") return h.get();
        // The cast gives this return the same pointer type as the one in the loop; a bare nullptr
        // would make the lambda's two return types disagree.
        return static_cast<mc::GameObject*>(nullptr);
    };
    f->FineFrame(3);  // 0.047 s
    EXPECT_EQ(thrown(), nullptr) << "held for 0.05 s";
    f->FineFrame();  // 0.0625 s
    grenade = thrown();
    ASSERT_TRUE(grenade);
    EXPECT_FLOAT_EQ(grenade->transform().localScale().x, 0.3f);
    mc::Vec3 hand = pc->Hand->transform().position();
    mc::Vec3 g = grenade->transform().position();
    EXPECT_NEAR(g.x, hand.x + 0.5f, 0.05f) << "half a unit ahead of the hand";
    EXPECT_NEAR(g.y, hand.y, 0.05f);
    f->FineFrame(2);  // 0.09 s after the throw
    pc->ThrowGrenade();
    EXPECT_EQ(pc->grenadeNumber, 2) << "a second throw during the first is ignored";
    EXPECT_TRUE(pc->state.throwing);
    f->FineFrame(4);  // 0.156 s: the second wait has had 6 of its 7 frames
    EXPECT_TRUE(pc->state.throwing);
    f->FineFrame();  // 0.17 s
    EXPECT_FALSE(pc->state.throwing);
    EXPECT_FALSE(pc->state.acting);
    // Once the state has cleared, the same call that was ignored during the throw is accepted and
    // takes another grenade.
    pc->ThrowGrenade();
    EXPECT_EQ(pc->grenadeNumber, 1);
}

// The sideways push follows the facing, the upward one does not. Four fine frames bring the
// grenade out of the hand, and one normal frame then applies the push, so the velocity is read
// right after that first step.
TEST(PlayerGrenade, ThrownForwardWithAnUpwardPush) {
    for (bool left : {false, true}) {
        auto f = Level();
        PlayerControl* pc = f->pc;
        if (left) pc->Flip();
        pc->ThrowGrenade();
        f->FineFrame(4);
        mc::GameObject* grenade = nullptr;
        for (auto& h : f->bulletPool->activeObjectList)
            if (h && h->activeSelf() && h->name() == "Geranade_0(Clone)") grenade = h.get();
        ASSERT_TRUE(grenade);
        f->Frame();
        mc::Vec2 v = grenade->GetComponent<mc::Rigidbody2D>()->velocity();
        // Force over one step on a body of mass 1: (300, 350) * 0.02.
        EXPECT_NEAR(v.x, left ? -6 : 6, 0.05f);
        EXPECT_NEAR(v.y, 7, 0.05f);
    }
}

// A refused throw must change neither the state nor the count. The refill sets the number to the
// cap instead of adding to it, so both 2 and 9 end at 3.
TEST(PlayerGrenade, RefusedWithNoneLeftOrWhenDead) {
    auto f = Level();
    PlayerControl* pc = f->pc;
    pc->grenadeNumber = 0;
    pc->ThrowGrenade();
    EXPECT_FALSE(pc->state.throwing);
    EXPECT_EQ(pc->grenadeNumber, 0);
    pc->grenadeNumber = 2;
    f->health->isDied = true;
    pc->ThrowGrenade();
    EXPECT_FALSE(pc->state.throwing);
    EXPECT_EQ(pc->grenadeNumber, 2);
    f->health->isDied = false;
    pc->SetGrenadeNumber();
    EXPECT_EQ(pc->grenadeNumber, 3) << "a crate refills to the cap";
    pc->grenadeNumber = 9;
    pc->SetGrenadeNumber();
    EXPECT_EQ(pc->grenadeNumber, 3) << "also down from more";
}

// Throwing and firing share the acting state. A shot clears the throwing flag, which opens the way
// for another throw, and the end of that throw clears acting, so a trigger still held stops
// producing shots.
TEST(PlayerGrenade, AShotDuringAThrowFreesTheNextThrowAndTheThrowStopsTheFire) {
    auto f = Level();
    PlayerControl* pc = f->pc;
    pc->ThrowGrenade();
    f->RecordShots();
    pc->OnFire(true);
    EXPECT_FALSE(pc->state.throwing) << "the shot clears the throw";
    pc->ThrowGrenade();
    EXPECT_EQ(pc->grenadeNumber, 1) << "so another throw goes at once";
    // 20 fine frames are about 0.31 s, well past the eleven that a whole throw takes.
    f->FineFrame(20);
    EXPECT_FALSE(pc->state.acting) << "the throw's end stops a held fire";
    size_t fired = f->shots.size();
    f->Frame(30);
    EXPECT_EQ(f->shots.size(), fired);
}

// The second throw starts while the first grenade is still in the hand: one frame is 0.02 s of its
// 0.05 s wait. Starting again must not drop the pending grenade, since its round has already been
// taken from the count.
TEST(PlayerGrenade, ThrowFireThrowThrowsTwoGrenades) {
    auto f = Level();
    PlayerControl* pc = f->pc;
    pc->ThrowGrenade();
    f->Frame();
    pc->OnFire(true);
    pc->OnFire(false);
    pc->ThrowGrenade();
    EXPECT_EQ(pc->grenadeNumber, 1);
    f->FineFrame(20);
    // A set of pointers counts distinct objects, so two entries for one grenade could not pass as
    // two grenades.
    std::set<const mc::GameObject*> flying;
    for (auto& h : f->bulletPool->activeObjectList)
        if (h && h->activeSelf() && h->name() == "Geranade_0(Clone)") flying.insert(h.get());
    EXPECT_EQ(flying.size(), 2u) << "two grenades spent, two thrown";
}

// ---- Casings ----

TEST(PlayerCasing, EjectedBesideTheMuzzleAndSpinning) {
    struct Row {
        bool left;
        Dir dir;
        Form form;
        mc::Vec2 offset;
    };
    const Row rows[] = {
        {false, Dir::Right, Form::Idle, {-0.5f, 0}}, {false, Dir::Up, Form::Idle, {0, -0.5f}},
        {false, Dir::Down, Form::Sit, {-0.5f, 0}},   {false, Dir::Down, Form::Jump, {0, 0.5f}},
        {true, Dir::Left, Form::Run, {0.5f, 0}},     {true, Dir::Down, Form::Sit, {0.5f, 0}}};
    for (const Row& r : rows) {
        auto f = Level();
        PlayerControl* pc = f->pc;
        if (r.left) pc->Flip();
        // Hand and form are written directly and the casing is made without a frame in between, so
        // the player's own update cannot replace them first.
        pc->state.hand = r.dir;
        pc->state.form = r.form;
        pc->GenCartouche();
        mc::GameObject* casing = nullptr;
        for (auto& h : f->bulletPool->activeObjectList)
            if (h && h->name() == "Cartouche(Clone)") casing = h.get();
        ASSERT_TRUE(casing);
        EXPECT_TRUE(casing->activeSelf());
        mc::Vec3 at = casing->transform().position() - pc->bulletPos->transform().position();
        EXPECT_NEAR(at.x, r.offset.x, 1e-4f);
        EXPECT_NEAR(at.y, r.offset.y, 1e-4f);
        EXPECT_FLOAT_EQ(casing->transform().localScale().x, 0.51f);
        // The spin comes from a force applied away from the body's centre, so it shows only after
        // a physics step.
        f->Frame();
        EXPECT_NE(casing->GetComponent<mc::Rigidbody2D>()->angularVelocity(), 0) << "pushed off its centre";
    }
}

}  // namespace
