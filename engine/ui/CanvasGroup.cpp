/*
 * Folds canvas groups into one effect of alpha and two switches. Apply adds a single group, both
 * Combine overloads run it over one object's groups, and EffectOn does so along the parent chain.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"

namespace mc {

namespace {
void Apply(const CanvasGroup& g, CanvasGroup::Effect& e) {
    if (!g.isActiveAndEnabled()) return;
    // The reset comes before this group's own values, which must survive it. With 0.5 from above
    // and an alpha of 0.8 the result is 0.4, or 0.8 when parents are ignored. It also drops groups
    // applied earlier on the same object.
    if (g.ignoreParentGroups) e = {};
    e.alpha *= Clamp01(g.alpha);
    e.interactable = e.interactable && g.interactable;
    e.blocksRaycasts = e.blocksRaycasts && g.blocksRaycasts;
}
}  // namespace

CanvasGroup::Effect CanvasGroup::Combine(const GameObject& object, Effect parent) {
    Effect e = parent;
    for (auto& c : object.components())
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) Apply(*g, e);
    return e;
}

CanvasGroup::Effect CanvasGroup::Combine(const std::vector<CanvasGroup*>& groups, Effect parent) {
    Effect e = parent;
    for (CanvasGroup* g : groups) Apply(*g, e);
    return e;
}

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    // Recursion reaches the root first, so effects combine from the top down, as the reset
    // requires.
    Effect above = parent ? EffectOn(parent->gameObject()) : Effect{};
    return Combine(object, above);
}

void CanvasGroup::Bind(FieldIO& io) {
    io("alpha", alpha);
    io("interactable", interactable);
    io("blocksRaycasts", blocksRaycasts);
    io("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace mc
