/*
 * Places local rects on screen and supplies the shared colour and hit testing of graphics. The
 * free functions read scale and turn from an affine mapping; Raycast goes the other way and takes
 * a screen point back to local space.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"
#include "engine/ui/RectTransform.h"

namespace mc {

ScreenQuad ToScreenQuad(const Affine& m, const Rect& local) {
    Vec3 c = m.Apply({local.x + local.w * 0.5f, local.y + local.h * 0.5f, 0});
    // The lengths of the mapped x and y axes are the scales, whatever the rotation. Shear is not
    // kept, as the quad has only a size and an angle.
    float sx = std::sqrt(m.a * m.a + m.b * m.b);
    float sy = std::sqrt(m.c * m.c + m.d * m.d);
    float w = local.w * sx;
    float h = local.h * sy;
    // A mirrored mapping keeps its turn from the y axis, so a flip alone reads as no turn.
    float det = m.a * m.d - m.b * m.c;
    // For a plain horizontal flip (a = -1, d = 1) the x axis would read as 180 degrees, while the
    // y axis gives 0.
    float degrees = det >= 0 ? std::atan2(m.b, m.a) * kRad2Deg : std::atan2(-m.c, m.d) * kRad2Deg;
    if (std::fabs(degrees) < 1e-4f) degrees = 0;
    return {{c.x - w * 0.5f, c.y - h * 0.5f, w, h}, degrees};
}

Rect BoundsOf(const Affine& m, const Rect& r) {
    // All four corners are needed, since under rotation any of them can be the extreme one.
    Vec3 corners[4] = {m.Apply({r.x, r.y, 0}), m.Apply({r.x + r.w, r.y, 0}), m.Apply({r.x, r.y + r.h, 0}),
                       m.Apply({r.x + r.w, r.y + r.h, 0})};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec3& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

float PixelScale(const Affine& m) {
    return std::sqrt(m.c * m.c + m.d * m.d);
}

Color Graphic::drawColor() const {
    Color c = _color * _tint;
    c.a *= _shownAlpha;
    return c;
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

bool Graphic::Raycast(Vec2 screen, const UiPaintState& state) const {
    float det = state.toScreen.a * state.toScreen.d - state.toScreen.b * state.toScreen.c;
    // A mapping squashed to almost no area has no usable inverse, so it cannot be hit.
    if (std::fabs(det) < 1e-12f) return false;
    Vec2 local = state.toScreen.Inverse().Apply({screen.x, screen.y, 0}).xy();
    return state.localRect.w > 0 && state.localRect.h > 0 && state.localRect.Contains(local);
}

void Graphic::Bind(FieldIO& io) {
    io("color", _color);
    io("raycastTarget", raycastTarget);
}

}  // namespace mc
