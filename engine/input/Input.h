#pragma once
// The input service: keys, named buttons, virtual axes, pointers (mouse and multi-touch), gamepads,
// app focus / pause / quit, and input recording and replay.
//
// Timing. All state is latched once per frame in the input phase, before anything ticks, and holds
// for the whole frame: every handler of that frame, physics ticks included, reads the same held state
// and the same down/up edges. Time scale does not matter to input (paused menus keep working).
//
// Sources. A windowed run drains the platform's events (AttachWindow). Headless runs get events from
// code (Inject..., HandleSdlEvent) and from a recording (StartReplay). Injected events queue up and
// are applied in the next input phase, in the order they came. Every event applied is written to the
// recording when one is open. Values written with SetVirtualAxis are not recorded: the on-screen
// joystick derives them from recorded pointer events, and does so again in a replay. A replay ignores
// live platform events other than quit; code injection still applies, so do not replay a run whose
// input came from the autoplay with the autoplay on.
//
// Keys (our Key enum; Android's back button is Escape). GetKey: held this frame; GetKeyDown/Up: went
// down/up this frame. A press and its release between two frames still count as a press in that
// frame: the release (and what follows it from the same source) waits for the next input phase, so
// a quick tap is held for one frame and released in the next. The same holds for pad buttons, the
// triggers and pointers. Key repeat is ignored.
//
// Buttons: named actions fed by keys and pad buttons (any source held holds the action; edges come
// when the first source goes down and the last goes up). Default bindings:
//   "Fire"     J; pad X, right shoulder, right trigger
//   "Jump"     K, Space; pad A
//   "Grenade"  L; pad Y, left shoulder
//   "Back"     Escape (and Android back); pad B, Back, Start      — this is the back key
//   "MoveLeft" / "MoveRight" / "MoveUp" / "MoveDown"   arrows and A/D/W/S; pad d-pad — these feed the axes
// X and Z are left unbound: the game reads them as keys, and binding them too would act twice.
// Every binding can be replaced (SetKeys...), and ResetBindings puts these defaults back.
//
// Axes: "Horizontal" and "Vertical" in −1..1, +x right, +y up, exactly 0 when nothing pushes them.
// Each source gives a value and the one farthest from 0 wins: code (SetVirtualAxis, the on-screen
// joystick), the keyboard (the move buttons' keys, −1/0/1, opposite keys cancel), each pad (the move
// buttons' pad buttons, else the left stick with a radial dead zone rescaled so the edge of the dead
// zone reads 0).
//
// Pointers: the mouse's left button (id Pointer::kMouseId) and each finger (ids from 0, the lowest
// free one, kept until the finger lifts; other fingers are never disturbed). Touch-made mouse events
// and mouse-made touch events from the platform are dropped so nothing counts twice. Positions are
// screen pixels, origin bottom-left, y up, in drawable pixels on high-density screens.
// The primary pointer is the mouse or the first finger to go down while no pointer was primary; it
// stays primary until it lifts, and no other finger takes over until the next press.
//
// UI first (for the UI developer). Every pointer event goes to the hook set with SetUiPointerHandler
// first, in order, inside the input phase. Return true from a Began event that landed on a widget: the
// pointer is then overUi for its whole life and its press and release never reach world objects.
// Return values of other phases are ignored. Canceled means held input was cleared (focus loss,
// pause, resume): release without clicking. Pointer state (GetPointer, the primary pointer) is the
// same whether or not the UI took the pointer.
//
// World presses. A press the UI did not take asks the world picker for the object under the point
// (screen to world through Camera::main()). OnMouseDown runs on every component of that object
// (enabled or not, like contacts), and OnMouseUp on the same object when that pointer is released or
// cancelled, wherever it is then.
//
// App life. Focus lost/gained, minimise/restore and the phone's background/foreground reach every
// live component through Host::SendAppFocus / SendAppPause (pausing flushes the save). Each change
// first clears all held input — keys, buttons, pads, pointers (cancelled) and code-set axes — giving
// up edges for what was held, so nothing stays pushed. Quit asks the host to quit.
//
// Last device: Pointer after a pointer press, Buttons after a key or pad press or a stick pushed past
// its dead zone; the HUD fades the on-screen controls on Buttons.
#include <SDL_events.h>
#include <SDL_video.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"

