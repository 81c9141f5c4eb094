#pragma once
// Our own key codes, independent of the platform's. Android's back button arrives as Escape, so game
// code has one back key; Home and Menu are keys like any other.
#include <cstdint>
#include <string_view>

namespace mc {

// clang-format off
enum class Key : uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space, Return, Escape, Backspace, Tab,
    Left, Right, Up, Down,
    Home, End, PageUp, PageDown, Insert, Delete,
    Menu,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Count
};
// clang-format on

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

/// The key's name as written in input recordings ("X", "Escape", "Num3"); "None" for None.
std::string_view KeyName(Key key);
/// Key::None when the name is unknown.
Key KeyFromName(std::string_view name);
/// Maps an SDL scancode (SDL_Scancode as int); Key::None for keys we do not track.
Key KeyFromScancode(int scancode);

}  // namespace mc
