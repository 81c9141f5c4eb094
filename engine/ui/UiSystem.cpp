/*
 * Walks the object tree under each root canvas to write layout, to paint, and to find what lies
 * under a point. The walks share UiParts lookups, and painting and hit testing multiply local
 * matrices down from the canvas to the screen. A press enters HandlePointer, which lays out,
 * raycasts and keeps the press and drag controls in a slot until Finish frees it. Control handlers
 * may call back into the service, so slots are freed before or looked up again after such calls.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Host.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayoutDriver.h"
#include "engine/ui/UiPainter.h"

namespace mc {
namespace {
UiSystem* g_current = nullptr;

Affine LocalMatrix(const Transform& t) {
    return Affine::TRS(t.localPosition(), t.localRotation(), t.localScale());
}

// Lays the canvas groups' alpha over painters that know nothing of groups (skeleton views).
class AlphaPainter final : public UiPainter {
public:
    AlphaPainter(UiPainter& inner, float alpha) : _inner(inner), _alpha(alpha) {}
    void PushClip(const Rect& r) override { _inner.PushClip(r); }
    void PopClip() override { _inner.PopClip(); }
    void FillRect(const Rect& r, Color c) override { _inner.FillRect(r, Faded(c)); }
    void DrawSprite(const Sprite* sprite, const Rect& r, Color tint, float degrees,
                    const ImageFill* fill) override {
        _inner.DrawSprite(sprite, r, Faded(tint), degrees, fill);
    }
    void DrawText(std::string_view utf8, const Rect& r, const TextStyle& style) override {
        TextStyle faded = style;
        faded.color = Faded(style.color);
        _inner.DrawText(utf8, r, faded);
    }
    Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float maxWidth) override {
        return _inner.MeasureText(utf8, style, maxWidth);
    }

private:
    Color Faded(Color c) const { return {c.r, c.g, c.b, c.a * _alpha}; }
    UiPainter& _inner;
    float _alpha;
};

void PaintSkeleton(const SkeletonGraphic& view, UiPainter& painter, const Affine& m, float alpha) {
    // The view applies its own local scale; hand it the scale of everything above.
    float own = std::fabs(view.transform().localScale().y);
    if (own <= 0) return;
    Vec3 origin = m.Apply({0, 0, 0});
    // The matrix already holds the view's own scale, so it is divided out before Paint applies it
    // again: a total of 1.5 with an own scale of 0.5 hands over 3.
    float pixelsPerCanvasUnit = PixelScale(m) / own;
    if (alpha >= 1) {
        view.Paint(painter, origin.xy(), pixelsPerCanvasUnit);
    } else {
        AlphaPainter faded(painter, alpha);
        view.Paint(faded, origin.xy(), pixelsPerCanvasUnit);
    }
}

}  // namespace

// Returns the parts kept by the object's RectTransform, matched by exact type, or else fills the
// shared _scratchParts. A scratch result holds only until the next object without a RectTransform,
// so don't read it after recursing into children.
const UiParts& UiSystem::PartsOf(GameObject& o) {
    // Elements keep their parts; a plain object inside a canvas is looked at afresh.
    for (auto& c : o.components()) {
        const Component& ref = *c;
        if (typeid(ref) == typeid(RectTransform)) return static_cast<RectTransform&>(*c).parts();
    }
    _scratchParts.signature = 0;
    _scratchParts.Refresh(o);
    return _scratchParts;
}

UiSystem::UiSystem(Host& host) : _host(host) {
    _canvases.reserve(16);
    host.AddSubsystem(this);
    g_current = this;
}

UiSystem::~UiSystem() {
    DisconnectInput();
    _host.RemoveSubsystem(this);
    if (g_current == this) g_current = nullptr;
}

UiSystem* UiSystem::Current() {
    return g_current;
}

void UiSystem::ConnectInput() {
    Input::SetUiPointerHandler([this](const PointerEvent& e) { return HandlePointerEvent(e); });
    Joystick::SetAxisSink([](std::string_view axis, float value) { Input::SetVirtualAxis(axis, value); });
    _inputConnected = true;
}

void UiSystem::DisconnectInput() {
    // Only a service that connected clears the hooks, so destroying one that never did leaves
    // another's handler in place.
    if (!_inputConnected) return;
    _inputConnected = false;
    Input::SetUiPointerHandler(nullptr);
    Joystick::SetAxisSink(nullptr);
}

void UiSystem::CollectCanvases() {
    _canvases.clear();
    for (Canvas* c : Canvas::enabledCanvases())
        if (&c->host() == &_host && c->isRootCanvas()) _canvases.push_back(c);
    // Insertion sort: stable, and no scratch memory in the frame loop.
    auto before = [](const Canvas* a, const Canvas* b) {
        bool ao = a->renderMode == CanvasRenderMode::ScreenSpaceOverlay;
        bool bo = b->renderMode == CanvasRenderMode::ScreenSpaceOverlay;
        // The mode outranks sortingOrder: a world-space canvas with order 5 is still drawn before
        // an overlay with order 0.
        if (ao != bo) return !ao;
        return a->sortingOrder < b->sortingOrder;
    };
    for (size_t i = 1; i < _canvases.size(); ++i)
        for (size_t j = i; j > 0 && before(_canvases[j], _canvases[j - 1]); --j)
            std::swap(_canvases[j], _canvases[j - 1]);
}

Affine UiSystem::CanvasRootMatrix(const Canvas& canvas) const {
    return canvas.worldToScreen() * canvas.transform().localToWorld();
}

// Layout.

void UiSystem::Layout() {
    RectTransform::InvalidateAll();
    CollectCanvases();
    for (size_t i = 0; i < _canvases.size(); ++i) LayoutNode(_canvases[i]->gameObject());
}

void UiSystem::LayoutNode(GameObject& o) {
    // The object's own rect is applied first, then its drivers run, then the children are visited,
    // so each level builds on a finished parent.
    if (RectTransform* rt = PartsOf(o).rect) rt->Apply();
    // A driver may change the object's components: read the list again each time.
    for (size_t i = 0; i < PartsOf(o).drivers.size(); ++i) {
        // Copies the entry, so both pointers stay readable if LayoutChildren causes the list to be
        // rebuilt.
        auto [c, d] = PartsOf(o).drivers[i];
        if (c->isActiveAndEnabled()) d->LayoutChildren();
    }
    Transform& t = o.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        if (child.activeSelf()) LayoutNode(child);
    }
}

// Drawing.

void UiSystem::Draw(UiPainter& painter) {
    Layout();
    for (size_t i = 0; i < _canvases.size(); ++i) {
        Canvas& c = *_canvases[i];
        DrawNode(c.gameObject(), CanvasRootMatrix(c), 1, painter);
    }
    _navigator.Draw(painter);
}

void UiSystem::DrawNode(GameObject& o, const Affine& m, float alpha, UiPainter& painter) {
    // Alpha only: drawing ignores the other group switches.
    const UiParts& parts = PartsOf(o);
    CanvasGroup::Effect e = CanvasGroup::Combine(parts.groups, {alpha, true, true});
    RectTransform* rt = parts.rect;
    UiPaintState state{m, rt ? rt->rect() : Rect{}, e.alpha};
    if (e.alpha > 0) {
        // Painting never adds or removes components, so the list stays valid.
        for (const UiParts::Painted& p : parts.painted) {
            if (p.graphic && p.graphic->isActiveAndEnabled())
                p.graphic->Paint(painter, state);
            else if (p.skeleton && p.skeleton->isActiveAndEnabled())
                PaintSkeleton(*p.skeleton, painter, m, e.alpha);
        }
    }
    // Decided before the children are visited, because a child without a RectTransform refills
    // _scratchParts, which parts may refer to. Pushed after the object's own graphics, so those
    // are not clipped.
    bool clip = rt && parts.mask && parts.mask->isActiveAndEnabled();
    if (clip) painter.PushClip(BoundsOf(m, state.localRect));
    Transform& t = o.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        if (child.activeSelf()) DrawNode(child, m * LocalMatrix(child.transform()), e.alpha, painter);
    }
    if (clip) painter.PopClip();
}

void UiSystem::OnRender() {
    if (_painter) Draw(*_painter);
}

// Hit testing.

GameObject* UiSystem::Raycast(Vec2 screen) {
    // Nothing is laid out here; the test uses the rects of the last Layout, so HandlePointer runs
    // Layout first.
    CollectCanvases();
    for (size_t i = _canvases.size(); i-- > 0;) {
        Canvas& c = *_canvases[i];
        if (GameObject* hit = HitNode(c.gameObject(), CanvasRootMatrix(c), true, screen)) return hit;
    }
    return nullptr;
}

// Asks the children from last to first, then the object's own graphics, which reverses DrawNode so
// that the topmost target wins. The alpha of groups further up is not passed down, so it cannot
// hide a target.
GameObject* UiSystem::HitNode(GameObject& o, const Affine& m, bool blocks, Vec2 point) {
    const UiParts& parts = PartsOf(o);
    CanvasGroup::Effect e = CanvasGroup::Combine(parts.groups, {1, true, blocks});
    RectTransform* rt = parts.rect;
    UiPaintState state{m, rt ? rt->rect() : Rect{}, e.alpha};
    bool inside = true;
    if (rt && parts.mask && parts.mask->isActiveAndEnabled()) {
        // The point is taken back into the object's own space, so a rotated or scaled mask is
        // tested correctly. A point outside skips the children, yet the object's own graphics can
        // still be hit.
        Vec2 local = m.Inverse().Apply({point.x, point.y, 0}).xy();
        inside = state.localRect.Contains(local);
    }
    if (inside) {
        Transform& t = o.transform();
        for (int i = t.childCount(); i-- > 0;) {
            GameObject& child = t.GetChild(i)->gameObject();
            if (!child.activeSelf()) continue;
            if (GameObject* hit = HitNode(child, m * LocalMatrix(child.transform()), e.blocksRaycasts, point))
                return hit;
        }
    }
    if (!e.blocksRaycasts) return nullptr;
    // Fetched again: visiting the children may have refilled _scratchParts, leaving the first
    // reference describing another object.
    const UiParts& own = PartsOf(o);
    for (size_t i = own.graphics.size(); i-- > 0;) {
        Graphic* g = own.graphics[i];
        if (g->raycastTarget && g->isActiveAndEnabled() && g->Raycast(point, state)) return &o;
    }
    return nullptr;
}

// Climbs from the object through its parents to the first enabled control that handles a press, or
// a drag when press is false. One pointer can thus press an inner control and drag an outer one.
UiControl* UiSystem::FindControl(GameObject* from, bool press) {
    for (GameObject* o = from; o;) {
        for (auto& c : o->components()) {
            auto* u = dynamic_cast<UiControl*>(c.get());
            if (u && u->isActiveAndEnabled() && (press ? u->HandlesPress() : u->HandlesDrag())) return u;
        }
        Transform* p = o->transform().parent();
        o = p ? &p->gameObject() : nullptr;
    }
    return nullptr;
}

// Pointers.

UiSystem::Slot* UiSystem::FindSlot(int id) {
    for (Slot& s : _slots)
        if (s.used && s.id == id) return &s;
    return nullptr;
}

bool UiSystem::IsPointerOverUi(int pointerId) const {
    for (const Slot& s : _slots)
        if (s.used && s.id == pointerId) return true;
    return false;
}

bool UiSystem::HandlePointer(int id, UiPointerPhase phase, Vec2 pos) {
    switch (phase) {
        case UiPointerPhase::Down: {
            // A new Down for an id still held cancels the old press first, so one id never
            // occupies two slots.
            if (Slot* stale = FindSlot(id)) Finish(*stale, stale->lastPosition, true);
            Layout();
            GameObject* hit = Raycast(pos);
            if (!hit) return false;
            Slot* s = nullptr;
            for (Slot& candidate : _slots)
                if (!candidate.used) {
                    s = &candidate;
                    break;
                }
            if (!s) return true;  // more fingers than we track: still the UI's, but nothing acts
            *s = Slot{};
            s->used = true;
            s->id = id;
            s->pressPosition = s->lastPosition = pos;
            UiControl* press = FindControl(hit, true);
            s->press = press;
            s->drag = FindControl(hit, false);
            // Called last, with the slot complete, because the handler may end this pointer. The
            // slot stays held even when there is no control to press.
            if (press) press->OnUiPress({id, pos, pos, {}});
            return true;
        }
        case UiPointerPhase::Move: {
            Slot* s = FindSlot(id);
            if (!s) return false;
            // Built before lastPosition moves on, so the delta is the step since the previous
            // event: (100, 50) to (104, 50) gives (4, 0).
            UiPointer p{id, pos, s->pressPosition, pos - s->lastPosition};
            s->lastPosition = pos;
            UiControl* drag = s->drag.get();
            if (drag && !s->dragging) {
                UiControl* press = s->press.get();
                // With the default of 10, a screen 1440 pixels high needs 20 pixels.
                float threshold = dragThreshold * Canvas::screenSize().y / 720.0f;
                // A control that takes both press and drag starts on the first move. A separate
                // drag control waits for the threshold, so a slightly unsteady press can still
                // click.
                if (drag == press || Vec2::Distance(pos, s->pressPosition) >= threshold) {
                    s->dragging = true;
                    if (press && press != drag) {
                        // Cleared before the call so that Finish does not release the same control
                        // again; false tells it this is no click.
                        s->press.reset();
                        press->OnUiRelease(p, false);
                    }
                    drag->OnUiDragBegin(p);
                }
            }
            // A handler may have ended this pointer; look it up again.
            s = FindSlot(id);
            // The move that starts a drag also delivers its first OnUiDrag, with the same pointer
            // data.
            if (s && s->dragging)
                if (UiControl* d = s->drag.get()) d->OnUiDrag(p);
            return true;
        }
        case UiPointerPhase::Up:
        case UiPointerPhase::Cancel: {
            Slot* s = FindSlot(id);
            if (!s) return false;
            Finish(*s, pos, phase == UiPointerPhase::Cancel);
            return true;
        }
    }
    return false;
}

// Ends the drag before releasing the press, and reads each handle just before use, because the
// first handler may destroy the other control.
void UiSystem::Finish(Slot& slot, Vec2 pos, bool cancelled) {
    Slot s = slot;
    slot = Slot{};  // free first: handlers may press again
    UiPointer p{s.id, pos, s.pressPosition, pos - s.lastPosition};
    if (s.dragging)
        if (UiControl* d = s.drag.get()) d->OnUiDragEnd(p);
    if (UiControl* c = s.press.get()) {
        // A fresh raycast must lead back to the same control, though it may hit a different
        // graphic beneath it. A cancelled pointer skips the raycast.
        bool over = !cancelled && FindControl(Raycast(pos), true) == c;
        c->OnUiRelease(p, over);
    }
}

void UiSystem::CancelAllPointers() {
    for (Slot& s : _slots)
        if (s.used) Finish(s, s.lastPosition, true);
}

void UiSystem::OnSceneLoaded(const nlohmann::json*) {
    CancelAllPointers();
}

}  // namespace mc
