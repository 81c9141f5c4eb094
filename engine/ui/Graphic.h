#pragma once
// Base of everything the UI draws (images, texts, and views other services add, such as a
// skeleton shown inside a panel). The UI service calls Paint depth-first in sibling order with the
// element's screen mapping and the canvas groups' alpha; presses find raycast targets through
// Raycast in the reverse order.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer2D.h"
#include "engine/ui/UiPainter.h"

namespace mc {

class RectTransform;

/// What a graphic needs to draw itself. Transient: valid for the call only.
struct UiPaintState {
    Affine toScreen;  // local units (relative to the pivot) to screen pixels
    Rect localRect;   // the element's own rect, or empty without a RectTransform
    float alpha = 1;  // product of the canvas groups above
};

/// A local rect placed on screen: an upright rect in pixels turned by `degrees` about its centre.
struct ScreenQuad {
    Rect rect;
    float degrees = 0;
};
ScreenQuad ToScreenQuad(const Affine& toScreen, const Rect& local);
/// Axis-aligned bounds of a local rect under a mapping.
Rect BoundsOf(const Affine& toScreen, const Rect& local);
/// Pixels per local unit along the mapping's y axis (font sizes follow the element's height).
float PixelScale(const Affine& toScreen);

class Graphic : public Component, public Colored {
public:
    // Configuration.
    /// Takes presses; a press on it never reaches what lies below.
    bool raycastTarget = true;

    Color color() const override { return _color; }
    void SetColor(Color c) override { _color = c; }
    /// Extra tint a control's transition lays over the colour (not part of color()).
    Color transitionTint() const { return _tint; }
    void SetTransitionTint(Color c) { _tint = c; }
    /// Extra alpha a control lays over the colour (a toggle's check mark).
    float shownAlpha() const { return _shownAlpha; }
    void SetShownAlpha(float a) { _shownAlpha = a; }
    /// The colour as drawn before canvas groups.
    Color drawColor() const;

    RectTransform* rectTransform() const;

    virtual void Paint(UiPainter& painter, const UiPaintState& state) = 0;
    /// True when a screen point lies on this graphic; by default, inside its rect.
    virtual bool Raycast(Vec2 screen, const UiPaintState& state) const;

    void Bind(FieldIO& io) override;

protected:
    Color _color = Color::White();
    Color _tint = Color::White();
    float _shownAlpha = 1;
};

}  // namespace mc
