/*
 * Checks the player's saved data by writing through one route and reading through another. In the
 * fixture cases the wallet, arena, settings and context accessors work on the shared store, so a
 * value placed under a raw text key must show through its accessor, and a value set by an accessor
 * must appear under that key. Confirm boxes go through a replaceable provider with a logging box
 * as the fallback. The last test builds its own store and host on a real file, because durability
 * only shows once that file is opened again.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/level/GameController.h"
#include "profile/Analytics.h"
#include "profile/Context.h"
#include "profile/KeyStringUtils.h"
#include "profile/PlayerPrefManager.h"
#include "profile/Prefs.h"
#include "profile/SaveKeys.h"
#include "profile/ZoneKeys.h"
#include "tests/profile/ProfileFixture.h"

namespace {

using game::Context;
using game::GameController;
using game::PlayerPrefManager;
using game::Prefs;
namespace keys = game::SaveKeys;

class ProfileStore : public mctest::ProfileTest {};

// The readers are kept as callables so that one table can run twice, first on an untouched store
// and then after a delete-all.
TEST_F(ProfileStore, EmptyStoreGivesEveryDefault) {
    struct Case {
        const char* what;
        // Returning double lets int, bool and float getters share one column, and every int is
        // exact in a double.
        std::function<double()> read;
        double expected;
    };
    const std::vector<Case> cases = {
        {"coins", [] { return GameController::GetDollar(); }, 0},
        {"hearts", [] { return GameController::GetHearts(); }, 0},
        {"arena coins", [] { return PlayerPrefManager::GetCoin(); }, 0},
        {"arena money", [] { return PlayerPrefManager::GetMoney(); }, 0},
        {"zone 1 open flag", [] { return keys::zone0.Get(); }, 0},
        {"zone 2 open flag", [] { return Prefs::GetInt(game::ZoneKeys::UnlockOfIndex(1), 0); }, 0},
        {"zone 1 progress", [] { return keys::MISSIONPROGRESS.Get(); }, 0},
        {"zone 1 checkpoint", [] { return keys::CHECKPOINT_NUMBER.Get(); }, -1},
        {"zone cursor", [] { return keys::Czone.Get(); }, 0},
        {"selected character", [] { return Context::currentPage(); }, 0},
        {"like pressed", [] { return Context::isOpenedLike(); }, 0},
        {"voice", [] { return keys::sex.Get(); }, 0},
        {"all guns at top", [] { return keys::max.Get(); }, 0},
        {"daily day", [] { return keys::dailyDay.Get(); }, 1},
        {"day rewarded", [] { return keys::DayRewarded.Get(); }, 0},
        {"rating count", [] { return keys::RATING_OPENED_COUNT.Get(); }, 0},
        {"music", [] { return keys::music.Get(); }, 1},
        {"sound", [] { return keys::sound.Get(); }, 1},
        {"first play version", [] { return game::Analytics::FirstPlay_Version(); }, -1},
        {"tutorial step", [] { return keys::IndexStep.Get(); }, 0},
        {"arena health", [] { return keys::NEW_MODE_PLAYER_HEALTH.Get(); }, 100},
        {"continues used", [] { return keys::countTimeDie.Get(); }, 0},
        {"trial running", [] { return keys::istry.Get(); }, 0},
        {"shop tutorial done", [] { return keys::FirstTimeGoShop.Get(); }, 0},
        {"controls tutorial done", [] { return keys::FirstTime.Get(); }, 0},
        {"menu tutorial done", [] { return keys::FirstMainMenu.Get(); }, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.read(), c.expected) << c.what;
    // This has to come before the first write below, or the flag would say nothing about the
    // reads.
    EXPECT_FALSE(store.dirty()) << "reading defaults writes nothing";

    // Delete-all brings the first run back.
    GameController::AddDollar(900);
    GameController::AddHearts(2);
    // Checkpoint, daily day and music have defaults other than zero (-1, 1 and 1), so a wipe that
    // merely zeroed the values would fail on these rows.
    keys::CHECKPOINT_NUMBER.Set(3);
    keys::dailyDay.Set(4);
    keys::music.Set(0);
    keys::FirstTimeGoShop.Set();
    Context::SetCurrentPage(5);
    Prefs::DeleteAll();
    for (const Case& c : cases) EXPECT_EQ(c.read(), c.expected) << "after delete-all: " << c.what;

    struct TextCase {
        const char* what;
        std::string value;
        const char* expected;
    };
    // The texts are read when this array is built, which is after the delete-all, so they too are
    // the values of an empty store.
    const TextCase texts[] = {
        {"control sizes", keys::CONFIG_CONTROLLER_SIZE.Get(), "0.3/0.3/0.3/0.3"},
        {"control positions", keys::CONFIG_CONTROLLER_POS.Get(), ""},
        {"default bullet", keys::DefaultBullet.Get(), ""},
    };
    for (const TextCase& t : texts) EXPECT_EQ(t.value, t.expected) << t.what;
}

// The constant is called USER_DATA_HEARTS but its text is the singular USER_DATA_HEART. Saves are
// looked up by the text, so changing it would leave the hearts of existing saves unread; the
// plural form must not appear as a key.
TEST_F(ProfileStore, KeyNamesAreTheStoredTexts) {
    using K = game::KeyStringUtils;
    EXPECT_EQ(K::USER_DATA_HEARTS, "USER_DATA_HEART");
    EXPECT_EQ(K::USER_DATA_DOLLAR, "USER_DATA_DOLLAR");
    EXPECT_EQ(K::CONFIG_CONTROLLER_DEFAULT_POS_NEW, "CONFIG_CONTROLLER_DEFAULT_POS_NEW");
    GameController::AddHearts(3);
    EXPECT_EQ(store.GetInt("USER_DATA_HEART", -1), 3);
    EXPECT_FALSE(store.HasKey("USER_DATA_HEARTS"));
    GameController::AddDollar(7);
    EXPECT_EQ(store.GetInt("USER_DATA_DOLLAR", -1), 7);
}

TEST_F(ProfileStore, SubtractRefusesWhatTheBalanceCannotCover) {
    struct Case {
        int balance;
        int amount;
        bool paid;
        int after;
    };
    // The edges are a price one above the balance, a price equal to it, and a free item on an
    // empty wallet, which counts as paid. Taking -20 from 100 by plain arithmetic would give 120,
    // so a negative amount is refused.
    const Case cases[] = {
        {100, 101, false, 100}, {100, 100, true, 0}, {100, 40, true, 60},
        {0, 1, false, 0},       {0, 0, true, 0},     {100, -20, false, 100},  // a negative price: refused
    };
    for (const Case& c : cases) {
        // Writing both balances directly makes each row independent of what the row before it left
        // behind.
        store.SetInt("USER_DATA_DOLLAR", c.balance);
        store.SetInt("USER_DATA_HEART", c.balance);
        GameController::_currentGoldChest = 500;
        EXPECT_EQ(GameController::SubtractDollar(c.amount), c.paid) << c.balance << " - " << c.amount;
        EXPECT_EQ(GameController::GetDollar(), c.after) << c.balance << " - " << c.amount;
        // The expected counter follows the coin payment: 500 with a paid 40 gives 460, and a
        // refused 101 leaves 500. It is read before the hearts are spent, so only the coin call
        // can have moved it.
        EXPECT_EQ(GameController::_currentGoldChest, c.paid ? 500 - c.amount : 500)
            << "the level's earnings stay the same when coins are spent";
        EXPECT_EQ(GameController::SubtractHearts(c.amount), c.paid)
            << "hearts " << c.balance << " - " << c.amount;
        EXPECT_EQ(GameController::GetHearts(), c.after);
    }
}

// A negative coin balance may be stored (an add below zero), but it reads as nothing; hearts and the
// arena's money keep what is stored.
TEST_F(ProfileStore, AddBelowZeroReadsAsNothingAndNeverWraps) {
    // 30 - 100 is below zero, so the balance reads as 0 and cannot pay even 1.
    GameController::AddDollar(30);
    GameController::AddDollar(-100);
    EXPECT_EQ(GameController::GetDollar(), 0);
    EXPECT_FALSE(GameController::SubtractDollar(1));
    GameController::AddHearts(-2);
    EXPECT_EQ(GameController::GetHearts(), -2);
    EXPECT_FALSE(GameController::SubtractHearts(1));

    // A plain sum would pass the int range by 95; the balance stops at INT_MAX instead.
    store.SetInt("USER_DATA_DOLLAR", INT_MAX - 5);
    GameController::AddDollar(100);
    EXPECT_EQ(GameController::GetDollar(), INT_MAX);
    // The stored value is first read as 0, so the sum is 0 - 100 and stays far from INT_MIN.
    // Starting from the raw number would overflow.
    store.SetInt("USER_DATA_DOLLAR", INT_MIN + 5);
    GameController::AddDollar(-100);
    EXPECT_EQ(GameController::GetDollar(), 0);
    EXPECT_EQ(store.GetInt("USER_DATA_DOLLAR"), -100) << "the add starts from the balance as read";

    // Hearts still stand at -2 here, so exactly 100000 shows that the result is not 100000 added
    // to the stored count.
    GameController::Cheat();
    EXPECT_EQ(GameController::GetDollar(), 100000);
    EXPECT_EQ(GameController::GetHearts(), 100000);
}

// Both classes work on one balance: 250 + 50 gives 300 through either getter, and spending 120
// leaves 180 for both. Money has its own key, where 3 - 1 leaves 2 without touching the coins.
TEST_F(ProfileStore, ArenaCoinsAreTheWalletCoins) {
    GameController::AddDollar(250);
    PlayerPrefManager::AddCoin(50);
    EXPECT_EQ(PlayerPrefManager::GetCoin(), 300);
    EXPECT_EQ(GameController::GetDollar(), 300);
    ASSERT_TRUE(GameController::SubtractDollar(120));
    EXPECT_EQ(PlayerPrefManager::GetCoin(), GameController::GetDollar());
    PlayerPrefManager::AddMoney(3);
    PlayerPrefManager::AddMoney(-1);
    EXPECT_EQ(PlayerPrefManager::GetMoney(), 2);
    EXPECT_EQ(store.GetInt("money", -1), 2);
    EXPECT_EQ(GameController::GetDollar(), 180) << "spin money is apart from coins";
}

// The stored values are chosen so that a conversion would be noticed: 0.0 would turn music off and
// the text 3 would select page 3. Getting 1 and 0 back proves that the default is used instead.
TEST_F(ProfileStore, WrongKindOfStoredValueReadsAsTheDefault) {
    store.SetString("USER_DATA_DOLLAR", "lots");
    store.SetFloat("music", 0.0f);
    store.SetString("CURRENT_PAGE", "3");
    EXPECT_EQ(GameController::GetDollar(), 0);
    EXPECT_EQ(keys::music.Get(), 1);
    EXPECT_EQ(Context::currentPage(), 0);
    EXPECT_FALSE(GameController::SubtractDollar(1));
    GameController::AddDollar(5);
    EXPECT_EQ(store.GetInt("USER_DATA_DOLLAR", -1), 5) << "the next write replaces the damaged value";
}

TEST_F(ProfileStore, ContextPropertiesLiveInTheSave) {
    Context::SetCurrentPage(4);
    EXPECT_EQ(store.GetInt("CURRENT_PAGE", -1), 4);
    EXPECT_EQ(Context::currentPage(), 4);
    struct Case {
        int stored;
        bool opened;
    };
    // Only a stored 1 counts as opened. The values 2 and -1 would be true under the usual C++
    // rule, so the getter must compare with 1 and not just test for nonzero.
    for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        store.SetInt("IS_OPENED_LIKE", c.stored);
        EXPECT_EQ(Context::isOpenedLike(), c.opened) << c.stored;
    }
    Context::SetOpenedLike(true);
    EXPECT_EQ(store.GetInt("IS_OPENED_LIKE", -1), 1);
    Context::SetOpenedLike(false);
    EXPECT_EQ(store.GetInt("IS_OPENED_LIKE", -1), 0);
}

TEST_F(ProfileStore, ContextRecordStartsAtItsInitialValues) {
    EXPECT_EQ(Context::Id, "");
    EXPECT_EQ(Context::bulletType, game::BulletType::Basic);
    EXPECT_TRUE(Context::video);
    EXPECT_FALSE(Context::isShowingPopUp);
    EXPECT_EQ(Context::TabInShop, 1);
    Context::Init();
    EXPECT_TRUE(Context::IsInit);
    struct Case {
        const char* productId;
        const char* id;
    };
    // The prefix is removed only when it matches in full. A product id made of the prefix alone
    // gives an empty id, while an id without it, or with a different one, comes back whole.
    const Case cases[] = {{"com.quillfen.marrowcrest.character3", "character3"},
                          {"character3", "character3"},
                          {"com.quillfen.marrowcrest.", ""},
                          {"com.quillfen.other.character3", "com.quillfen.other.character3"}};
    for (const Case& c : cases) EXPECT_EQ(Context::IdFromProductId(c.productId), c.id) << c.productId;
}

struct Clip {
    std::string name;
    float length;
};
// GetAnimationTime accepts a pointer to this local type, so no real animator is needed; the fake
// supplies clips() with a name and a length for each element.
struct FakeAnimator {
    std::vector<Clip> list;
    const std::vector<Clip>& clips() const { return list; }
};

TEST_F(ProfileStore, AnimationTimeTakesTheLastClipOfThatName) {
    // Show appears twice with different lengths, so 0.75 rather than 0.5 tells the last match from
    // the first.
    FakeAnimator animator{{{"Show", 0.5f}, {"Hide", 0.25f}, {"Show", 0.75f}}};
    EXPECT_FLOAT_EQ(Context::GetAnimationTime(&animator, "Show"), 0.75f);
    EXPECT_FLOAT_EQ(Context::GetAnimationTime(&animator, "Hide"), 0.25f);
    EXPECT_FLOAT_EQ(Context::GetAnimationTime(&animator, "FlyIn"), 0.0f);
    // The cast gives the null pointer an animator type, which a bare nullptr does not carry. A
    // null animator and an unknown clip name both give 0.
    EXPECT_FLOAT_EQ(Context::GetAnimationTime(static_cast<const FakeAnimator*>(nullptr), "Show"), 0.0f);
}

TEST_F(ProfileStore, LoggingConfirmBoxAnswersAcknowledgementsAndWaitsOnQuestions) {
    game::LogConfirmBox& box = Context::LogConfirm();
    // Wait leaves questions open. An acknowledgement has a single possible answer, so its callback
    // runs during the call even in this mode.
    box.autoAnswer = game::LogConfirmBox::Answer::Wait;
    EXPECT_EQ(&Context::Confirm(), &box);
    std::vector<std::string> calls;
    // The payload must be built as std::string: a bare literal would be held as const char* and
    // the any_cast in the callback would throw.
    Context::Confirm().AddMessageYes(
        "Not enough coin!",
        [&](const std::any& o) { calls.push_back("ok:" + std::any_cast<std::string>(o)); },
        std::string("shop"), "OK");
    EXPECT_EQ(calls, std::vector<std::string>{"ok:shop"});
    EXPECT_FALSE(box.isOpen());
    EXPECT_EQ(box.message(), "Not enough coin!");
    EXPECT_EQ(box.yesLabel(), "OK");

    Context::Confirm().AddMessageYesNo(
        "Do you want to quit?", [&](const std::any&) { calls.push_back("yes"); }, {},
        [&](const std::any& o) { calls.push_back("no:" + std::to_string(std::any_cast<int>(o))); }, 7, "Yes",
        "No");
    EXPECT_TRUE(box.isOpen());
    EXPECT_EQ(calls.size(), 1u) << "a question waits for an answer";
    // The no callback gets its own payload, 7, and answering closes the box, which is why the
    // following PressYes returns false and calls nothing.
    EXPECT_TRUE(box.PressNo());
    EXPECT_EQ(calls.back(), "no:7");
    EXPECT_FALSE(box.PressYes()) << "closed: no second answer";

    // With Yes the answer comes inside AddMessageYesNo, so the mode can go back to Wait before the
    // result is checked. Without that answer the last entry would still be no:7.
    box.autoAnswer = game::LogConfirmBox::Answer::Yes;
    Context::Confirm().AddMessageYesNo("Reset?", [&](const std::any&) { calls.push_back("yes"); });
    box.autoAnswer = game::LogConfirmBox::Answer::Wait;
    EXPECT_EQ(calls.back(), "yes");

    Context::Waiting().ShowWaiting();
    EXPECT_TRUE(Context::LogWaiting().isShowing());
    Context::Waiting().HideWaiting();
    EXPECT_FALSE(Context::LogWaiting().isShowing());
}

TEST_F(ProfileStore, InstalledBoxesReplaceTheLoggingOnes) {
    struct CountingBox final : game::IConfirmBox {
        int shown = 0;
        void AddMessageYes(std::string_view, game::OnDeletegateObject, std::any, std::string_view) override {
            ++shown;
        }
        void AddMessageYesNo(std::string_view, game::OnDeletegateObject, std::any, game::OnDeletegateObject,
                             std::any, std::string_view, std::string_view, bool) override {
            ++shown;
        }
    } counting;
    // The logging box outlives single tests and its count keeps growing, so the check is on the
    // difference.
    int before = Context::LogConfirm().shownCount();
    // The provider refers to the local counting box and must not be called once this test has
    // ended; the null provider installed below takes its place.
    Context::SetConfirmProvider([&]() -> game::IConfirmBox* { return &counting; });
    Context::Confirm().AddMessageYes("Video not ready!", {}, {}, "OK");
    EXPECT_EQ(counting.shown, 1);
    Context::SetConfirmProvider([]() -> game::IConfirmBox* { return nullptr; });
    Context::Confirm().AddMessageYes("fallback", {}, {}, "OK");
    EXPECT_EQ(Context::LogConfirm().shownCount(), before + 1) << "a provider without a box falls back";
}

// The flush policy, on a real save file: wallet and arena writes are durable at once; the writes
// listed without a flush wait for the next flush.
TEST(ProfileFlush, WalletWritesAreDurableAtOnceOthersWaitForTheNextFlush) {
    namespace fs = std::filesystem;
    // mkdtemp replaces the X characters in place, so the template has to be a writable array.
    char tmpl[] = "/tmp/mc-profile-XXXXXX";
    fs::path dir = mkdtemp(tmpl);
    std::string path = (dir / "profile.db").string();
    {
        // The host is declared after the store and is therefore destroyed first, while the store
        // it points to still exists. The enclosing block ends both before the file is opened
        // again.
        mc::KeyValueStore store;
        ASSERT_TRUE(store.Open(path));
        mc::Host host;
        host.SetStore(&store);
        struct Case {
            const char* what;
            std::function<void()> write;
            bool durableAtOnce;
        };
        // The rows run in order on one store and add up to the totals checked at the end: 500 -
        // 100 + 10 = 410 coins and 4 - 1 = 3 hearts.
        const std::vector<Case> cases = {
            {"AddDollar", [] { GameController::AddDollar(500); }, true},
            {"SubtractDollar", [] { ASSERT_TRUE(GameController::SubtractDollar(100)); }, true},
            {"AddHearts", [] { GameController::AddHearts(4); }, true},
            {"SubtractHearts", [] { ASSERT_TRUE(GameController::SubtractHearts(1)); }, true},
            {"AddCoin", [] { PlayerPrefManager::AddCoin(10); }, true},
            {"AddMoney", [] { PlayerPrefManager::AddMoney(2); }, true},
            {"currentPage", [] { Context::SetCurrentPage(3); }, false},
            {"isOpenedLike", [] { Context::SetOpenedLike(true); }, false},
        };
        for (const Case& c : cases) {
            // Flushing first clears the dirty flag, so its state after the write speaks for this
            // row alone. It also saves the page set by the row before, leaving only the like flag
            // pending at the quit.
            ASSERT_TRUE(store.Flush());
            c.write();
            EXPECT_EQ(!store.dirty(), c.durableAtOnce) << c.what;
        }
        EXPECT_FALSE(GameController::SubtractDollar(1'000'000));
        host.SendAppQuit();  // an orderly quit makes the rest durable
        EXPECT_FALSE(store.dirty());
    }
    // A second store has none of the first one's memory, so these values can only come from the
    // file.
    mc::KeyValueStore reopened;
    ASSERT_TRUE(reopened.Open(path));
    EXPECT_EQ(reopened.GetInt("USER_DATA_DOLLAR"), 410);
    EXPECT_EQ(reopened.GetInt("USER_DATA_HEART"), 3);
    EXPECT_EQ(reopened.GetInt("money"), 2);
    EXPECT_EQ(reopened.GetInt("CURRENT_PAGE"), 3);
    EXPECT_EQ(reopened.GetInt("IS_OPENED_LIKE"), 1);
    reopened.Close();
    // The error_code overload keeps a failed cleanup from throwing out of the test.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
