/*
 * Queues a root and a child object for destruction, then clears the host within the same frame.
 * Each recorder must log OnDestroy once, although both the queue and DestroyAll reach its object.
 */
#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "tests/core/Recorder.h"

namespace {

TEST(HostDestroyAll, TakesDestroysRequestedInTheSameFrame) {
    mctest::CallLog log;
    mc::Host host;
    mc::GameObject& doomed = host.CreateObject("Doomed");
    doomed.AddComponent<mctest::Recorder>().id = "d";
    mc::GameObject& parent = host.CreateObject("Parent");
    mc::GameObject& child = host.CreateObject("Child", &parent.transform());
    child.AddComponent<mctest::Recorder>().id = "c";
    host.Destroy(&doomed);
    host.Destroy(&child);
    host.DestroyAll();
    EXPECT_TRUE(host.roots().empty());
    EXPECT_EQ(log.Count("d.OnDestroy"), 1);
    EXPECT_EQ(log.Count("c.OnDestroy"), 1);
}

}  // namespace
