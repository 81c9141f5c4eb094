#include <gtest/gtest.h>

#include "arena/ArenaRegistry.h"
#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "game/GameRegistry.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    mc::Log::SetMinimumLevel(mc::LogLevel::Warning);
    mc::RegisterEngineComponents();
    game::RegisterGameComponents();
    NewMode::RegisterArenaComponents();
    return RUN_ALL_TESTS();
}
