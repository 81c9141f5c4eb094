/*
 * Keeps the visible shop page in step with the tab toggles. The toggles hold the state: OpenTab
 * switches one on, and ShowPages carries each toggle's state over to its page, at once and again
 * in every LateUpdate.
 */
#include "shop/ShopTabChoose.h"

#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "profile/Context.h"
#include "profile/SaveKeys.h"

namespace game {

void ShopTabChoose::Bind(mc::FieldIO& io) {
    io("_toggle", _toggle);
    io("pages", pages);
}

void ShopTabChoose::LateUpdate() {
    ShowPages();
}

void ShopTabChoose::OpenTab() {
    // Without either key the toggles stay as they are, and TabInShop is ignored.
    if (SaveKeys::FirstTimeGoShop.Get() || SaveKeys::TutorialShow.Has()) {
        mc::Log::Info("Context.TabInShop: ", Context::TabInShop);
        int tab = Context::TabInShop;
        if (tab >= 0 && tab < static_cast<int>(_toggle.size())) {
            if (mc::Toggle* toggle = _toggle[static_cast<size_t>(tab)].get()) toggle->SetIsOn(true);
        } else {
            mc::Log::Warning("no shop tab ", tab);
        }
    }
    ShowPages();
}

int ShopTabChoose::currentTab() const {
    for (size_t i = 0; i < _toggle.size(); ++i)
        if (const mc::Toggle* toggle = _toggle[i].get(); toggle && toggle->isOn()) return static_cast<int>(i);
    return -1;
}

void ShopTabChoose::ShowPages() {
    // Stops at the shorter list, so a page without a toggle is left alone.
    for (size_t i = 0; i < pages.size() && i < _toggle.size(); ++i) {
        mc::GameObject* page = pages[i].get();
        const mc::Toggle* toggle = _toggle[i].get();
        if (!page || !toggle) continue;
        if (page->activeSelf() != toggle->isOn()) page->SetActive(toggle->isOn());
    }
}

}  // namespace game
