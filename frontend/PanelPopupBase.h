#pragma once
// Base of the popup layer's panels. A panel registers its back handler with the popup controller
// when it is created and removes it when destroyed. Showing counts it into the controller's
// popupShowingCount and gives it its place in the showing order (1 = first shown); it counts as
// showing until its hide has ended. The base shows and hides at once; derived panels animate.
// A derived class that overrides Awake or OnDestroy calls the base first.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class PanelPopupBase : public mc::Component {
public:
    // Configuration.
    /// The panel's input switch: interactable only once it is fully shown.
    mc::Handle<mc::CanvasGroup> m_CanvasGroup;

    // Run time.
    int showIndex = 0;
    bool isShowing = false;

    void Bind(mc::FieldIO& io) override;
    /// Registers BackButtonClosePopup with the popup controller.
    void Awake() override;
    void OnDestroy() override;

    virtual void OnShow();
    virtual void OnHide();
    /// Makes the panel interactable.
    virtual void OnCompleteShow();
    /// Counts the panel out, deactivates it, and moves the panels shown after it down one place.
    virtual void OnCompleteHide();
    /// The back key: the topmost showing panel hides.
    virtual void BackButtonClosePopup();

    /// Between a hide request and the end of the hide.
    bool isHiding() const { return _hiding; }
    /// Showing, not hiding already, and the last one shown.
    bool IsTopmost() const;

    MC_CALLS(mc::Component, MC_CALL(PanelPopupBase, OnShow), MC_CALL(PanelPopupBase, OnHide),
             MC_CALL(PanelPopupBase, BackButtonClosePopup))

protected:
    /// Counts the panel in and activates it, not yet interactable. False when it is already showing.
    bool BeginShow();
    /// Makes the panel non-interactable and marks the hide. False when it is not showing or
    /// already hiding, so a second request never counts it out twice.
    bool BeginHide();
    void SetInteractable(bool on);

private:
    bool _hiding = false;
};

}  // namespace game
