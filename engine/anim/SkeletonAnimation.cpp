/*
 * Draws a posed skeleton as one sprite per visible slot, and is joined to the animation phase from
 * OnEnable to OnDisable.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"

namespace mc {

void SkeletonAnimation::Bind(FieldIO& io) {
    Renderer2D::Bind(io);
    BindSkeletonFields(io);
}

void SkeletonAnimation::Awake() {
    Initialize();
}

void SkeletonAnimation::OnEnable() {
    JoinAnimations(*this, *this, AnimationOrder::Skeletons);
}

void SkeletonAnimation::OnDisable() {
    LeaveAnimations(*this);
}

void SkeletonAnimation::Draw(RenderContext& ctx) {
    const Skeleton* s = skeleton();
    if (!s || !visible) return;
    const Affine root = pictureToWorld();
    const auto& bones = s->bones();
    const auto& slots = s->slots();
    const auto& slotData = s->data().slots;
    for (size_t i = 0; i < slots.size(); ++i) {
        const Attachment* a = slots[i].attachment;
        if (!a) continue;
        // The three colours multiply, so zero alpha in one of them hides the slot.
        Color tint = _color * slots[i].color * a->color;
        if (tint.a <= 0) continue;
        const Sprite* sprite = ctx.FindSprite(a->sprite);
        if (!sprite) continue;
        // Read right to left: attachment to bone, bone to skeleton, skeleton to world. Sprites are
        // submitted in slot order.
        ctx.DrawSprite(sprite, root * bones[static_cast<size_t>(slotData[i].bone)].world * a->local, tint);
    }
}

}  // namespace mc
