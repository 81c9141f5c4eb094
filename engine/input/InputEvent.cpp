/*
 * Builds input events and converts them to and from the one-line text form of recordings.
 * FormatInputEvent appends the pieces of a line through Writer; ParseInputEvent takes a line apart
 * with Words and the small converters, then builds the event through the static factories. Both
 * directions use the same name tables and ActionName, so a spelling changed there changes for
 * writing and reading together. Nothing here keeps state between calls.
 */
#include "engine/input/InputEvent.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace mc {
namespace {

// The position in the table is the axis number kept in InputEvent::control, so the order matters:
// moving an entry makes existing recordings replay on another axis.
constexpr std::array<std::string_view, kPadAxisCount> kAxisNames = {"leftx",  "lefty",       "rightx",
                                                                    "righty", "lefttrigger", "righttrigger"};
// Indexed by button number. The last two entries sit at 15 and 16, matching kPadLeftTriggerButton
// and kPadRightTriggerButton; they share their spelling with two axes, and only the word 'axis' or
// 'button' in the line tells them apart.
constexpr std::array<std::string_view, kPadButtonCount> kButtonNames = {"a",
                                                                        "b",
                                                                        "x",
                                                                        "y",
                                                                        "back",
                                                                        "guide",
                                                                        "start",
                                                                        "leftstick",
                                                                        "rightstick",
                                                                        "leftshoulder",
                                                                        "rightshoulder",
                                                                        "dpup",
                                                                        "dpdown",
                                                                        "dpleft",
                                                                        "dpright",
                                                                        "lefttrigger",
                                                                        "righttrigger"};

constexpr std::string_view ActionName(PointerAction a) {
    switch (a) {
        case PointerAction::Down:
            return "down";
        case PointerAction::Move:
            return "move";
        case PointerAction::Up:
            return "up";
    }
    return "down";
}

// Appends to a fixed buffer; remembers overflow instead of writing past the end.
struct Writer {
    char* at;
    char* end;
    // Once false it stays false, so later calls add nothing and the caller needs to check just
    // once, after the last piece.
    bool ok = true;
    void Text(std::string_view s) {
        // Compares with the room left before copying, so a piece goes in whole or not at all: with
        // 3 bytes left, ' down' (5 bytes) clears ok and writes nothing.
        if (!ok || static_cast<size_t>(end - at) < s.size()) {
            ok = false;
            return;
        }
        std::memcpy(at, s.data(), s.size());
        at += s.size();
    }
    template <class N>
    void Number(N n) {
        if (!ok) return;
        // Without a format argument to_chars writes the shortest decimal that reads back as the
        // same floating-point value, such as 650.5, and does so regardless of locale.
        auto r = std::to_chars(at, end, n);
        if (r.ec != std::errc{}) {
            ok = false;
            return;
        }
        at = r.ptr;
    }
    void Position(Vec2 p) {
        Text(" ");
        Number(p.x);
        Text(" ");
        Number(p.y);
    }
};

// Splits a line into words on spaces and tabs.
struct Words {
    std::string_view rest;
    bool Next(std::string_view& word) {
        // '\r' counts as a gap too, so a line that ends in CR LF leaves no stray character on its
        // last word.
        size_t b = rest.find_first_not_of(" \t\r");
        if (b == std::string_view::npos) return false;
        size_t e = rest.find_first_of(" \t\r", b);
        // For ' key X' b is 1 and e is 4, so word becomes 'key' and rest ' X'; the last word of a
        // line leaves rest empty.
        word = rest.substr(b, e == std::string_view::npos ? std::string_view::npos : e - b);
        rest = e == std::string_view::npos ? std::string_view{} : rest.substr(e);
        return true;
    }
};

template <class N>
bool ToNumber(std::string_view s, N& out) {
    // The number has to fill the whole word: '12x' stops at the 'x' and is refused. A value
    // outside the range of N fails as well, for example 40000 for an int16_t.
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc{} && r.ptr == s.data() + s.size();
}

bool ToAction(std::string_view s, PointerAction& a) {
    for (PointerAction x : {PointerAction::Down, PointerAction::Move, PointerAction::Up})
        if (s == ActionName(x)) {
            a = x;
            return true;
        }
    return false;
}

bool ToUpDown(std::string_view s, bool& down) {
    if (s == "down")
        down = true;
    else if (s == "up")
        down = false;
    else
        return false;
    return true;
}

// Accepts exactly '1' or '0', the two forms FormatInputEvent writes for focus and pause; on other
// words `on` keeps its value.
bool ToFlag(std::string_view s, bool& on) {
    if (s == "1")
        on = true;
    else if (s == "0")
        on = false;
    else
        return false;
    return true;
}

}  // namespace

