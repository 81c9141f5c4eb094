#pragma once
// A skeleton inside the UI (shop and trial previews): the same data, skins and tracks as the world
// skeleton, painted through UiPainter by whoever lays the UI out. Runs on real time by default, so
// a preview keeps moving while the game is paused. Attachments are drawn as rects centred on their
// origin and rotated with their bone (parts should be centre-pivoted); mirroring is not shown.
#include "engine/anim/SkeletonPlayer.h"
#include "engine/core/Component.h"

namespace mc {

class UiPainter;

class SkeletonGraphic final : public Component, public SkeletonPlayer {
public:
    float unitsToCanvas = 100;  // canvas units per skeleton unit

    SkeletonGraphic() { unscaledTime = true; }
    void Bind(FieldIO& io) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Paints with the skeleton's root at `origin` (screen pixels, y up), `pixelsPerCanvasUnit`
    /// being the canvas scale; the object's local scale (e.g. 2.1 for a big character) applies.
    void Paint(UiPainter& painter, Vec2 origin, float pixelsPerCanvasUnit) const;
    /// Paints through an explicit skeleton-to-screen map.
    void Paint(UiPainter& painter, const Affine& skeletonToScreen) const;

protected:
    GameObject& skeletonOwner() const override { return gameObject(); }
    Affine skeletonToWorld() const override { return transform().localToWorld(); }
};

}  // namespace mc
