/*
 * Paints the player's current pose into a UI as tinted, rotated sprite rectangles. The component
 * takes part in animation updates only between OnEnable and OnDisable, while painting is a
 * separate const pass that reads the pose and never advances it. The simpler Paint builds a screen
 * map from origin and scale, then hands over to the affine one, which does the drawing.
 */
#include "engine/anim/SkeletonGraphic.h"

#include <cmath>

#include "engine/anim/SpriteSource.h"
#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"
#include "engine/ui/UiPainter.h"

namespace mc {

void SkeletonGraphic::Bind(FieldIO& io) {
    Component::Bind(io);
    BindSkeletonFields(io);
    io("unitsToCanvas", unitsToCanvas);
}

void SkeletonGraphic::Awake() {
    Initialize();
}

void SkeletonGraphic::OnEnable() {
    JoinAnimations(*this, *this, AnimationOrder::Skeletons);
}

void SkeletonGraphic::OnDisable() {
    LeaveAnimations(*this);
}

void SkeletonGraphic::Paint(UiPainter& painter, Vec2 origin, float pixelsPerCanvasUnit) const {
    Vec3 s = transform().localScale();
    float k = unitsToCanvas * pixelsPerCanvasUnit;
    // With local scale 2.1, 100 canvas units and 2 pixels per unit, one skeleton unit covers 420
    // pixels.
    Paint(painter, Affine::TRS({origin.x, origin.y, 0}, 0, {std::fabs(s.x) * k, std::fabs(s.y) * k, 1}));
}

void SkeletonGraphic::Paint(UiPainter& painter, const Affine& toScreen) const {
    const Skeleton* sk = skeleton();
    if (!sk || _color.a <= 0) return;
    const SpriteSource& source = GetSpriteSource();
    const auto& bones = sk->bones();
    const auto& slots = sk->slots();
    const auto& slotData = sk->data().slots;
    for (size_t i = 0; i < slots.size(); ++i) {
        const Attachment* a = slots[i].attachment;
        if (!a) continue;
        Color tint = _color * slots[i].color * a->color;
        if (tint.a <= 0) continue;
        const Sprite* sprite = source.find ? source.find(a->sprite) : nullptr;
        Vec2 size = a->size;
        // One non-positive side discards both, falling back to the sprite's size or 1 by 1.
        if (size.x <= 0 || size.y <= 0) size = sprite && source.size ? source.size(sprite) : Vec2{1, 1};
        Affine m = toScreen * bones[static_cast<size_t>(slotData[i].bone)].world * a->local;
        float w = size.x * std::sqrt(m.a * m.a + m.b * m.b);
        float h = size.y * std::sqrt(m.c * m.c + m.d * m.d);
        // The angle follows the mapped x axis alone, so shear is lost.
        float degrees = std::atan2(m.b, m.a) * kRad2Deg;
        painter.DrawSprite(sprite, Rect{m.tx - w * 0.5f, m.ty - h * 0.5f, w, h}, tint, degrees);
    }
}

}  // namespace mc
