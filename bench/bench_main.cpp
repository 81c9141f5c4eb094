/*
 * Drops log messages below Warning, registers the engine's and the game's component types, then
 * runs the benchmarks; an unrecognized argument returns 1 before any runs.
 */
#include <benchmark/benchmark.h>

#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "game/GameRegistry.h"

int main(int argc, char** argv) {
    mc::Log::SetMinimumLevel(mc::LogLevel::Warning);
    mc::RegisterEngineComponents();
    game::RegisterGameComponents();
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
