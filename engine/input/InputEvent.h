#pragma once
// One input event after translation from the platform: what the input service applies, what code
// injects, and what recordings hold. Positions are screen pixels, origin bottom-left, y up.
//
// Recording lines ("FRAME what ..."), one event a line, '#' starts a comment:
//   12 key X down            12 key X up
//   30 mouse down 640 360    31 mouse move 650.5 360    33 mouse up 650.5 360
//   40 touch 2 down 100 80   (2 is the platform's finger id, not the pointer id)
//   50 pad 0 axis leftx -16000        51 pad 0 button a down        52 pad 0 removed
//   60 focus 0    61 focus 1    62 pause 1    63 pause 0    70 quit
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace mc {

enum class InputEventType : uint8_t { Key, Mouse, Touch, PadAxis, PadButton, PadRemoved, Focus, Pause, Quit };
enum class PointerAction : uint8_t { Down, Move, Up };

/// Pad controls use the platform's game-controller numbering (axes 0..5, buttons 0..14); two more
/// buttons stand for the triggers pulled past half way.
inline constexpr int kPadAxisCount = 6;
inline constexpr int kPadButtonCount = 17;
inline constexpr int kPadLeftTriggerButton = 15;
inline constexpr int kPadRightTriggerButton = 16;

struct InputEvent {
    InputEventType type = InputEventType::Quit;
    PointerAction action = PointerAction::Down;  // Mouse, Touch
    bool on = false;                             // Key, PadButton: pressed; Focus: gained; Pause: paused
    Key key = Key::None;
    uint8_t pad = 0;      // pad slot
    uint8_t control = 0;  // pad axis or button
    int16_t value = 0;    // pad axis, raw −32768..32767
    int64_t finger = 0;   // Touch
    Vec2 position;        // Mouse, Touch

    static InputEvent KeyEvent(Key k, bool down);
    static InputEvent Mouse(PointerAction a, Vec2 p);
    static InputEvent Touch(int64_t finger, PointerAction a, Vec2 p);
    static InputEvent PadAxis(int pad, int axis, int16_t value);
    static InputEvent PadButton(int pad, int button, bool down);
    static InputEvent PadRemoved(int pad);
    static InputEvent Focus(bool gained);
    static InputEvent Pause(bool paused);
    static InputEvent Quit();

    bool operator==(const InputEvent&) const = default;
};

std::string_view PadAxisName(int axis);
std::string_view PadButtonName(int button);
/// −1 when unknown.
int PadAxisFromName(std::string_view name);
int PadButtonFromName(std::string_view name);

/// Writes one recording line with its newline into `out`; returns its length (0 if it did not fit).
/// Numbers are written so that reading them back gives the same bits.
size_t FormatInputEvent(uint64_t frame, const InputEvent& event, char* out, size_t capacity);
enum class ParsedLine { Event, Blank, Error };
/// Parses one line; on Error `error` says which word is wrong.
ParsedLine ParseInputEvent(std::string_view line, uint64_t& frame, InputEvent& event, std::string& error);

}  // namespace mc
