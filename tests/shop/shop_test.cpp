// The shop as shipped: buying and selecting characters, gun upgrades level by level, the tabs and
// the way back from each entry point, the first-visit tutorial and the character trial's panel.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Time.h"
#include "game/level/GameController.h"
#include "game/player/PlayerControl.h"
#include "game/player/PlayerHealth.h"
#include "profile/SaveKeys.h"
#include "rewards/RewardedVideo.h"
#include "shop/MoneyView.h"
#include "shop/ShopView.h"
#include "shop/TryCharacter.h"
#include "tests/rewards/RewardsFixture.h"
#include "tests/shop/ShopScene.h"

namespace {

namespace keys = game::SaveKeys;
using game::Context;
using game::GameController;
using game::Prefs;

constexpr const char* kVesna = "com.quillfen.marrowcrest.character2";    // 1500 coins, bonus 200, shield 1
constexpr const char* kKestrel = "com.quillfen.marrowcrest.character7";  // not sold: granted by zone targets
const std::string kCharacters = "Pages/Characters/";
const std::string kGuns = "Pages/Guns/";

class Shop : public mctest::ShopScene {
protected:
    /// A save past the first visit, with `coins`.
    static std::function<void()> Visited(int coins) {
        return [coins] {
            keys::FirstTimeGoShop.Set();
            keys::USER_DATA_DOLLAR.Set(coins);
        };
    }
};

/// An int row of the save file as another reader sees it; -1 when absent.
int StoredInt(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    int value = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &q, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(q) == SQLITE_ROW) value = sqlite3_column_int(q, 0);
        }
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return value;
}

TEST_F(Shop, BuyingACharacterNeedsItsWholePriceAndGivesItsBonus) {
    struct Case {
        int coins;
        bool bought;
        int left;
        std::string message;
    };
    for (const Case& k : {Case{1500, true, 200, "You have received:\nVesna and 200 coins."},
                          Case{1499, false, 1499, "You don't have enough coins to buy!"}}) {
        SCOPED_TRACE(k.coins);
        mctest::ResetContextRecord();
        ASSERT_TRUE(Open(Visited(k.coins)));
        ShowCharacter(kVesna);
        EXPECT_EQ(characters()->shownPanel(), game::CharacterView::kBuy);
        Press(kCharacters + "Details/BuyPanel/CoinBuy");
        EXPECT_EQ(box().message(), k.message);
        EXPECT_EQ(GameController::GetDollar(), k.left);
        EXPECT_EQ(game::ShopController::HaveProductIDCache(kVesna), k.bought);
        // A bought character with a bonus is selected at once; the wallet label follows.
        EXPECT_EQ(characters()->shownPanel(),
                  k.bought ? game::CharacterView::kSelected : game::CharacterView::kBuy);
        EXPECT_EQ(Context::currentPage(), k.bought ? 1 : 0);
        EXPECT_EQ(Context::Id, k.bought ? "character2" : "");
        EXPECT_EQ(At("Wallet/Coins/Count")->GetComponent<mc::Text>()->text(), std::to_string(k.left));
        EXPECT_FALSE(Context::JustBought);
        CloseScene();
    }
}

TEST_F(Shop, ABoughtCharacterIsInTheSaveBeforeTheMessageShows) {
    mctest::TempDir dir;
    std::string path = dir.File("profile.db");
    ASSERT_TRUE(store.Open(path));
    ASSERT_TRUE(Open(Visited(2000)));
    ShowCharacter(kVesna);
    Press(kCharacters + "Details/BuyPanel/CoinBuy");
    ASSERT_EQ(box().message(), "You have received:\nVesna and 200 coins.");
    // Another program reading the file now (the game restarted after a kill) sees the purchase whole.
    // It reads the file itself: a second copy of the game is refused the save while this one runs.
    EXPECT_EQ(StoredInt(path, keys::SkinID(kVesna)), 1);
    EXPECT_EQ(StoredInt(path, "USER_DATA_DOLLAR"), 700);
    host.DestroyAll();
    host.SetStore(nullptr);
    store.Close();
    // And a restarted shop shows it owned.
    ASSERT_TRUE(store.Open(path));
    host.SetStore(&store);
    ASSERT_TRUE(host.scenes().LoadNow("Shop"));
    Frames(30);
    ShowCharacter(kVesna);
    EXPECT_NE(characters()->shownPanel(), game::CharacterView::kBuy);
}

