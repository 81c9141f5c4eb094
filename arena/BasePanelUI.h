#pragma once
// Base of the arena menu's panels: showing activates the panel's object, hiding deactivates it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace NewMode {

class BasePanelUI : public mc::Component {
public:
    virtual void Show() { OnShow(); }
    virtual void Hide() { OnHide(); }
    virtual void OnShow() { gameObject().SetActive(true); }
    virtual void OnHide() { gameObject().SetActive(false); }
    /// Hooks for panels that animate.
    virtual void OnShowCompleted() {}
    virtual void OnHideCompleted() {}

    bool showing() const;

    MC_CALLS(mc::Component, MC_CALL(BasePanelUI, Show), MC_CALL(BasePanelUI, Hide))
};

}  // namespace NewMode
