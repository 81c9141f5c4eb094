/*
 * Works out how canvas units map to screen pixels and keeps the list of enabled canvases. size(),
 * safeRect() and DriveTransform() all build on scaleFactor(), so layout and transform use the same
 * scale. The safe area and the canvas list are shared by all canvases, and a change to either
 * drops the cached rects through RectTransform::InvalidateAll().
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace mc {
namespace {
SafeAreaInsets g_safeArea;
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference, float match) {
    // A zero or negative side has no usable ratio or logarithm, so such sizes give scale 1.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    float m = Clamp01(match);
    float logW = std::log2(screen.x / reference.x);
    float logH = std::log2(screen.y / reference.y);
    // Blending logarithms lets opposite ratios cancel: at match 0.5, double the width and half the
    // height give 2^(0.5·1 + 0.5·(−1)) = 1.
    return std::exp2((1 - m) * logW + m * logH);
}

float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference, float match, CanvasScaleMode mode) {
    if (mode == CanvasScaleMode::MatchWidthOrHeight) return ScaleFactorFor(screen, reference, match);
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    // A 1024×768 screen against 1280×720 gives min(0.8, 1.067) = 0.8, so the canvas measures
    // 1280×960 units.
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

Vec2 Canvas::screenSize() {
    return {static_cast<float>(Camera::screenWidth()), static_cast<float>(Camera::screenHeight())};
}

void Canvas::SetSafeArea(SafeAreaInsets insets) {
    // The comparison fails for NaN as well as for negative values, so both become 0 and the
    // equality test below stays meaningful.
    auto positive = [](float v) { return v > 0 ? v : 0.0f; };
    insets = {positive(insets.left), positive(insets.bottom), positive(insets.right), positive(insets.top)};
    if (insets == g_safeArea) return;
    g_safeArea = insets;
    RectTransform::InvalidateAll();
}

SafeAreaInsets Canvas::safeArea() {
    return g_safeArea;
}

float Canvas::scaleFactor() const {
    if (renderMode == CanvasRenderMode::WorldSpace) return 1;
    return ScaleFactorFor(screenSize(), referenceResolution, matchWidthOrHeight, screenMatchMode);
}

Vec2 Canvas::size() const {
    if (renderMode == CanvasRenderMode::WorldSpace) {
        auto* rt = GetComponent<RectTransform>();
        return rt ? rt->sizeDelta() : Vec2{};
    }
    return screenSize() / scaleFactor();
}

Rect Canvas::safeRect() const {
    Vec2 s = size();
    Rect r{-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
    if (renderMode == CanvasRenderMode::WorldSpace || !useSafeArea) return r;
    // Insets are in pixels and the rect in canvas units: at scale 1.5, a left inset of 60 moves x
    // by 40 and takes 40 off the width.
    float k = 1.0f / scaleFactor();
    SafeAreaInsets in = g_safeArea;
    r.x += in.left * k;
    r.y += in.bottom * k;
    r.w = std::max(0.0f, r.w - (in.left + in.right) * k);
    r.h = std::max(0.0f, r.h - (in.bottom + in.top) * k);
    return r;
}

bool Canvas::isRootCanvas() const {
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (p->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

Affine Canvas::worldToScreen() const {
    if (renderMode == CanvasRenderMode::ScreenSpaceOverlay) return {};
    const Camera* cam = Camera::main();
    if (!cam) return {};
    // Three projected points define the mapping: the origin gives the translation, and the unit x
    // and y points minus the origin give the two axes.
    Vec2 o = cam->WorldToScreenPoint({0, 0, 0});
    Vec2 ex = cam->WorldToScreenPoint({1, 0, 0}) - o;
    Vec2 ey = cam->WorldToScreenPoint({0, 1, 0}) - o;
    return {ex.x, ex.y, ey.x, ey.y, o.x, o.y, 0};
}

void Canvas::DriveTransform() {
    if (renderMode != CanvasRenderMode::ScreenSpaceOverlay || !isRootCanvas()) return;
    Transform& t = transform();
    Vec2 screen = screenSize();
    float s = scaleFactor();
    Vec3 pos = t.position();
    // The transform is written only where it differs, so repeated calls on a settled canvas leave
    // it untouched; z is kept.
    if (pos.x != screen.x * 0.5f || pos.y != screen.y * 0.5f)
        t.SetPosition({screen.x * 0.5f, screen.y * 0.5f, pos.z});
    if (t.rotation() != 0) t.SetRotation(0);
    Vec3 parentScale{1, 1, 1};
    if (Transform* p = t.parent()) parentScale = p->lossyScale();
    auto inv = [](float v) { return v != 0 ? 1.0f / v : 1.0f; };
    // Cancels the parent's scale so the world scale comes out as s: with s = 1.5 under a parent
    // scaled by 2, the local scale is 0.75. A parent scale of 0 is treated as 1.
    Vec3 local{s * inv(parentScale.x), s * inv(parentScale.y), inv(parentScale.z)};
    if (!(t.localScale() == local)) t.SetLocalScale(local);
}

// Returns the live list itself, so enabling or disabling a canvas during a loop over it can
// invalidate the loop's iterators.
const std::vector<Canvas*>& Canvas::enabledCanvases() {
    return Registry();
}

void Canvas::Bind(FieldIO& io) {
    io.Enum("renderMode", renderMode, {"ScreenSpaceOverlay", "WorldSpace"});
    io("sortingOrder", sortingOrder);
    io("referenceResolution", referenceResolution);
    io("matchWidthOrHeight", matchWidthOrHeight);
    io.Enum("screenMatchMode", screenMatchMode, {"MatchWidthOrHeight", "Expand"});
    io("useSafeArea", useSafeArea);
    if (io.reading() && (referenceResolution.x <= 0 || referenceResolution.y <= 0))
        throw DataError("field 'referenceResolution': both sides must be above 0");
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>())
        Log::Warning("canvas '", gameObject().name(),
                     "' has no RectTransform: its children cannot anchor to it");
}

void Canvas::OnEnable() {
    auto& r = Registry();
    if (r.capacity() < 16) r.reserve(16);
    r.push_back(this);
    RectTransform::InvalidateAll();
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
    RectTransform::InvalidateAll();
}

}  // namespace mc