TEST_F(Shop, ACharacterPageShowsWhatTheCatalogueSays) {
    ASSERT_TRUE(Open(Visited(0)));
    // Nothing stored: the first character, selected and scrolled to.
    EXPECT_EQ(characters()->_currentSkinData, &characters()->_characterDatabase->skinList[0]);
    EXPECT_EQ(characters()->shownPanel(), game::CharacterView::kSelected);
    auto text = [&](const std::string& path) {
        return At(kCharacters + path)->GetComponent<mc::Text>()->text();
    };
    ShowCharacter("com.quillfen.marrowcrest.character3");  // Brannoc: 20 % off, shield 1, bonus 300
    EXPECT_EQ(text("Details/Mark/Label"), "-20%");
    EXPECT_TRUE(At(kCharacters + "Details/Mark")->activeSelf());
    EXPECT_EQ(text("Details/Shield/Label"), "Shield bonus : +1");
    EXPECT_EQ(text("Details/Bonus/Label"), "Bonus : + 300");
    EXPECT_EQ(text("Roster/Name"), "Brannoc");
    EXPECT_EQ(text("Details/BuyPanel/CoinBuy/Price"), "2500");
    ShowCharacter("com.quillfen.marrowcrest.character5");
    EXPECT_EQ(text("Details/Mark/Label"), "HOT");
    // Not sold and not granted: the buy panel without its coin button.
    ShowCharacter(kKestrel);
    EXPECT_EQ(characters()->shownPanel(), game::CharacterView::kBuy);
    EXPECT_FALSE(At(kCharacters + "Details/BuyPanel/CoinBuy")->activeSelf());
    EXPECT_FALSE(At(kCharacters + "Details/Bonus")->activeSelf());
    // Granted by a zone target ("Free" + its own id): selectable without a purchase.
    Prefs::SetInt("Freecharacter7", 1);
    ShowCharacter(kKestrel);
    EXPECT_EQ(characters()->shownPanel(), game::CharacterView::kSelect);
    // Four lit stars of five.
    auto& starsRow = characters()->_starItem;
    ASSERT_EQ(starsRow.size(), 5u);
    EXPECT_EQ(starsRow[3]->color(), (mc::Color{1, 1, 1, 1}));
    EXPECT_EQ(starsRow[4]->color(), (mc::Color{0, 0, 0, 1}));
}

TEST_F(Shop, TheSelectedCharacterIsTheOneTheNextLevelCreates) {
    ASSERT_TRUE(Open([] {
        keys::FirstTimeGoShop.Set();
        Prefs::SetInt(keys::SkinID(kVesna), 1);
    }));
    ShowCharacter(kVesna);
    Press(kCharacters + "Details/SelectPanel/Select");
    EXPECT_EQ(characters()->shownPanel(), game::CharacterView::kSelected);
    EXPECT_EQ(keys::CURRENT_PAGE.Get(), 1);
    EXPECT_EQ(keys::sex.Get(), 1);
    ASSERT_TRUE(host.scenes().LoadNow("TestLevel"));
    Frames(5);
    mc::GameObject* player = host.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    auto* skeleton = player->GetComponentInChildren<mc::SkeletonAnimation>();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->skinName(), "vesna");
    EXPECT_EQ(player->GetComponent<game::PlayerHealth>()->maxHealth, 4);
}

