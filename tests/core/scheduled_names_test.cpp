/*
 * Schedules a call under a 28-character name and checks that it is held, fired and cancelled by
 * that name, and that a 60-character name is not scheduled.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Host.h"

namespace {

class LongNamed : public mc::Component {
public:
    int calls = 0;
    void ReturnToThePoolAfterLifetime() { ++calls; }
    MC_CALLS(mc::Component, MC_CALL(LongNamed, ReturnToThePoolAfterLifetime))
};

TEST(ScheduledCalls, NamesLongerThanShortStringsAreHeldAndCancelledByName) {
    mc::Host host;
    auto& c = host.CreateObject("Shot").AddComponent<LongNamed>();
    c.Invoke("ReturnToThePoolAfterLifetime", 0.05f);
    EXPECT_TRUE(c.IsInvoking("ReturnToThePoolAfterLifetime"));
    // The beginning of a scheduled name is not a match.
    EXPECT_FALSE(c.IsInvoking("ReturnToThePool"));
    // Four frames add up to 0.08 s, past the 0.05 s delay, and the call still fires only once.
    for (int i = 0; i < 4; ++i) host.Frame(0.02);
    EXPECT_EQ(c.calls, 1);
    c.Invoke("ReturnToThePoolAfterLifetime", 0.05f);
    c.CancelInvoke("ReturnToThePoolAfterLifetime");
    for (int i = 0; i < 4; ++i) host.Frame(0.02);
    EXPECT_EQ(c.calls, 1);
    // A name no operation can have is refused at once.
    c.Invoke(std::string(60, 'x'), 0);
    EXPECT_FALSE(c.IsInvoking());
}

}  // namespace
