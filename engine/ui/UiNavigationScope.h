#pragma once
// Marks a part of the UI whose buttons the keyboard and the gamepad can reach (see UiNavigator).
// Put one on a menu's canvas or on a box; buttons outside every live scope are left to pointers.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace mc {

class UiNavigationScope final : public Component {
public:
    // Configuration.
    /// Takes the focus when the first key comes while nothing reachable has it; may be unset.
    Handle<Button> firstSelected;

    void Bind(FieldIO& io) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Live scopes, in the order they were switched on (the newest last).
    static const std::vector<Handle<UiNavigationScope>>& live();

private:
    static std::vector<Handle<UiNavigationScope>>& Registry();
};

}  // namespace mc