TEST_F(Shop, AGunIsUpgradedLevelByLevelToItsTopAndNoFurther) {
    // The Rattler's four upgrades cost 200, 600, 1200 and 2400.
    ASSERT_TRUE(Open(Visited(4400)));
    const game::GunData& gun = ShowGun("BulletM");
    auto text = [&](const std::string& path) { return At(kGuns + path)->GetComponent<mc::Text>()->text(); };
    int coins = 4400;
    for (int level = 0; level < 4; ++level) {
        SCOPED_TRACE(level);
        int price = gun.gunList[static_cast<size_t>(level)].money;
        EXPECT_EQ(text("Details/Upgrade/Button/Price"), std::to_string(price));
        EXPECT_EQ(text("Details/Ammo"), std::to_string(gun.gunList[static_cast<size_t>(level)].cap));
        Press(kGuns + "Details/Upgrade/Button");
        coins -= price;
        EXPECT_EQ(GameController::GetDollar(), coins);
        EXPECT_EQ(gun.StoredIndex(), level + 1);
        EXPECT_EQ(guns()->levels[static_cast<size_t>(level)]->sprite(), guns()->onSprite.sprite);
        EXPECT_TRUE(At(kGuns + "Details/Burst")->activeSelf());
    }
    EXPECT_EQ(coins, 0);
    EXPECT_FALSE(At(kGuns + "Details/Upgrade")->activeSelf());
    EXPECT_TRUE(At(kGuns + "Details/Max")->activeSelf());
    EXPECT_EQ(At(kGuns + "Details/Special")->GetComponent<mc::Text>()->color(), (mc::Color{1, 1, 1, 1}));
    // Past the top: refused without a word, even with coins to spare.
    keys::USER_DATA_DOLLAR.Set(5000);
    int shown = box().shownCount();
    guns()->OnClickUpgradeButton();
    EXPECT_EQ(gun.StoredIndex(), 4);
    EXPECT_EQ(GameController::GetDollar(), 5000);
    EXPECT_EQ(box().shownCount(), shown);
}

TEST_F(Shop, AnUpgradeOneCoinShortIsRefusedAndLeadsToTheCoinTab) {
    ASSERT_TRUE(Open(Visited(199)));
    const game::GunData& gun = ShowGun("BulletM");
    EXPECT_EQ(tabs()->currentTab(), 1);
    Press(kGuns + "Details/Upgrade/Button");
    EXPECT_EQ(box().message(), "You don't have enough money to upgrade!");
    EXPECT_EQ(GameController::GetDollar(), 199);
    EXPECT_EQ(gun.StoredIndex(), 0);
    // The message's OK (answered at once by the logging box) opens the coin page.
    EXPECT_EQ(tabs()->currentTab(), 2);
    Frames(1);
    EXPECT_TRUE(At("Pages/Coins")->activeSelf());
    EXPECT_FALSE(At("Pages/Guns")->activeSelf());
}

TEST_F(Shop, AnUpgradeChangesAmmunitionAndBulletLifetimeInTheLevels) {
    ASSERT_TRUE(Open(Visited(800)));
    ShowGun("BulletM");
    Press(kGuns + "Details/Upgrade/Button");
    Press(kGuns + "Details/Upgrade/Button");
    ASSERT_EQ(GameController::GetDollar(), 0);
    ASSERT_TRUE(host.scenes().LoadNow("TestLevel"));
    Frames(5);
    auto* player = host.FindObjectOfType<game::PlayerControl>();
    ASSERT_NE(player, nullptr);
    player->ChangeGun(static_cast<int>(game::PlayerControl::BulletType::BulletM));
    EXPECT_EQ(player->_currentBulletNumber, 100);  // level 2's cap
    EXPECT_FLOAT_EQ(player->_autodestroyTimeOfBullet, 0.7f);
}

TEST_F(Shop, EachEntryPointOpensItsTab) {
    // The pause panel asks for tab 1, the main menu's coin button for 2; every visit after the first.
    for (int tab : {0, 1, 2}) {
        SCOPED_TRACE(tab);
        Context::TabInShop = tab;
        ASSERT_TRUE(Open(Visited(0)));
        EXPECT_EQ(tabs()->currentTab(), tab);
        EXPECT_EQ(At("Pages/Characters")->activeSelf(), tab == 0);
        EXPECT_EQ(At("Pages/Guns")->activeSelf(), tab == 1);
        EXPECT_EQ(At("Pages/Coins")->activeSelf(), tab == 2);
        CloseScene();
    }
    // The first visit keeps the guns tab its tutorial needs; "TutorialShow" = 1 skips the tutorial.
    Context::TabInShop = 2;
    ASSERT_TRUE(Open());
    EXPECT_EQ(tabs()->currentTab(), 1);
    CloseScene();
    ASSERT_TRUE(Open([] { keys::TutorialShow.Set(1); }));
    EXPECT_EQ(tabs()->currentTab(), 2);
    EXPECT_FALSE(tutorial()->isShowing());
    EXPECT_EQ(GameController::GetDollar(), 0);
}

