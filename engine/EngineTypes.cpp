/*
 * Ties component classes to the names the data layer knows them by, and exposes two UI values as
 * animated properties. One function does all of it in a straight pass: every ComponentTypes call
 * pairs a class with a string, and the AnimProperties calls pair a component name and a property
 * name with access to a value. A class left out here gets no name from this function, so a new
 * engine component needs both its header above and a line below.
 */
#include "engine/EngineTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/BoneFollower.h"
#include "engine/anim/Properties.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentTypes.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SnapScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiNavigationScope.h"

namespace mc {

// Each service folder adds its registration call here as it lands.
void RegisterEngineComponents() {
    // The string is a literal of its own, not derived from the class. Renaming the class leaves
    // the registered name as it was, and editing the string changes the name even though the class
    // stays the same.
    ComponentTypes::Register<Camera>("Camera");
    // CameraFollow has no header of its own in the list above; its declaration arrives through one
    // of the others. ToggleGroup and TrailRenderer below are the same.
    ComponentTypes::Register<CameraFollow>("CameraFollow");
    ComponentTypes::Register<AudioSource>("AudioSource");
    ComponentTypes::Register<Animator>("Animator");
    ComponentTypes::Register<SkeletonAnimation>("SkeletonAnimation");
    ComponentTypes::Register<SkeletonGraphic>("SkeletonGraphic");
    ComponentTypes::Register<BoneFollower>("BoneFollower");
    ComponentTypes::Register<Rigidbody2D>("Rigidbody2D");
    ComponentTypes::Register<BoxCollider2D>("BoxCollider2D");
    ComponentTypes::Register<CircleCollider2D>("CircleCollider2D");
    ComponentTypes::Register<PolygonCollider2D>("PolygonCollider2D");
    ComponentTypes::Register<EdgeCollider2D>("EdgeCollider2D");

    ComponentTypes::Register<RectTransform>("RectTransform");
    ComponentTypes::Register<Canvas>("Canvas");
    ComponentTypes::Register<CanvasGroup>("CanvasGroup");
    ComponentTypes::Register<RectMask>("RectMask");
    ComponentTypes::Register<Image>("Image");
    ComponentTypes::Register<Text>("Text");
    ComponentTypes::Register<Button>("Button");
    ComponentTypes::Register<HoldButton>("HoldButton");
    ComponentTypes::Register<Toggle>("Toggle");
    ComponentTypes::Register<ToggleGroup>("ToggleGroup");
    ComponentTypes::Register<Slider>("Slider");
    ComponentTypes::Register<GridLayoutGroup>("GridLayoutGroup");
    ComponentTypes::Register<SnapScrollList>("SnapScrollList");
    ComponentTypes::Register<Joystick>("Joystick");
    ComponentTypes::Register<UiNavigationScope>("UiNavigationScope");
    // Animatable by clips and property tweens; "alpha" on a faded panel finds its group first.
    AnimProperties::RegisterField<CanvasGroup>("CanvasGroup", "alpha", &CanvasGroup::alpha);
    // Unlike alpha, which is reached through a member pointer, the fill goes through its getter
    // and setter, so an animated write passes through SetFillAmount just as a direct call does.
    AnimProperties::Register<Image>(
        "Image", "fillAmount", [](Image& i) { return i.fillAmount(); },
        [](Image& i, float v) { i.SetFillAmount(v); });

    ComponentTypes::Register<SpriteRenderer>("SpriteRenderer");
    ComponentTypes::Register<ParticleSystem>("ParticleSystem");
    ComponentTypes::Register<LineRenderer>("LineRenderer");
    ComponentTypes::Register<TrailRenderer>("TrailRenderer");
    ComponentTypes::Register<TextMesh>("TextMesh");
}

}  // namespace mc
