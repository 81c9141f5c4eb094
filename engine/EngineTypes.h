#pragma once
// Registers the host's own component types with the data layer.
namespace mc {
void RegisterEngineComponents();
}
