#include "app/CampaignAutoplay.h"

#include "app/Autoplay.h"

#include <cstdio>

#include "app/AutoplayBot.h"
#include "app/ShopVisit.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "frontend/ConfirmBox.h"
#include "frontend/MainMenuScript.h"
#include "game/level/GameController.h"
#include "profile/DateTime.h"
#include "profile/ZoneKeys.h"

namespace app {
namespace {

// Apart from the level bot's fingers (0..4).
constexpr int64_t kTapFinger = 9;
// Frames between taps on the menus: the answer to one tap shows before the next.
constexpr uint64_t kTapPause = 20;

bool BindsCall(const mc::DataEvent& e, std::string_view call) {
    for (const mc::BoundCall& b : e.bound)
        if (b.call == call) return true;
    return false;
}

bool ZoneWon(int zoneIndex) {
    return game::MainMenuScript::ZoneProgress(zoneIndex) >= 1;
}

}  // namespace

std::string FormatCampaign(const CampaignResult& r) {
    char line[128];
    std::snprintf(line, sizeof line, "campaign: won %d/%d zones coins=%d", r.won, r.zones, r.coins);
    return line;
}

CampaignAutoplay::CampaignAutoplay(mc::Host& host, LineSink lines)
    : _host(host), _lines(std::move(lines)), _savedNowRule(game::LocalClock::CurrentNowRule()) {
    // The menus' clocks (the gift's wait, the daily reward, a trial's end) follow the run's frames
    // from noon of today, not the wall clock, so a seeded campaign plays the same however fast the
    // machine runs it, and a run near midnight does not meet a new day halfway.
    using game::DateTime;
    const int64_t utc = game::LocalClock::Now().UtcTicks();
    const int64_t noon = utc - utc % DateTime::kTicksPerDay + DateTime::kTicksPerDay / 2;
    game::LocalClock::SetNowRule([&host, noon] {
        return noon + static_cast<int64_t>(host.clock().unscaledTime *
                                           static_cast<double>(DateTime::kTicksPerSecond));
    });
    SkipControlsTutorial();
}

CampaignAutoplay::~CampaignAutoplay() {
    game::LocalClock::SetNowRule(_savedNowRule);
}

std::vector<int> CampaignAutoplay::BuiltZones(mc::Host& host) {
    std::vector<int> out;
    for (int i = 0; i < game::ZoneKeys::kZoneCount; ++i)
        if (host.scenes().Has(game::MainMenuScript::SceneOfZone(i))) out.push_back(i);
    return out;
}

CampaignResult CampaignAutoplay::result() const {
    // Zones count by the scenes that exist, so a zone added later counts without a change here.
    CampaignResult r;
    for (int zone : BuiltZones(_host)) {
        ++r.zones;
        if (ZoneWon(zone)) ++r.won;
    }
    r.coins = game::GameController::GetDollar();
    return r;
}

void CampaignAutoplay::Stop(std::string reason) {
    if (_finished) return;
    _finished = true;
    _stopReason = std::move(reason);
    if (!_stopReason.empty()) mc::Log::Warning("campaign stopped: ", _stopReason);
    if (_fingerDown) {
        mc::Input::InjectTouch(kTapFinger, mc::PointerAction::Up, _fingerAt);
        _fingerDown = false;
    }
    _bot.reset();
}

mc::Button* CampaignAutoplay::FindButton(std::string_view call) {
    _buttons.clear();
    _host.FindObjectsOfType(_buttons);
    for (mc::Button* b : _buttons)
        if (BindsCall(b->onClick, call) && b->IsInteractable()) return b;
    return nullptr;
}

bool CampaignAutoplay::Tap(mc::Button& button) {
    mc::UiSystem* ui = mc::UiSystem::Current();
    auto* rt = button.gameObject().GetComponent<mc::RectTransform>();
    if (!ui || !rt || _fingerDown) return false;
    mc::Rect r = rt->screenRect();
    mc::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
    if (ui->ControlAt(at) != &button) return false;  // covered, or not on screen yet
    mc::Input::InjectTouch(kTapFinger, mc::PointerAction::Down, at);
    _fingerDown = true;
    _fingerAt = at;
    _wait = kTapPause;
    _idleFrames = 0;
    return true;
}

void CampaignAutoplay::Step() {
    if (_finished) return;
    // The finger lifts the frame after it went down: a tap.
    if (_fingerDown) {
        mc::Input::InjectTouch(kTapFinger, mc::PointerAction::Up, _fingerAt);
        _fingerDown = false;
    }
    const std::string& scene = _host.scenes().activeName();
    if (scene != _scene) {
        _scene = scene;
        _sceneFrames = 0;
        _idleFrames = 0;
        _wait = kTapPause;
        _hiddenTaps = _keyTaps = 0;  // a menu counts the hidden presses afresh
    }
    ++_sceneFrames;
    ++_idleFrames;
    if (_wait > 0) --_wait;
    if (_idleFrames > kStuckFrames) {
        Stop("no progress on '" + scene + "'");
        return;
    }

    if (!ZoneOfScene(scene).empty()) {
        OnLevel();
        return;
    }
    _bot.reset();
    if (scene != "Shop") _shop.reset();
    if (_wait > 0) return;
    if (scene == "Start") {
        if (mc::Button* play = FindButton("OnClickPlayButton")) Tap(*play);
    } else if (scene == "MainMenu") {
        OnMenu();
    } else if (scene == "Shop") {
        OnShop();
    }
    // The loading screen needs nothing.
}

void CampaignAutoplay::OnLevel() {
    if (!_bot) {
        game::GameController* gc = game::GameController::instance.get();
        if (!gc || !gc->enabled()) return;
        _bot = std::make_unique<AutoplayBot>(_host, _lines);
        if (_trace) _bot->SetTrace(_trace);
        _reported = false;
        return;
    }
    if (!_bot->finished()) {
        _idleFrames = 0;  // the level bot answers for its own progress
        return;
    }
    if (!_reported) {
        _reported = true;
        AutoplayResult r = _bot->result();
        _played.push_back(r);
        if (_lines) _lines(FormatResult(r));
        if (!r.won) {
            Stop("lost " + (r.zone.empty() ? _scene : r.zone));
            return;
        }
        _wait = kTapPause;
        _shopDue = _host.scenes().Has("Shop");
    }
    // Won: the win board's way home.
    if (_wait > 0) return;
    if (mc::Button* home = FindButton("OnClickHome")) Tap(*home);
}

void CampaignAutoplay::OnShop() {
    if (!_shop) _shop = std::make_unique<ShopVisit>(_host, _lines);
    if (_shop->Step([this](mc::Button& b) { return Tap(b); })) _shopDue = false;
}

void CampaignAutoplay::OnMenu() {
    // A message first (the unlock's "Unlocked!!"): its button.
    if (game::ConfirmBox* box = game::ConfirmBox::instance.get();
        box && box->gameObject().activeInHierarchy()) {
        if (mc::GameObject* yes = box->yesButton.get())
            if (auto* b = yes->GetComponent<mc::Button>()) Tap(*b);
        return;
    }
    // Boards over the menu: the daily reward is claimed (then closed), the rating prompt put off.
    for (const char* call : {"OnClickedClaim", "OnClickCancelVote"})
        if (mc::Button* b = FindButton(call); b && Tap(*b)) return;
    game::MainMenuScript* menu = game::MainMenuScript::instance.get();
    if (!menu || menu->isTransiting || menu->clickedPlay) return;
    if (_shopDue) {
        // After a win: the menu's gun button opens the shop on its gun page.
        _buttons.clear();
        _host.FindObjectsOfType(_buttons);
        for (mc::Button* b : _buttons)
            for (const mc::BoundCall& call : b->onClick.bound)
                if (call.call == "OnClickButtonShop" && call.arg.i == 1 && b->IsInteractable()) {
                    Tap(*b);
                    return;
                }
        _shopDue = false;  // no way to the shop from here
        return;
    }
    int target = -1;
    for (int zone : BuiltZones(_host))
        if (!ZoneWon(zone)) {
            target = zone;
            break;
        }
    if (target < 0) {
        Stop("");
        return;
    }
    int at = menu->_currenZoneIndex;
    if (at != target) {
        // Both arrows call ChooZone; the argument tells which way.
        _buttons.clear();
        _host.FindObjectsOfType(_buttons);
        for (mc::Button* b : _buttons)
            for (const mc::BoundCall& call : b->onClick.bound)
                if (call.call == "ChooZone" && call.arg.b == (target > at) && b->IsInteractable()) {
                    Tap(*b);
                    return;
                }
        return;
    }
    if (!game::MainMenuScript::IsZoneUnlocked(target)) {
        const auto& zones = menu->_zoneProperties;
        int price =
            target < static_cast<int>(zones.size()) ? zones[static_cast<size_t>(target)].CoinToUnlock : 0;
        if (game::GameController::GetDollar() >= price) {
            if (mc::Button* unlock = FindButton("OnClickUnlockNowBtn")) Tap(*unlock);
            return;
        }
        // Short of coins: the two unmarked buttons, each pressed as often as the menu counts.
        if (_hiddenTaps < menu->hiddenUnlockPresses) {
            if (mc::Button* b = FindButton("ClickUnlockHiddenButton"); b && Tap(*b)) ++_hiddenTaps;
            return;
        }
        if (_keyTaps < menu->keyUnlockPresses) {
            if (mc::Button* b = FindButton("ClickUnlockKeyButton"); b && Tap(*b)) ++_keyTaps;
            return;
        }
        if (_wait > 0) return;  // the last press lands
        Stop("zone " + std::to_string(target + 1) + " is locked, costs " + std::to_string(price) +
             " coins and did not open by the hidden unlock");
        return;
    }
    if (mc::Button* play = FindButton("OnClickPlay")) Tap(*play);
}

}  // namespace app
