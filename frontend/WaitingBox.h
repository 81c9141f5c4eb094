#pragma once
// The shared busy indicator: a half-dark backdrop that takes every press and a turning icon. One
// instance for the whole run, made from the template "UI/WaitingBox" on first use and kept across
// scenes. It is not a box of the box stack: the back key does not close it.
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "profile/MessageBoxes.h"

namespace game {

class WaitingBox final : public mc::Component, public IWaitingBox {
public:
    static constexpr std::string_view kTemplate = "UI/WaitingBox";
    static constexpr float kBackgroundAlpha = 0.5f;

    // Configuration.
    mc::Handle<mc::Image> icon;
    mc::Handle<mc::Image> background;
    /// Turn of the icon, degrees per real second (clockwise); 0 keeps it still.
    float spinSpeed = 270;

    // Run time.
    static inline mc::Handle<WaitingBox> instance;

    /// The shared box, created on the first call, activated; null when the host has no such template.
    static WaitingBox* Setup();

    void Bind(mc::FieldIO& io) override;
    /// Starts turning the icon.
    void OnEnable() override;

    /// Activates the box: icon fully opaque, backdrop at alpha 0.5.
    void ShowWaiting() override;
    /// Deactivates the box and stops its routines.
    void HideWaiting() override;

    MC_CALLS(mc::Component, MC_CALL(WaitingBox, ShowWaiting), MC_CALL(WaitingBox, HideWaiting))

private:
    mc::Routine Spin();
};

}  // namespace game
