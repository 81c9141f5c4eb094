#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Host.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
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

}  // namespace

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
    _host.RemoveSubsystem(this);
    if (g_current == this) g_current = nullptr;
}

UiSystem* UiSystem::Current() {
    return g_current;
}

void UiSystem::CollectCanvases() {
    _canvases.clear();
    for (Canvas* c : Canvas::enabledCanvases())
        if (&c->host() == &_host && c->isRootCanvas()) _canvases.push_back(c);
    // Insertion sort: stable, and no scratch memory in the frame loop.
    auto before = [](const Canvas* a, const Canvas* b) {
        bool ao = a->renderMode == CanvasRenderMode::ScreenSpaceOverlay;
        bool bo = b->renderMode == CanvasRenderMode::ScreenSpaceOverlay;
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
    if (RectTransform* rt = PartsOf(o).rect) rt->Apply();
    // A driver may change the object's components: read the list again each time.
    for (size_t i = 0; i < PartsOf(o).drivers.size(); ++i) {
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
}

void UiSystem::DrawNode(GameObject& o, const Affine& m, float alpha, UiPainter& painter) {
    // Alpha only: drawing ignores the other group switches.
    const UiParts& parts = PartsOf(o);
    CanvasGroup::Effect e = CanvasGroup::Combine(parts.groups, {alpha, true, true});
    RectTransform* rt = parts.rect;
    UiPaintState state{m, rt ? rt->rect() : Rect{}, e.alpha};
    if (e.alpha > 0) {
        // Painting never adds or removes components, so the list stays valid.
        for (Graphic* g : parts.graphics)
            if (g->isActiveAndEnabled()) g->Paint(painter, state);
    }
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
    CollectCanvases();
    for (size_t i = _canvases.size(); i-- > 0;) {
        Canvas& c = *_canvases[i];
        if (GameObject* hit = HitNode(c.gameObject(), CanvasRootMatrix(c), true, screen)) return hit;
    }
    return nullptr;
}

GameObject* UiSystem::HitNode(GameObject& o, const Affine& m, bool blocks, Vec2 point) {
    const UiParts& parts = PartsOf(o);
    CanvasGroup::Effect e = CanvasGroup::Combine(parts.groups, {1, true, blocks});
    RectTransform* rt = parts.rect;
    UiPaintState state{m, rt ? rt->rect() : Rect{}, e.alpha};
    bool inside = true;
    if (rt && parts.mask && parts.mask->isActiveAndEnabled()) {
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
    const UiParts& own = PartsOf(o);
    for (size_t i = own.graphics.size(); i-- > 0;) {
        Graphic* g = own.graphics[i];
        if (g->raycastTarget && g->isActiveAndEnabled() && g->Raycast(point, state)) return &o;
    }
    return nullptr;
}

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
            if (press) press->OnUiPress({id, pos, pos, {}});
            return true;
        }
        case UiPointerPhase::Move: {
            Slot* s = FindSlot(id);
            if (!s) return false;
            UiPointer p{id, pos, s->pressPosition, pos - s->lastPosition};
            s->lastPosition = pos;
            UiControl* drag = s->drag.get();
            if (drag && !s->dragging) {
                UiControl* press = s->press.get();
                float threshold = dragThreshold * Canvas::screenSize().y / 720.0f;
                if (drag == press || Vec2::Distance(pos, s->pressPosition) >= threshold) {
                    s->dragging = true;
                    if (press && press != drag) {
                        s->press.reset();
                        press->OnUiRelease(p, false);
                    }
                    drag->OnUiDragBegin(p);
                }
            }
            // A handler may have ended this pointer; look it up again.
            s = FindSlot(id);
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

void UiSystem::Finish(Slot& slot, Vec2 pos, bool cancelled) {
    Slot s = slot;
    slot = Slot{};  // free first: handlers may press again
    UiPointer p{s.id, pos, s.pressPosition, pos - s.lastPosition};
    if (s.dragging)
        if (UiControl* d = s.drag.get()) d->OnUiDragEnd(p);
    if (UiControl* c = s.press.get()) {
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
