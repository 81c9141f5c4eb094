#pragma once
// Test fixture for the reward widgets: a host with tweens and an empty memory save, Context with
// the logging message box, an injected local clock (UTC, a fixed moment), no video provider, and
// afterwards every process-wide thing put back: the clock, the global random generator, the video
// provider, the daily board's claim callbacks and the message box providers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Host.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tweens.h"
#include "profile/Context.h"
#include "profile/DateTime.h"
#include "rewards/DailyRewardController.h"
#include "rewards/RewardedVideo.h"
#include "tests/profile/ProfileFixture.h"

namespace mctest {

/// A video provider for tests. Complete: watched to the end, then closed; Cancel: closed only;
/// Fail: no video can be shown. With `hold` the video stays on screen until Finish().
class TestVideoProvider final : public game::IVideoProvider {
public:
    enum class Outcome { Complete, Cancel, Fail };
    Outcome outcome = Outcome::Complete;
    bool hold = false;
    std::vector<game::VideoPlace> asked;

    bool Show(game::VideoPlace place, game::VideoCallbacks callbacks) override {
        asked.push_back(place);
        if (outcome == Outcome::Fail) return false;
        _pending = std::move(callbacks);
        _showing = true;
        if (!hold) Finish();
        return true;
    }
    /// Ends the video on screen the way `outcome` says.
    void Finish() {
        if (!_showing) return;
        _showing = false;
        if (outcome == Outcome::Complete && _pending.rewarded) _pending.rewarded();
        if (_pending.closed) _pending.closed();
    }
    /// A careless provider reports the close of the last video once more.
    void CloseAgain() {
        if (_pending.closed) _pending.closed();
    }
    bool showing() const { return _showing; }

private:
    game::VideoCallbacks _pending;
    bool _showing = false;
};

class RewardsTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 64;

    RewardsTest() {
        store.OpenInMemory();
        host.SetStore(&store);
        ResetContextRecord();
        game::Context::SetConfirmProvider({});
        game::Context::SetWaitingProvider({});
        game::LocalClock::SetOffsetRule([](int64_t) { return 0; });
        SetNow(2027, 3, 10, 12, 0);
        mc::Time::SetTimeScale(1);
    }
    ~RewardsTest() override {
        host.DestroyAll();
        game::DailyRewardController::OnClickClaim.Clear();
        game::RewardedVideo::SetProvider(nullptr);
        game::LocalClock::SetNowRule({});
        game::LocalClock::SetOffsetRule({});
        game::Context::SetConfirmProvider({});
        game::Context::SetWaitingProvider({});
        mc::Random::Global() = _random;
    }

    /// The local clock (UTC) reads this moment from now on.
    void SetNow(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
        auto t = game::DateTime::FromParts(year, month, day, hour, minute, second);
        ASSERT_TRUE(t.has_value());
        int64_t utc = t->UtcTicks();
        game::LocalClock::SetNowRule([utc] { return utc; });
    }
    static game::DateTime At(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
        return *game::DateTime::FromParts(year, month, day, hour, minute, second);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) host.Frame(kFrame);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 64 + 0.5)); }

    /// The last message of the logging box, and how many it has shown so far.
    static const std::string& Message() { return game::Context::LogConfirm().message(); }
    static int Shown() { return game::Context::LogConfirm().shownCount(); }

    /// An empty object, inactive until the test has set it up (so creation handlers see its fields).
    mc::GameObject& Make(const std::string& name, mc::GameObject* parent = nullptr) {
        mc::GameObject& o = host.CreateObject(name, parent ? &parent->transform() : nullptr);
        o.SetActive(false);
        return o;
    }

    mc::KeyValueStore store;
    mc::Host host;
    mc::Tweens tweens{host};
    mc::Random _random = mc::Random::Global();
};

}  // namespace mctest
