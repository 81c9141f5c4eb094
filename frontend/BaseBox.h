#pragma once
// Base of the modal message boxes. The open boxes form a stack: opening a box hides the one below,
// closing the top box shows the one below again. A box is shown by activating its object and
// hidden by deactivating it; the boxes are long-lived objects, so closing never destroys them.
//
// Handlers: the enable handler pushes the box and grows its main panel in (0.5 s, real time, so a
// box opened over a paused level still appears); the frame tick closes the top box on the back key.
// A derived class that overrides OnEnable, Update or OnDestroy calls the base first.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

namespace game {

class BaseBox : public mc::Component {
public:
    using BoxCallbackDelegate = std::function<void()>;
    static constexpr float kAppearTime = 0.5f;

    // Configuration.
    /// The panel that grows in when the box is shown; none: the box appears at once.
    mc::Handle<mc::RectTransform> mainPanel;

    // Run time.
    /// Run when the box is destroyed.
    BoxCallbackDelegate OnCloseBox;

    /// The open boxes, bottom first; the last is the current box. A box stands in it at most once.
    static std::vector<mc::Handle<BaseBox>>& StackBox();
    /// The top of the stack, or null.
    static BaseBox* currentBaseBox();

    void Bind(mc::FieldIO& io) override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    /// Closes the current box: hides it, pops it and shows the box below again unless that is
    /// `asker`. Clears Context.isShowingPopUp. False when no box was open.
    static bool CloseCurrentBox(BaseBox* asker);
    bool CloseCurrentBox() { return CloseCurrentBox(this); }

    virtual void OnClickCloseButton() { CloseCurrentBox(); }
    /// Runs when the box has been pushed, before it grows in; empty here.
    virtual void OnStart() {}
    virtual void DoAppear();
    virtual void Show();
    virtual void Hide();

    /// One back press does one thing: the first of the box kit's handlers (boxes, scene, popup
    /// layer) to act on this frame's press claims it, and the others leave it alone.
    /// True when the back key went down this frame and the press was still free; `by` then owns it.
    static bool ClaimBackPress(mc::Component& by);
    /// The back key went down this frame and nobody has claimed it yet.
    static bool BackPressFree();

    MC_CALLS(mc::Component, MC_CALL(BaseBox, OnClickCloseButton), MC_CALL(BaseBox, Show),
             MC_CALL(BaseBox, Hide))

private:
    static void Prune();
    static inline mc::Handle<mc::Component> _backClaimer;
    static inline uint64_t _backFrame = 0;
};

}  // namespace game
