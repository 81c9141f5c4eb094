// The campaign's menus read a clock that follows the run's frames, so the gift's wait and the daily
// reward do not depend on how fast the machine plays the run.
#include <gtest/gtest.h>

#include "app/CampaignAutoplay.h"
#include "engine/core/Host.h"
#include "engine/core/Runner.h"
#include "profile/DateTime.h"

namespace {

using game::DateTime;
using game::LocalClock;

TEST(CampaignClock, TheMenusClockStartsAtNoonOfTodayFollowsTheFramesAndIsPutBack) {
    // 2026-03-14 23:59:30 UTC: a run started just before midnight must not meet a new day halfway.
    const int64_t wall = DateTime::FromParts(2026, 3, 14, 23, 59, 30, 0, 0)->UtcTicks();
    LocalClock::SetNowRule([wall] { return wall; });
    LocalClock::SetOffsetRule([](int64_t) { return 0; });
    mc::Host host;
    {
        app::CampaignAutoplay campaign(host, {});
        const DateTime start = LocalClock::Now();
        EXPECT_EQ(start.Year(), 2026);
        EXPECT_EQ(start.Month(), 3);
        EXPECT_EQ(start.Day(), 14);
        EXPECT_EQ(start.Hour(), 12);
        EXPECT_EQ(start.Minute(), 0);
        mc::Runner runner(host);
        runner.RunFrames(600);
        const double seconds = static_cast<double>(LocalClock::Now().UtcTicks() - start.UtcTicks()) /
                               static_cast<double>(DateTime::kTicksPerSecond);
        EXPECT_NEAR(seconds, 10.0, 1e-3) << "ten seconds of frames, whatever the wall clock did";
    }
    EXPECT_EQ(LocalClock::Now().UtcTicks(), wall) << "the rule in force before the run is back";
    LocalClock::SetNowRule(nullptr);
    LocalClock::SetOffsetRule(nullptr);
}

}  // namespace
