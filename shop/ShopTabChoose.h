#pragma once
// The shop's tab toggles (characters, guns, coins, in tab order). OpenTab switches on the tab that
// Context::TabInShop names, except on the first visit, which keeps the tab the tutorial needs. Each
// toggle shows its page while it is on, whatever else hid the page.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Toggle.h"

namespace game {

class ShopTabChoose final : public mc::Component {
public:
    // Configuration.
    std::vector<mc::Handle<mc::Toggle>> _toggle;
    /// The page of each toggle, in the same order.
    std::vector<mc::Handle<mc::GameObject>> pages;

    void Bind(mc::FieldIO& io) override;
    void LateUpdate() override;

    void OpenTab();
    /// The tab whose toggle is on, -1 when none is.
    int currentTab() const;

private:
    void ShowPages();
};

}  // namespace game
