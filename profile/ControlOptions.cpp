/*
 * Keeps each option as an integer in Prefs and reads it afresh on every call, so a change shows at
 * the next read. Setters write and save in one step. The two scale functions turn the stored
 * choice into a multiplier for their callers.
 */
#include "profile/ControlOptions.h"

#include "profile/Prefs.h"

namespace game {
namespace {

// Any stored number other than 0 counts as on.
bool Flag(std::string_view key, bool def) {
    return Prefs::GetInt(key, def ? 1 : 0) != 0;
}
void SetFlag(std::string_view key, bool on) {
    Prefs::SetInt(key, on ? 1 : 0);
    Prefs::Save();
}

}  // namespace

ShakeStrength ControlOptions::shakeStrength() {
    int v = Prefs::GetInt(kShakeKey, static_cast<int>(ShakeStrength::Full));
    // The range is checked before the cast, so a stored 7 reads as Full and does not become an
    // unnamed enum value.
    if (v < 0 || v > 2) return ShakeStrength::Full;
    return static_cast<ShakeStrength>(v);
}

void ControlOptions::SetShakeStrength(ShakeStrength s) {
    Prefs::SetInt(kShakeKey, static_cast<int>(s));
    Prefs::Save();
}

void ControlOptions::CycleShakeStrength() {
    // Full is 2, and (2 + 1) % 3 gives 0, which is Off. This relies on the enum values running
    // from 0 to 2 without a gap.
    SetShakeStrength(static_cast<ShakeStrength>((static_cast<int>(shakeStrength()) + 1) % 3));
}

float ControlOptions::ShakeScale() {
    switch (shakeStrength()) {
        case ShakeStrength::Off:
            return 0.0f;
        case ShakeStrength::Half:
            return 0.5f;
        case ShakeStrength::Full:
            break;
    }
    return 1.0f;
}

bool ControlOptions::reducedFlash() {
    return Flag(kReducedFlashKey, false);
}
void ControlOptions::SetReducedFlash(bool on) {
    SetFlag(kReducedFlashKey, on);
}
float ControlOptions::FlashScale() {
    // With the option on, a flash of alpha 0.8 is drawn at 0.8 * 0.35 = 0.28.
    return reducedFlash() ? kReducedFlash : 1.0f;
}

bool ControlOptions::leftHanded() {
    return Flag(kLeftHandedKey, false);
}
void ControlOptions::SetLeftHanded(bool on) {
    SetFlag(kLeftHandedKey, on);
}

bool ControlOptions::pressedFeedback() {
    return Flag(kPressedFeedbackKey, true);
}
void ControlOptions::SetPressedFeedback(bool on) {
    SetFlag(kPressedFeedbackKey, on);
}

bool ControlOptions::floatingJoystick() {
    return Flag(kFloatingStickKey, false);
}
void ControlOptions::SetFloatingJoystick(bool on) {
    SetFlag(kFloatingStickKey, on);
}

}  // namespace game
