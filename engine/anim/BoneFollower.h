#pragma once
// Keeps its object on a bone of a skeleton (a muzzle on the gun arm, a hand, a melee point), in
// world space, after the skeletons are posed each frame and when it is switched on.
//   {"type": "BoneFollower", "skeleton": "@Player/character", "boneName": "muzzle", "offset": [0.1, 0]}
// Without "skeleton" it follows the first skeleton on its own object or up its parents.
#include <string>

#include "engine/anim/Animations.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"

namespace mc {

class BoneFollower final : public Component, public Animated {
public:
    Handle<SkeletonAnimation> skeleton;
    std::string boneName;
    Vec2 offset;                 // in bone space
    bool followRotation = true;  // take the bone's world rotation too

    void Bind(FieldIO& io) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Animate(float, float) override { Follow(); }

    /// Moves onto the bone now; false when the skeleton or bone is missing.
    bool Follow();
    /// Follows another bone (resolved again by name).
    void SetBone(std::string name);

private:
    int _bone = -1;
    const SkeletonData* _boundTo = nullptr;
};

}  // namespace mc
