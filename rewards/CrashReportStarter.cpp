/*
 * Records at start whether the crash handlers are installed and logs the report folder or an
 * error; it installs nothing itself.
 */
#include "rewards/CrashReportStarter.h"

#include "engine/core/Log.h"
#include "rewards/CrashReport.h"

namespace game {

void CrashReportStarter::Start() {
    _isInitialized = CrashReport::installed();
    if (_isInitialized)
        mc::Log::Info("crash reporting is on: reports go to ", CrashReport::folder());
    else
        mc::Log::Error("crash reporting is off: no crash handler was installed at start-up");
}

}  // namespace game
