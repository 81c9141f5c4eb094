/*
 * Tells a control whether the canvas groups acting on its object allow interaction.
 */
#include "engine/ui/UiControl.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace mc {

bool UiControl::groupsAllowInteraction() const {
    return CanvasGroup::EffectOn(gameObject()).interactable;
}

}  // namespace mc