typedef struct _SDL_GameController SDL_GameController;

namespace mc {

class Host;
class GameObject;
class Component;
class InputRecorder;
class InputReplay;

enum class PointerPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };
enum class InputDevice : uint8_t { Pointer, Buttons };

struct Pointer {
    static constexpr int kMouseId = -1;
    int id = 0;
    PointerPhase phase = PointerPhase::Began;
    Vec2 position;       // screen pixels, origin bottom-left
    Vec2 pressPosition;  // where it went down
    Vec2 delta;          // moved this frame
    bool primary = false;
    bool overUi = false;  // the UI took its press
};

/// What the UI hook sees. Transient: do not keep a reference.
struct PointerEvent {
    int id = 0;
    PointerPhase phase = PointerPhase::Began;  // Began, Moved, Ended or Canceled
    Vec2 position;
    bool primary = false;
};

class Input final : public Subsystem {
public:
    static constexpr int kMaxPads = 4;
    static constexpr int kMaxFingers = 10;
    static constexpr float kDefaultDeadZone = 0.2f;

    /// Adds itself to the host's services; the host must outlive it. The newest Input is the one
    /// the static calls use.
    explicit Input(Host& host);
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    /// The Input the static calls use, or null (every query then reads as idle).
    static Input* Current();

    // Keys.
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool anyKeyDown();

    // Back key: the "Back" button (Escape, Android back, pad B/Back/Start).
    static bool GetBackKey() { return GetButton("Back"); }
    static bool GetBackKeyDown() { return GetButtonDown("Back"); }
    static bool GetBackKeyUp() { return GetButtonUp("Back"); }

    // Named buttons; unknown names read false.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    /// Adds a source to a button, creating the button if new. Pad buttons use the platform's game
    /// controller numbering, kPadLeftTriggerButton / kPadRightTriggerButton for the triggers.
    static void BindKey(std::string_view button, Key key);
    static void BindPadButton(std::string_view button, int padButton);
    /// Removes every source of that button (it then reads false).
    static void UnbindAll(std::string_view button);
    /// The keys / pad buttons feeding a button, in the order they were bound; empty when unknown.
    static std::vector<Key> KeysOf(std::string_view button);
    static std::vector<int> PadButtonsOf(std::string_view button);
    /// Replaces a button's keys / pad buttons (the other kind stays), creating the button if new.
    static void SetKeys(std::string_view button, const std::vector<Key>& keys);
    static void SetPadButtons(std::string_view button, const std::vector<int>& padButtons);
    /// Every button back to the default bindings above.
    static void ResetBindings();
    /// A key that went down this frame (the lowest-numbered one), or Key::None: for rebinding.
    static Key KeyDownThisFrame();
    /// A button of any pad that went down this frame, or -1.
    static int PadButtonDownThisFrame();

    // Axes.
    /// −1..1; unknown names read 0.
    static float GetAxis(std::string_view name);
    /// Code's value for an axis (clamped to −1..1), kept until changed or until held input is cleared.
    static void SetVirtualAxis(std::string_view name, float value);
    /// Radial dead zone of the pad sticks, 0..0.95.
    static void SetStickDeadZone(float deadZone);

    // Pointers.
    /// Pointers held this frame and those that ended this frame, in a stable order.
    static int pointerCount();
    static const Pointer& GetPointer(int index);
    /// Null when that pointer is neither held nor ended this frame.
    static const Pointer* FindPointer(int id);
    static bool GetPrimaryPointer();
    static bool GetPrimaryPointerDown();
    static bool GetPrimaryPointerUp();
    /// The primary pointer's position, or where the last one was.
    static Vec2 primaryPointerPosition();
    /// Last position the mouse was seen at (hover included).
    static Vec2 mousePosition();

    static InputDevice lastDevice();

