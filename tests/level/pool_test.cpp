/*
 * Exercises the object pool and the timed switch-off component on a bare engine host, with no
 * level loaded. Templates and counts are set on the pool first, then one host frame runs the start
 * pass that makes the copies. From there a request hands out an inactive member, the test takes it
 * by activating it, and deactivating it gives it back, so the active flag is the state that pool
 * and users share. Growth, peak use and the growth report are checked against that cycle. The last
 * test steps a lifetime countdown frame by frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Host.h"
#include "game/enemies/BaseEnemy.h"
#include "game/level/AutoDisable.h"
#include "game/level/ObjectPooler.h"

namespace {

// Builds a pool that is already filled when the constructor returns. Tests that need extra
// components on a template must set up their own host, because the copies are made in here.
struct PoolFixture {
    // Must stay the first member: the initializers of the two references below call it, and
    // members are initialized in declaration order.
    mc::Host host;
    mc::GameObject& player = host.CreateObject("Hero");
    mc::GameObject& poolObject = host.CreateObject("Pool");
    game::ObjectPooler* pool = nullptr;

    // numberObject counts copies for each template, not for the whole pool: two templates with 2
    // give four members.
    PoolFixture(std::initializer_list<const char*> templateNames, int numberObject, bool willGrow = false,
                std::vector<int> numberOfEach = {}) {
        player.SetTag("Player");
        // A position away from the origin lets a test see that the copies take the pool's place.
        poolObject.transform().SetPosition({3, 4, 0});
        auto& p = poolObject.AddComponent<game::ObjectPooler>();
        for (const char* name : templateNames) {
            mc::GameObject& t = host.templates().Create(std::string("Pool/") + name);
            // The template is filed under a "Pool/" path but carries the bare name, which is what
            // requests match and what copies show before "(Clone)".
            t.SetName(name);
            p.pooledObjects.push_back(&t);
        }
        p.numberObject = numberObject;
        p.willGrow = willGrow;
        p.numberOfEach = std::move(numberOfEach);
        pool = &p;
        host.Frame(0.02);  // start pass fills the pool
    }
};

TEST(ObjectPooler, StartMakesInactiveCopiesInTemplateOrderUnderThePool) {
    PoolFixture f({"Coin", "Blast"}, 2);
    ASSERT_EQ(f.pool->objectPooledList.size(), 4u);
    // The fill goes round by round, one copy of each template per round, so the members alternate
    // instead of standing in blocks.
    const char* expected[] = {"Coin(Clone)", "Blast(Clone)", "Coin(Clone)", "Blast(Clone)"};
    for (size_t i = 0; i < 4; ++i) {
        mc::GameObject* m = f.pool->objectPooledList[i].get();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->name(), expected[i]);
        EXPECT_FALSE(m->activeSelf());
        EXPECT_EQ(m->transform().parent(), &f.poolObject.transform());
        EXPECT_EQ(m->transform().position(), (mc::Vec3{3, 4, 0}));
    }
}

TEST(ObjectPooler, HandsOutFirstInactiveMemberByNameSubstring) {
    PoolFixture f({"BigDollar", "Dollar"}, 1);
    // "Dollar" is part of "BigDollar(Clone)", which comes first.
    mc::GameObject* a = f.pool->GetObject("Dollar");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "BigDollar(Clone)");
    // A request does not reserve the member. Until the caller activates it, the next matching
    // request returns the same object.
    EXPECT_EQ(f.pool->GetObject("Dollar"), a) << "still inactive, so handed out again";
    a->SetActive(true);
    mc::GameObject* b = f.pool->GetObject("Dollar");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name(), "Dollar(Clone)");
    b->SetActive(true);
    EXPECT_EQ(f.pool->GetObject("Dollar"), nullptr) << "everything is out and the pool may not grow";
    EXPECT_EQ(f.pool->GetObject("Nothing"), nullptr);
    // Three requests succeeded up to here, two of them with the same object, yet the list holds
    // two entries.
    EXPECT_EQ(f.pool->activeObjectList.size(), 2u) << "each member is listed once";

    a->SetActive(false);  // deactivating returns it
    EXPECT_EQ(f.pool->GetObject("BigDollar"), a);
}

TEST(ObjectPooler, GrowsOnlyForAnExactTemplateName) {
    PoolFixture f({"Bullet"}, 1, /*willGrow=*/true);
    f.pool->GetObject("Bullet")->SetActive(true);
    // "Bull" is part of "Bullet(Clone)" and would match an idle member, but the single one is
    // busy, so only growth could answer.
    EXPECT_EQ(f.pool->GetObject("Bull"), nullptr) << "growth needs the exact template name";
    mc::GameObject* grown = f.pool->GetObject("Bullet");
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->name(), "Bullet(Clone)");
    // Unlike the copies made at the start, which wait inactive, a grown one arrives switched on.
    EXPECT_TRUE(grown->activeSelf()) << "a grown copy is as active as its template";
    EXPECT_EQ(f.pool->objectPooledList.size(), 2u);
}

