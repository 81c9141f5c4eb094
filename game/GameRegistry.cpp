#include "game/GameRegistry.h"

#include "engine/core/ComponentTypes.h"
#include "frontend/LineDrawner.h"
#include "profile/TemplateRegistry.h"

namespace game {

void RegisterGameComponents() {
    mc::ComponentTypes::Register<TemplateRegistry>("TemplateRegistry");
    mc::ComponentTypes::Register<LineDrawner>("LineDrawner");
}

}  // namespace game
