#pragma once
// Components of the engine demo scene, which the program registers beside the game's.
namespace app {

void RegisterDemoComponents();

}  // namespace app
