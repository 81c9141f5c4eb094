#pragma once
// The drawable the game renders into, as the renderer last measured it. Pixels are physical
// (HiDPI drawables at full resolution) with the origin at the bottom left, y up.
#include "engine/core/Math.h"

namespace mc {

class Screen {
public:
    static int width();
    static int height();
    /// Drawable pixels per window point (2 on a typical HiDPI display).
    static float dpiScale();
    /// The part of the screen clear of notches and rounded corners; HUD anchors stay inside it.
    static Rect safeArea();
    /// Renderer (and tests): sets the size, the point scale and the inset on every edge, in pixels.
    static void Set(int width, int height, float dpiScale, float safeInset);
};

}  // namespace mc
