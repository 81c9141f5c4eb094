#pragma once
// A skeleton in the world: posed in the animation phase, drawn through the render context with
// each attachment's sprite at its bone (mirrored with the object's negative x scale).
//   {"type": "SkeletonAnimation", "skeletonData": "humanoid", "initialSkinName": "red",
//    "animationName": "idle", "loop": true, "timeScale": 1, "sortingLayer": "Characters"}
#include "engine/anim/SkeletonPlayer.h"
#include "engine/render/Renderer2D.h"

namespace mc {

class SkeletonAnimation final : public Renderer2D, public SkeletonPlayer {
public:
    void Bind(FieldIO& io) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Draw(RenderContext& ctx) override;

protected:
    GameObject& skeletonOwner() const override { return gameObject(); }
    Affine skeletonToWorld() const override { return transform().localToWorld(); }
};

}  // namespace mc