    // Hooks.
    using WorldPicker = std::function<GameObject*(Vec2 worldPoint)>;
    /// Returns the object whose collider lies under a world point, or null.
    static void SetWorldPicker(WorldPicker picker);
    using UiPointerHandler = std::function<bool(const PointerEvent&)>;
    /// See "UI first" above. One handler; setting another replaces it.
    static void SetUiPointerHandler(UiPointerHandler handler);

    // Injection: applied in the next input phase.
    static void Inject(const InputEvent& event);
    static void InjectKey(Key key, bool down) { Inject(InputEvent::KeyEvent(key, down)); }
    static void InjectMouse(PointerAction action, Vec2 pixels) { Inject(InputEvent::Mouse(action, pixels)); }
    static void InjectTouch(int64_t finger, PointerAction action, Vec2 pixels) {
        Inject(InputEvent::Touch(finger, action, pixels));
    }
    static void InjectPadAxis(int pad, int axis, int16_t value) {
        Inject(InputEvent::PadAxis(pad, axis, value));
    }
    static void InjectPadButton(int pad, int button, bool down) {
        Inject(InputEvent::PadButton(pad, button, down));
    }
    static void InjectFocus(bool gained) { Inject(InputEvent::Focus(gained)); }
    static void InjectPause(bool paused) { Inject(InputEvent::Pause(paused)); }
    static void InjectQuit() { Inject(InputEvent::Quit()); }
    /// Translates a platform event as the window would (coordinates through the window metrics) and
    /// queues it; events we do not use are dropped.
    void HandleSdlEvent(const SDL_Event& event);

