#include <gtest/gtest.h>

#include "arena/ArenaRegistry.h"
#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSettings.h"
#include "game/GameRegistry.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    mc::Log::SetMinimumLevel(mc::LogLevel::Warning);
    // The project's physics settings (and with them the game's layer and tag names) are read once
    // per process, as the program does at start: before any test points the data root elsewhere.
    mc::PhysicsSettings::Project();
    mc::RegisterEngineComponents();
    game::RegisterGameComponents();
    NewMode::RegisterArenaComponents();
    return RUN_ALL_TESTS();
}
