// The shipped catalogue data: every entry well formed and the rules the game's code relies on.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "profile/CharacterDatabase.h"
#include "profile/Context.h"
#include "profile/GunDatabase.h"
#include "profile/MoneyDatabase.h"
#include "tests/core/ShippedAsset.h"

namespace {

// The player's gun enumeration, by value: the gun ids it asks the catalogue for.
const char* const kPlayerGuns[] = {"BulletM", "BulletS", "BulletD", "Geranade",
                                   "BulletN", "BulletL", "BulletC"};
// Star icons on the character page; hearts on the HUD (health = 3 + shield).
constexpr int kStarIcons = 5;
constexpr int kHudHearts = 6;
constexpr int kBaseHealth = 3;
// Coins a first shop visit tops the balance up to: some upgrade must be affordable then.
constexpr int kFirstVisitCoins = 200;
// A lower bound only; the exact number of levels is taken from the first gun in the data.
constexpr int kMinGunLevels = 5;

const game::CharacterDatabase& Characters() {
    return mctest::ShippedAsset<game::CharacterDatabase>("Characters");
}

const game::GunDatabase& Guns() {
    return mctest::ShippedAsset<game::GunDatabase>("Guns");
}

TEST(CatalogueData, CharactersAreCompleteAndTheirIdsWork) {
    const auto& db = Characters();
    ASSERT_GE(db.Count(), 8);
    // insert().second is false when the value is already there, which turns each set into a
    // duplicate check.
    std::set<std::string> ids, skins;
    const auto& first = db.skinList[0];
    EXPECT_TRUE(first.isFree || first.coinPrice < 0) << "a fresh profile plays the first character";
    EXPECT_FALSE(first.isNotAvailable);
    for (int i = 0; i < db.Count(); ++i) {
        const game::SkinData& s = db.skinList[static_cast<size_t>(i)];
        SCOPED_TRACE("skinList[" + std::to_string(i) + "] " + s.SkinName);
        EXPECT_FALSE(s.SkinName.empty());
        EXPECT_FALSE(s.Decription.empty());
        EXPECT_FALSE(s.bulletIcon.empty());
        EXPECT_TRUE(ids.insert(s.inApp.id).second) << "product ids are unique";
        EXPECT_TRUE(skins.insert(s.skinState).second) << "each character has its own look";
        // rfind with position 0 matches only at the start, so this is a prefix test. It is
        // asserted because the next check strips that prefix.
        ASSERT_EQ(s.inApp.id.rfind(game::Context::kProductPrefix, 0), 0u) << s.inApp.id;
        // Zone-target rewards grant "Free" + "character" + number, with number = index + 1.
        EXPECT_EQ(game::Context::IdFromProductId(s.inApp.id), "character" + std::to_string(i + 1));
        EXPECT_GE(s.numberStar, 0);
        EXPECT_LE(s.numberStar, kStarIcons);
        EXPECT_GE(s.shieldAmount, 0);
        // With 3 hearts as a base and 6 icons, a shield may add 3 at most.
        EXPECT_LE(kBaseHealth + s.shieldAmount, kHudHearts);
        // Zero and negative prices both mean that the character is not sold for coins.
        if (s.coinPrice > 0) {
            EXPECT_LT(s.coinBonus, s.coinPrice) << "a bonus never pays the whole price back";
        } else {
            EXPECT_EQ(s.coinBonus, 0) << "the bonus comes only with a coin purchase";
        }
        if (s.HasMark) {
            EXPECT_TRUE(!s.MarkString.empty() || s.SellOfPercent > 0) << "a badge needs a text";
        }
    }
    // A rising roster: prices of characters sold for coins go up along the list.
    int lastPrice = 0;
    // Characters without a coin price are skipped and do not reset the comparison: 100, -1, 200
    // passes, while 100, 100 fails because the rise is strict.
    for (const auto& s : db.skinList)
        if (s.coinPrice > 0) {
            EXPECT_GT(s.coinPrice, lastPrice) << s.SkinName;
            lastPrice = s.coinPrice;
        }
    int female = 0;
    // Each flag adds 0 or 1, so the sum is a count.
    for (const auto& s : db.skinList) female += s.isFemale;
    EXPECT_GT(female, 0) << "both voices are used";
}

TEST(CatalogueData, EveryGunThePlayerAsksForExistsWithEnoughLevels) {
    const auto& db = Guns();
    // Seven matches the length of kPlayerGuns. As every id there must also be found, the catalogue
    // has no room for a gun the player never asks for.
    ASSERT_EQ(db.Count(), 7);
    int levels = db.gunList.front().MaxIndex() + 1;
    EXPECT_GE(levels, kMinGunLevels);
    bool affordableAtFirstVisit = false;
    for (const char* id : kPlayerGuns) {
        SCOPED_TRACE(id);
        const game::GunData* gun = db.FindById(id);
        ASSERT_NE(gun, nullptr);
        // Containment can match several guns. This fails if the id is also part of another gun's
        // id and the lookup picks that one.
        EXPECT_EQ(db.FindContaining(id), gun) << "the player's lookup by containment finds the same gun";
        EXPECT_FALSE(gun->bulletName.empty());
        EXPECT_FALSE(gun->previewIcon.empty());
        EXPECT_FALSE(gun->special.empty());
        EXPECT_EQ(gun->MaxIndex() + 1, levels) << "one row of shop markers fits every gun";
        for (int i = 0; i <= gun->MaxIndex(); ++i) {
            const game::GunLevel& level = gun->gunList[static_cast<size_t>(i)];
            SCOPED_TRACE("level " + std::to_string(i));
            // The money of a level is the price of the step to the next one, which is why only the
            // top level carries 0.
            if (i < gun->MaxIndex()) {
                EXPECT_GT(level.money, 0);
            } else {
                EXPECT_EQ(level.money, 0) << "nothing to buy above the top";
            }
            if (i > 0) {
                const game::GunLevel& below = gun->gunList[static_cast<size_t>(i - 1)];
                EXPECT_GE(level.cap, below.cap);
                EXPECT_GE(level.range, below.range);
                // The top level is left out, since its price of 0 would break the rise.
                if (i < gun->MaxIndex()) {
                    EXPECT_GT(level.money, below.money) << "each step costs more";
                }
            }
            if (std::string(id) == "Geranade") {
                EXPECT_GT(level.cap, 0) << "grenades come in a number";
            } else {
                EXPECT_GT(level.range, 0) << "bullets need a lifetime";
            }
        }
        // The money of level 0 is the price of the first upgrade, so one gun at 200 coins or less
        // is enough.
        if (gun->gunList[0].money <= kFirstVisitCoins) affordableAtFirstVisit = true;
    }
    EXPECT_TRUE(affordableAtFirstVisit);

    // Bullet pools hand out objects by name containment: no key may hide inside another.
    std::vector<std::string> keys;
    // Builds keys such as "BulletM_0", one for each level of each gun.
    for (const auto& gun : db.gunList)
        for (int i = 0; i <= gun.MaxIndex(); ++i) keys.push_back(gun.id + "_" + std::to_string(i));
    // Every pair is tried in both directions. An eleventh level would fail here, because
    // "BulletM_1" is contained in "BulletM_10". Equal keys are skipped and so are not reported.
    for (const auto& a : keys)
        for (const auto& b : keys)
            if (a != b) {
                EXPECT_EQ(b.find(a), std::string::npos) << a << " inside " << b;
            }
}

TEST(CatalogueData, FreeCoinOffer) {
    std::string error;
    // A null result means the load failed, and error then holds the reason.
    const game::MoneyDatabase* money = game::MoneyDatabase::LoadAsset("Money", error);
    ASSERT_NE(money, nullptr) << error;
    EXPECT_GT(money->freeCoin, 0);
}

}  // namespace
