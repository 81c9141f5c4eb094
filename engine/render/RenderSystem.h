#pragma once
// The render service. Each frame (after end of frame) it measures the drawable, clears to the main
// camera's background, draws every live world renderer back to front through that camera, then calls
// the UI hook with itself as the UiPainter. It draws through a window's GPU renderer, or with our own
// software compositor (SoftCanvas) onto a surface: offscreen for headless runs, tests and
// benchmarks, or uploaded to a window that has no GPU renderer. It writes PNG screenshots of either.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/core/Subsystem.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SoftCanvas.h"
#include "engine/render/SpriteTextures.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/UiPainter.h"

namespace mc {

class Camera;
class Host;

struct RenderSettings {
    std::string fontPath = TextRenderer::kDefaultFont;
    std::string boldFontPath = TextRenderer::kDefaultBoldFont;
    /// Kept clear of HUD anchors on every edge, in window points (phone notches; settable on desktop).
    float safeAreaInset = 0;
    /// Draw through the SDL renderer even when it is SDL's own software one (tests of that path).
    bool alwaysUseSdlRenderer = false;
};

/// One renderer in drawing order: sorting layer, then sorting order, then z (larger z behind), then
/// hierarchy order.
struct DrawItem {
    int layer;
    int order;
    float z;
    uint32_t sequence;
    Renderer2D* renderer;
};

/// The live, visible world renderers of the host, sorted back to front into `out` (cleared first).
void GatherRenderers(const Host& host, std::vector<DrawItem>& out);

/// Screen space for the life of this object (see RenderSystem::PushScreenSpace).
class ScreenSpaceScope;

class RenderSystem final : public Subsystem, public RenderContext, public UiPainter {
public:
    /// Draws into `renderer`, which shows `window` (null: a renderer on a surface); the caller keeps
    /// both and destroys them after this.
    RenderSystem(Host& host, SDL_Window* window, SDL_Renderer* renderer, RenderSettings settings = {});
    /// Software drawing onto an offscreen surface of width x height pixels.
    RenderSystem(Host& host, int width, int height, RenderSettings settings = {});
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// False when nothing can be drawn; `error()` says why.
    bool ok() const { return _renderer != nullptr || _soft != nullptr; }
    /// Drawing with our software compositor (offscreen, or a window without a GPU renderer).
    bool software() const { return _soft != nullptr; }
    const std::string& error() const { return _error; }
    int width() const { return _width; }
    int height() const { return _height; }
    /// The window's SDL renderer; null offscreen.
    SDL_Renderer* sdlRenderer() const { return _renderer; }
    TextRenderer& text() { return *_text; }
    SpriteTextures& textures() { return *_textures; }

    // The frame.
    /// The UI drawn over the world each frame (canvases in their order).
    void SetUiHook(std::function<void(UiPainter&)> hook) { _uiHook = std::move(hook); }
    /// Whether OnRender draws every frame (window: yes; offscreen: only frames a screenshot needs).
    void SetDrawEveryFrame(bool on) { _drawEveryFrame = on; }
    /// Draws world and UI into the back buffer now.
    void DrawFrame();
    /// Shows the back buffer (window only).
    void Present();
    void OnRender() override;

    // Screenshots.
    /// A PNG of frame `frame` (counted as the host counts frames), or of the last frame when
    /// FinishScreenshot is called.
    void RequestScreenshot(std::string path, std::optional<uint64_t> frame = std::nullopt);
    /// Writes a screenshot still owed (drawing the current state first). False when one failed.
    bool FinishScreenshot();
    bool screenshotPending() const { return !_shotPath.empty() && !_shotDone; }
    /// Reads the frame drawn last and writes it as a PNG.
    bool SaveScreenshot(const std::string& path, std::string& error);
    /// Straight RGBA of a pixel of the back buffer; (x, y) from the bottom left, y up.
    Color ReadPixel(int x, int y);

