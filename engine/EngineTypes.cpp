#include "engine/EngineTypes.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentTypes.h"
#include "engine/render/Camera.h"

namespace mc {

// Each service folder adds its registration call here as it lands.
void RegisterEngineComponents() {
    ComponentTypes::Register<Camera>("Camera");
    ComponentTypes::Register<CameraFollow>("CameraFollow");
    ComponentTypes::Register<Animator>("Animator");
}

}  // namespace mc