    // Platform.
    /// From now on each input phase drains the platform's event queue, reads the window's size for
    /// pixel coordinates, and opens game controllers as they connect. Null detaches and closes the
    /// controllers; do it before the window is destroyed and the platform shut down.
    void AttachWindow(SDL_Window* window);
    /// Drains the platform's event queue each input phase (on with AttachWindow).
    void SetPlatformPolling(bool on) { _polling = on; }
    /// Window size in window units and in pixels; mouse coordinates are scaled by their ratio.
    /// Without a window both default to the camera's screen size.
    void SetWindowMetrics(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

    // Recording. Frames in a recording count input phases from the start of the recording (the
    // first one is 0), so a replay started at the same point of a run lines up with it.
    /// Writes every applied event to `path` from the next input phase on; `note` goes into the file
    /// as a comment (the run's seed, say). False with a message when the file cannot be written.
    bool StartRecording(const std::string& path, std::string& error, std::string_view note = {});
    void StopRecording();
    /// Adds a comment line to the open recording (nothing when none is open).
    void NoteRecording(std::string_view text);
    bool recording() const { return _recorder != nullptr; }
    /// Loads a whole recording and feeds it from the next input phase on. A malformed file is
    /// refused (false, nothing replayed) with a message naming the file, the line and the word.
    bool StartReplay(const std::string& path, std::string& error);
    bool replaying() const { return _replay != nullptr; }
    /// Every recorded event has been applied.
    bool replayFinished() const;

    void OnInputPhase() override;

private:
    struct KeyState {
        bool held = false, down = false, up = false;
    };
    struct Button {
        std::string name;
        std::vector<Key> keys;
        std::vector<uint8_t> padButtons;
        int heldSources = 0;
        bool down = false, up = false;
    };
    struct Pad {
        bool used = false;      // has had input since it was last removed
        int32_t instance = -1;  // platform joystick instance, -1 when none
        SDL_GameController* controller = nullptr;
        std::array<int16_t, kPadAxisCount> axes{};
        std::array<bool, kPadButtonCount> buttons{};
        std::array<bool, kPadButtonCount> downThisFrame{};
    };
    struct VirtualAxis {
        std::string name;
        float value = 0;
    };
    struct Slot {
        bool used = false;
        bool ended = false;  // released or cancelled this frame; freed at the next frame
        bool mouse = false;
        bool beganThisFrame = false;
        int64_t finger = 0;
        Pointer pointer;
        Handle<GameObject> pressed;
    };
    static constexpr int kSlotCount = kMaxFingers + 1;

    void BindDefaults();
    void BeginFrame();
    static bool Valid(const InputEvent& e);
    /// The event releases a key, pad button or pointer that went down in this input phase.
    bool ReleasesAPressOfThisFrame(const InputEvent& e) const;
    /// The key, pad button or pointer an event comes from; 0 for the rest.
    static uint64_t SourceOf(const InputEvent& e);
    void Apply(const InputEvent& e);
    void ApplyKey(Key key, bool down);
    static void SourceChanged(Button& b, bool down);
    void ApplyPadButton(int pad, int button, bool down);
    void ApplyPadAxis(int pad, int axis, int16_t value);
    void RemovePad(int pad);
    void ApplyPointer(bool mouse, int64_t finger, PointerAction action, Vec2 position);
    void MoveTo(Slot& s, Vec2 position);
    void Press(int slot);
    void Release(int slot, PointerPhase phase);
    bool SendToUi(const Slot& s, PointerPhase phase);
    void SendToWorld(GameObject& object, bool down);
    void ClearHeld();
    void SetFocus(bool focused);
    void SetPaused(bool paused);
    void Queue(const InputEvent& e);
    void RefreshWindowMetrics();
    void Metrics(float& windowW, float& windowH, float& pixelW, float& pixelH) const;
    Vec2 WindowToPixels(float x, float y) const;
    Vec2 NormalizedToPixels(float x, float y) const;
    int PadSlotFor(int32_t instance) const;
    void OpenController(int deviceIndex);
    void CloseControllers();
    Button* FindButton(std::string_view name);
    Button& MakeButton(std::string_view name);
    void AddKey(std::string_view button, Key key);
    void AddPadButton(std::string_view button, int padButton);
    void RecountButton(Button& b) const;
    VirtualAxis* FindAxis(std::string_view name);
    Vec2 PadStick(const Pad& p) const;
    float KeyboardAxis(int axis) const;
    float AxisValue(std::string_view name);
    int FindSlot(bool mouse, int64_t finger) const;
    int FreeSlot() const;
    int FreeFingerId() const;
    const Pointer* PointerById(int id) const;

    Host& _host;
    std::array<KeyState, kKeyCount> _keys{};
    std::vector<Button> _buttons;
    std::array<int, 4> _move{};  // indices in _buttons of MoveLeft, MoveRight, MoveUp, MoveDown
    std::array<Pad, kMaxPads> _pads{};
    std::vector<VirtualAxis> _axes;
    std::array<Slot, kSlotCount> _slots{};
    std::vector<int> _order;  // slot indices in the order their pointers went down
    std::vector<Handle<Component>> _deliver;
    std::vector<Component*> _scratch;
    int _primary = -1;  // slot index of the held primary pointer
    bool _primaryDown = false, _primaryUp = false;
    Vec2 _primaryPosition;
    Vec2 _mousePosition;
    InputDevice _lastDevice = InputDevice::Pointer;
    float _deadZone = kDefaultDeadZone;
    bool _focused = true;
    bool _paused = false;
    bool _anyKeyDown = false;

    std::vector<InputEvent> _pending;
    std::vector<InputEvent> _applying;
    /// Events held back to the next input phase behind a release of a press of this one.
    std::vector<InputEvent> _deferred;
    std::vector<uint64_t> _deferredSources;
    uint64_t _phase = 0;  // input phases run so far
    bool _polling = false;
    bool _ownsControllerSystem = false;
    SDL_Window* _window = nullptr;
    int _windowW = 0, _windowH = 0, _pixelW = 0, _pixelH = 0;
    bool _metricsSet = false;

    WorldPicker _picker;
    UiPointerHandler _uiHandler;
    UiPointerHandler _nextUiHandler;  // set while the current one runs
    bool _inUiHandler = false, _uiHandlerReplaced = false;
    std::unique_ptr<InputRecorder> _recorder;
    uint64_t _recordBase = 0;
    std::unique_ptr<InputReplay> _replay;
    uint64_t _replayBase = 0;
};

}  // namespace mc
