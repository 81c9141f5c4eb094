#pragma once
// The player's comfort and control options, kept in the profile store and read where they apply:
// the camera shake scales its radius by ShakeScale, hit flashes and the damage overlay by
// FlashScale, the controls panel mirrors its default layout for the left hand, and the HUD's
// controls read the touch feedback and the floating joystick. A change applies at once.
#include <string_view>

namespace game {

enum class ShakeStrength : int { Off = 0, Half = 1, Full = 2 };

class ControlOptions {
public:
    static constexpr std::string_view kShakeKey = "OPTION_SHAKE";
    static constexpr std::string_view kReducedFlashKey = "OPTION_REDUCED_FLASH";
    static constexpr std::string_view kLeftHandedKey = "OPTION_LEFT_HANDED";
    static constexpr std::string_view kPressedFeedbackKey = "OPTION_PRESSED_FEEDBACK";
    static constexpr std::string_view kFloatingStickKey = "OPTION_FLOATING_STICK";
    /// How strong a reduced flash is against a full one.
    static constexpr float kReducedFlash = 0.35f;

    /// Full when absent; an out-of-range stored value reads as Full.
    static ShakeStrength shakeStrength();
    static void SetShakeStrength(ShakeStrength s);
    /// Off, Half, Full, then Off again.
    static void CycleShakeStrength();
    /// 0, 0.5 or 1: what every camera shake's radius is multiplied by.
    static float ShakeScale();

    static bool reducedFlash();
    static void SetReducedFlash(bool on);
    /// 1, or kReducedFlash with the reduced-flash option: multiplies a flash's strength (alpha).
    static float FlashScale();

    /// The default controls layout mirrored: joystick on the right, buttons on the left.
    static bool leftHanded();
    static void SetLeftHanded(bool on);

    /// Pressed on-screen buttons show it (on when absent).
    static bool pressedFeedback();
    static void SetPressedFeedback(bool on);

    /// The joystick moves to where the thumb lands instead of staying put (off when absent).
    static bool floatingJoystick();
    static void SetFloatingJoystick(bool on);
};

}  // namespace game