TEST_F(Shop, ThePausePanelOpensTheShopAndTheBackKeyReturnsToTheLevel) {
    ASSERT_TRUE(Open({}, "TestLevel", 60));
    GameController* gc = GameController::instance.get();
    ASSERT_NE(gc, nullptr);
    gc->OnClickPause();
    Frames(40);
    ASSERT_EQ(mc::Time::timeScale(), 0);
    mc::Transform* shopButton = host.Find("HUD")->transform().Find("PausePanel/Shop");
    ASSERT_NE(shopButton, nullptr);
    shopButton->gameObject().GetComponent<mc::Button>()->Click();
    EXPECT_EQ(Context::currentScene, "TestLevel");
    EXPECT_EQ(Context::TabInShop, 1);
    EXPECT_EQ(game::LoadingController::destinationSceneName, "Shop");
    Frames(1);
    EXPECT_EQ(host.scenes().activeName(), "Loading");
    EXPECT_EQ(mc::Time::timeScale(), 1) << "the paused level gave the clock back";
    // The loading scene brings the shop; here it is loaded as the loading scene would.
    keys::FirstTimeGoShop.Set();
    ASSERT_TRUE(host.scenes().LoadNow("Shop"));
    Frames(30);
    EXPECT_EQ(tabs()->currentTab(), 1);
    BackKey();
    EXPECT_EQ(host.scenes().activeName(), "Loading");
    EXPECT_EQ(game::LoadingController::destinationSceneName, "TestLevel");
}

TEST_F(Shop, TheBackKeyReturnsToTheSceneThatOpenedTheShop) {
    struct Case {
        std::string from;
        std::string loaded;
        std::string destination;
    };
    for (const Case& k : {Case{"", "MainMenu", ""}, Case{"Start", "Loading", "Start"},
                          Case{"MainMenu", "Loading", "MainMenu"}, Case{"MainGame", "Loading", "MainGame"}}) {
        SCOPED_TRACE(k.from);
        Context::currentScene = k.from;
        game::LoadingController::destinationSceneName.clear();
        ASSERT_TRUE(Open(Visited(0)));
        BackKey();
        EXPECT_EQ(host.scenes().activeName(), k.loaded);
        EXPECT_EQ(game::LoadingController::destinationSceneName, k.destination);
        CloseScene();
    }
}

TEST_F(Shop, EachEntryPointsOwnButtonOpensItsTabAndTheBackKeyLeadsBackThere) {
    // The shipped start scene and main menu, their own buttons pressed: the shop opens on the tab
    // that button asks for (the start scene asks for none: the default guns tab) and the back key
    // goes back through the loading screen to the scene the button was on.
    struct Case {
        const char* scene;
        const char* call;
        int arg;
        int tab;
    };
    const Case cases[] = {{"Start", "OnClickShopButton", 0, 1},
                          {"MainMenu", "OnClickButtonShop", 0, 0},
                          {"MainMenu", "OnClickButtonShop", 1, 1},
                          {"MainMenu", "OnClickButtonShop", 2, 2}};
    standIns = {"Loading"};
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.scene << " " << k.call << "(" << k.arg << ")");
        mctest::ResetContextRecord();
        game::LoadingController::destinationSceneName.clear();
        ASSERT_TRUE(Open(Visited(0), k.scene, 90));
        mc::Button* button = nullptr;
        for (mc::Button* b : All<mc::Button>())
            for (const mc::BoundCall& call : b->onClick.bound)
                if (call.call == k.call &&
                    (std::string_view(k.call) != "OnClickButtonShop" || call.arg.i == k.arg))
                    button = b;
        ASSERT_NE(button, nullptr) << "the scene has the button";
        button->Click();
        Frames(30);
        ASSERT_EQ(host.scenes().activeName(), "Shop");
        EXPECT_EQ(tabs()->currentTab(), k.tab);
        EXPECT_EQ(Context::currentScene, k.scene);
        BackKey();
        EXPECT_EQ(host.scenes().activeName(), "Loading");
        EXPECT_EQ(game::LoadingController::destinationSceneName, k.scene);
        CloseScene();
    }
}

