#pragma once
namespace NewMode {
/// Registers the arena's component types for its scene data.
void RegisterArenaComponents();
}  // namespace NewMode