// Rounds of play: every member out, then every member back, many times over. A pool that is big
// enough never creates; only a request with everything busy makes a grown pool create, and a pool
// that may not grow then gives nothing.
TEST(ObjectPooler, SteadyUseCreatesNothingAndOnlyAGrowingPoolGrowsWhenAllAreBusy) {
    for (bool willGrow : {false, true}) {
        SCOPED_TRACE(willGrow ? "willGrow" : "fixed");
        PoolFixture f({"Shot", "Spark"}, 3, willGrow);
        // A copy of the handles, so that the later comparison would notice a member that was
        // replaced or moved within the list.
        const std::vector<mc::Handle<mc::GameObject>> members = f.pool->objectPooledList;
        ASSERT_EQ(members.size(), 6u);
        EXPECT_EQ(f.pool->GrowthCount(), 0) << "the fill at start is not growth";
        for (int round = 0; round < 20; ++round) {
            std::vector<mc::GameObject*> out;
            for (int i = 0; i < 3; ++i)
                for (const char* kind : {"Shot", "Spark"}) {
                    mc::GameObject* m = f.pool->GetObject(kind);
                    ASSERT_NE(m, nullptr) << kind << " in round " << round;
                    EXPECT_NE(m->name().find(kind), std::string::npos);
                    m->SetActive(true);
                    out.push_back(m);
                }
            f.host.Frame(0.02);
            for (mc::GameObject* m : out) m->SetActive(false);  // back to the pool
            f.host.Frame(0.02);
        }
        EXPECT_EQ(f.pool->GrowthCount(), 0);
        ASSERT_EQ(f.pool->objectPooledList.size(), members.size());
        for (size_t i = 0; i < members.size(); ++i)
            EXPECT_EQ(f.pool->objectPooledList[i].get(), members[i].get()) << "the same members throughout";
        // Twenty rounds of six requests are 120 hand-outs, but the list still has one entry per
        // member.
        EXPECT_EQ(f.pool->activeObjectList.size(), members.size());

        for (auto& h : members) h->SetActive(true);  // everything busy
        mc::GameObject* extra = f.pool->GetObject("Spark");
        if (willGrow) {
            ASSERT_NE(extra, nullptr);
            EXPECT_EQ(extra->name(), "Spark(Clone)");
            EXPECT_EQ(f.pool->GrowthCount(), 1);
            EXPECT_EQ(f.pool->objectPooledList.size(), members.size() + 1);
        } else {
            EXPECT_EQ(extra, nullptr);
            EXPECT_EQ(f.pool->GrowthCount(), 0);
            EXPECT_EQ(f.pool->objectPooledList.size(), members.size());
        }
    }
}

