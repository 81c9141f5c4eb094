// The physics settings (data/physics.json).
#include <string>

#include "engine/physics/PhysicsSettings.h"
#include "fuzz/FuzzSupport.h"

// Runs parsed input through PhysicsSettings::Parse with fresh settings each time; the outcome and
// error text are ignored.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto doc = mcfuzz::Parse(data, size);
    if (!doc) return 0;
    mc::PhysicsSettings settings;
    std::string error;
    mc::PhysicsSettings::Parse(*doc, "physics.json", settings, error);
    return 0;
}
