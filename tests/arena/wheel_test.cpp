// The arena inventory in the save, and the lucky wheel: its draws, its odds, the reward stored
// before the wheel turns, and where the wheel comes to rest.
#include <cmath>
#include <map>
#include <set>

#include "arena/LuckyWheelData.h"
#include "arena/MainMenuController.h"
#include "arena/PanelLuckyWheel.h"
#include "arena/PanelMainMenu.h"
#include "arena/PlayerData.h"
#include "engine/ui/Text.h"
#include "profile/PlayerPrefManager.h"
#include "profile/Prefs.h"
#include "tests/arena/ArenaFixture.h"

namespace mctest {
namespace {

using NewMode::GunName;
using NewMode::ItemName;
using NewMode::LuckyWheelData;
using NewMode::PlayerData;
using Special = LuckyWheelData::SpecialItems;
using Normal = LuckyWheelData::NormalItem;
using game::Prefs;

// Plays the arena's inventory, lucky wheel and menu against a scratch save, checking both the
// objects and the keys they write. Catalogue copies the shipped data, or returns an empty one
// after a recorded failure; GetData then lays the saved values over it, and setters write their
// changes back to the save. The wheel tests open a panel, often replace its layout or special item
// in memory, and then draw or spin. A spin picks its slot and pays before the animation runs, so
// the save can be read straight after StartSpinOne.
PlayerData Catalogue() {
    std::string error;
    const PlayerData* data = PlayerData::LoadAsset("ArenaPlayerData", error);
    EXPECT_NE(data, nullptr) << error;
    return data ? *data : PlayerData{};
}

class ArenaInventory : public ArenaTest {};

TEST_F(ArenaInventory, WhatIsOwnedGoesToTheSaveUnderTheEnumerationNamesAndSurvivesARestart) {
    {
        // The block ends this copy's life, so the second half can learn what was owned only from
        // the save.
        PlayerData p = Catalogue();
        p.GetData();
        ASSERT_NE(p.Gun(GunName::Blackout), nullptr);
        EXPECT_FALSE(p.Gun(GunName::Blackout)->isUnlocked);
        EXPECT_TRUE(p.Gun(GunName::SilverPistol)->isUnlocked) << "a gun with no price is owned";
        p.Gun(GunName::Blackout)->SetUnlocked();
        EXPECT_TRUE(p.Gun(GunName::Blackout)->IncreaseUpgrade());
        p.Gun(GunName::Blackout)->SetBullet(33);
        p.Item(ItemName::Molotov)->AddItemNumber(4);
        // The check below expects 3, because one life is there before these two are added.
        p.Special(NewMode::SpecialItemName::Life)->AddItemNumber(2);
        p.arrGunSlot[2].SetGun(GunName::Crimson);
        p.arrItemSlot[3].SetItem(ItemName::Freeze);
        p.arrItemSlot[3].SetUnlocked();
    }
    // These key strings are what existing saves hold. Some join their parts with an underscore and
    // some do not, and a changed spelling would lose what a player owns.
    EXPECT_EQ(Prefs::GetInt("BlackoutisUnlocked"), 1);
    EXPECT_EQ(Prefs::GetInt("Blackout_UpgradeNumber"), 1);
    EXPECT_EQ(Prefs::GetInt("Blackout_CurrentBullet"), 33);
    EXPECT_EQ(Prefs::GetInt("Molotov_Number"), 4);
    EXPECT_EQ(Prefs::GetInt("Life_Number"), 3);
    // Slots store the enumeration's number rather than its name, so renumbering the guns would
    // change what an old save means.
    EXPECT_EQ(Prefs::GetInt("GunSlot_2"), static_cast<int>(GunName::Crimson));
    EXPECT_EQ(Prefs::GetInt("ItemSlot_3"), static_cast<int>(ItemName::Freeze));
    EXPECT_EQ(Prefs::GetInt("ItemSlot_3Unlocked"), 1);

    // The program ends and starts again on the same file.
    std::string path = store.path();
    store.Close();
    ASSERT_TRUE(store.Open(path));
    PlayerData p = Catalogue();
    p.GetData();
    EXPECT_TRUE(p.Gun(GunName::Blackout)->isUnlocked);
    EXPECT_EQ(p.Gun(GunName::Blackout)->upgradeNumber, 1);
    EXPECT_EQ(p.Gun(GunName::Blackout)->currentBullet, 33);
    EXPECT_EQ(p.Item(ItemName::Molotov)->number, 4);
    EXPECT_EQ(p.arrGunSlot[2].gunName, GunName::Crimson);
    EXPECT_EQ(p.arrItemSlot[3].itemName, ItemName::Freeze);
    EXPECT_TRUE(p.arrItemSlot[3].isUnlocked);
    EXPECT_FALSE(p.arrItemSlot[2].isUnlocked);
}

TEST_F(ArenaInventory, StoredValuesThatCannotBeRightAreResetNotTrusted) {
    // Each value is out of range in its own way: a level past the last one, a negative count, and
    // slot and item numbers that match nothing.
    Prefs::SetInt("Ebon_UpgradeNumber", 99);
    Prefs::SetInt("Ebon_CurrentBullet", -40);
    Prefs::SetInt("GunSlot_1", 1234);
    Prefs::SetInt("ItemSlot_0", -3);
    Prefs::SetInt("currentSpecialItem", 77);
    PlayerData p = Catalogue();
    p.GetData();
    EXPECT_EQ(p.Gun(GunName::Ebon)->upgradeNumber, 0);
    EXPECT_EQ(p.Gun(GunName::Ebon)->currentBullet, 0);
    EXPECT_GT(p.Gun(GunName::Ebon)->damage(), 0);
    EXPECT_EQ(p.arrGunSlot[1].gunName, GunName::None);
    EXPECT_EQ(p.arrItemSlot[0].itemName, ItemName::None);
    EXPECT_EQ(LuckyWheelData::GetCurrentSpecialItem(), Special::Blackout);
    // Mended in the save too, so the next start reads sound values.
    EXPECT_EQ(Prefs::GetInt("Ebon_UpgradeNumber"), 0);
    EXPECT_EQ(Prefs::GetInt("currentSpecialItem"), 0);
}

TEST_F(ArenaInventory, AnUpgradeStopsAtTheLastLevel) {
    PlayerData p = Catalogue();
    p.GetData();
    auto* gun = p.Gun(GunName::GoldenAK);
    int levels = static_cast<int>(gun->arrGunUpgrade.size());
    // Level 0 is the first entry, so a gun with 5 levels takes 4 upgrades, refuses the fifth and
    // stores 4.
    for (int i = 1; i < levels; ++i) EXPECT_TRUE(gun->IncreaseUpgrade());
    EXPECT_FALSE(gun->IncreaseUpgrade());
    EXPECT_EQ(Prefs::GetInt("GoldenAK_UpgradeNumber"), levels - 1);
    EXPECT_EQ(gun->maxBullet(), gun->arrGunUpgrade.back().maxBullet);
}

class ArenaWheel : public ArenaTest {
protected:
    /// A wheel screen with twelve slot pictures and a wheel object, opened (its start has run).
    NewMode::PanelLuckyWheel& OpenWheel() {
        mc::GameObject& panel = host.CreateObject("WheelPanel");
        // Kept inactive until the wheel object and the curve are set, as the panel's start needs
        // them. The single frame after activation lets that start run and settle the layout.
        panel.SetActive(false);
        mc::GameObject& wheel = host.CreateObject("Wheel", &panel.transform());
        auto& p = panel.AddComponent<NewMode::PanelLuckyWheel>();
        p.wheel = &wheel;
        p.spinAnimCurve.push_back(mc::EaseCurve::FromEase(mc::Ease::OutCubic));
        panel.SetActive(true);
        Frames(1);
        return p;
    }
    void Spin(NewMode::PanelLuckyWheel& p) {
        p.StartSpinOne();
        Seconds(4.7);
    }
};

TEST_F(ArenaWheel, TheNormalListAlwaysHoldsElevenDistinctRewardsWithOneSkull) {
    auto& p = OpenWheel();
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        std::vector<int> list = p.DrawNormalList();
        NewMode::NormalItemPosition pos{list};
        ASSERT_TRUE(pos.Valid()) << "draw " << i;
        seen.insert(list.begin(), list.end());
    }
    // One draw holds eleven of the seventeen rewards, so only the union over many draws can reach
    // them all.
    EXPECT_EQ(seen.size(), 17u) << "every reward turns up in some draw";
    // The first opening stores its draw.
    NewMode::NormalItemPosition stored;
    EXPECT_TRUE(stored.FromJson(Prefs::GetString("normalItemPos")));
    // The draws above only return lists: the panel still holds the layout stored when it opened.
    EXPECT_EQ(stored.listNormalItem, p._normalItemPos.listNormalItem);
    EXPECT_TRUE(Prefs::HasKey("isFirstSpin"));
}

TEST_F(ArenaWheel, ALayoutInTheSaveThatCannotBeReadIsDrawnAfresh) {
    // Broken text, too few entries, a repeated entry, and valid JSON that is no object. The fourth
    // has eleven different entries and is still refused, so count and repeats alone do not make a
    // layout valid.
    for (const char* bad :
         {"not json", "{\"listNormalItem\":[1,2,3]}", "{\"listNormalItem\":[0,0,1,2,3,4,5,6,7,8,15]}",
          "{\"listNormalItem\":[0,1,2,3,4,5,6,7,8,9,10]}", "[]"}) {
        // Both keys are written again in each round, because opening the wheel replaces the bad
        // layout with a good one in the same save.
        Prefs::SetInt("isFirstSpin", 0);
        Prefs::SetString("normalItemPos", bad);
        auto& p = OpenWheel();
        EXPECT_TRUE(p._normalItemPos.Valid()) << bad;
        NewMode::NormalItemPosition stored;
        EXPECT_TRUE(stored.FromJson(Prefs::GetString("normalItemPos"))) << bad;
        host.DestroyAll();
    }
}

TEST_F(ArenaWheel, TheSpecialSlotGrowsLikelierWithEveryMiss) {
    auto& p = OpenWheel();
    p._currentSpecialItem = Special::Brutality;  // originSpinTime from the catalogue
    const int o = p.wheelData()->specialItemInfo[1].originSpinTime;
    ASSERT_GE(o, 4);
    // Stored misses m give the special slot a chance of 1 / (o - m - 1), certain from m = o - 2 on.
    for (int m = 0; m <= o + 1; ++m) {
        int wins = 0;
        const int spins = 3000;
        for (int i = 0; i < spins; ++i) {
            // Set before each draw, because a miss raises the stored count and would shift the
            // odds for the next one.
            LuckyWheelData::SetCurrentSpecialItemSpinTime(Special::Brutality, m);
            wins += p.GetWinningItemIndex() == 0;
        }
        int d = o - (m + 1);
        double expected = d >= 1 ? 1.0 / std::min(d, o) : 1.0;
        // At 3000 spins the standard deviation is at most about 0.009, so 0.04 leaves more than
        // four of them.
        EXPECT_NEAR(wins / double(spins), expected, 0.04) << "m = " << m;
    }
    // A miss is counted in the save.
    LuckyWheelData::SetCurrentSpecialItemSpinTime(Special::Brutality, 0);
    int slot = 0;
    // Draws until the special slot is missed, putting the count back to 0 after each win so that
    // the miss alone accounts for the 1 read below.
    while ((slot = p.GetWinningItemIndex()) == 0)
        LuckyWheelData::SetCurrentSpecialItemSpinTime(Special::Brutality, 0);
    EXPECT_GE(slot, 1);
    EXPECT_EQ(LuckyWheelData::GetCurrentSpecialItemSpinTime(Special::Brutality, o), 1);
}

TEST_F(ArenaWheel, ANewSpecialItemIsWonOnTheFirstSpinAndOnceOwnedEverySlotIsEquallyLikely) {
    auto& p = OpenWheel();
    p._currentSpecialItem = Special::Enigma;
    EXPECT_EQ(p.GetWinningItemIndex(), 0);
    p.SaveDataRewardItem(0);
    EXPECT_EQ(Prefs::GetInt("EnigmaisUnlocked"), 1);
    auto* gun = p.inventory().Gun(GunName::Enigma);
    ASSERT_TRUE(gun && gun->isUnlocked);
    int before = gun->currentBullet;
    std::map<int, int> counts;
    for (int i = 0; i < 12000; ++i) counts[p.GetWinningItemIndex()]++;
    // The map holds only slots that came up, so its size must be checked first: a slot that never
    // came up would be skipped by the loop. Each of the twelve is due 12000 / 12 = 1000 draws,
    // with a standard deviation of about 30.
    ASSERT_EQ(counts.size(), 12u);
    for (auto [slot, n] : counts) EXPECT_NEAR(n, 1000, 130) << "slot " << slot;
    p.SaveDataRewardItem(0);
    // Winning a gun already owned pays a tenth of its full ammunition, rounded up: a maximum of 95
    // gives (95 + 9) / 10 = 10.
    EXPECT_EQ(gun->currentBullet, before + (gun->maxBullet() + 9) / 10);
}

TEST_F(ArenaWheel, EveryNormalSlotPaysWhatItShows) {
    auto& p = OpenWheel();
    const int coins = game::PlayerPrefManager::GetCoin();
    // Slot 0 belongs to the special item, so the entry at index i is paid by slot i + 1. The two
    // coin entries, in slots 1 and 7, make up the 2500 checked below.
    p._normalItemPos.listNormalItem = {
        static_cast<int>(Normal::Coin_500),  static_cast<int>(Normal::Molotov),
        static_cast<int>(Normal::First_Aid), static_cast<int>(Normal::MoreSpin_1),
        static_cast<int>(Normal::Life),      static_cast<int>(Normal::Skull),
        static_cast<int>(Normal::Coin_2000), static_cast<int>(Normal::Mine),
        static_cast<int>(Normal::Magnet),    static_cast<int>(Normal::Freeze),
        static_cast<int>(Normal::Plasma)};
    // The key may not be in the save yet, in which case the count held by the panel's inventory is
    // the starting point.
    int firstAid = Prefs::GetInt("FirstAid_Number", p.inventory().Item(ItemName::FirstAid)->number);
    int lives = p.inventory().Special(NewMode::SpecialItemName::Life)->number;
    for (int slot = 1; slot <= 11; ++slot) p.SaveDataRewardItem(slot);
    EXPECT_EQ(game::PlayerPrefManager::GetCoin(), coins + 2500);
    EXPECT_EQ(Prefs::GetInt("Molotov_Number"), 1);
    EXPECT_EQ(Prefs::GetInt("FirstAid_Number"), firstAid + 1);
    EXPECT_EQ(Prefs::GetInt("Mine_Number"), 1);
    EXPECT_EQ(Prefs::GetInt("Freeze_Number"), 1);
    EXPECT_EQ(LuckyWheelData::GetFreeSpin(), 1);
    EXPECT_EQ(Prefs::GetInt("Life_Number"), lives + 1);
}

TEST_F(ArenaWheel, TheRewardIsStoredBeforeTheWheelTurnsAndTheWheelStopsOnIt) {
    for (float start : {0.0f, 47.0f, -400.0f}) {
        auto& p = OpenWheel();
        p.wheel->transform().SetLocalRotation(start);
        // Read again in each round, since the coins won in earlier rounds stay in the save.
        const int coins = game::PlayerPrefManager::GetCoin();
        p._currentSpecialItem = Special::Thundercall;
        // Owning the gun already keeps slot 0 from being a certain win. GetData must follow,
        // because the panel's inventory was filled before this key was written.
        Prefs::SetInt("ThundercallisUnlocked", 1);
        p.inventory().GetData();
        // With the same reward in all eleven slots, the expected payment does not depend on which
        // of them is drawn. Such a layout would not be accepted from the save, so it is set in
        // memory after opening.
        p._normalItemPos.listNormalItem = std::vector<int>(11, static_cast<int>(Normal::Coin_100));
        p.StartSpinOne();
        int slot = p.lastSlot();
        ASSERT_GE(slot, 0);
        EXPECT_TRUE(p.isSpining);
        // Already in the save on the frame of the press.
        if (slot != 0) {
            EXPECT_EQ(game::PlayerPrefManager::GetCoin(), coins + 100);
        }
        Seconds(2);
        EXPECT_TRUE(p.isSpining) << "turns for at least 3.5 s";
        Seconds(2.7);
        EXPECT_FALSE(p.isSpining);
        // Twelve slots take 30 degrees each, and 2880 is eight full turns: slot 3 rests at -90 -
        // 2880 = -2970. The starting angle has no part in the result.
        EXPECT_NEAR(p.wheel->transform().localRotation(), -30.0f * slot - 2880, 1e-3) << "from " << start;
        host.DestroyAll();
    }
}

TEST_F(ArenaWheel, ASpinCutShortByTheEndOfTheGameKeepsItsReward) {
    auto& p = OpenWheel();
    p._normalItemPos.listNormalItem = std::vector<int>(11, static_cast<int>(Normal::Coin_1000));
    p._currentSpecialItem = Special::Typhoon;
    Prefs::SetInt("TyphoonisUnlocked", 1);
    p.inventory().GetData();
    const int coins = game::PlayerPrefManager::GetCoin();
    p.StartSpinOne();
    int slot = p.lastSlot();
    Frames(3);
    // The process dies mid-turn: what was flushed is what the next start sees.
    std::string path = store.path();
    host.DestroyAll();
    store.Close();
    // A second store on the same file sees only what was written to disk, not what the first one
    // held in memory.
    mc::KeyValueStore reopened;
    ASSERT_TRUE(reopened.Open(path));
    // Either outcome is possible, so both are covered: slot 0 pays ammunition for the gun already
    // owned, and the others pay 1000 coins.
    if (slot == 0) {
        EXPECT_GT(reopened.GetInt("Typhoon_CurrentBullet", 0), 0);
    } else {
        EXPECT_EQ(reopened.GetInt("USER_DATA_DOLLAR", 0), coins + 1000);
    }
    reopened.Close();
    // The fixture's store goes back on its file only after the second one has let go of it.
    ASSERT_TRUE(store.Open(path));
}

TEST_F(ArenaWheel, APressWhileTheWheelTurnsIsIgnoredAndARefreshCharges) {
    auto& p = OpenWheel();
    p.StartSpinOne();
    int first = p.lastSlot();
    Frames(5);
    const std::string layout = Prefs::GetString("normalItemPos");
    p.StartSpinOne();
    EXPECT_EQ(p.lastSlot(), first);
    // The refresh is tried only once the wheel has come to rest.
    Seconds(5);
    // Money is counted apart from coins and starts at 0 here, so the charge shows as -1.
    ASSERT_EQ(game::PlayerPrefManager::GetMoney(), 0);
    p.OnClickRefresh();
    EXPECT_EQ(game::PlayerPrefManager::GetMoney(), -1) << "charged even with nothing to pay";
    EXPECT_TRUE(p._normalItemPos.Valid());
    EXPECT_EQ(Prefs::GetString("normalItemPos"), layout) << "a refresh is not stored";
}

TEST_F(ArenaWheel, TheRefreshDrawFollowsTheWeights) {
    auto& p = OpenWheel();
    std::map<int, int> counts;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) counts[static_cast<int>(p.DrawSpecialItem())]++;
    const auto& info = p.wheelData()->specialItemInfo;
    // An item's chance is its weight over the sum of the first twelve: a weight of 2 in a total of
    // 40 is due 0.05, or 1000 of the 20000 draws.
    float total = 0;
    for (int k = 0; k < 12; ++k) total += info[static_cast<size_t>(k)].refreshRatio;
    for (int k = 0; k < 12; ++k)
        EXPECT_NEAR(counts[k] / double(draws), info[static_cast<size_t>(k)].refreshRatio / total, 0.015) << k;
    // Reading counts[k] above adds missing keys, but only for 0 to 11, so an entry for 12 could
    // come only from a draw.
    EXPECT_EQ(counts.count(12), 0u) << "the thirteenth is never drawn";
}

