#pragma once
// The level's controls panel: the player drags editable copies of the joystick and the grenade, fire
// and jump buttons within the lower half of the screen and resizes them with sliders; Done puts the
// layout on the real controls and saves it. At level start it computes the default layout for the
// screen, applies the stored one, repairs a layout with a control off screen and, once per
// installation, resets the layout after an update. Then it hides itself.
//
// Stored strings: sizes "0.3/0.3/0.3/0.3" (joystick, grenade, fire, jump); positions four groups
// "x|y|-10" joined by "/" in screen pixels. Numbers are written and read the same way whatever the
// process locale; a decimal comma written by another build reads as a point. A malformed string is
// logged and the default layout (or default sizes) used instead.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Slider.h"

namespace game {

class ConfigController final : public mc::Component {
public:
    static constexpr int kControls = 4;  // 0 joystick, 1 grenade, 2 fire, 3 jump
    static constexpr float kDepth = -10;
    static constexpr float kDefaultSize = 0.3f;
    using Sizes = std::array<float, kControls>;
    using Layout = std::array<mc::Vec2, kControls>;

    // Configuration.
    std::array<mc::Handle<mc::GameObject>, kControls> realControl;
    mc::Handle<mc::GameObject> joystickObj, grenadeObj, fireObj, jumpObj;
    std::array<mc::Handle<mc::Slider>, kControls> sliders;
    mc::Handle<mc::GameObject> pausePanel;
    std::string ReConfig = "reconfig";

    // Run time.
    float joyStickSize = kDefaultSize, grenadeSize = kDefaultSize, fireSize = kDefaultSize,
          jumpSize = kDefaultSize;
    int _selectedControl = 0;
    bool _isSelected = false;

    void Bind(mc::FieldIO& io) override;
    /// Level start: the update check, the stored sizes and layout, the off-screen repair; then hides.
    void Start() override;
    /// Drags the selected copy while the primary pointer is held in the lower half; scales the copies.
    void Update() override;

    void OnSelectedControl(int controlNum);
    void DeselectedControl();
    void OnChangeControlSize(int controlNum);
    /// Copies the edited layout onto the real controls and saves it.
    void Done();
    /// Default sizes and layout, saved as the player's.
    void ResetDefault();
    /// Shows or hides the four real controls and the pause panel together.
    void EnabledSetting(bool isActive);
    /// The pause panel's way in: hides the pause panel and the real controls, shows this panel.
    void Open();
    /// The way out after Done: the real controls and the pause panel come back, this panel hides.
    void Close();

    /// Computes the default layout for the current screen (mirrored when the player chose the
    /// left-handed layout), stores it and applies it.
    void CalculateAndSaveDefaultConfig();
    /// Applies a stored layout string to the real controls and their copies; false (and nothing
    /// moved) when it is malformed. An empty string is not an error and moves nothing.
    bool SetPosition(std::string_view layout);

    float size(int controlNum) const;
    mc::GameObject* copy(int controlNum) const;

    // The stored formats.
    /// Shortest text that reads back to the same float, with a point, whatever the locale.
    static std::string FormatNumber(float v);
    /// A finite number; a decimal comma counts as a point. Surrounding spaces are allowed.
    static std::optional<float> ParseNumber(std::string_view text);
    static std::string FormatSizes(const Sizes& sizes);
    static std::optional<Sizes> ParseSizes(std::string_view text);
    static std::string FormatLayout(const Layout& layout);
    /// Four groups of at least two numbers; the depth (third number) is ignored.
    static std::optional<Layout> ParseLayout(std::string_view text);

    MC_CALLS(mc::Component, MC_CALL_ARG(ConfigController, OnSelectedControl, int),
             MC_CALL(ConfigController, DeselectedControl),
             MC_CALL_ARG(ConfigController, OnChangeControlSize, int), MC_CALL(ConfigController, Done),
             MC_CALL(ConfigController, ResetDefault), MC_CALL_ARG(ConfigController, EnabledSetting, bool),
             MC_CALL(ConfigController, Open), MC_CALL(ConfigController, Close))

private:
    void CheckReConfig();
    void SetSize(int controlNum, float value);
    void ApplyScales();
    void SaveConfig();
    bool OnScreen(const mc::GameObject& control) const;
};

}  // namespace game
