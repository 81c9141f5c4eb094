#pragma once
// The built-in player's campaign: from the start screen it goes the way a player goes, with taps on
// the screen's buttons only. Play on the start screen; on the main menu (its first-visit tutorial
// included) the arrows to the first zone with a scene that is not won yet, "Unlock Now" when that
// zone is locked and the coins suffice (and OK on the message), the hidden unlock's two unmarked
// buttons when they do not, then Play (a daily reward board is
// claimed and closed, a rating prompt put off, first); the zone is played by
// the level bot (AutoplayBot); on a win, the win board's Home leads back through the loading screen
// to the menu, and on to the next zone. It ends when every zone with a scene is won, when a zone is
// lost, when a locked zone does not open, or when a screen stops answering.
//
// After each win it visits the shop from the menu and buys the cheapest gun upgrade the coins cover
// (ShopVisit).
//
// Report: the level bot's checkpoint lines, one result line per zone played, one "shop: ..." line
// per visit, then
//   campaign: won 1/1 zones coins=780
// (zones with a scene that are won, of all zones with a scene; the coin balance at the end).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Autoplay.h"
#include "engine/core/Math.h"

namespace mc {
class Host;
class Button;
}  // namespace mc

namespace app {

class AutoplayBot;
class ShopVisit;

struct CampaignResult {
    int won = 0;
    int zones = 0;
    int coins = 0;
    /// Every zone with a scene is won (and there is at least one).
    bool complete() const { return zones > 0 && won == zones; }
};

/// "campaign: won N/M zones coins=C", without a line break.
std::string FormatCampaign(const CampaignResult& result);

class CampaignAutoplay {
public:
    using LineSink = std::function<void(const std::string&)>;

    /// `lines` gets the checkpoint and result lines of each zone; may be empty.
    CampaignAutoplay(mc::Host& host, LineSink lines);
    ~CampaignAutoplay();
    CampaignAutoplay(const CampaignAutoplay&) = delete;
    CampaignAutoplay& operator=(const CampaignAutoplay&) = delete;

    /// Looks at the finished frame and taps what the next one needs; call after every frame.
    void Step();
    /// Each zone's level bot traces what it sees and does to `trace` (the --verbose log).
    void SetTrace(LineSink trace) { _trace = std::move(trace); }
    bool finished() const { return _finished; }
    /// The tally so far (final once finished).
    CampaignResult result() const;
    /// Results of the zones played, in order.
    const std::vector<AutoplayResult>& played() const { return _played; }
    /// Why it stopped early; empty when every zone was won.
    const std::string& stopReason() const { return _stopReason; }

    /// The zone indices (0 = zone 1) whose scene exists.
    static std::vector<int> BuiltZones(mc::Host& host);

    /// Frames one screen may go without progress before the run gives up.
    static constexpr uint64_t kStuckFrames = 60 * 60;

private:
    void OnMenu();
    void OnLevel();
    void OnShop();
    void Stop(std::string reason);
    /// A tap on the button's centre when a press there reaches it; false when it cannot be tapped.
    bool Tap(mc::Button& button);
    /// The live button bound in data to `call`, or null.
    mc::Button* FindButton(std::string_view call);

    mc::Host& _host;
    LineSink _lines;
    LineSink _trace;
    std::unique_ptr<AutoplayBot> _bot;
    std::unique_ptr<ShopVisit> _shop;
    /// A zone was won since the last visit to the shop.
    bool _shopDue = false;
    bool _reported = false;
    std::vector<AutoplayResult> _played;
    bool _finished = false;
    std::string _stopReason;
    std::string _scene;
    uint64_t _sceneFrames = 0;
    uint64_t _idleFrames = 0;  // since the last tap or scene change
    uint64_t _wait = 0;        // frames to let pass before the next tap
    bool _fingerDown = false;
    mc::Vec2 _fingerAt{};
    std::vector<mc::Button*> _buttons;
    int _hiddenTaps = 0, _keyTaps = 0;  // presses of the hidden unlock on this menu
    std::function<int64_t()> _savedNowRule;
};

}  // namespace app
