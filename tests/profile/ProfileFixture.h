#pragma once
// Test fixture: a host with an empty memory save, the Context record at its process-start values,
// and the local clock back on the system's rules afterwards.
#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/store/KeyValueStore.h"
#include "profile/Context.h"
#include "profile/DateTime.h"

namespace mctest {

inline void ResetContextRecord() {
    using game::Context;
    Context::Id.clear();
    Context::skinState.clear();
    Context::shieldAmount = 0;
    Context::bulletType = game::BulletType::Basic;
    Context::currentScene.clear();
    Context::IsInit = false;
    Context::video = true;
    Context::isShowingPopUp = false;
    Context::JustBought = false;
    Context::TabInShop = 1;
}

class ProfileTest : public ::testing::Test {
protected:
    ProfileTest() {
        store.OpenInMemory();
        host.SetStore(&store);
        ResetContextRecord();
    }
    ~ProfileTest() override {
        game::LocalClock::SetNowRule({});
        game::LocalClock::SetOffsetRule({});
        game::Context::SetConfirmProvider({});
        game::Context::SetWaitingProvider({});
        host.DestroyAll();
    }

    mc::KeyValueStore store;
    mc::Host host;
};

}  // namespace mctest
