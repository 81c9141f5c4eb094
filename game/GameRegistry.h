#pragma once
// Registers every game component type with the data layer, by the names scene data uses, and
// makes Context hand out the real message boxes.
namespace game {
void RegisterGameComponents();
}
