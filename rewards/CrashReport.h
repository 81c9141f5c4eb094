#pragma once
// Our own crash reporting. Once installed, a fatal signal (segmentation fault, bus error, illegal
// instruction, arithmetic fault, abort) or an exception nothing caught writes a report into the
// save's folder, "crash-YYYYMMDD-HHMMSS.txt": the time (UTC), the game's version, the signal or the
// exception, a backtrace (with function names where the build exports them) and the last log lines.
// The process then ends by the same signal, as it would have without us. The next start mentions
// each report it finds in the log once and marks it as mentioned ("...-seen.txt").
#include <string>
#include <string_view>
#include <vector>

namespace game {

class CrashReport {
public:
    static constexpr const char* kCrashEnv = "MARROWCREST_CRASH_ON_PURPOSE";

    /// Installs the handlers; reports go into `folder`. False (nothing installed) when the folder
    /// name is too long to build report names from or a handler cannot be set.
    static bool Install(const std::string& folder, std::string_view version);
    /// Restores the handlers that were there before.
    static void Uninstall();
    static bool installed();
    static const std::string& folder();

    /// Logs every report of an earlier run found in `folder` and renames it as mentioned. Returns the
    /// paths it mentioned (before the rename).
    static std::vector<std::string> MentionEarlierReports(const std::string& folder);

    /// Developer use only: ends the program the way `kind` names ("signal": a segmentation fault
    /// signal, "abort", "exception": an uncaught exception). Anything else is ignored (logged).
    static void CrashOnPurpose(std::string_view kind);
};

}  // namespace game
