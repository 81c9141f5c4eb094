#pragma once
// The built-in player's run of a gameplay scene: what it reports and how a run is set up and ended.
//
// Report. One line per checkpoint reached ("checkpoint 2/4 game_time=73.2"), then one summary line
// that scripts read:
//   result: won zone=zone1 game_time=200.0 frames=11999 coins=780 deaths=0
// game_time is the level's unpaused play in seconds (1 decimal); coins are those earned in the level
// (spending excluded); deaths counts every time the player fell. Exit code 0 when won, 1 otherwise.
// zone is the scene's zone ("zone1" for "MainGame", "zoneN" for "MainGame_zoneN"), or the scene's own
// name for a scene that is no zone ("TestLevel").
// A run ends on the win, on the failed board, when the bot gives up (a minute without gaining
// ground, hurting an enemy or reaching a checkpoint), or at the frame bound; all but the win are lost.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace mc {
class Host;
}

namespace app {

class AutoplayBot;

struct AutoplayResult {
    bool won = false;
    std::string zone;
    double gameTime = 0;
    uint64_t frames = 0;
    int coins = 0;
    int deaths = 0;
};

/// The summary line, without a line break.
std::string FormatResult(const AutoplayResult& result);
/// Reads a summary line back; false (and `out` untouched) when the line is not one.
bool ParseResultLine(std::string_view line, AutoplayResult& out);
/// 0 for a win, 1 for anything else.
int ExitCodeFor(const AutoplayResult& result);

/// "zone1" for "MainGame", "zoneN" for "MainGame_zoneN"; empty for a scene that is no zone.
std::string ZoneOfScene(std::string_view scene);

/// About an hour of play at 60 frames a second.
inline constexpr uint64_t kDefaultAutoplayFrames = 60ull * 60 * 60;

/// Autoplay runs take the controls tutorial as seen: the bot's zone runs stay the ones it was tuned
/// on. The bot can walk the tutorial too (bot::Tutorial) when a run leaves it on.
void SkipControlsTutorial();
/// What a player choosing the zone from the menu would leave in the save: the zone selected, and the
/// zone's checkpoint key, -1 (from the start) or, with `checkpoint` (1 = the first), as a restart
/// after that checkpoint would find it. Call before the scene loads.
void PrepareZoneStart(std::string_view zone, std::optional<int> checkpoint);

/// The rest of the menu's choice, once the zone's scene is built (the trial object comes with it)
/// and before its first frame: the zone's gold-chest target from the character-trial object, which
/// the level's stars fill towards. Nothing for a scene that is no zone or has no trial object.
void PickZoneGoldChest(std::string_view zone);

/// The level's three pools after a run, for sizing them: one line per template handed out at all,
/// "pool bulletPooler BulletM_0 used=5 made=12" (used: the most out at once; made: at the start).
void DescribePoolUse(const std::function<void(const std::string&)>& line);
/// The level's pools that grew during the run, one line per template that needed more than the
/// start made (see ObjectPooler::GrowthReport); "" when none did.
std::string PoolGrowthReport();

/// Runs frames (with the fixed headless frame time) until the bot is done or `maxFrames` pass.
/// `frame` runs after each frame (a renderer's present, say); may be empty.
AutoplayResult RunAutoplayHeadless(mc::Host& host, AutoplayBot& bot, uint64_t maxFrames,
                                   const std::function<void()>& frame = {});

}  // namespace app
