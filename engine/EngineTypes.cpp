#include "engine/EngineTypes.h"

namespace mc {

// Each service folder adds its registration call here as it lands.
void RegisterEngineComponents() {}

}  // namespace mc
