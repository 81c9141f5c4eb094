// The video-reward box in a level: its three taps within reach, the hand and glow, the break's one
// coin, the weighted reward roll on a seeded generator, each reward's effect through a test
// provider, and the spawner that places a pooled box.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/TextMesh.h"
#include "game/level/ItemVR.h"
#include "game/level/ItemVRSpawner.h"
#include "game/level/ObjectPooler.h"
#include "tests/player/LevelFixture.h"
#include "tests/rewards/RewardsFixture.h"

namespace {

using game::ItemVR;
using game::ItemVRType;
using game::ListItem;
using mctest::LevelFixture;
using mctest::LevelOptions;
using mctest::TestVideoProvider;

// Builds the scene data for one box with its label, hand and glow as children. The label and the
// hand start inactive, so a test that finds them active knows the box switched them on. The table
// is the list of weighted rewards, and an empty one is allowed.
nlohmann::json BoxDoc(const std::string& name, float x, nlohmann::json table) {
    // References to children are paths from the object's name, such as "@Box/Label", so two boxes
    // in one scene need different names.
    const std::string at = "@" + name + "/";
    return {{"name", name},
            {"position", {x, 0.5}},
            {"components",
             {{{"type", "ItemVR"},
               {"TextShow", at + "Label"},
               {"Hand", at + "Hand"},
               {"Light", at + "Light"},
               {"_listItem", table}}}},
            {"children",
             {{{"name", "Label"},
               {"active", false},
               {"children",
                {{{"name", "Text"}, {"components", {{{"type", "TextMesh"}}}}},
                 {{"name", "Picture"}, {"components", {{{"type", "SpriteRenderer"}}}}}}}},
              {{"name", "Hand"}, {"position", {0, 1.5}}, {"active", false}},
              {{"name", "Light"}, {"components", {{{"type", "SpriteRenderer"}}}}}}}};
}

// The profile, the video provider and the random generator are shared by the whole process, so
// this fixture puts them back after each test.
class VideoBox : public ::testing::Test {
protected:
    void SetUp() override { mctest::FreshProfile(); }
    void TearDown() override {
        mctest::FreshProfile();
        // Tests register the address of a local provider, which must not stay registered for the
        // next test.
        game::RewardedVideo::SetProvider(nullptr);
        mc::Random::Global() = _random;
    }
    /// A level with one box `dx` units right of the player, and coins and break effects in its pool.
    std::unique_ptr<LevelFixture> Level(float dx, nlohmann::json table = nlohmann::json::array()) {
        LevelOptions o;
        o.effectTemplates["Effects/Dollar"] = {
            {"name", "Dollar"},
            {"active", false},
            {"components",
             {{{"type", "AudioSource"}, {"playOnAwake", false}}, {{"type", "Coin"}, {"speed", 2}}}}};
        o.effectTemplates["Effects/UnitExplosion"] = {
            {"name", "UnitExplosion"}, {"active", false}, {"components", {{{"type", "AutoDisable"}}}}};
        // Two copies of each effect are pooled so that a second coin could appear and be counted.
        // With one copy, a double payout would look the same as a single one.
        o.effectCopies = 2;
        o.extraObjects.push_back(BoxDoc("Box", 0, table));
        auto f = std::make_unique<LevelFixture>(o);
        // The caller gets the level even when it has no player and must check that before going
        // on.
        if (!f->player) return f;
        // The box is built at x = 0 and moved only after these ticks, because its place depends on
        // where the player has come to stand.
        f->FineFrame(20);
        mc::Vec3 p = f->player->transform().position();
        f->Find("Box")->transform().SetPosition({p.x + dx, 0.5f, 0});
        // One tick at the new place lets the box update its hand for the new distance before the
        // test looks.
        f->FineFrame(1);
        return f;
    }
    static ItemVR& Box(LevelFixture& f) { return *f.Find("Box")->GetComponent<ItemVR>(); }
    // Counts active children of the effect pool whose name starts with the prefix. Calling rfind
    // from position 0 matches at the start only.
    static int Active(LevelFixture& f, const std::string& prefix) {
        int n = 0;
        mc::Transform& pool = f.Find("Effects")->transform();
        for (int i = 0; i < pool.childCount(); ++i) {
            mc::GameObject& o = pool.GetChild(i)->gameObject();
            n += o.activeSelf() && o.name().rfind(prefix, 0) == 0;
        }
        return n;
    }

