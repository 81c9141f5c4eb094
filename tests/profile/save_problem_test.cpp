// What the game does with a save that cannot be written, and with stored numbers at their limits.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <limits>

#include "game/level/GameController.h"
#include "profile/Context.h"
#include "profile/KeyStringUtils.h"
#include "profile/PlayerPrefManager.h"
#include "profile/Prefs.h"
#include "profile/SaveKeys.h"
#include "tests/profile/ProfileFixture.h"

namespace {

using game::Context;
using game::GameController;
using game::Prefs;

using SaveProblem = mctest::ProfileTest;

// Follows one save through a refusal and a recovery: the balance grows in memory while the file is
// locked, the player is told once, and the first save after the lock is gone carries everything.
TEST_F(SaveProblem, SaidOnScreenOnceWhileTheGamePlaysOn) {
    namespace fs = std::filesystem;
    char tmpl[] = "/tmp/mc-save-problem-XXXXXX";
    fs::path dir = mkdtemp(tmpl);
    const std::string path = (dir / "profile.db").string();
    {
        mc::KeyValueStore first;
        ASSERT_TRUE(first.Open(path));
        first.SetInt(std::string(game::KeyStringUtils::USER_DATA_DOLLAR), 1000);
        ASSERT_TRUE(first.Flush());
        // A second connection holding an exclusive transaction keeps the store from writing, which
        // gives a real refusal without a fake.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        host.SetStore(&first);
        const int shown = Context::LogConfirm().shownCount();
        GameController::AddDollar(50);  // its save is refused
        EXPECT_EQ(Context::LogConfirm().shownCount(), shown + 1);
        EXPECT_EQ(Context::LogConfirm().message(),
                  "Progress cannot be saved: the save is in use by another program");
        // This save is refused as well, but the message count stays put. In memory the balance is
        // now 1000 + 50 + 50 = 1100.
        GameController::AddDollar(50);
        EXPECT_EQ(Context::LogConfirm().shownCount(), shown + 1) << "once, not on every save";
        EXPECT_EQ(GameController::GetDollar(), 1100) << "the game keeps what was earned";
        // Ending the transaction releases the lock, so adding 1 can write the whole balance of
        // 1101, including both refused amounts.
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        GameController::AddDollar(1);
        EXPECT_FALSE(first.dirty());
        // The host must point back to the fixture's store before first is destroyed at the end of
        // this block.
        host.SetStore(&store);
    }
    mc::KeyValueStore again;
    ASSERT_TRUE(again.Open(path));
    EXPECT_EQ(again.GetInt(std::string(game::KeyStringUtils::USER_DATA_DOLLAR)), 1101);
    again.Close();
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// Starting from -500, adding 100 has to give 100 and not -400. The arena's AddCoin follows the
// same rule, giving 7.
TEST_F(SaveProblem, NegativeCoinBalanceCountsAsNothing) {
    Prefs::SetInt(game::KeyStringUtils::USER_DATA_DOLLAR, -500);
    EXPECT_EQ(GameController::GetDollar(), 0);
    EXPECT_EQ(game::PlayerPrefManager::GetCoin(), 0);
    EXPECT_FALSE(GameController::SubtractDollar(1));
    GameController::AddDollar(100);
    EXPECT_EQ(GameController::GetDollar(), 100) << "earning starts from nothing, not from the debt";
    Prefs::SetInt(game::KeyStringUtils::USER_DATA_DOLLAR, -500);
    game::PlayerPrefManager::AddCoin(7);
    EXPECT_EQ(game::PlayerPrefManager::GetCoin(), 7);
}

TEST_F(SaveProblem, CountersAtTheIntLimitStayThere) {
    constexpr int kTop = std::numeric_limits<int>::max();
    // One more death would overflow the int, so the counter holds its value.
    game::SaveKeys::countTimeDie.Set(kTop);
    GameController::IncreaseDieTime();
    EXPECT_EQ(game::SaveKeys::countTimeDie.Get(), kTop);
    game::SaveKeys::Czone.Set(kTop);
    EXPECT_EQ(GameController::getHeartRequiet(), kTop) << "the heart price saturates";
    // Small inputs give an ordinary price of 8, showing that the limit applies only at the top.
    game::SaveKeys::countTimeDie.Set(2);
    game::SaveKeys::Czone.Set(3);
    EXPECT_EQ(GameController::getHeartRequiet(), 8);
}

}  // namespace