TEST_F(Shop, TheFirstVisitTeachesAnUpgradeOnceAndTopsCoinsUpOnce) {
    for (int coins : {37, 500}) {
        SCOPED_TRACE(coins);
        ASSERT_TRUE(Open([coins] { keys::USER_DATA_DOLLAR.Set(coins); }));
        int topped = coins < 200 ? 200 : coins;
        EXPECT_EQ(GameController::GetDollar(), topped);
        ASSERT_TRUE(tutorial()->isShowing());
        EXPECT_EQ(tabs()->currentTab(), 1);
        // The highlighted upgrade button sits over the backdrop; the back key waits for it.
        mc::GameObject* upgrade = tutorial()->BuyBtn.get();
        EXPECT_EQ(upgrade->transform().parent(), &tutorial()->transform());
        BackKey();
        EXPECT_EQ(host.scenes().activeName(), "Shop");
        upgrade->GetComponent<mc::Button>()->Click();
        EXPECT_EQ(GameController::GetDollar(), topped - 200);
        EXPECT_EQ(upgrade->transform().parent(), &tutorial()->PanelBuy->transform());
        EXPECT_TRUE(tutorial()->GetAllowBack());
        BackKey();
        EXPECT_EQ(host.scenes().activeName(), "MainMenu");
        EXPECT_TRUE(keys::FirstTimeGoShop.Get());
        // The second visit: no tutorial, no top-up.
        keys::USER_DATA_DOLLAR.Set(10);
        ASSERT_TRUE(host.scenes().LoadNow("Shop"));
        Frames(30);
        EXPECT_FALSE(tutorial()->isShowing());
        EXPECT_EQ(GameController::GetDollar(), 10);
        CloseScene();
    }
}

TEST_F(Shop, TheTrialPanelShowsACharacterAndAnswersThatNoVideoIsThere) {
    ASSERT_TRUE(Open([] {
        keys::FirstTimeGoShop.Set();
        keys::KeyCharacter.Set("10");
    }));
    game::TryCharacter* trial = game::TryCharacter::instance.get();
    ASSERT_NE(trial, nullptr);
    // Created over a short record: padded to the eight characters of the catalogue.
    EXPECT_EQ(keys::KeyCharacter.Get(), "10000000");
    trial->BoughtItemAtIndex(3);
    EXPECT_EQ(keys::KeyCharacter.Get(), "10010000");

    EXPECT_FALSE(trial->IsOpeningPanel());
    ShowCharacter(kVesna);
    Press(kCharacters + "Details/BuyPanel/Try");
    ASSERT_TRUE(trial->IsOpeningPanel());
    EXPECT_EQ(trial->nameText->text(), "Vesna");
    EXPECT_EQ(trial->shieldText->text(), "Shield bonus : +1");
    EXPECT_FALSE(trial->states.empty());
    for (const char* expected :
         {"No videos to show!", "No videos to show!", "No videos to show, try later!"}) {
        trial->OnClickTry();
        EXPECT_EQ(box().message(), expected);
    }
    // The back key closes the panel first and stays in the shop.
    BackKey();
    EXPECT_FALSE(trial->IsOpeningPanel());
    trial->OnClickBackBtn();
    EXPECT_EQ(trial->counter, 0);
    trial->OnClickTry();
    EXPECT_EQ(box().message(), "No videos to show!");
    // Nothing is granted: the selection and the coins stay.
    EXPECT_EQ(Context::Id, "");
    EXPECT_EQ(keys::istry.Get(), 0);
}