// Like the factories below, sets just the fields its type uses and leaves the rest at their
// defaults, so two events built alike compare equal with operator==.
InputEvent InputEvent::KeyEvent(Key k, bool down) {
    InputEvent e;
    e.type = InputEventType::Key;
    e.key = k;
    e.on = down;
    return e;
}
InputEvent InputEvent::Mouse(PointerAction a, Vec2 p) {
    InputEvent e;
    e.type = InputEventType::Mouse;
    e.action = a;
    e.position = p;
    return e;
}
InputEvent InputEvent::Touch(int64_t finger, PointerAction a, Vec2 p) {
    InputEvent e;
    e.type = InputEventType::Touch;
    e.finger = finger;
    e.action = a;
    e.position = p;
    return e;
}
// pad and axis are narrowed to uint8_t without a check, so callers must pass 0..255; 256 would
// turn into 0. ParseInputEvent makes sure of that before it calls.
InputEvent InputEvent::PadAxis(int pad, int axis, int16_t value) {
    InputEvent e;
    e.type = InputEventType::PadAxis;
    e.pad = static_cast<uint8_t>(pad);
    e.control = static_cast<uint8_t>(axis);
    e.value = value;
    return e;
}
InputEvent InputEvent::PadButton(int pad, int button, bool down) {
    InputEvent e;
    e.type = InputEventType::PadButton;
    e.pad = static_cast<uint8_t>(pad);
    e.control = static_cast<uint8_t>(button);
    e.on = down;
    return e;
}
InputEvent InputEvent::PadRemoved(int pad) {
    InputEvent e;
    e.type = InputEventType::PadRemoved;
    e.pad = static_cast<uint8_t>(pad);
    return e;
}
InputEvent InputEvent::Focus(bool gained) {
    InputEvent e;
    e.type = InputEventType::Focus;
    e.on = gained;
    return e;
}
InputEvent InputEvent::Pause(bool paused) {
    InputEvent e;
    e.type = InputEventType::Pause;
    e.on = paused;
    return e;
}
InputEvent InputEvent::Quit() {
    return InputEvent{};
}

std::string_view PadAxisName(int axis) {
    return axis >= 0 && axis < kPadAxisCount ? kAxisNames[static_cast<size_t>(axis)] : std::string_view("?");
}
std::string_view PadButtonName(int button) {
    return button >= 0 && button < kPadButtonCount ? kButtonNames[static_cast<size_t>(button)]
                                                   : std::string_view("?");
}
int PadAxisFromName(std::string_view name) {
    for (size_t i = 0; i < kAxisNames.size(); ++i)
        if (kAxisNames[i] == name) return static_cast<int>(i);
    return -1;
}
int PadButtonFromName(std::string_view name) {
    for (size_t i = 0; i < kButtonNames.size(); ++i)
        if (kButtonNames[i] == name) return static_cast<int>(i);
    return -1;
}

// Each case adds its words after the frame number. A PadAxis event with pad 1, control 2 and value
// 300 at frame 7 becomes '7 pad 1 axis rightx 300' and a newline, 24 characters. No terminating
// zero is written, so callers must use the returned length.
size_t FormatInputEvent(uint64_t frame, const InputEvent& e, char* out, size_t capacity) {
    Writer w{out, out + capacity};
    w.Number(frame);
    switch (e.type) {
        case InputEventType::Key:
            w.Text(" key ");
            w.Text(KeyName(e.key));
            w.Text(e.on ? " down" : " up");
            break;
        case InputEventType::Mouse:
            w.Text(" mouse ");
            w.Text(ActionName(e.action));
            w.Position(e.position);
            break;
        case InputEventType::Touch:
            w.Text(" touch ");
            w.Number(e.finger);
            w.Text(" ");
            w.Text(ActionName(e.action));
            w.Position(e.position);
            break;
        case InputEventType::PadAxis:
            w.Text(" pad ");
            w.Number(static_cast<int>(e.pad));
            w.Text(" axis ");
            w.Text(PadAxisName(e.control));
            w.Text(" ");
            w.Number(static_cast<int>(e.value));
            break;
        case InputEventType::PadButton:
            w.Text(" pad ");
            w.Number(static_cast<int>(e.pad));
            w.Text(" button ");
            w.Text(PadButtonName(e.control));
            w.Text(e.on ? " down" : " up");
            break;
        case InputEventType::PadRemoved:
            w.Text(" pad ");
            w.Number(static_cast<int>(e.pad));
            w.Text(" removed");
            break;
        case InputEventType::Focus:
            w.Text(e.on ? " focus 1" : " focus 0");
            break;
        case InputEventType::Pause:
            w.Text(e.on ? " pause 1" : " pause 0");
            break;
        case InputEventType::Quit:
            w.Text(" quit");
            break;
    }
    w.Text("\n");
    // If a piece did not fit, out may hold the start of a line; the 0 tells the caller to drop it.
    return w.ok ? static_cast<size_t>(w.at - out) : 0;
}

