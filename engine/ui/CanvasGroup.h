#pragma once
// Fades and switches a whole UI subtree. The drawn alpha of an element is its own times every
// group's alpha up the chain; the chain stops after a group that ignores its parents. Alpha 0 hides
// but still takes presses unless blocksRaycasts is off. interactable = false disables every control
// below.
#include <vector>

#include "engine/core/Component.h"

namespace mc {

class GameObject;

class CanvasGroup : public Component {
public:
    // Configuration.
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// What the groups on and above an object allow.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    /// Combines the live groups on `object` with the effect of its parent chain.
    static Effect Combine(const GameObject& object, Effect parent);
    /// The same for a known list of groups on one object.
    static Effect Combine(const std::vector<CanvasGroup*>& groups, Effect parent);
    /// The effect on an object of every live group on it and above it.
    static Effect EffectOn(const GameObject& object);

    void Bind(FieldIO& io) override;
};

}  // namespace mc
