/*
 * Turns platform, injected and replayed input into per-frame state for keys, named buttons, axes,
 * pads and pointers. Platform events are translated and queued, and OnInputPhase then applies them
 * once per frame through Apply, which also records them. The static queries read the state of the
 * instance in g_current and give idle answers when there is none. Edges such as down and up last
 * from one phase to the next, because BeginFrame clears them before new events are applied. Losing
 * or gaining focus, and pausing or resuming, releases everything that is held.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputReplay.h"
#include "engine/render/Camera.h"

namespace mc {
namespace {

// Set by the constructor, so the newest Input answers the static calls.
Input* g_current = nullptr;
// GetPointer returns a reference, so it needs an object that outlives the call when the index is
// out of range.
const Pointer kIdlePointer{};

// A raw reading of -32768 divides to slightly below -1, which Clamp1 brings back into range.
constexpr float kStickRange = 32767.0f;
// A trigger counts as a pressed button from half way.
constexpr int16_t kTriggerPressed = 16384;
constexpr int kHorizontal = 0;
constexpr int kVertical = 1;
// The platform's buttons past the d-pad (paddles, touchpad...) are not used.
constexpr int kPlatformPadButtons = 15;

// These numbers match SDL's game controller button and axis numbering, because HandleSdlEvent
// passes SDL's indices on unchanged.
constexpr int kPadA = 0, kPadB = 1, kPadX = 2, kPadY = 3, kPadBack = 4, kPadStart = 6;
constexpr int kPadLeftShoulder = 9, kPadRightShoulder = 10;
constexpr int kPadUp = 11, kPadDown = 12, kPadLeft = 13, kPadRight = 14;
constexpr int kPadLeftX = 0, kPadLeftY = 1, kPadLeftTrigger = 4, kPadRightTrigger = 5;

float Clamp1(float v) {
    // std::clamp would let a NaN through, so non-finite values become 0 first.
    return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
}

int AxisIndex(std::string_view name) {
    if (name == "Horizontal") return kHorizontal;
    if (name == "Vertical") return kVertical;
    // Other names have no keys or stick behind them; AxisValue then uses the virtual axis alone.
    return -1;
}

}  // namespace

// ---- life ----

Input::Input(Host& host) : _host(host) {
    _buttons.reserve(16);
    _axes.reserve(4);
    _order.reserve(kSlotCount);
    _deliver.reserve(16);
    _scratch.reserve(16);
    _pending.reserve(256);
    _applying.reserve(256);
    _axes.push_back({"Horizontal", 0});
    _axes.push_back({"Vertical", 0});

    BindDefaults();

    // Phones: deliver the back button as a key instead of letting the system close the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    host.AddSubsystem(this);
    g_current = this;
}

// Entries in _buttons are emptied, not removed, so a button added under another name survives a
// reset but has no bindings left.
void Input::BindDefaults() {
    for (Button& b : _buttons) {
        b.keys.clear();
        b.padButtons.clear();
    }
    // The move buttons feed the axes (the pad's left stick always does too).
    const char* const move[] = {"MoveLeft", "MoveRight", "MoveUp", "MoveDown"};
    const Key arrows[] = {Key::Left, Key::Right, Key::Up, Key::Down};
    const Key letters[] = {Key::A, Key::D, Key::W, Key::S};
    const int dpad[] = {kPadLeft, kPadRight, kPadUp, kPadDown};
    for (int i = 0; i < 4; ++i) {
        AddKey(move[i], arrows[i]);
        AddKey(move[i], letters[i]);
        AddPadButton(move[i], dpad[i]);
    }
    AddKey("Fire", Key::J);
    AddPadButton("Fire", kPadX);
    AddPadButton("Fire", kPadRightShoulder);
    AddPadButton("Fire", kPadRightTriggerButton);
    AddKey("Jump", Key::K);
    AddKey("Jump", Key::Space);
    AddPadButton("Jump", kPadA);
    AddKey("Grenade", Key::L);
    AddPadButton("Grenade", kPadY);
    AddPadButton("Grenade", kPadLeftShoulder);
    AddKey("Back", Key::Escape);
    AddPadButton("Back", kPadB);
    AddPadButton("Back", kPadBack);
    AddPadButton("Back", kPadStart);
    // Kept as indices, not pointers, because adding a button later may move the contents of
    // _buttons.
    for (int i = 0; i < 4; ++i)
        _move[static_cast<size_t>(i)] = static_cast<int>(FindButton(move[i]) - _buttons.data());
    // Buttons outside the default set were cleared above without a recount, so their held count is
    // brought up to date here.
    for (Button& b : _buttons) RecountButton(b);
}

Input::~Input() {
    StopRecording();
    // Controllers must be closed before the subsystem that opened them is shut down.
    CloseControllers();
    if (_ownsControllerSystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    _host.RemoveSubsystem(this);
    // A later Input may have taken over g_current, and it must stay in place.
    if (g_current == this) g_current = nullptr;
}

Input* Input::Current() {
    return g_current;
}

// ---- static queries ----

bool Input::GetKey(Key key) {
    auto i = static_cast<size_t>(key);
    return g_current && i < g_current->_keys.size() && g_current->_keys[i].held;
}
bool Input::GetKeyDown(Key key) {
    auto i = static_cast<size_t>(key);
    return g_current && i < g_current->_keys.size() && g_current->_keys[i].down;
}
bool Input::GetKeyUp(Key key) {
    auto i = static_cast<size_t>(key);
    return g_current && i < g_current->_keys.size() && g_current->_keys[i].up;
}
// Pad buttons and triggers count as well, since ApplyPadButton raises the same flag.
bool Input::anyKeyDown() {
    return g_current && g_current->_anyKeyDown;
}

bool Input::GetButton(std::string_view name) {
    const Button* b = g_current ? g_current->FindButton(name) : nullptr;
    // Held as long as at least one bound key or pad button is held, on any pad.
    return b && b->heldSources > 0;
}
bool Input::GetButtonDown(std::string_view name) {
    const Button* b = g_current ? g_current->FindButton(name) : nullptr;
    return b && b->down;
}
bool Input::GetButtonUp(std::string_view name) {
    const Button* b = g_current ? g_current->FindButton(name) : nullptr;
    return b && b->up;
}
void Input::BindKey(std::string_view button, Key key) {
    if (g_current) g_current->AddKey(button, key);
}
void Input::BindPadButton(std::string_view button, int padButton) {
    if (g_current) g_current->AddPadButton(button, padButton);
}
std::vector<Key> Input::KeysOf(std::string_view button) {
    const Button* b = g_current ? g_current->FindButton(button) : nullptr;
    return b ? b->keys : std::vector<Key>{};
}
std::vector<int> Input::PadButtonsOf(std::string_view button) {
    const Button* b = g_current ? g_current->FindButton(button) : nullptr;
    return b ? std::vector<int>(b->padButtons.begin(), b->padButtons.end()) : std::vector<int>{};
}
void Input::SetKeys(std::string_view button, const std::vector<Key>& keys) {
    if (!g_current) return;
    // MakeButton creates an unknown name, so this call can also introduce a new button.
    g_current->MakeButton(button).keys.clear();
    for (Key k : keys) g_current->AddKey(button, k);
    // AddKey recounts only for keys it accepts. With an empty list nothing else would reset the
    // held count left from the old keys.
    g_current->RecountButton(g_current->MakeButton(button));
}
void Input::SetPadButtons(std::string_view button, const std::vector<int>& padButtons) {
    if (!g_current) return;
    g_current->MakeButton(button).padButtons.clear();
    for (int b : padButtons) g_current->AddPadButton(button, b);
    g_current->RecountButton(g_current->MakeButton(button));
}
void Input::ResetBindings() {
    if (g_current) g_current->BindDefaults();
}
// When several keys went down in the same frame, the one with the lowest number is returned.
Key Input::KeyDownThisFrame() {
    if (!g_current) return Key::None;
    for (int i = 1; i < kKeyCount; ++i)
        if (g_current->_keys[static_cast<size_t>(i)].down) return static_cast<Key>(i);
    return Key::None;
}
// Pads are searched in slot order and the button index alone is returned, so the caller cannot
// tell which pad it came from; -1 means none.
int Input::PadButtonDownThisFrame() {
    if (!g_current) return -1;
    for (const Pad& p : g_current->_pads)
        for (int b = 0; b < kPadButtonCount; ++b)
            if (p.downThisFrame[static_cast<size_t>(b)]) return b;
    return -1;
}
void Input::UnbindAll(std::string_view button) {
    if (!g_current) return;
    // Unlike SetKeys, an unknown name is left unknown here.
    if (Button* b = g_current->FindButton(button)) {
        b->keys.clear();
        b->padButtons.clear();
        g_current->RecountButton(*b);
    }
}

float Input::GetAxis(std::string_view name) {
    return g_current ? g_current->AxisValue(name) : 0.0f;
}

// The value stays until it is set again or ClearHeld zeroes it on a focus or pause change. An
// unknown name creates a new axis.
void Input::SetVirtualAxis(std::string_view name, float value) {
    if (!g_current) return;
    VirtualAxis* a = g_current->FindAxis(name);
    if (!a) {
        g_current->_axes.push_back({std::string(name), 0});
        a = &g_current->_axes.back();
    }
    a->value = Clamp1(value);
}

// The upper limit of 0.95 keeps 1 - _deadZone at 0.05 or more, which PadStick divides by.
void Input::SetStickDeadZone(float deadZone) {
    if (g_current)
        g_current->_deadZone = std::isfinite(deadZone) ? std::clamp(deadZone, 0.0f, 0.95f) : kDefaultDeadZone;
}

// Includes pointers that ended this frame; they leave _order in the next BeginFrame.
int Input::pointerCount() {
    return g_current ? static_cast<int>(g_current->_order.size()) : 0;
}

// Indices follow the order of pressing and shift when an earlier pointer is dropped. Use the
// pointer's id to follow one across frames.
const Pointer& Input::GetPointer(int index) {
    if (!g_current || index < 0 || index >= static_cast<int>(g_current->_order.size())) return kIdlePointer;
    return g_current->_slots[static_cast<size_t>(g_current->_order[static_cast<size_t>(index)])].pointer;
}

const Pointer* Input::FindPointer(int id) {
    return g_current ? g_current->PointerById(id) : nullptr;
}

bool Input::GetPrimaryPointer() {
    return g_current && g_current->_primary >= 0;
}
bool Input::GetPrimaryPointerDown() {
    return g_current && g_current->_primaryDown;
}
bool Input::GetPrimaryPointerUp() {
    return g_current && g_current->_primaryUp;
}
Vec2 Input::primaryPointerPosition() {
    if (!g_current) return {};
    if (g_current->_primary >= 0)
        return g_current->_slots[static_cast<size_t>(g_current->_primary)].pointer.position;
    // With no primary pointer down, this is the place where the last one was released.
    return g_current->_primaryPosition;
}
Vec2 Input::mousePosition() {
    return g_current ? g_current->_mousePosition : Vec2{};
}
InputDevice Input::lastDevice() {
    return g_current ? g_current->_lastDevice : InputDevice::Pointer;
}

void Input::SetWorldPicker(WorldPicker picker) {
    if (g_current) g_current->_picker = std::move(picker);
}

void Input::SetUiPointerHandler(UiPointerHandler handler) {
    if (!g_current) return;
    if (g_current->_inUiHandler) {
        // The running handler must not be destroyed under itself: swap after it returns.
        g_current->_nextUiHandler = std::move(handler);
        // A separate flag marks the change because an empty handler is also a valid replacement:
        // it turns UI delivery off.
        g_current->_uiHandlerReplaced = true;
        return;
    }
    g_current->_uiHandler = std::move(handler);
}

// Goes straight into _pending, past the replay check in Queue, and is validated only in Apply. An
// event injected by a handler while events are being applied waits for the next phase, because
// _pending has been emptied by then.
void Input::Inject(const InputEvent& event) {
    if (g_current) g_current->_pending.push_back(event);
}

// ---- buttons and axes ----

Input::Button* Input::FindButton(std::string_view name) {
    for (Button& b : _buttons)
        if (b.name == name) return &b;
    return nullptr;
}

// The reference holds only until another button is added, since growing _buttons may move its
// elements.
Input::Button& Input::MakeButton(std::string_view name) {
    if (Button* b = FindButton(name)) return *b;
    _buttons.push_back({});
    _buttons.back().name = std::string(name);
    return _buttons.back();
}

void Input::AddKey(std::string_view button, Key key) {
    // RecountButton and KeyboardAxis index _keys with bound keys without checking them, so bad
    // values must be stopped here.
    if (key == Key::None || static_cast<int>(key) >= kKeyCount) return;
    Button& b = MakeButton(button);
    // A key may be listed only once: RecountButton would count a duplicate twice, while ApplyKey
    // reports a change once per button, and the button would stay held after the release.
    if (std::find(b.keys.begin(), b.keys.end(), key) == b.keys.end()) b.keys.push_back(key);
    RecountButton(b);
}

void Input::AddPadButton(std::string_view button, int padButton) {
    if (padButton < 0 || padButton >= kPadButtonCount) return;
    Button& b = MakeButton(button);
    auto pb = static_cast<uint8_t>(padButton);
    if (std::find(b.padButtons.begin(), b.padButtons.end(), pb) == b.padButtons.end())
        b.padButtons.push_back(pb);
    RecountButton(b);
}

// A binding change takes the sources as they are now, without edges.
void Input::RecountButton(Button& b) const {
    // The same button on two pads counts as two sources. If a button is rebound to a key that is
    // already held, it reads as held without a down edge, and letting go of that key still gives
    // the up edge.
    int held = 0;
    for (Key k : b.keys) held += _keys[static_cast<size_t>(k)].held;
    for (uint8_t pb : b.padButtons)
        for (const Pad& p : _pads) held += p.buttons[pb];
    b.heldSources = held;
}

// Edges come only from the first press and the last release. With K and Space both bound to Jump:
// K takes the count 0 to 1 and sets down, Space makes it 2, releasing K leaves 1, and releasing
// Space reaches 0 and sets up.
void Input::SourceChanged(Button& b, bool down) {
    if (down) {
        if (b.heldSources++ == 0) b.down = true;
    } else if (b.heldSources > 0 && --b.heldSources == 0) {
        b.up = true;
    }
}

Input::VirtualAxis* Input::FindAxis(std::string_view name) {
    for (VirtualAxis& a : _axes)
        if (a.name == name) return &a;
    return nullptr;
}

// Reads the keys of the four move buttons, so rebinding those also changes the axis. Opposite
// directions held together cancel to 0.
float Input::KeyboardAxis(int axis) const {
    auto held = [&](int move) {
        for (Key k : _buttons[static_cast<size_t>(_move[static_cast<size_t>(move)])].keys)
            if (_keys[static_cast<size_t>(k)].held) return 1.0f;
        return 0.0f;
    };
    if (axis == kHorizontal) return held(1) - held(0);
    return held(2) - held(3);
}

Vec2 Input::PadStick(const Pad& p) const {
    // The move buttons' pad buttons (the d-pad unless rebound) take over from the stick.
    auto b = [&](int move) {
        for (uint8_t pb : _buttons[static_cast<size_t>(_move[static_cast<size_t>(move)])].padButtons)
            if (p.buttons[pb]) return 1.0f;
        return 0.0f;
    };
    // Any held move button silences the stick, even when left and right cancel to 0. A diagonal
    // gives (1, 1), which is longer than 1.
    if (b(0) + b(1) + b(2) + b(3) > 0) return {b(1) - b(0), b(2) - b(3)};
    // The platform's stick y grows downwards.
    Vec2 v{Clamp1(p.axes[kPadLeftX] / kStickRange), Clamp1(-p.axes[kPadLeftY] / kStickRange)};
    float m = v.Length();
    // Also catches a centred stick with a dead zone of 0, where the next line would divide by
    // zero.
    if (m <= _deadZone) return {};
    // Rescales so that output starts at 0 on the edge of the dead zone and reaches 1 at full tilt.
    // With a dead zone of 0.2 and the stick at (0.6, 0), scale is (0.6 - 0.2) / 0.8 / 0.6 = 0.833,
    // giving 0.5. The min is for corners, where the length can exceed 1.
    float scale = (std::min(m, 1.0f) - _deadZone) / (1.0f - _deadZone) / m;
    return {Clamp1(v.x * scale), Clamp1(v.y * scale)};
}

// The source with the largest magnitude wins and sources are never added up: a key at -1 beats a
// stick at 0.5. On equal magnitudes the earlier one stays, in the order virtual axis, keyboard,
// pads.
float Input::AxisValue(std::string_view name) {
    float best = 0;
    auto take = [&](float v) {
        if (std::fabs(v) > std::fabs(best)) best = v;
    };
    if (const VirtualAxis* a = FindAxis(name)) take(a->value);
    int axis = AxisIndex(name);
    if (axis < 0) return best;
    take(KeyboardAxis(axis));
    for (const Pad& p : _pads) {
        if (!p.used) continue;
        Vec2 s = PadStick(p);
        take(axis == kHorizontal ? s.x : s.y);
    }
    return best;
}

// ---- the frame ----

void Input::OnInputPhase() {
    // Counted before anything else, as recordings and replays number their frames from it.
    ++_phase;
    // Must run before any event is applied, or the new edges would be wiped with the old ones.
    BeginFrame();
    if (_window) RefreshWindowMetrics();
    if (_polling) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) HandleSdlEvent(e);
    }
    _applying.clear();
    _applying.swap(_deferred);  // what waited since the last phase happened first
    if (_replay) _replay->Take(_phase - _replayBase - 1, _applying);
    // Events are moved out of _pending before the loop, so a handler that injects more does not
    // change the list being walked.
    _applying.insert(_applying.end(), _pending.begin(), _pending.end());
    _pending.clear();
    // Blocking lasts for one phase only; what waits is judged afresh in the next one.
    _deferredSources.clear();
    for (size_t i = 0; i < _applying.size(); ++i) {
        // A release of a press of this frame waits for the next one, and so does everything after
        // it from the same key, button or pointer, in order: the press is seen held for a frame.
        const InputEvent& e = _applying[i];
        uint64_t source = SourceOf(e);
        bool after = source != 0 && std::find(_deferredSources.begin(), _deferredSources.end(), source) !=
                                        _deferredSources.end();
        // Take down, up, down, up of one key arriving in one phase. The first down is applied and
        // the other three wait. The next phase applies up and down and holds back the last up,
        // which the phase after that applies.
        if (after || ReleasesAPressOfThisFrame(e)) {
            if (!after) _deferredSources.push_back(source);
            _deferred.push_back(e);
            continue;
        }
        Apply(e);
    }
    if (_recorder) _recorder->Flush();
}

// Packs a kind into the top 8 bits, the pad into the next 8 and the control or finger into the low
// 48; button 3 on pad 1 is 2 << 56 | 1 << 48 | 3. The result 0 means the event never waits behind
// another, as with stick axes.
uint64_t Input::SourceOf(const InputEvent& e) {
    auto id = [](uint64_t kind, uint64_t a, uint64_t b) { return kind << 56 | a << 48 | b; };
    switch (e.type) {
        case InputEventType::Key:
            return id(1, 0, static_cast<uint64_t>(e.key));
        case InputEventType::PadButton:
            return id(2, e.pad, e.control);
        case InputEventType::PadAxis:
            // A trigger shares the id of the button it acts as, so axis and button events for it
            // stay in order.
            if (e.control == kPadLeftTrigger) return id(2, e.pad, kPadLeftTriggerButton);
            if (e.control == kPadRightTrigger) return id(2, e.pad, kPadRightTriggerButton);
            return 0;
        case InputEventType::Mouse:
            // Moves share this id with presses, so mouse moves after a waiting release wait too
            // and cannot shift the pointer before it is let go.
            return id(3, 0, 0);
        case InputEventType::Touch:
            // Masked to 48 bits so that a large finger id cannot spill into the pad and kind bits.
            return id(4, 0, static_cast<uint64_t>(e.finger) & 0xFFFFFFFFFFFFull);
        default:
            return 0;
    }
}

bool Input::ReleasesAPressOfThisFrame(const InputEvent& e) const {
    // The cases below index arrays with the event's fields, so invalid events must leave first;
    // Apply then drops them.
    if (!Valid(e)) return false;
    switch (e.type) {
        case InputEventType::Key: {
            const KeyState& k = _keys[static_cast<size_t>(e.key)];
            // The held test matters when ClearHeld has already released the key in this frame:
            // there is no press left to protect, so the release need not wait.
            return !e.on && k.held && k.down;
        }
        case InputEventType::PadButton: {
            const Pad& p = _pads[static_cast<size_t>(e.pad)];
            return !e.on && p.buttons[e.control] && p.downThisFrame[e.control];
        }
        case InputEventType::PadAxis: {
            if (e.control != kPadLeftTrigger && e.control != kPadRightTrigger) return false;
            const Pad& p = _pads[static_cast<size_t>(e.pad)];
            size_t b = e.control == kPadLeftTrigger ? kPadLeftTriggerButton : kPadRightTriggerButton;
            return e.value < kTriggerPressed && p.buttons[b] && p.downThisFrame[b];
        }
        case InputEventType::Mouse:
        case InputEventType::Touch: {
            if (e.action != PointerAction::Up) return false;
            int i = FindSlot(e.type == InputEventType::Mouse, e.finger);
            return i >= 0 && _slots[static_cast<size_t>(i)].beganThisFrame;
        }
        default:
            return false;
    }
}

void Input::BeginFrame() {
    for (KeyState& k : _keys) k.down = k.up = false;
    for (Button& b : _buttons) b.down = b.up = false;
    for (Pad& p : _pads) p.downThisFrame = {};
    _anyKeyDown = false;
    _primaryDown = _primaryUp = false;
    for (int i = 0; i < kSlotCount; ++i) {
        Slot& s = _slots[static_cast<size_t>(i)];
        if (!s.used) continue;
        // An ended pointer keeps its slot for the rest of its last frame so that its final phase
        // and position can still be read. It is freed here, at the start of the next one.
        if (s.ended) {
            s.used = false;
            s.pressed.reset();
            std::erase(_order, i);
        } else {
            s.pointer.phase = PointerPhase::Stationary;
            s.pointer.delta = {};
            s.beganThisFrame = false;
        }
    }
}

// Injected and replayed events pass through here as well as those from the platform. The Apply
// functions rely on these ranges and check no indices themselves.
bool Input::Valid(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::Key:
            return e.key != Key::None && static_cast<int>(e.key) < kKeyCount;
        case InputEventType::Mouse:
        case InputEventType::Touch:
            return std::isfinite(e.position.x) && std::isfinite(e.position.y);
        case InputEventType::PadAxis:
            return e.pad < kMaxPads && e.control < kPadAxisCount;
        case InputEventType::PadButton:
            return e.pad < kMaxPads && e.control < kPadButtonCount;
        case InputEventType::PadRemoved:
            return e.pad < kMaxPads;
        case InputEventType::Focus:
        case InputEventType::Pause:
        case InputEventType::Quit:
            return true;
    }
    return false;
}

void Input::Apply(const InputEvent& e) {
    if (!Valid(e)) return;
    // Written after the validity check and with the phase in which the event takes effect, so a
    // release that waited is recorded where it was applied. If recording began in phase 10, the
    // first phase after it is 11, which gives frame 11 - 10 - 1 = 0.
    if (_recorder) _recorder->Write(_phase - _recordBase - 1, e);
    switch (e.type) {
        case InputEventType::Key:
            ApplyKey(e.key, e.on);
            break;
        case InputEventType::Mouse:
            ApplyPointer(true, 0, e.action, e.position);
            break;
        case InputEventType::Touch:
            ApplyPointer(false, e.finger, e.action, e.position);
            break;
        case InputEventType::PadAxis:
            ApplyPadAxis(e.pad, e.control, e.value);
            break;
        case InputEventType::PadButton:
            ApplyPadButton(e.pad, e.control, e.on);
            break;
        case InputEventType::PadRemoved:
            RemovePad(e.pad);
            break;
        case InputEventType::Focus:
            SetFocus(e.on);
            break;
        case InputEventType::Pause:
            SetPaused(e.on);
            break;
        case InputEventType::Quit:
            _host.RequestQuit();
            break;
    }
}

void Input::ApplyKey(Key key, bool down) {
    KeyState& k = _keys[static_cast<size_t>(key)];
    if (k.held == down) return;  // repeats, and releases of keys we cleared
    k.held = down;
    (down ? k.down : k.up) = true;
    // Only presses change the last device; letting go of a key says nothing new about what the
    // player is using.
    if (down) {
        _anyKeyDown = true;
        _lastDevice = InputDevice::Buttons;
    }
    // One key may be bound to several buttons, so all of them are told.
    for (Button& b : _buttons)
        if (std::find(b.keys.begin(), b.keys.end(), key) != b.keys.end()) SourceChanged(b, down);
}

void Input::ApplyPadButton(int pad, int button, bool down) {
    Pad& p = _pads[static_cast<size_t>(pad)];
    // Separate from the controller handle: an injected or replayed pad has no open controller but
    // must still feed the axes.
    p.used = true;
    bool& held = p.buttons[static_cast<size_t>(button)];
    // Repeated reports of the same state stop here, which keeps the held counts balanced and lets
    // ApplyPadAxis call this for each trigger movement.
    if (held == down) return;
    held = down;
    if (down) {
        p.downThisFrame[static_cast<size_t>(button)] = true;
        _anyKeyDown = true;
        _lastDevice = InputDevice::Buttons;
    }
    for (Button& b : _buttons)
        for (uint8_t pb : b.padButtons)
            if (pb == button) SourceChanged(b, down);
}

void Input::ApplyPadAxis(int pad, int axis, int16_t value) {
    Pad& p = _pads[static_cast<size_t>(pad)];
    p.used = true;
    // A trigger acts as a button with a single threshold: 16383 is released, 16384 is pressed.
    if (axis == kPadLeftTrigger || axis == kPadRightTrigger) {
        p.axes[static_cast<size_t>(axis)] = value;
        ApplyPadButton(pad, axis == kPadLeftTrigger ? kPadLeftTriggerButton : kPadRightTriggerButton,
                       value >= kTriggerPressed);
        return;
    }
    // The stick is compared before and after the change, so the last device switches only when it
    // leaves the dead zone. Drift inside the zone, or a stick that is simply kept pushed, does not
    // take it over.
    bool wasPushed = PadStick(p) != Vec2{};
    p.axes[static_cast<size_t>(axis)] = value;
    if (!wasPushed && (axis == kPadLeftX || axis == kPadLeftY) && PadStick(p) != Vec2{})
        _lastDevice = InputDevice::Buttons;
}

void Input::RemovePad(int pad) {
    // Released one by one so that named buttons lose these sources and get their up edge.
    // ApplyPadButton sets used again, so the flag must be cleared after this loop.
    for (int b = 0; b < kPadButtonCount; ++b) ApplyPadButton(pad, b, false);
    Pad& p = _pads[static_cast<size_t>(pad)];
    p.axes = {};
    p.used = false;
}

// ---- pointers ----

int Input::FindSlot(bool mouse, int64_t finger) const {
    for (int i = 0; i < kSlotCount; ++i) {
        const Slot& s = _slots[static_cast<size_t>(i)];
        // Ended slots are skipped, so a second press in the same frame gets a slot of its own. The
        // finger id is ignored for the mouse, which has one live slot at most.
        if (s.used && !s.ended && s.mouse == mouse && (mouse || s.finger == finger)) return i;
    }
    return -1;
}

int Input::FreeSlot() const {
    for (int i = 0; i < kSlotCount; ++i)
        if (!_slots[static_cast<size_t>(i)].used) return i;
    return -1;
}

// Ids of pointers that ended this frame stay taken until the frame is over, so FindPointer is unambiguous.
int Input::FreeFingerId() const {
    // The lowest free id is taken: with fingers 0 and 1 down, if 0 lifts, a finger arriving in a
    // later frame becomes 0 again.
    for (int id = 0; id < kMaxFingers; ++id) {
        bool taken = false;
        for (const Slot& s : _slots) taken |= s.used && !s.mouse && s.pointer.id == id;
        if (!taken) return id;
    }
    return -1;
}

const Pointer* Input::PointerById(int id) const {
    const Pointer* ended = nullptr;
    for (int i : _order) {
        const Slot& s = _slots[static_cast<size_t>(i)];
        if (s.pointer.id != id) continue;
        // A live pointer is preferred to an ended one. The mouse always has the same id, so a
        // release and a new press in one frame put two entries with that id into _order.
        if (!s.ended) return &s.pointer;
        ended = &s.pointer;
    }
    return ended;
}

void Input::ApplyPointer(bool mouse, int64_t finger, PointerAction action, Vec2 position) {
    // Updated even with no button down; such a move finds no slot and changes nothing else.
    if (mouse) _mousePosition = position;
    int i = FindSlot(mouse, finger);
    switch (action) {
        case PointerAction::Down: {
            if (i >= 0) {  // already down: a missed release; treat as a move
                MoveTo(_slots[static_cast<size_t>(i)], position);
                return;
            }
            int id = mouse ? Pointer::kMouseId : FreeFingerId();
            i = FreeSlot();
            if (id == -1 && !mouse) return;  // more fingers than we track
            if (i < 0) return;
            Slot& s = _slots[static_cast<size_t>(i)];
            s.used = true;
            s.ended = false;
            s.mouse = mouse;
            s.finger = finger;
            s.beganThisFrame = true;
            s.pressed.reset();
            s.pointer = Pointer{};
            s.pointer.id = id;
            s.pointer.phase = PointerPhase::Began;
            s.pointer.position = s.pointer.pressPosition = position;
            // Listed before Press, so that handlers called from there already find the pointer
            // through the queries.
            _order.push_back(i);
            Press(i);
            return;
        }
        case PointerAction::Move:
            if (i >= 0) MoveTo(_slots[static_cast<size_t>(i)], position);
            return;
        case PointerAction::Up:
            if (i < 0) return;
            // The final movement is applied first, so the delta and the release position include
            // it and the UI hears a move before the end.
            MoveTo(_slots[static_cast<size_t>(i)], position);
            Release(i, PointerPhase::Ended);
            return;
    }
}

// Several moves in one frame add up: from x 10 to 12 to 15 gives a delta of 5. In the frame of the
// press the pointer's own phase stays Began, although the UI is still told Moved.
void Input::MoveTo(Slot& s, Vec2 position) {
    if (position == s.pointer.position) return;
    s.pointer.delta += position - s.pointer.position;
    s.pointer.position = position;
    if (!s.beganThisFrame) s.pointer.phase = PointerPhase::Moved;
    SendToUi(s, PointerPhase::Moved);
}

void Input::Press(int index) {
    Slot& s = _slots[static_cast<size_t>(index)];
    _lastDevice = InputDevice::Pointer;
    // The first pointer pressed while there is no primary becomes it and stays so until released.
    // When it lifts, a second finger already down is not promoted; the next press is.
    if (_primary < 0) {
        _primary = index;
        _primaryDown = true;
        s.pointer.primary = true;
    }
    // The UI is asked first, and a press it takes never reaches the world. The primary flag is
    // already set at this point because the event carries it.
    s.pointer.overUi = SendToUi(s, PointerPhase::Began);
    if (s.pointer.overUi || !_picker) return;
    Camera* camera = Camera::main();
    if (!camera) return;
    Vec3 world = camera->ScreenToWorldPoint(s.pointer.position);
    GameObject* hit = _picker(Vec2{world.x, world.y});
    if (!hit || !hit->activeInHierarchy()) return;
    // Remembered so that the release goes to the same object, even if the pointer has moved off
    // it.
    s.pressed = hit;
    SendToWorld(*hit, true);
}

void Input::Release(int index, PointerPhase phase) {
    Slot& s = _slots[static_cast<size_t>(index)];
    // Set before any handler runs; from here on FindSlot no longer matches this pointer.
    s.ended = true;
    s.pointer.phase = phase;
    if (_primary == index) {
        _primary = -1;
        _primaryUp = true;
        _primaryPosition = s.pointer.position;
    }
    SendToUi(s, phase);
    // The object that heard the press hears the release wherever the pointer is now, including
    // when the pointer is canceled.
    if (GameObject* o = s.pressed.get()) {
        s.pressed.reset();
        SendToWorld(*o, false);
    }
}

bool Input::SendToUi(const Slot& s, PointerPhase phase) {
    if (!_uiHandler) return false;
    PointerEvent event;
    event.id = s.pointer.id;
    event.phase = phase;
    event.position = s.pointer.position;
    event.primary = s.pointer.primary;
    // While this is set, SetUiPointerHandler stores a replacement instead of overwriting the
    // handler that is running. The swap below happens once the call has returned.
    _inUiHandler = true;
    bool taken = _uiHandler(event);
    _inUiHandler = false;
    if (_uiHandlerReplaced) {
        _uiHandler = std::move(_nextUiHandler);
        _nextUiHandler = nullptr;
        _uiHandlerReplaced = false;
    }
    // The answer counts only for a press; moves and releases reach the UI whatever it returned
    // then.
    return phase == PointerPhase::Began && taken;
}

// Every component of the object hears it, enabled or not; the list is taken first so handlers may add
// or destroy components.
void Input::SendToWorld(GameObject& object, bool down) {
    _scratch.clear();
    object.GetComponents(_scratch);
    _deliver.clear();
    for (Component* c : _scratch) _deliver.push_back(Handle<Component>(c));
    _scratch.clear();
    for (size_t i = 0; i < _deliver.size(); ++i) {
        Component* c = _deliver[i].get();
        // A component destroyed by an earlier handler in this loop gives null and is skipped.
        if (!c) continue;
        if (down)
            c->OnMouseDown();
        else
            c->OnMouseUp();
    }
    _deliver.clear();
}

// ---- app life ----

void Input::ClearHeld() {
    for (int k = 1; k < kKeyCount; ++k) ApplyKey(static_cast<Key>(k), false);
    for (int p = 0; p < kMaxPads; ++p) {
        if (!_pads[static_cast<size_t>(p)].used) continue;
        for (int b = 0; b < kPadButtonCount; ++b) ApplyPadButton(p, b, false);
        // Sticks have no release event, so their readings are zeroed directly.
        _pads[static_cast<size_t>(p)].axes = {};
    }
    // Release only marks slots as ended and leaves _order alone, so walking it here is sound.
    for (size_t n = 0; n < _order.size(); ++n) {
        int i = _order[n];
        if (!_slots[static_cast<size_t>(i)].ended) Release(i, PointerPhase::Canceled);
    }
    for (VirtualAxis& a : _axes) a.value = 0;
}

void Input::SetFocus(bool focused) {
    if (focused == _focused) return;
    // Runs on gaining focus as well as losing it, and before the host is told, so its listeners
    // already see released input.
    ClearHeld();
    _focused = focused;
    _host.SendAppFocus(focused);
}

void Input::SetPaused(bool paused) {
    // Minimizing and going to the background both ask for a pause; the second request finds the
    // state unchanged and is dropped.
    if (paused == _paused) return;
    ClearHeld();
    _paused = paused;
    _host.SendAppPause(paused);
}

// ---- platform ----

void Input::Queue(const InputEvent& e) {
    // A replay owns the input; only closing the window still gets through.
    if (_replay && e.type != InputEventType::Quit) return;
    _pending.push_back(e);
}

// Only translates and queues: keys, buttons and pointers change later, in Apply. The exceptions
// act at once, namely window sizes and the opening and closing of controllers.
void Input::HandleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            Queue(InputEvent::Quit());
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            Queue(InputEvent::Pause(true));
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            Queue(InputEvent::Pause(false));
            return;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Queue(InputEvent::Focus(true));
                    return;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Queue(InputEvent::Focus(false));
                    return;
                case SDL_WINDOWEVENT_MINIMIZED:
                    Queue(InputEvent::Pause(true));
                    return;
                case SDL_WINDOWEVENT_RESTORED:
                    Queue(InputEvent::Pause(false));
                    return;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // Done at once so that pointer events later in the same batch are converted
                    // with the new size.
                    if (_window) RefreshWindowMetrics();
                    return;
                default:
                    return;
            }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return;
            Key k = KeyFromScancode(e.key.keysym.scancode);
            if (k != Key::None) Queue(InputEvent::KeyEvent(k, e.type == SDL_KEYDOWN));
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also report a touch as mouse events under this id. Taking them would count
            // one finger as two pointers.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            Queue(InputEvent::Mouse(
                e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
                WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y))));
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            Queue(InputEvent::Mouse(PointerAction::Move, WindowToPixels(static_cast<float>(e.motion.x),
                                                                        static_cast<float>(e.motion.y))));
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The reverse case: touches that SDL makes from the mouse are already handled as mouse
            // events.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            PointerAction a = e.type == SDL_FINGERDOWN ? PointerAction::Down
                              : e.type == SDL_FINGERUP ? PointerAction::Up
                                                       : PointerAction::Move;
            Queue(InputEvent::Touch(static_cast<int64_t>(e.tfinger.fingerId), a,
                                    NormalizedToPixels(e.tfinger.x, e.tfinger.y)));
            return;
        }
        case SDL_CONTROLLERDEVICEADDED:
            OpenController(e.cdevice.which);
            return;
        case SDL_CONTROLLERDEVICEREMOVED: {
            // For a removal, SDL gives the instance id here, whereas the added event carries a
            // device index.
            int slot = PadSlotFor(e.cdevice.which);
            if (slot < 0) return;
            Pad& p = _pads[static_cast<size_t>(slot)];
            SDL_GameControllerClose(p.controller);
            p.controller = nullptr;
            p.instance = -1;
            // The handle is gone already, but releasing the pad's buttons goes through the queue,
            // so it happens in order with the pad's earlier events.
            Queue(InputEvent::PadRemoved(slot));
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            int slot = PadSlotFor(e.caxis.which);
            if (slot >= 0 && e.caxis.axis < kPadAxisCount)
                Queue(InputEvent::PadAxis(slot, e.caxis.axis, e.caxis.value));
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            int slot = PadSlotFor(e.cbutton.which);
            if (slot >= 0 && e.cbutton.button < kPlatformPadButtons)
                Queue(InputEvent::PadButton(slot, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN));
            return;
        }
        default:
            return;
    }
}

// A null window detaches: polling stops and the controllers are closed.
void Input::AttachWindow(SDL_Window* window) {
    _window = window;
    _polling = window != nullptr;
    if (!window) {
        // Pads go with the window, before the platform shuts down under them.
        CloseControllers();
        if (_ownsControllerSystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        // Cleared so that the destructor does not shut the subsystem down a second time.
        _ownsControllerSystem = false;
        return;
    }
    // Attaching another window must not start the subsystem again, since SDL counts each start and
    // this class stops it once. A failure is only logged, and keyboard and pointers go on working.
    if (!_ownsControllerSystem) {
        // Pads already plugged in arrive as device-added events.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
            _ownsControllerSystem = true;
        else
            Log::Warning("game controllers unavailable: ", SDL_GetError());
    }
    RefreshWindowMetrics();
}

void Input::SetWindowMetrics(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    // Sizes of zero or less leave the last good ones in place, so WindowToPixels never divides by
    // zero because of them.
    if (windowWidth <= 0 || windowHeight <= 0 || pixelWidth <= 0 || pixelHeight <= 0) return;
    _windowW = windowWidth;
    _windowH = windowHeight;
    _pixelW = pixelWidth;
    _pixelH = pixelHeight;
    _metricsSet = true;
}

void Input::RefreshWindowMetrics() {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(_window, &ww, &wh);
    SDL_GetWindowSizeInPixels(_window, &pw, &ph);
    SetWindowMetrics(ww, wh, pw, ph);
}

void Input::Metrics(float& windowW, float& windowH, float& pixelW, float& pixelH) const {
    if (_metricsSet) {
        windowW = static_cast<float>(_windowW);
        windowH = static_cast<float>(_windowH);
        pixelW = static_cast<float>(_pixelW);
        pixelH = static_cast<float>(_pixelH);
        return;
    }
    // Until sizes have been set, window and pixels are taken as equal, so WindowToPixels only
    // flips y.
    windowW = pixelW = static_cast<float>(Camera::screenWidth());
    windowH = pixelH = static_cast<float>(Camera::screenHeight());
}

Vec2 Input::WindowToPixels(float x, float y) const {
    float ww, wh, pw, ph;
    Metrics(ww, wh, pw, ph);
    // Scales window units to pixels and flips y so that it grows upwards. With an 800x600 window
    // of 1600x1200 pixels, (100, 150) becomes (200, 1200 - 300) = (200, 900).
    return {x * pw / ww, ph - y * ph / wh};
}

Vec2 Input::NormalizedToPixels(float x, float y) const {
    float ww, wh, pw, ph;
    Metrics(ww, wh, pw, ph);
    // Finger positions run from 0 to 1 across the window, so only the pixel size matters: (0.25,
    // 0.25) on 1600x1200 gives (400, 900).
    return {x * pw, (1.0f - y) * ph};
}

int Input::PadSlotFor(int32_t instance) const {
    for (int i = 0; i < kMaxPads; ++i)
        if (_pads[static_cast<size_t>(i)].controller && _pads[static_cast<size_t>(i)].instance == instance)
            return i;
    return -1;
}

void Input::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A controller that is already open may be announced again; it must not take a second slot.
    if (instance < 0 || PadSlotFor(instance) >= 0) return;
    int slot = -1;
    // A slot is free when it has no controller, whatever used says: a pad just unplugged stays
    // used until its queued removal is applied.
    for (int i = 0; i < kMaxPads && slot < 0; ++i)
        if (!_pads[static_cast<size_t>(i)].controller) slot = i;
    if (slot < 0) {
        Log::Warning("more than ", kMaxPads, " game controllers: ignoring the new one");
        return;
    }
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Log::Warning("cannot open game controller ", deviceIndex, ": ", SDL_GetError());
        return;
    }
    // The pad does not count as used yet; its first button or axis event does that.
    _pads[static_cast<size_t>(slot)].controller = c;
    _pads[static_cast<size_t>(slot)].instance = instance;
}

void Input::CloseControllers() {
    for (Pad& p : _pads) {
        if (p.controller) SDL_GameControllerClose(p.controller);
        // Cleared so that a second call closes nothing twice; both detaching the window and the
        // destructor come through here.
        p.controller = nullptr;
        p.instance = -1;
    }
}

// ---- recording ----

bool Input::StartRecording(const std::string& path, std::string& error, std::string_view note) {
    auto recorder = std::make_unique<InputRecorder>();
    // Opened before the old recorder is replaced, so a failure leaves a running recording
    // untouched.
    if (!recorder->Open(path, error, note)) return false;
    _recorder = std::move(recorder);
    // The next phase becomes frame 0 of the recording.
    _recordBase = _phase;
    return true;
}

void Input::NoteRecording(std::string_view text) {
    if (_recorder) _recorder->Note(text);
}

void Input::StopRecording() {
    if (!_recorder) return;
    _recorder->Flush();
    _recorder.reset();
}

bool Input::StartReplay(const std::string& path, std::string& error) {
    auto replay = std::make_unique<InputReplay>();
    if (!replay->Load(path, error)) return false;
    // From here on Queue drops platform input other than quitting. A file that fails to load
    // returns above and changes nothing.
    _replay = std::move(replay);
    _replayBase = _phase;
    return true;
}

// False also when no replay was started, so it does not tell that case from one still running.
bool Input::replayFinished() const {
    return _replay && _replay->finished();
}

}  // namespace mc
