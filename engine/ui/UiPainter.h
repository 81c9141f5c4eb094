#pragma once
// What the UI needs from a drawing backend. The SDL renderer implements it; tests use a recording one.
// All rectangles are in screen pixels, origin bottom-left, y up (the UI converts from canvas units).
#include <string_view>

#include "engine/core/Math.h"

namespace mc {

class Sprite;  // a rasterised vector sprite (engine/render/Sprite.h)

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextStyle {
    float fontSize = 24;  // pixels
    Color color;
    TextAlign align = TextAlign::MiddleCenter;
    bool bold = false;
    bool wrap = true;      // break lines at the rect's width
    bool richText = true;  // <color=#RRGGBB>…</color>, <b>…</b>, <size=N>…</size>
};

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

struct ImageFill {
    FillMethod method = FillMethod::Horizontal;
    float amount = 1;  // 0..1
    int origin = 0;    // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2
                       // top, 3 left
    bool clockwise = true;
};

class UiPainter {
public:
    virtual ~UiPainter() = default;
    /// Clips every later call to `r` until PopClip (nested clips intersect).
    virtual void PushClip(const Rect& r) = 0;
    virtual void PopClip() = 0;
    virtual void FillRect(const Rect& r, Color c) = 0;
    /// A sprite stretched over `r`, rotated by `degrees` about the rect's centre; null sprite fills
    /// with the tint. `fill` crops (never squashes) or sweeps the image.
    virtual void DrawSprite(const Sprite* sprite, const Rect& r, Color tint, float degrees = 0,
                            const ImageFill* fill = nullptr) = 0;
    virtual void DrawText(std::string_view utf8, const Rect& r, const TextStyle& style) = 0;
    /// Size in pixels the text takes at that style, unwrapped when maxWidth <= 0.
    virtual Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float maxWidth = 0) = 0;
};

}  // namespace mc