class ArenaMenu : public ArenaTest {
protected:
    template <class P>
    P* Panel(const char* name, mc::GameObject& root) {
        mc::GameObject& o = host.CreateObject(name, &root.transform());
        // The returned pointer belongs to the host's object and is no longer valid after
        // DestroyAll.
        P* p = &o.AddComponent<P>();
        o.SetActive(false);
        return p;
    }
};

TEST_F(ArenaMenu, ThePanelsOpenFromTheMainPanelAndTheBackKeyClosesTheTopOne) {
    // Both amounts are stored before the menu wakes, because the texts are checked right after
    // activation with no frame in between.
    game::Prefs::SetInt("USER_DATA_DOLLAR", 1234);
    game::Prefs::SetInt("money", 7);
    mc::GameObject& root = host.CreateObject("Menu");
    root.SetActive(false);
    auto& menu = root.AddComponent<NewMode::MainMenuController>();
    menu.txtCoin = &host.CreateObject("Coin", &root.transform()).AddComponent<mc::Text>();
    menu.txtMoney = &host.CreateObject("Money", &root.transform()).AddComponent<mc::Text>();
    auto* main = Panel<NewMode::PanelMainMenu>("Main", root);
    auto* setting = Panel<NewMode::BasePanelUI>("Setting", root);
    auto* mission = Panel<NewMode::BasePanelUI>("Mission", root);
    menu.pnlMainMenu = main;
    menu.pnlSetting = setting;
    menu.pnlMission = mission;
    root.SetActive(true);
    EXPECT_EQ(menu.txtCoin->text(), "1234");
    EXPECT_EQ(menu.txtMoney->text(), "7");
    menu.OpenMenu();
    EXPECT_TRUE(main->showing());
    main->OnClickSetting();
    main->OnClickMission();
    EXPECT_TRUE(setting->showing());
    EXPECT_TRUE(mission->showing());
    // This closes the settings but leaves the mission panel open, which gives the back key
    // something to close.
    menu.CloseAllTopMenu();
    EXPECT_FALSE(setting->showing());
    EXPECT_TRUE(mission->showing());
    mc::Input::InjectKey(mc::Key::Escape, true);
    Frames(1);
    // The release gets a frame of its own, and the main panel still being open shows that one
    // press closes one panel.
    mc::Input::InjectKey(mc::Key::Escape, false);
    Frames(1);
    EXPECT_FALSE(mission->showing());
    EXPECT_TRUE(main->showing());
    main->OnClickBack();
    EXPECT_FALSE(main->showing());
    host.DestroyAll();
    EXPECT_FALSE(NewMode::MainMenuController::instance) << "cleared when the menu goes";
}

}  // namespace
}  // namespace mctest
