#pragma once
// The root of a UI tree. A screen-space canvas covers the screen: it scales canvas units to pixels
// from a reference resolution and drives its own transform so that world coordinates under it are
// screen pixels (origin bottom-left, y up). A world-space canvas keeps its transform and is seen
// through the main camera. Canvases draw by sort order; screen-space ones above world-space ones.
// A canvas carries a RectTransform, which its children anchor to.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace mc {

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };
/// How a screen-space canvas scales from its reference resolution: by the width-or-height blend,
/// or by the smaller of the two ratios, so the whole reference rect always fits and the screen's
/// extra width or height is added around it (a layout made for 16:9 stays whole on 4:3).
enum class CanvasScaleMode { MatchWidthOrHeight, Expand };

/// Screen edges kept clear of notches and rounded corners, in pixels.
struct SafeAreaInsets {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool operator==(const SafeAreaInsets&) const = default;
};

class Canvas : public Component {
public:
    // Configuration.
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    Vec2 referenceResolution{1280, 720};
    /// 0 scales by width, 1 by height, in between blends them on a log scale.
    float matchWidthOrHeight = 1;
    CanvasScaleMode screenMatchMode = CanvasScaleMode::MatchWidthOrHeight;
    /// Children of a screen-space canvas anchor to the safe area (see RectTransform::ignoreSafeArea).
    bool useSafeArea = true;

    /// Pixels per canvas unit: 2^((1-m)·log2(W/Rw) + m·log2(H/Rh)).
    static float ScaleFactorFor(Vec2 screen, Vec2 reference, float match);
    /// Pixels per canvas unit for a mode (Expand: min(W/Rw, H/Rh); `match` is then not used).
    static float ScaleFactorFor(Vec2 screen, Vec2 reference, float match, CanvasScaleMode mode);
    /// The screen in pixels: the camera's screen size, which the renderer keeps current.
    static Vec2 screenSize();
    /// Settable on desktop to try phone layouts; phones report theirs through the platform layer.
    static void SetSafeArea(SafeAreaInsets insets);
    static SafeAreaInsets safeArea();

    /// Pixels per canvas unit (1 for a world-space canvas).
    float scaleFactor() const;
    /// Size in canvas units: the screen divided by the scale factor.
    Vec2 size() const;
    /// The safe area inside the canvas rect, in canvas units relative to the canvas centre.
    Rect safeRect() const;
    /// No canvas above it in the hierarchy.
    bool isRootCanvas() const;
    /// Maps world coordinates to screen pixels: identity on screen, the main camera in the world.
    Affine worldToScreen() const;
    /// Screen-space root canvases place their transform over the screen; others do nothing.
    void DriveTransform();

    /// Live canvases of every host, in the order they were switched on.
    static const std::vector<Canvas*>& enabledCanvases();

    void Bind(FieldIO& io) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace mc
