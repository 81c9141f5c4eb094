#pragma once
// The UI service: lays out, draws and takes pointers for every live root canvas of its host.
//
// Drawing: canvases in order (world-space ones first, then by sortingOrder, then the order they were
// switched on); inside a canvas depth-first in sibling order, so later siblings draw on top. Each
// live graphic paints with the product of the canvas groups' alpha above it; RectMask clips below.
// A skeleton view (SkeletonGraphic) on an element paints with its root at the element's pivot,
// scaled by the canvas and the elements above, faded by the groups like any graphic.
//
// Pointers: HandlePointer gets every pointer event before the world does. A press hit-tests in
// reverse drawing order; the first raycast-target graphic under it whose canvas groups block
// raycasts takes it (alpha 0 included), and the press is the UI's even when no control is there to
// act (a dimming backdrop). Controls above the graphic get the pointer as UiControl describes. Works
// the same at time scale 0.
#include <array>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiControl.h"
#include "engine/ui/UiNavigator.h"
#include "engine/ui/UiParts.h"

namespace mc {

class Host;
class Canvas;
class GameObject;
class UiPainter;

enum class UiPointerPhase { Down, Move, Up, Cancel };

class UiSystem final : public Subsystem {
public:
    static constexpr int kMaxPointers = 16;

    /// Adds itself to the host's services; the host must outlive it.
    explicit UiSystem(Host& host);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;
    /// The newest UI service, or null.
    static UiSystem* Current();

    /// Moves beyond this many pixels start a drag on a control other than the pressed one; scaled
    /// by the screen height over 720.
    float dragThreshold = 10;

    /// One pointer event in screen pixels (origin bottom-left). Returns true when a press landed on
    /// a raycast target; other phases return whether the UI holds that pointer. Cancel releases
    /// without clicking.
    bool HandlePointer(int pointerId, UiPointerPhase phase, Vec2 screenPixels);
    /// Routes the input service's pointers here first and the on-screen joystick's axes into its
    /// virtual axes. Call once the input service exists; undone when this service goes.
    void ConnectInput();
    void DisconnectInput();

    /// Takes the input service's pointer event as it is (id, phase Began/Moved/Stationary/Ended/
    /// Canceled, position in pixels), so the UI hook is one line where both services meet.
    template <class PointerEventT>
    bool HandlePointerEvent(const PointerEventT& e) {
        using Phase = decltype(e.phase);
        if (e.phase == Phase::Began) return HandlePointer(e.id, UiPointerPhase::Down, e.position);
        if (e.phase == Phase::Moved) return HandlePointer(e.id, UiPointerPhase::Move, e.position);
        if (e.phase == Phase::Ended) return HandlePointer(e.id, UiPointerPhase::Up, e.position);
        if (e.phase == Phase::Canceled) return HandlePointer(e.id, UiPointerPhase::Cancel, e.position);
        return IsPointerOverUi(e.id);
    }
    /// The pointer's press was taken by the UI and it is still down.
    bool IsPointerOverUi(int pointerId) const;
    /// Ends every held pointer as cancelled (scene switch, focus loss).
    void CancelAllPointers();

    /// The object of the top raycast target under a screen point, or null.
    GameObject* Raycast(Vec2 screen);
    /// The control a press at that screen point would reach, or null.
    UiControl* ControlAt(Vec2 screen) { return FindControl(Raycast(screen), true); }
    /// Keyboard and gamepad focus (see UiNavigator).
    UiNavigator& navigator() { return _navigator; }
    /// Writes every element's layout into its transform and runs the layout groups.
    void Layout();
    /// Lays out, then draws every canvas of this host, then the focus ring.
    void Draw(UiPainter& painter);
    /// Set by the renderer: the UI then draws itself in the render phase.
    void SetPainter(UiPainter* painter) { _painter = painter; }

    void OnInputPhase() override {
        Layout();
        _navigator.Step();
    }
    void OnRender() override;
    void OnSceneLoaded(const nlohmann::json* settings) override;

private:
    struct Slot {
        bool used = false;
        bool dragging = false;
        int id = 0;
        Vec2 pressPosition;
        Vec2 lastPosition;
        Handle<UiControl> press;
        Handle<UiControl> drag;
    };

    void CollectCanvases();
    void LayoutNode(GameObject& object);
    void DrawNode(GameObject& object, const Affine& parentToScreen, float alpha, UiPainter& painter);
    GameObject* HitNode(GameObject& object, const Affine& parentToScreen, bool blocks, Vec2 point);
    Affine CanvasRootMatrix(const Canvas& canvas) const;
    static UiControl* FindControl(GameObject* from, bool press);
    const UiParts& PartsOf(GameObject& object);
    Slot* FindSlot(int id);
    void Finish(Slot& slot, Vec2 position, bool cancelled);

    Host& _host;
    UiPainter* _painter = nullptr;
    bool _inputConnected = false;
    std::vector<Canvas*> _canvases;  // root canvases of this host in drawing order
    std::array<Slot, kMaxPointers> _slots{};
    UiParts _scratchParts;
    UiNavigator _navigator{*this};
};

}  // namespace mc