// Each template sized on its own: a level needs many shots of one gun and few of another.
TEST(ObjectPooler, EachTemplateGetsItsOwnCountAndTheReportNamesWhatOutgrewIt) {
    // Counts are matched to templates by index: Shot 3, Spark 0, and Coin falls back to 2. A
    // listed zero is a real zero and does not fall back.
    PoolFixture f({"Shot", "Spark", "Coin"}, 2, /*willGrow=*/true, {3, 0});  // Coin: past the list
    auto count = [&](const char* name) {
        int n = 0;
        for (auto& h : f.pool->objectPooledList) n += h->name() == std::string(name) + "(Clone)";
        return n;
    };
    EXPECT_EQ(count("Shot"), 3);
    EXPECT_EQ(count("Spark"), 0);
    EXPECT_EQ(count("Coin"), 2) << "a template past the list gets numberObject";
    EXPECT_EQ(f.pool->StartCount(0), 3);
    EXPECT_EQ(f.pool->StartCount(1), 0);
    EXPECT_EQ(f.pool->StartCount(2), 2);
    EXPECT_EQ(f.pool->GrowthReport(), "");

    // Two shots out at once, then one at a time: the most out at once was two.
    mc::GameObject* a = f.pool->GetObject("Shot");
    a->SetActive(true);
    f.pool->GetObject("Shot")->SetActive(true);
    a->SetActive(false);
    // Five more uses, one after the other. They must not raise the peak, since the member is
    // returned before the next request.
    for (int i = 0; i < 5; ++i) {
        mc::GameObject* m = f.pool->GetObject("Shot");
        m->SetActive(true);
        m->SetActive(false);
    }
    // The argument is the template's index, and the result is the highest number active at one
    // time, not the number of requests.
    EXPECT_EQ(f.pool->UsedCount(0), 2);
    EXPECT_EQ(f.pool->GrowthReport(), "") << "within what the start made";

    // Sparks: none made, two needed at once; coins: three needed, two made.
    f.pool->GetObject("Spark")->SetActive(true);
    // The first grown Spark is already active, so this request finds nothing idle and grows the
    // pool again.
    f.pool->GetObject("Spark")->SetActive(true);
    for (int i = 0; i < 3; ++i) f.pool->GetObject("Coin")->SetActive(true);
    EXPECT_EQ(f.pool->UsedCount(1), 2);
    EXPECT_EQ(f.pool->UsedCount(2), 3);
    // Two Sparks plus the third Coin; the first two Coins came from the copies made at the start.
    EXPECT_EQ(f.pool->GrowthCount(), 3);
    // Each line opens with the pool object's name. Shot is absent because its peak of 2 stayed
    // within the 3 made.
    EXPECT_EQ(f.pool->GrowthReport(),
              "Pool: Spark needed 2, 0 made at the start\nPool: Coin needed 3, 2 made at the start");
}

TEST(ObjectPooler, NoCopiesWhenNumberIsZeroAndEnemiesGetThePlayer) {
    {
        PoolFixture f({"Soldier"}, 0);
        EXPECT_TRUE(f.pool->objectPooledList.empty());
        EXPECT_EQ(f.pool->GetObject("Soldier"), nullptr);
    }
    // Set up by hand because the template needs its enemy component before the frame that makes
    // the copies.
    mc::Host host;
    mc::GameObject& player = host.CreateObject("Hero");
    player.SetTag("Player");
    mc::GameObject& t = host.templates().Create("Enemies/Soldier");
    t.SetName("Soldier");
    t.AddComponent<game::BaseEnemy>();
    auto& pool = host.CreateObject("Pool").AddComponent<game::ObjectPooler>();
    pool.pooledObjects.push_back(&t);
    pool.numberObject = 2;
    host.Frame(0.02);
    ASSERT_EQ(pool.objectPooledList.size(), 2u);
    for (auto& m : pool.objectPooledList)
        EXPECT_EQ(m->GetComponent<game::BaseEnemy>()->player.get(), &player);
}

TEST(AutoDisable, DeactivatesAfterItsLifetimeAndRestartsWhenReused) {
    mc::Host host;
    mc::GameObject& fx = host.CreateObject("Blast");
    auto& ad = fx.AddComponent<game::AutoDisable>();
    ad.autoDisableTime = 0.5f;
    // The lifetime was changed after the component was added, so the countdown has to be reloaded
    // from it.
    ad.ResetTime();
    host.Frame(0.25);
    host.Frame(0.25);
    EXPECT_TRUE(fx.activeSelf()) << "0.5 s left, then 0: not below zero yet";
    host.Frame(0.25);
    EXPECT_TRUE(fx.activeSelf());
    // Four frames of 0.25 s pass for a 0.5 s lifetime: reaching zero is not enough, and dropping
    // below zero takes effect one tick later.
    host.Frame(0.25);
    EXPECT_FALSE(fx.activeSelf()) << "below zero: the next tick returns it";
    fx.SetActive(true);
    EXPECT_FLOAT_EQ(ad._time, 0.5f) << "enabling restarts the lifetime";
}

}  // namespace
