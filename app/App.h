#pragma once
// The program: opens the save, registers types, loads the first scene and runs the loop.
#include "app/Options.h"

namespace app {

/// Returns the process exit code.
int Run(const Options& options);
/// True when a window can be opened (a display is reachable).
bool HasDisplay();

}  // namespace app
