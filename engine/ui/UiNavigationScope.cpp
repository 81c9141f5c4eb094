/*
 * Keeps one list, shared by the whole program, of the enabled scopes that UiNavigator walks.
 * Enabling appends, disabling removes, and dead handles are dropped along the way.
 */
#include "engine/ui/UiNavigationScope.h"

#include <algorithm>

#include "engine/data/Fields.h"
#include "engine/ui/Button.h"

namespace mc {

std::vector<Handle<UiNavigationScope>>& UiNavigationScope::Registry() {
    static std::vector<Handle<UiNavigationScope>> scopes;
    return scopes;
}

const std::vector<Handle<UiNavigationScope>>& UiNavigationScope::live() {
    auto& scopes = Registry();
    std::erase_if(scopes, [](const Handle<UiNavigationScope>& h) { return !h; });
    return scopes;
}

void UiNavigationScope::Bind(FieldIO& io) {
    io("firstSelected", firstSelected);
}

void UiNavigationScope::OnEnable() {
    auto& scopes = Registry();
    // Removing itself first prevents duplicates and makes a re-enabled scope the newest: A, B,
    // then A again gives B, A.
    std::erase_if(scopes, [this](const Handle<UiNavigationScope>& h) { return !h || h.get() == this; });
    scopes.emplace_back(this);
}

void UiNavigationScope::OnDisable() {
    std::erase_if(Registry(), [this](const Handle<UiNavigationScope>& h) { return !h || h.get() == this; });
}

}  // namespace mc
