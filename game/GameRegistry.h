#pragma once
// Registers every game component type with the data layer, by the names scene data uses.
namespace game {
void RegisterGameComponents();
}