/// Installs a test video provider for one test and takes it out again.
struct VideoProviderScope {
    mctest::TestVideoProvider provider;
    explicit VideoProviderScope(mctest::TestVideoProvider::Outcome outcome) {
        provider.outcome = outcome;
        game::RewardedVideo::SetProvider(&provider);
    }
    ~VideoProviderScope() { game::RewardedVideo::SetProvider(nullptr); }
};

using Outcome = mctest::TestVideoProvider::Outcome;

TEST_F(Shop, TheFreeCoinOfferAsksTheVideoServiceAndGrantsOnceForAWatchedVideo) {
    // Without a provider the offer gives no feedback at all.
    ASSERT_TRUE(Open(Visited(5)));
    EXPECT_EQ(At("Pages/Coins/Offer/Amount")->GetComponent<mc::Text>()->text(), "200");
    OpenTab(2);
    int shown = box().shownCount();
    Press("Pages/Coins/Offer/Watch");
    EXPECT_EQ(box().shownCount(), shown);
    EXPECT_EQ(GameController::GetDollar(), 5);
    CloseScene();

    struct Case {
        Outcome outcome;
        int coins;            // after the press
        const char* message;  // the box's answer; null: none
    };
    for (const Case& k :
         {Case{Outcome::Complete, 205, "You have received:\n200 COINS"},
          Case{Outcome::Cancel, 5, "Video was cancelled!"}, Case{Outcome::Fail, 5, nullptr}}) {
        SCOPED_TRACE(static_cast<int>(k.outcome));
        VideoProviderScope video(k.outcome);
        ASSERT_TRUE(Open(Visited(5)));
        OpenTab(2);
        shown = box().shownCount();
        Press("Pages/Coins/Offer/Watch");
        ASSERT_EQ(video.provider.asked, std::vector<game::VideoPlace>{game::VideoPlace::ShopFreeCoins});
        video.provider.CloseAgain();  // a second close report grants nothing more
        EXPECT_EQ(GameController::GetDollar(), k.coins);
        if (k.message) {
            EXPECT_EQ(box().message(), k.message);
        } else {
            EXPECT_EQ(box().shownCount(), shown);
        }
        if (k.outcome == Outcome::Complete) {
            game::ShopView* view = host.FindObjectOfType<game::ShopView>(true);
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->moneyText->text(), "205") << "the shop's coin label shows the grant";
        }
        CloseScene();
    }
}

TEST_F(Shop, TheTrialAsksTheVideoServiceAndAWatchedVideoStartsTheTrial) {
    struct Case {
        Outcome outcome;
        bool trial;           // the character on show is worn for a trial
        const char* message;  // the box's last answer
    };
    for (const Case& k :
         {Case{Outcome::Complete, true, nullptr}, Case{Outcome::Cancel, false, "Video was cancelled!"},
          Case{Outcome::Fail, false, "No videos to show!"}}) {
        SCOPED_TRACE(static_cast<int>(k.outcome));
        VideoProviderScope video(k.outcome);
        ASSERT_TRUE(Open(Visited(0)));
        game::TryCharacter* trial = game::TryCharacter::instance.get();
        ASSERT_NE(trial, nullptr);
        const game::SkinData& vesna = ShowCharacter(kVesna);
        Press(kCharacters + "Details/BuyPanel/Try");
        ASSERT_TRUE(trial->IsOpeningPanel());
        const int shown = box().shownCount();
        trial->OnClickTry();
        ASSERT_EQ(video.provider.asked, std::vector<game::VideoPlace>{game::VideoPlace::CharacterTrial});
        video.provider.CloseAgain();
        EXPECT_EQ(Context::Id, k.trial ? vesna.inApp.id : std::string());
        EXPECT_EQ(keys::istry.Get(), k.trial ? 1 : 0);
        EXPECT_EQ(trial->IsOpeningPanel(), !k.trial) << "the trial closes its panel";
        if (k.message) {
            EXPECT_EQ(box().message(), k.message);
        } else {
            EXPECT_EQ(box().shownCount(), shown) << box().message();
        }
        trial->OnClickBackBtn();
        CloseScene();
        mctest::ResetContextRecord();
    }
}

}  // namespace
