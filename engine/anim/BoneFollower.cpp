/*
 * Places an object on a skeleton's bone, once on enable and then on each animation pass, looking
 * the bone up by name only when the skeleton data or the bone name changes.
 */
#include "engine/anim/BoneFollower.h"

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"

namespace mc {

void BoneFollower::Bind(FieldIO& io) {
    Component::Bind(io);
    io("skeleton", skeleton);
    io("boneName", boneName);
    io("offset", offset);
    io("followRotation", followRotation);
}

void BoneFollower::Awake() {
    if (!skeleton) skeleton = Handle<SkeletonAnimation>(GetComponentInParent<SkeletonAnimation>());
}

void BoneFollower::OnEnable() {
    // Joins the Followers group, then moves at once, so the object need not wait for the next
    // pass.
    JoinAnimations(*this, *this, AnimationOrder::Followers);
    Follow();
}

void BoneFollower::OnDisable() {
    LeaveAnimations(*this);
}

void BoneFollower::SetBone(std::string name) {
    boneName = std::move(name);
    _boundTo = nullptr;
}

bool BoneFollower::Follow() {
    SkeletonAnimation* s = skeleton.get();
    if (!s || !s->data()) return false;
    if (_boundTo != s->data()) {  // data swapped or first use
        _bone = s->FindBoneIndex(boneName);
        _boundTo = s->data();
    }
    // A failed lookup is remembered too; it is retried after SetBone or a data swap.
    BonePose pose = s->GetBone(_bone);
    if (!pose.found) return false;
    Vec3 p = pose.world.Apply({offset.x, offset.y, 0});
    // Keeps the object's own z.
    transform().SetPosition({p.x, p.y, transform().position().z});
    if (followRotation) transform().SetRotation(pose.rotation);
    return true;
}

}  // namespace mc