    // Copied when the fixture object is created, before the test body can draw from the global
    // generator.
    mc::Random _random = mc::Random::Global();
};

TEST_F(VideoBox, TwoTapsPulseAndTheThirdBreaksItForOneCoinWithinReachOnly) {
    struct Row {
        float dx;
        bool counts;
    };
    // The limit of reach lies between 3.0, which still counts, and 3.5. Negative distances put the
    // box left of the player, where the same limit applies.
    for (Row r : {Row{3.5f, false}, Row{-3.5f, false}, Row{3.0f, true}, Row{-2.0f, true}}) {
        SCOPED_TRACE(r.dx);
        mctest::FreshProfile();
        auto f = Level(r.dx);
        ASSERT_NE(f->player, nullptr);
        ItemVR& box = Box(*f);
        // The hand shows exactly when a tap would count, so the player sees whether the box is in
        // reach.
        EXPECT_EQ(box.Hand->activeSelf(), r.counts);
        box.OnMouseDown();
        if (!r.counts) {
            EXPECT_EQ(box.counter, 0);
            continue;
        }
        EXPECT_EQ(box.counter, 1);
        EXPECT_NEAR(box.transform().localScale().x, 1.1f, 1e-5);
        // Eight ticks, 0.125 s, are enough for the pulse to shrink from 1.1 back to 1.
        f->FineFrame(8);
        EXPECT_NEAR(box.transform().localScale().x, 1.0f, 1e-5);
        box.OnMouseDown();
        EXPECT_EQ(box.counter, 2);
        EXPECT_TRUE(box.gameObject().activeSelf());
        EXPECT_EQ(Active(*f, "Dollar"), 0);
        // The third tap comes in the same tick as the second, so breaking the box does not wait
        // for the pulse to end.
        box.OnMouseDown();
        EXPECT_FALSE(box.gameObject().activeSelf());
        EXPECT_EQ(Active(*f, "Dollar"), 1);
        EXPECT_EQ(Active(*f, "UnitExplosion"), 1);
    }
}

TEST_F(VideoBox, TheGlowAndTheHandFreezeWhileTheLevelIsNotRunning) {
    auto f = Level(1);
    ASSERT_NE(f->player, nullptr);
    ItemVR& box = Box(*f);
    std::vector<float> alphas;
    // The glow has to change while the level runs. Otherwise the freeze checked below would prove
    // nothing.
    for (int i = 0; i < 20; ++i) {
        f->FineFrame(1);
        alphas.push_back(box.Light->color().a);
    }
    EXPECT_NE(alphas.front(), alphas.back());
    for (float a : alphas) {
        EXPECT_GE(a, 0);
        EXPECT_LE(a, 1.0001f);
    }
    f->gc->isPlaying = false;
    float alpha = box.Light->color().a;
    float hand = box.Hand->transform().localPosition().y;
    // The values are compared exactly, since a frozen animation may not move even by a rounding
    // step.
    f->FineFrame(13);
    EXPECT_EQ(box.Light->color().a, alpha);
    EXPECT_EQ(box.Hand->transform().localPosition().y, hand);
}

TEST_F(VideoBox, TheRewardRollFollowsTheWeights) {
    struct Case {
        std::vector<ListItem> table;
        std::map<ItemVRType, double> share;
    };
    // Weights count relative to their sum and need not reach 100: 5 and 15 give 5 / 20 = 0.25 and
    // 15 / 20 = 0.75. An entry of weight 0 is never drawn, and a table that is empty or has no
    // weight at all gives the error kind.
    const Case cases[] = {
        {{{70, ItemVRType::add300, ""}, {30, ItemVRType::addS, ""}},
         {{ItemVRType::add300, 0.7}, {ItemVRType::addS, 0.3}}},
        {{{0, ItemVRType::add1000, ""}, {5, ItemVRType::add1HP, ""}, {15, ItemVRType::addC, ""}},
         {{ItemVRType::add1HP, 0.25}, {ItemVRType::addC, 0.75}}},
        {{{1, ItemVRType::addL, ""}}, {{ItemVRType::addL, 1.0}}},
        {{}, {{ItemVRType::error, 1.0}}},
        {{{0, ItemVRType::add500, ""}}, {{ItemVRType::error, 1.0}}},
    };
    constexpr int kRolls = 20000;
    for (const Case& c : cases) {
        // A fixed seed makes each table give the same counts on every run.
        mc::Random random(12345);
        std::map<ItemVRType, int> counts;
        for (int i = 0; i < kRolls; ++i) ++counts[ItemVR::Roll(c.table, random)];
        // Catches any kind that was rolled without having a share. The loop after it checks how
        // often the expected ones came.
        for (auto [type, n] : counts)
            EXPECT_TRUE(c.share.count(type)) << static_cast<int>(type) << " never weighed";
        // A kind that was never rolled reads as 0 here and fails. With 20000 rolls the usual
        // spread of a share is about 0.003, so 0.015 leaves ample room.
        for (auto [type, share] : c.share)
            EXPECT_NEAR(static_cast<double>(counts[type]) / kRolls, share, 0.015) << static_cast<int>(type);
    }
}

TEST_F(VideoBox, ACompletedVideoGivesItsRewardOnceWithItsLabelThenTheBoxGoes) {
    struct Case {
        ItemVRType type;
        const char* label;
        // A gun of -1 means that the reward leaves the weapon alone, and the weapon check is then
        // skipped.
        int coins, health, gun, max;  // coins added, health gained, gun number set, "max" after
    };
    const Case cases[] = {
        {ItemVRType::add300, "+300", 300, 0, -1, 0},
        {ItemVRType::add1000, "+1000", 1000, 0, -1, 0},
        {ItemVRType::add2HP, "+2 HP", 0, 2, -1, 0},
        {ItemVRType::addS, "+Bullet S", 0, 0, 1, 1},
        {ItemVRType::addC, "+Bullet C", 0, 0, 6, 1},
        {ItemVRType::error, "there are no video !!", 0, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        mctest::FreshProfile();
        // The table has a single entry, so the random roll has one possible result and each case
        // gets the reward it names.
        auto f = Level(6, {{{"percent", 1}, {"_item", static_cast<int>(c.type)}, {"_image", "ui/gun_n"}}});
        ASSERT_NE(f->player, nullptr);
        game::PlayerHealth& health = *f->health;
        health.health = 2;  // room for bonus hearts
        int hp = health.health;
        TestVideoProvider provider;
        game::RewardedVideo::SetProvider(&provider);
        ItemVR& box = Box(*f);
        // Starts the video directly, without taps, so the distance of 6 does not matter. The
        // provider must be registered before this call.
        box.ShowRewardedAd();
        ASSERT_EQ(provider.asked.size(), 1u);
        EXPECT_EQ(provider.asked[0], game::VideoPlace::VideoBox);
        provider.CloseAgain();  // a second close grants nothing more
        EXPECT_EQ(game::GameController::GetDollar(), c.coins);
        EXPECT_EQ(health.health, hp + c.health);
        // This is 1 only for the two bullet rewards. The profile was reset for this case, so the
        // value cannot come from an earlier one.
        EXPECT_EQ(game::SaveKeys::max.Get(), c.max);
        if (c.gun >= 0) {
            EXPECT_EQ(static_cast<int>(f->pc->_currentBullet), c.gun);
        }
        mc::GameObject* label = f->Find("Box/Label");
        EXPECT_TRUE(label->activeSelf());
        EXPECT_EQ(f->Find("Box/Label/Text")->GetComponent<mc::TextMesh>()->text, c.label);
        auto* picture = f->Find("Box/Label/Picture")->GetComponent<mc::SpriteRenderer>();
        EXPECT_EQ(picture->color().a, c.type == ItemVRType::error ? 0.0f : 1.0f);
        // Taps do nothing once rewarded.
        box.OnMouseDown();
        EXPECT_EQ(box.counter, 0);
        // The box stays for 2 s, or 128 ticks. After 124 it must still be there, and after 132 it
        // must be gone.
        f->FineFrame(64 * 2 - 4);
        EXPECT_TRUE(box.gameObject().activeSelf());
        f->FineFrame(8);
        EXPECT_FALSE(box.gameObject().activeSelf());
        // The provider ends with this pass of the loop, so it is unregistered before the next
        // level is built.
        game::RewardedVideo::SetProvider(nullptr);
    }
}

TEST_F(VideoBox, WithoutAProviderOrWithACancelledVideoTheBoxStays) {
    auto f = Level(6, {{{"percent", 1}, {"_item", "add500"}}});
    ASSERT_NE(f->player, nullptr);
    ItemVR& box = Box(*f);
    // No provider is registered yet, so this request must have no effect. The second request below
    // reaches a provider that reports a cancelled video.
    box.ShowRewardedAd();
    TestVideoProvider provider;
    provider.outcome = TestVideoProvider::Outcome::Cancel;
    game::RewardedVideo::SetProvider(&provider);
    box.ShowRewardedAd();
    f->FineFrame(10);
    EXPECT_FALSE(box.isRewarded);
    EXPECT_TRUE(box.gameObject().activeSelf());
    EXPECT_EQ(game::GameController::GetDollar(), 0);
}

TEST_F(VideoBox, TheSpawnerPlacesAPooledBoxOnceThePlayerIsNear) {
    LevelOptions o;
    o.extraObjects.push_back({{"name", "Spawner"},
                              {"position", {20, 0.5}},
                              {"components", {{{"type", "ItemVRSpawner"}}, {{"type", "SpriteRenderer"}}}}});
    LevelFixture f(o);
    ASSERT_NE(f.player, nullptr);
    mc::GameObject* spawner = f.Find("Spawner");
    EXPECT_FALSE(spawner->activeSelf());  // switched off when created
    // The enemy pool hands out a box made here.
    nlohmann::json doc = BoxDoc("ItemVR", 0, nlohmann::json::array());
    std::string error;
    f.host.BeginBuild();
    ASSERT_TRUE(mc::SceneLoader::BuildScene(f.host, {{"objects", {doc}}}, "scenes/Box.json", error)) << error;
    auto roots = f.host.EndBuild();
    // Switched off before activation, so the box enters the pool idle, as one that is ready to be
    // handed out.
    roots[0]->SetActive(false);
    f.host.ActivateBuilt(roots);
    // Added to the pool's list of copies by hand, so the spawner has a box to take without a
    // template for it.
    f.Find("Enemies")->GetComponent<game::ObjectPooler>()->objectPooledList.push_back(roots[0]);

    spawner->SetActive(true);
    f.Frame(2);
    auto* marker = spawner->GetComponent<game::ItemVRSpawner>();
    // The spawner's own picture is only a marker and is hidden once it runs.
    EXPECT_FALSE(spawner->GetComponent<mc::SpriteRenderer>()->enabled());
    float px = f.player->transform().position().x;
    // The distance that triggers the spawn lies between 12.5, where nothing may happen, and 11.5,
    // where the box must appear.
    spawner->transform().SetPosition({px + 12.5f, 0.5f, 0});
    f.Frame(2);
    EXPECT_FALSE(marker->isSpawned);
    spawner->transform().SetPosition({px + 11.5f, 0.5f, 0});
    f.Frame(2);
    EXPECT_TRUE(marker->isSpawned);
    ASSERT_NE(marker->spawned.get(), nullptr);
    EXPECT_TRUE(marker->spawned->activeSelf());
    // The box was built at x = 0, so this shows that the spawner moved it to its own place.
    EXPECT_NEAR(marker->spawned->transform().position().x, px + 11.5f, 1e-4);
}

}  // namespace
