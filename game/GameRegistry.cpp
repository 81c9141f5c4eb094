#include "game/GameRegistry.h"

namespace game {

void RegisterGameComponents() {}

}  // namespace game