// Reads the frame, then the event word, then the words that event needs, and stops at the first
// one that does not fit. event is assigned only when the whole line is good, but frame is stored
// as soon as its word parses, so on Error it may already be changed.
ParsedLine ParseInputEvent(std::string_view line, uint64_t& frame, InputEvent& event, std::string& error) {
    // Cut before splitting, so '#' also ends a word it touches: '70 quit#end' reads as '70 quit'.
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    Words words{line};
    std::string_view w;
    if (!words.Next(w)) return ParsedLine::Blank;
    auto fail = [&](std::string what) {
        error = std::move(what);
        return ParsedLine::Error;
    };
    if (!ToNumber(w, frame)) return fail("frame number expected, found '" + std::string(w) + "'");
    std::string_view kind;
    if (!words.Next(kind)) return fail("event expected after the frame number");

    auto position = [&](Vec2& p) {
        std::string_view x, y;
        // from_chars also accepts 'inf' and 'nan', hence the isfinite checks.
        return words.Next(x) && words.Next(y) && ToNumber(x, p.x) && ToNumber(y, p.y) && std::isfinite(p.x) &&
               std::isfinite(p.y);
    };
    InputEvent e;
    std::string_view a, b;
    if (kind == "key") {
        if (!words.Next(a)) return fail("key name expected");
        Key k = KeyFromName(a);
        // KeyFromName answers None for the word 'None' as well, so a line cannot carry an event
        // for that key.
        if (k == Key::None) return fail("unknown key '" + std::string(a) + "'");
        bool down = false;
        if (!words.Next(b) || !ToUpDown(b, down)) return fail("'down' or 'up' expected after the key");
        e = InputEvent::KeyEvent(k, down);
    } else if (kind == "mouse") {
        PointerAction act{};
        Vec2 p;
        if (!words.Next(a) || !ToAction(a, act)) return fail("'down', 'move' or 'up' expected after 'mouse'");
        if (!position(p)) return fail("two numbers expected for the mouse position");
        e = InputEvent::Mouse(act, p);
    } else if (kind == "touch") {
        int64_t finger = 0;
        PointerAction act{};
        Vec2 p;
        if (!words.Next(a) || !ToNumber(a, finger)) return fail("finger id expected after 'touch'");
        if (!words.Next(b) || !ToAction(b, act))
            return fail("'down', 'move' or 'up' expected after the finger id");
        if (!position(p)) return fail("two numbers expected for the touch position");
        e = InputEvent::Touch(finger, act, p);
    } else if (kind == "pad") {
        int pad = -1;
        // Read as int and limited to 0..255, because the factories narrow it to uint8_t; -1 and
        // 256 are refused here instead of wrapping to 255 and 0.
        if (!words.Next(a) || !ToNumber(a, pad) || pad < 0 || pad > 255) return fail("pad number expected");
        if (!words.Next(b)) return fail("'axis', 'button' or 'removed' expected after the pad number");
        std::string_view name, v;
        if (b == "removed") {
            e = InputEvent::PadRemoved(pad);
        } else if (b == "axis") {
            int16_t value = 0;
            if (!words.Next(name)) return fail("axis name expected");
            int axis = PadAxisFromName(name);
            if (axis < 0) return fail("unknown pad axis '" + std::string(name) + "'");
            // Parsing straight into an int16_t makes ToNumber do the range check.
            if (!words.Next(v) || !ToNumber(v, value)) return fail("axis value -32768..32767 expected");
            e = InputEvent::PadAxis(pad, axis, value);
        } else if (b == "button") {
            bool down = false;
            if (!words.Next(name)) return fail("button name expected");
            int button = PadButtonFromName(name);
            if (button < 0) return fail("unknown pad button '" + std::string(name) + "'");
            if (!words.Next(v) || !ToUpDown(v, down)) return fail("'down' or 'up' expected after the button");
            e = InputEvent::PadButton(pad, button, down);
        } else {
            return fail("'axis', 'button' or 'removed' expected, found '" + std::string(b) + "'");
        }
    } else if (kind == "focus" || kind == "pause") {
        bool on = false;
        if (!words.Next(a) || !ToFlag(a, on))
            return fail("0 or 1 expected after '" + std::string(kind) + "'");
        e = kind == "focus" ? InputEvent::Focus(on) : InputEvent::Pause(on);
    } else if (kind == "quit") {
        e = InputEvent::Quit();
    } else {
        return fail("unknown event '" + std::string(kind) + "'");
    }
    // A leftover word refuses the line, so '70 quit now' is an error and not a quit.
    if (words.Next(a)) return fail("unexpected '" + std::string(a) + "' at the end of the line");
    event = e;
    return ParsedLine::Event;
}

}  // namespace mc