    // RenderContext.
    const Sprite* FindSprite(std::string_view name) override;
    void DrawSprite(const Sprite* sprite, const Affine& world, Color tint) override;
    void DrawTriangles(const Sprite* sprite, float texelsPerUnit, const MeshVertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override;
    void DrawWorldText(std::string_view utf8, const Affine& world, float height,
                       const TextStyle& style) override;
    float pixelsPerUnit() const override { return _ppu; }
    Rect worldView() const override { return _view; }

    /// While in screen space, the RenderContext calls above take screen pixels (origin bottom-left,
    /// y up) for world units: the UI pass draws world-style renderers (a skeleton in a panel) this way.
    /// Pairs nest.
    void PushScreenSpace();
    void PopScreenSpace();

    // UiPainter: rectangles in screen pixels, origin bottom-left, y up.
    void PushClip(const Rect& r) override;
    void PopClip() override;
    void FillRect(const Rect& r, Color c) override;
    void DrawSprite(const Sprite* sprite, const Rect& r, Color tint, float degrees = 0,
                    const ImageFill* fill = nullptr) override;
    void DrawText(std::string_view utf8, const Rect& r, const TextStyle& style) override;
    Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float maxWidth = 0) override;

    struct Stats {
        int renderers = 0;    // world renderers drawn last frame
        int spriteDraws = 0;  // sprite draws issued last frame
        int culled = 0;       // sprite draws skipped as out of view
        int framesDrawn = 0;
    };
    const Stats& stats() const { return _stats; }

private:
    void Init(Host& host, RenderSettings settings);
    void MeasureScreen();
    void DrawWorld();
    void TakeScheduledScreenshot();
    /// World point to SDL pixels (origin top-left, y down).
    SDL_FPoint ToPixels(Vec2 world) const;
    bool MakeSoftTarget(int width, int height);
    // Backend primitives, in pixels with y down.
    void Clear(Color c);
    void ApplyClip();
    void Fill(const SDL_FRect& dst, Color c);
    void Copy(const SpriteTextures::Entry& e, const SDL_Rect* src, const SDL_FRect& dst, Color tint);
    void Quad(const SpriteTextures::Entry& e, const SDL_FPoint corners[4], Color tint);
    void Geometry(const SpriteTextures::Entry* e, const SDL_Vertex* v, int n, const int* idx, int ni);
    void SubmitFan(const SpriteTextures::Entry* e, const Vec2* pts, const Vec2* uvs, int count, Color tint);

    Host* _host = nullptr;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;   // GPU drawing; null when drawing in software
    SDL_Renderer* _presenter = nullptr;  // a window's software renderer that shows our surface
    SDL_Texture* _upload = nullptr;      // the surface's copy on the presenter
    SDL_Surface* _surface = nullptr;     // software target; owned
    std::unique_ptr<SoftCanvas> _soft;
    std::string _error;
    RenderSettings _settings;
    std::unique_ptr<SpriteTextures> _textures;
    std::unique_ptr<TextRenderer> _text;
    std::function<void(UiPainter&)> _uiHook;
    bool _drawEveryFrame = true;

    int _width = 1;
    int _height = 1;
    // The camera of the frame being drawn.
    Vec2 _camPos{0, 0};
    float _ppu = 1;
    Rect _view{};

    struct View {
        Vec2 camPos;
        float ppu;
        Rect view;
    };
    std::vector<View> _savedViews;
    std::vector<DrawItem> _items;
    std::vector<SDL_Vertex> _verts;
    std::vector<int> _indices;
    std::vector<SDL_Rect> _clips;  // SDL pixels
    bool _clipEmpty = false;

    std::string _shotPath;
    std::optional<uint64_t> _shotFrame;
    bool _shotDone = false;
    bool _shotFailed = false;
    std::vector<uint8_t> _readback;

    Stats _stats;
};

class ScreenSpaceScope {
public:
    explicit ScreenSpaceScope(RenderSystem& r) : _r(r) { _r.PushScreenSpace(); }
    ~ScreenSpaceScope() { _r.PopScreenSpace(); }
    ScreenSpaceScope(const ScreenSpaceScope&) = delete;
    ScreenSpaceScope& operator=(const ScreenSpaceScope&) = delete;

private:
    RenderSystem& _r;
};

}  // namespace mc
