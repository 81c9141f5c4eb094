/*
 * Copies a page's template into its list and logs copies that lack their component.
 */
#include "shop/ShopListPager.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"

namespace game {

mc::GameObject* ShopListPager::Copy() const {
    const mc::GameObject* original = _template.get();
    mc::RectTransform* parent = _content.get();
    // Add and AddBlank take null as no entry, without logging.
    if (!original || !parent) return nullptr;
    mc::CopyPlacement placement;
    placement.parent = &parent->transform();
    mc::GameObject* copy = _host.Instantiate(*original, placement);
    // The template may be switched off, and its copy has to show regardless.
    if (copy) copy->SetActive(true);
    return copy;
}

void ShopListPager::LogMissing() const {
    const mc::GameObject* original = _template.get();
    mc::Log::Error(_kind, " list entry '", original ? original->name() : std::string(), "' has no ",
                   _component);
}

}  // namespace game
