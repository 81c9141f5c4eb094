/*
 * Keeps the scale and inset in file-wide variables, while Set hands the size to Camera and the
 * getters read it back.
 */
#include "engine/render/Screen.h"

#include "engine/render/Camera.h"

namespace mc {
namespace {
float g_dpi = 1;
float g_inset = 0;
}  // namespace

int Screen::width() {
    return Camera::screenWidth();
}
int Screen::height() {
    return Camera::screenHeight();
}
float Screen::dpiScale() {
    return g_dpi;
}

Rect Screen::safeArea() {
    float w = static_cast<float>(width()), h = static_cast<float>(height());
    // Capped at half the shorter side: a 100 by 40 screen with inset 30 uses 20, leaving height 0.
    float inset = std::min(g_inset, 0.5f * std::min(w, h));
    return {inset, inset, w - 2 * inset, h - 2 * inset};
}

void Screen::Set(int width, int height, float dpiScale, float safeInset) {
    Camera::SetScreenSize(width, height);
    g_dpi = dpiScale > 0 ? dpiScale : 1;
    g_inset = safeInset > 0 ? safeInset : 0;
}

}  // namespace mc
