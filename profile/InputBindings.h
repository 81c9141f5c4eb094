#pragma once
// The player's key and pad bindings of the game's actions, kept in the profile store and given to
// the input service at start and after every change. Binding a key (or pad button) another action
// holds swaps the two: that action takes over what the rebound one had, so no key acts twice.
// Stored as "Fire=J;Jump=K,Space;..." under INPUT_KEYS and "Fire=x,rightshoulder;..." under
// INPUT_PAD; actions left out keep their defaults, and a malformed entry is logged and skipped.
#include <array>
#include <string>
#include <string_view>

#include "engine/input/Key.h"

namespace game {

struct BindableAction {
    std::string_view button;  // the input service's button
    std::string_view label;   // what the options panel calls it
};

class InputBindings {
public:
    static constexpr std::string_view kKeysKey = "INPUT_KEYS";
    static constexpr std::string_view kPadKey = "INPUT_PAD";
    static constexpr int kActionCount = 8;
    static constexpr std::array<BindableAction, kActionCount> kActions{{
        {"MoveLeft", "MOVE LEFT"},
        {"MoveRight", "MOVE RIGHT"},
        {"MoveUp", "AIM UP"},
        {"MoveDown", "CROUCH"},
        {"Fire", "FIRE"},
        {"Jump", "JUMP"},
        {"Grenade", "GRENADE"},
        {"Back", "PAUSE"},
    }};

    /// The input service's defaults with the stored bindings on top.
    static void Apply();
    /// Defaults again, and nothing stored.
    static void Reset();
    /// `key` becomes the action's only key; an action that had it takes this one's first key.
    static void BindKey(int action, mc::Key key);
    static void BindPadButton(int action, int padButton);

    /// "K / SPACE"; "-" when nothing is bound.
    static std::string KeyNames(int action);
    static std::string PadNames(int action);

    /// The current bindings in the stored format.
    static std::string FormatKeys();
    static std::string FormatPad();
    /// Applies a stored string on top of the current bindings; false when any entry was skipped.
    static bool ApplyKeys(std::string_view text);
    static bool ApplyPad(std::string_view text);

private:
    static void Store();
};

}  // namespace game
