/*
 * Prepares a zone for the built-in player, runs it headless and turns the outcome into a line of
 * text and an exit code. PrepareZoneStart writes the save before the scene loads,
 * PickZoneGoldChest adjusts the level once it is built, and RunAutoplayHeadless then runs frames
 * until the bot is done. FormatResult and ParseResultLine are two sides of one format and have to
 * change together. The pool reports read the current level's pools, so they must be called while
 * that level still exists.
 */
#include "app/Autoplay.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "app/AutoplayBot.h"
#include "engine/core/Host.h"
#include "engine/core/Runner.h"
#include "game/level/GameController.h"
#include "game/level/ObjectPooler.h"
#include "profile/Prefs.h"
#include "profile/SaveKeys.h"
#include "profile/ZoneKeys.h"
#include "shop/TryCharacter.h"

namespace app {
namespace {

/// Reads `key=` at `pos` and the value up to the next space; advances `pos`.
bool Field(std::string_view line, size_t& pos, std::string_view key, std::string_view& value) {
    // The key has to stand exactly at `pos`; nothing is searched for, so the order of the fields
    // is fixed. For "coins=5 deaths=0" and the key "coins", the value is "5" and `pos` ends at
    // "deaths".
    if (line.substr(pos, key.size()) != key || pos + key.size() >= line.size() ||
        line[pos + key.size()] != '=')
        return false;
    pos += key.size() + 1;
    size_t end = line.find(' ', pos);
    if (end == std::string_view::npos) end = line.size();
    value = line.substr(pos, end - pos);
    // Steps over the space but not past the end of the line, because substr in the next call
    // throws for a position beyond it.
    pos = end == line.size() ? end : end + 1;
    return !value.empty();
}

// Refuses empty text, a leading '+', anything after the digits and a number too large for T. A
// minus sign passes for signed types, which is why ParseResultLine checks the deaths itself.
template <class T>
bool Whole(std::string_view s, T& v) {
    if (s.empty() || s[0] == '+') return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size();
}

bool Decimal(std::string_view s, double& v) {
    // One decimal, as written: digits '.' digit.
    size_t dot = s.find('.');
    // Exactly one digit must follow the dot: "200.0" has its dot at 3 and a size of 5, so it
    // passes. "200", ".5" and "1.25" are refused.
    if (dot == std::string_view::npos || dot == 0 || dot + 2 != s.size()) return false;
    for (size_t i = 0; i < s.size(); ++i)
        if (i != dot && !std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    // The copy supplies the terminating zero that strtod needs and a string view does not promise.
    v = std::strtod(std::string(s).c_str(), nullptr);
    return true;
}

}  // namespace

std::string FormatResult(const AutoplayResult& r) {
    char line[256];
    // An empty zone is written as "none" because the reader refuses an empty value;
    // ParseResultLine turns the word back into an empty name.
    std::snprintf(line, sizeof line, "result: %s zone=%s game_time=%.1f frames=%llu coins=%d deaths=%d",
                  r.won ? "won" : "lost", r.zone.empty() ? "none" : r.zone.c_str(), r.gameTime,
                  static_cast<unsigned long long>(r.frames), r.coins, r.deaths);
    return line;
}

bool ParseResultLine(std::string_view line, AutoplayResult& out) {
    // Filled on the side and copied out only after the whole line has passed.
    AutoplayResult r;
    constexpr std::string_view kHead = "result: ";
    if (line.substr(0, kHead.size()) != kHead) return false;
    size_t pos = kHead.size();
    if (line.substr(pos, 4) == "won ") {
        r.won = true;
        pos += 4;
    } else if (line.substr(pos, 5) == "lost ") {
        pos += 5;
    } else {
        return false;
    }
    std::string_view zone, time, frames, coins, deaths;
    if (!Field(line, pos, "zone", zone) || !Field(line, pos, "game_time", time) ||
        !Field(line, pos, "frames", frames) || !Field(line, pos, "coins", coins) ||
        !Field(line, pos, "deaths", deaths) || pos != line.size())
        return false;
    r.zone = zone == "none" ? std::string() : std::string(zone);
    if (!Decimal(time, r.gameTime) || !Whole(frames, r.frames) || !Whole(coins, r.coins) ||
        !Whole(deaths, r.deaths) || r.deaths < 0)
        return false;
    out = r;
    return true;
}

int ExitCodeFor(const AutoplayResult& r) {
    return r.won ? 0 : 1;
}

std::string ZoneOfScene(std::string_view scene) {
    if (scene == "MainGame") return "zone1";
    constexpr std::string_view kPrefix = "MainGame_";
    // The part after the prefix is taken as it stands: "MainGame_zone3" gives "zone3", while
    // "MainGame_" alone gives no zone.
    if (scene.substr(0, kPrefix.size()) == kPrefix && scene.size() > kPrefix.size())
        return std::string(scene.substr(kPrefix.size()));
    return {};
}

namespace {
// Turns the number after the first four characters into an index from 0: "zone3" gives 2. The
// first zone, a name too short to hold a number and one without digits all give 0.
int ZoneIndex(std::string_view zone) {
    int index = 0;
    if (!game::ZoneKeys::IsFirstZone(zone) && zone.size() > 4)
        index = std::atoi(std::string(zone.substr(4)).c_str()) - 1;
    return index < 0 ? 0 : index;
}
}  // namespace

void SkipControlsTutorial() {
    game::SaveKeys::TutorialShow.Set(1);
    game::Prefs::Save();
}

void PrepareZoneStart(std::string_view zone, std::optional<int> checkpoint) {
    SkipControlsTutorial();
    if (zone.empty()) return;
    game::SaveKeys::Czone.Set(ZoneIndex(zone));
    // The save counts checkpoints from 0 and the option from 1, so checkpoint 2 is stored as 1.
    int stored = checkpoint ? *checkpoint - 1 : game::ZoneKeys::kNoCheckpoint;
    game::Prefs::SetInt(game::GameController::CheckpointKey(zone), stored);
    game::Prefs::Save();
}

void PickZoneGoldChest(std::string_view zone) {
    if (zone.empty()) return;
    game::TryCharacter* trial = game::TryCharacter::instance.get();
    if (!trial) return;
    trial->UpdateGoldChest(ZoneIndex(zone));
    // The level read its target while it was built, before this pick.
    if (game::GameController* gc = game::GameController::instance.get())
        gc->maxGoldChest = trial->GetGoldChest();
}

void DescribePoolUse(const std::function<void(const std::string&)>& line) {
    game::GameController* gc = game::GameController::instance.get();
    if (!gc || !line) return;
    for (game::ObjectPooler* pool : {gc->enemyPooler.get(), gc->bulletPooler.get(), gc->effectPooler.get()}) {
        if (!pool) continue;
        for (size_t i = 0; i < pool->pooledObjects.size(); ++i) {
            const mc::GameObject* t = pool->pooledObjects[i].get();
            const int used = pool->UsedCount(i);
            if (!t || used == 0) continue;
            line("pool " + pool->gameObject().name() + " " + t->name() + " used=" + std::to_string(used) +
                 " made=" + std::to_string(pool->StartCount(i)));
        }
    }
}

std::string PoolGrowthReport() {
    std::string out;
    game::GameController* gc = game::GameController::instance.get();
    if (!gc) return out;
    for (game::ObjectPooler* pool : {gc->enemyPooler.get(), gc->bulletPooler.get(), gc->effectPooler.get()}) {
        std::string lines = pool ? pool->GrowthReport() : std::string();
        if (lines.empty()) continue;
        if (!out.empty()) out += "\n";
        out += lines;
    }
    return out;
}

AutoplayResult RunAutoplayHeadless(mc::Host& host, AutoplayBot& bot, uint64_t maxFrames,
                                   const std::function<void()>& frame) {
    mc::Runner runner(host);
    runner.RunUntil(
        [&] {
            // Runs inside the stop condition and before the bot is asked, so the last frame gets
            // its call too.
            if (frame) frame();
            return bot.finished();
        },
        maxFrames);
    AutoplayResult r = bot.result();
    // Replaces the bot's own count, which stops rising once the bot has finished.
    r.frames = runner.framesRun();
    // Reaching the frame bound before the bot has decided counts as a loss.
    if (!bot.finished()) r.won = false;
    return r;
}

}  // namespace app
