/*
 * Translates keys between three forms: the Key enum, the names used in recordings, and SDL
 * scancodes. Names go both ways through one table indexed by the enum value, so the table must
 * list its entries in the order of Key. Scancodes go one way only, with runs of neighbouring codes
 * shifted by arithmetic and the others picked in a switch.
 */
#include "engine/input/Key.h"

#include <SDL_scancode.h>

#include <array>

namespace mc {
namespace {

// clang-format off
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Num0", "Num1", "Num2", "Num3", "Num4", "Num5", "Num6", "Num7", "Num8", "Num9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Space", "Return", "Escape", "Backspace", "Tab",
    "Left", "Right", "Up", "Down",
    "Home", "End", "PageUp", "PageDown", "Insert", "Delete",
    "Menu",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt",
};
// clang-format on

constexpr Key Offset(Key first, int by) {
    // Works only where Key and the platform list the same keys in the same unbroken order.
    return static_cast<Key>(static_cast<int>(first) + by);
}

}  // namespace

std::string_view KeyName(Key key) {
    auto i = static_cast<size_t>(key);
    // Values past the table, Key::Count among them, get the name 'None'.
    return i < kNames.size() ? kNames[i] : kNames[0];
}

Key KeyFromName(std::string_view name) {
    // Starts at 1 to skip 'None', which gives Key::None in any case.
    for (size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Key>(i);
    return Key::None;
}

Key KeyFromScancode(int scancode) {
    // For D the difference is 3, and Key::A plus 3 is Key::D.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return Offset(Key::A, scancode - SDL_SCANCODE_A);
    // The platform orders the digit row 1..9, 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return Offset(Key::Num1, scancode - SDL_SCANCODE_1);
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return Offset(Key::F1, scancode - SDL_SCANCODE_F1);
    switch (scancode) {
        // 0 follows 9 on the platform but Num0 comes before Num1 in Key, so it cannot join the run
        // above.
        case SDL_SCANCODE_0:
            return Key::Num0;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        // Several scancodes share one Key here, so code that reads Key cannot tell the main Return
        // from the keypad's Enter.
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_RETURN2:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Return;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return Key::Escape;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_HOME:
        case SDL_SCANCODE_AC_HOME:
            return Key::Home;
        case SDL_SCANCODE_END:
            return Key::End;
        case SDL_SCANCODE_PAGEUP:
            return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return Key::PageDown;
        case SDL_SCANCODE_INSERT:
            return Key::Insert;
        case SDL_SCANCODE_DELETE:
            return Key::Delete;
        case SDL_SCANCODE_MENU:
        case SDL_SCANCODE_APPLICATION:
            return Key::Menu;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightCtrl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        // Negative and unknown codes end here too.
        default:
            return Key::None;
    }
}

}  // namespace mc
