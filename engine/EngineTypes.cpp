#include "engine/EngineTypes.h"

#include "engine/core/ComponentTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace mc {

// Each service folder adds its registration call here as it lands.
void RegisterEngineComponents() {
    ComponentTypes::Register<Camera>("Camera");
    ComponentTypes::Register<CameraFollow>("CameraFollow");
    ComponentTypes::Register<SpriteRenderer>("SpriteRenderer");
    ComponentTypes::Register<ParticleSystem>("ParticleSystem");
    ComponentTypes::Register<LineRenderer>("LineRenderer");
    ComponentTypes::Register<TrailRenderer>("TrailRenderer");
    ComponentTypes::Register<TextMesh>("TextMesh");
}

}  // namespace mc
