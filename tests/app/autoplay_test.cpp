// The autoplay's summary line (what scripts read) and its exit code rule.
#include <gtest/gtest.h>

#include "app/Autoplay.h"

namespace {

app::AutoplayResult Result(bool won, const char* zone, double time, uint64_t frames, int coins, int deaths) {
    app::AutoplayResult r;
    r.won = won;
    r.zone = zone;
    r.gameTime = time;
    r.frames = frames;
    r.coins = coins;
    r.deaths = deaths;
    return r;
}

TEST(AutoplayResult, TheSummaryLineReadsBackAsWritten) {
    struct Case {
        app::AutoplayResult result;
        const char* line;
    };
    // Times are rounded to one decimal (181.44 becomes 181.4, 0.06 becomes 0.1), an empty zone is
    // written as "none", and coins may be negative.
    const Case cases[] = {
        {Result(true, "zone1", 181.44, 10884, 340, 1),
         "result: won zone=zone1 game_time=181.4 frames=10884 coins=340 deaths=1"},
        {Result(false, "zone3", 0.06, 2, 0, 0),
         "result: lost zone=zone3 game_time=0.1 frames=2 coins=0 deaths=0"},
        {Result(false, "", 3600, 216000, -40, 7),
         "result: lost zone=none game_time=3600.0 frames=216000 coins=-40 deaths=7"},
    };
    for (const Case& c : cases) {
        std::string line = app::FormatResult(c.result);
        EXPECT_EQ(line, c.line);
        app::AutoplayResult back;
        ASSERT_TRUE(app::ParseResultLine(line, back)) << line;
        EXPECT_EQ(back.won, c.result.won);
        // "none" has to turn back into an empty zone here, or the third case would fail.
        EXPECT_EQ(back.zone, c.result.zone);
        // One decimal loses at most half a tenth: 181.44 reads back as 181.4, off by 0.04.
        EXPECT_NEAR(back.gameTime, c.result.gameTime, 0.05);
        EXPECT_EQ(back.frames, c.result.frames);
        EXPECT_EQ(back.coins, c.result.coins);
        EXPECT_EQ(back.deaths, c.result.deaths);
    }
}

TEST(AutoplayResult, LinesThatAreNotASummaryAreRefused) {
    // The format is strict: fixed order, no missing or extra fields, nothing trailing a number.
    // Frames may not be negative, although coins may.
    const char* bad[] = {
        "checkpoint 2/4 game_time=73.2",
        "result: draw zone=zone1 game_time=1.0 frames=1 coins=0 deaths=0",
        "result: won zone=zone1 game_time=1 frames=1 coins=0 deaths=0",  // one decimal always
        "result: won zone=zone1 game_time=1.0 frames=-1 coins=0 deaths=0",
        "result: won zone=zone1 game_time=1.0 frames=1 coins=0",           // a field missing
        "result: won zone=zone1 game_time=1.0 frames=1 deaths=0 coins=0",  // out of order
        "result: won zone=zone1 game_time=1.0 frames=1 coins=0 deaths=0 extra=1",
        "result: won zone=zone1 game_time=1.0 frames=1x coins=0 deaths=0",
        "",
    };
    // Filled beforehand to show that a refused line leaves the caller's zone as it was.
    app::AutoplayResult untouched = Result(true, "kept", 1, 1, 1, 1);
    for (const char* line : bad) {
        app::AutoplayResult r = untouched;
        EXPECT_FALSE(app::ParseResultLine(line, r)) << line;
        EXPECT_EQ(r.zone, "kept") << line;
    }
}

TEST(AutoplayResult, OnlyAWinExitsWithZero) {
    EXPECT_EQ(app::ExitCodeFor(Result(true, "zone1", 10, 600, 0, 3)), 0);
    // 5000 coins and no deaths do not help; the win flag alone decides.
    EXPECT_EQ(app::ExitCodeFor(Result(false, "zone1", 10, 600, 5000, 0)), 1);
    EXPECT_EQ(app::ExitCodeFor(app::AutoplayResult{}), 1) << "a run stopped at its frame bound";
}

TEST(AutoplayResult, ZonesComeFromTheGameplaySceneNames) {
    // The bare scene name stands for the first zone. Otherwise the text after the underscore is
    // the zone, and a missing suffix or another scene gives an empty one.
    EXPECT_EQ(app::ZoneOfScene("MainGame"), "zone1");
    EXPECT_EQ(app::ZoneOfScene("MainGame_zone3"), "zone3");
    EXPECT_EQ(app::ZoneOfScene("TestLevel"), "");
    EXPECT_EQ(app::ZoneOfScene("MainGame_"), "");
}

}  // namespace
