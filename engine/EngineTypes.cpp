#include "engine/EngineTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentTypes.h"
#include "engine/render/Camera.h"

namespace mc {

// Each service folder adds its registration call here as it lands.
void RegisterEngineComponents() {
    ComponentTypes::Register<Camera>("Camera");
    ComponentTypes::Register<CameraFollow>("CameraFollow");
    ComponentTypes::Register<AudioSource>("AudioSource");
    ComponentTypes::Register<Animator>("Animator");
    ComponentTypes::Register<SkeletonAnimation>("SkeletonAnimation");
    ComponentTypes::Register<SkeletonGraphic>("SkeletonGraphic");
    ComponentTypes::Register<BoneFollower>("BoneFollower");
}

}  // namespace mc
