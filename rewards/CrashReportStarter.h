#pragma once
// Checks at start that crash reporting is on and says so in the log. The reporting itself
// (CrashReport) is ours and the program switches it on before the first scene loads, so that a
// crash while loading is reported too; a scene started without it (tests, tools) logs that it is off.
#include "frontend/StaticSingleton.h"

namespace game {

class CrashReportStarter final : public Utility::PersistentSingleton<CrashReportStarter> {
public:
    bool IsInitialized() const { return _isInitialized; }

    void Start() override;

private:
    bool _isInitialized = false;
};

}  // namespace game
