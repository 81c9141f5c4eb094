/*
 * Draws a frame, world first and UI after, either through an SDL renderer or into a software
 * canvas, and can read it back as a picture. The constructors choose the target, and the
 * primitives Clear, Fill, Copy, Quad and Geometry branch on `_soft` so that the code above them
 * works in pixels for both. DrawFrame measures the screen, resets the clip, loads the camera into
 * `_camPos`, `_ppu` and `_view`, then lets the sorted renderers draw; their calls come back here
 * and pass through ToPixels. World positions have y up, pixels have y down, and UI rectangles
 * count from the bottom left.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"

namespace mc {

void GatherRenderers(const Host& host, std::vector<DrawItem>& out) {
    out.clear();
    uint32_t sequence = 0;
    host.ForEachOfType<Renderer2D>(nullptr, false, [&](Renderer2D* r) {
        // Sequence numbers go to kept renderers in the order they are visited and serve as the
        // last sort key below.
        if (r->enabled() && r->visible)
            out.push_back(DrawItem{r->sortingLayerIndex(), r->sortingOrder, r->transform().position().z,
                                   sequence++, r});
        return true;
    });
    // std::sort does not keep equal items in order, so without the sequence, overlapping renderers
    // with the same keys could swap places. Items sorted later are painted on top; within a layer
    // and order, that is the smaller z.
    std::sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.sequence < b.sequence;
    });
}

namespace {

constexpr Color kNoCameraColor{0.07f, 0.08f, 0.11f, 1};

SDL_Color ToSdl(Color c) {
    uint32_t v = c.ToRGBA8();
    return {static_cast<Uint8>(v >> 24), static_cast<Uint8>(v >> 16), static_cast<Uint8>(v >> 8),
            static_cast<Uint8>(v)};
}

// The modulation stays on the texture after the call, which is why Geometry sets it back to white
// before drawing with vertex colours.
void Modulate(SDL_Texture* tex, Color tint) {
    SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
}

float Snap(float v) {
    // Halves go up for negative values too: -2.5 becomes -2, where std::round gives -3. Positions
    // therefore round the same way on both sides of zero.
    return std::floor(v + 0.5f);
}

}  // namespace

// Ends in one of three states: an error with no target, a software canvas shown through
// `_presenter`, or direct drawing through `_renderer`. `_renderer` is left unset in the software
// case, and much of the code below tells the two apart that way.
RenderSystem::RenderSystem(Host& host, SDL_Window* window, SDL_Renderer* renderer, RenderSettings settings)
    : _window(window) {
    SDL_RendererInfo info{};
    if (!renderer) {
        _error = "no SDL renderer for the window";
    } else if (!settings.alwaysUseSdlRenderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
               (info.flags & SDL_RENDERER_SOFTWARE)) {
        // SDL's own software blits are slow: draw with ours and show the result.
        _presenter = renderer;
        int w = 1, h = 1;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        MakeSoftTarget(w, h);
    } else {
        _renderer = renderer;
    }
    Init(host, std::move(settings));
}

// Without a window, frames are not drawn on each tick but when a screenshot is due or DrawFrame is
// called.
RenderSystem::RenderSystem(Host& host, int width, int height, RenderSettings settings) {
    MakeSoftTarget(width, height);
    _drawEveryFrame = false;
    Init(host, std::move(settings));
}

// MeasureScreen calls this on each frame with a presenter, so an unchanged size has to return at
// once. A new size replaces the surface, the canvas over it and the upload texture together.
bool RenderSystem::MakeSoftTarget(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (_surface && _surface->w == width && _surface->h == height) return true;
    if (_upload) SDL_DestroyTexture(_upload);
    _upload = nullptr;
    if (_surface) SDL_FreeSurface(_surface);
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!_surface) {
        // The canvas was built on the surface just freed, so it goes too when no new one can be
        // made.
        _soft.reset();
        _error = std::string("cannot make the drawing surface: ") + SDL_GetError();
        return false;
    }
    _soft = std::make_unique<SoftCanvas>(_surface);
    // On the first call the text renderer does not exist yet and Init connects it. After a resize
    // it has to be pointed at the new canvas.
    if (_text) _text->UseSoftCanvas(_soft.get());
    if (_presenter) {
        _upload = SDL_CreateTexture(_presenter, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width,
                                    height);
        if (!_upload) _error = std::string("cannot show the drawing surface: ") + SDL_GetError();
    }
    return true;
}

// Shared tail of both constructors. It runs after the target has been chosen, since the texture
// and text caches are handed the renderer here.
void RenderSystem::Init(Host& host, RenderSettings settings) {
    _host = &host;
    _settings = std::move(settings);
    if (!_error.empty()) Log::Error(_error);
    _textures = std::make_unique<SpriteTextures>(_renderer);
    _text = std::make_unique<TextRenderer>(_renderer, _settings.fontPath, _settings.boldFontPath);
    if (_soft) _text->UseSoftCanvas(_soft.get());
    _items.reserve(4096);
    _verts.reserve(4096);
    _indices.reserve(8192);
    _clips.reserve(32);
    _savedViews.reserve(8);
    if (_renderer) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    // The screen size is published before the host learns of this subsystem.
    MeasureScreen();
    host.AddSubsystem(this);
}

RenderSystem::~RenderSystem() {
    // Leaves the host first, so that it holds no pointer to a system being taken apart. The canvas
    // then goes before the surface it draws on. The window and the SDL renderer are not destroyed
    // here and remain the caller's.
    if (_host) _host->RemoveSubsystem(this);
    _textures.reset();
    _text.reset();
    _soft.reset();
    if (_upload) SDL_DestroyTexture(_upload);
    if (_surface) SDL_FreeSurface(_surface);
}

void RenderSystem::MeasureScreen() {
    int w = 1, h = 1;
    float dpi = 1;
    SDL_Renderer* out = _renderer ? _renderer : _presenter;
    if (out) {
        SDL_GetRendererOutputSize(out, &w, &h);
        if (_window) {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(_window, &ww, &wh);
            // Output pixels per window unit: an 800-wide window with a 1600-pixel output gives 2.
            // The safe-area inset is multiplied by the same factor below.
            if (ww > 0) dpi = static_cast<float>(w) / static_cast<float>(ww);
        }
        // The software canvas follows the output size, so a resized window is picked up at the
        // next frame.
        if (_presenter) MakeSoftTarget(w, h);
    } else if (_surface) {
        w = _surface->w;
        h = _surface->h;
    }
    _width = std::max(w, 1);
    _height = std::max(h, 1);
    Screen::Set(_width, _height, dpi, _settings.safeAreaInset * dpi);
}

void RenderSystem::OnRender() {
    // A request without a frame number is not served here; FinishScreenshot takes it at the end.
    // The test of `_shotFrame` has to precede reading its value.
    bool due = !_shotPath.empty() && !_shotDone && _shotFrame && *_shotFrame == _host->clock().frameCount;
    if (_drawEveryFrame || due) DrawFrame();
    // Reads back the frame drawn on the line above, so the order matters.
    if (due) TakeScheduledScreenshot();
}

void RenderSystem::DrawFrame() {
    // Measuring comes before anything is drawn, because it may replace the canvas and its size
    // feeds ToPixels and the clip.
    MeasureScreen();
    if (!ok()) return;
    _stats.renderers = _stats.spriteDraws = _stats.culled = 0;
    _clips.clear();
    ApplyClip();
    Camera* cam = Camera::main();
    Clear(cam ? cam->backgroundColor : kNoCameraColor);
    // Without a main camera the world is skipped, but the UI below still appears on the fallback
    // colour.
    if (cam) {
        Vec3 p = cam->transform().position();
        _camPos = {p.x, p.y};
        _ppu = cam->pixelsPerUnit();
        _view = cam->viewRect();
        DrawWorld();
    }
    // If the hook leaves a screen-space view or a clip pushed, the lines below undo it, so it
    // cannot leak into the next frame.
    if (_uiHook) _uiHook(*this);
    while (!_savedViews.empty()) PopScreenSpace();
    _clips.clear();
    ApplyClip();
    ++_stats.framesDrawn;
}

// An offscreen system matches neither branch, and the call does nothing.
void RenderSystem::Present() {
    if (_renderer && _window) {
        SDL_RenderPresent(_renderer);
    } else if (_presenter && _upload && _surface) {
        // The whole surface is uploaded each time, then copied over the full output.
        SDL_UpdateTexture(_upload, nullptr, _surface->pixels, _surface->pitch);
        SDL_RenderCopy(_presenter, _upload, nullptr, nullptr);
        SDL_RenderPresent(_presenter);
    }
}

// --- Backend primitives --------------------------------------------------------------------------

namespace {
IntRect Pixels(const SDL_FRect& r) {
    // Rounds the edges, not the size, so neighbours that share an edge stay joined: x = 0.4 with
    // width 10.2 covers 0 to 11, and a rectangle starting at 10.6 begins at 11.
    return {static_cast<int>(std::floor(r.x + 0.5f)), static_cast<int>(std::floor(r.y + 0.5f)),
            static_cast<int>(std::floor(r.x + r.w + 0.5f)), static_cast<int>(std::floor(r.y + r.h + 0.5f))};
}
}  // namespace

void RenderSystem::Clear(Color c) {
    if (_soft) {
        // The clip is lifted first so that the whole canvas is cleared.
        _soft->SetClip(nullptr);
        _soft->Clear(c);
        return;
    }
    SDL_Color bg = ToSdl(c);
    SDL_SetRenderDrawColor(_renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(_renderer);
}

void RenderSystem::Fill(const SDL_FRect& dst, Color c) {
    if (_soft) {
        _soft->FillRect(Pixels(dst), c);
        return;
    }
    SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, s.r, s.g, s.b, s.a);
    SDL_RenderFillRectF(_renderer, &dst);
}

void RenderSystem::Copy(const SpriteTextures::Entry& e, const SDL_Rect* src, const SDL_FRect& dst,
                        Color tint) {
    if (_soft) {
        if (!e.image) return;
        IntRect d = Pixels(dst);
        IntRect from = src ? IntRect{src->x, src->y, src->x + src->w, src->y + src->h}
                           : IntRect{0, 0, e.width, e.height};
        // The full image at its own size takes the unscaled blit; a part of it, or another size,
        // goes through the scaled one. This is why DrawSprite tries to match the texture's size
        // exactly.
        if (from.x0 == 0 && from.y0 == 0 && from.x1 == e.width && from.y1 == e.height &&
            d.x1 - d.x0 == e.width && d.y1 - d.y0 == e.height)
            _soft->Blit(*e.image, d.x0, d.y0, tint);
        else
            _soft->BlitScaled(*e.image, from, d, tint);
        return;
    }
    Modulate(e.texture, tint);
    SDL_RenderCopyF(_renderer, e.texture, src, &dst);
}

// Corners run top left, top right, bottom right, bottom left, as seen in the texture. The software
// path takes three of them and derives the fourth, so the four must form a parallelogram.
void RenderSystem::Quad(const SpriteTextures::Entry& e, const SDL_FPoint corners[4], Color tint) {
    if (_soft) {
        if (!e.image) return;
        const Vec2 c[3] = {
            {corners[0].x, corners[0].y}, {corners[1].x, corners[1].y}, {corners[3].x, corners[3].y}};
        _soft->BlitAffine(*e.image, c, tint);
        return;
    }
    static constexpr SDL_FPoint kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Color c = ToSdl(tint);
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{corners[i], c, kUv[i]};
    static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
    Geometry(&e, v, 4, kIdx, 6);
}

void RenderSystem::Geometry(const SpriteTextures::Entry* e, const SDL_Vertex* v, int n, const int* idx,
                            int ni) {
    if (_soft) {
        _soft->Triangles(e ? e->image.get() : nullptr, v, n, idx, ni);
        return;
    }
    SDL_Texture* tex = e ? e->texture : nullptr;
    // Tint arrives in the vertex colours here. A modulation left behind by an earlier Copy of the
    // same texture would be multiplied in as well.
    if (tex) {
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    SDL_RenderGeometry(_renderer, tex, v, n, idx, ni);
}

void RenderSystem::DrawWorld() {
    GatherRenderers(*_host, _items);
    _stats.renderers = static_cast<int>(_items.size());
    // Each renderer draws through this object's own methods, so the camera state must already be
    // loaded.
    for (const DrawItem& item : _items) item.renderer->Draw(*this);
}

SDL_FPoint RenderSystem::ToPixels(Vec2 w) const {
    // With the camera at the origin, 100 pixels per unit and an 800 x 600 screen, the world point
    // (1, 2) lands at (500, 100): right of the centre and above it, since pixel rows count
    // downwards.
    return {(w.x - _camPos.x) * _ppu + static_cast<float>(_width) * 0.5f,
            static_cast<float>(_height) * 0.5f - (w.y - _camPos.y) * _ppu};
}

const Sprite* RenderSystem::FindSprite(std::string_view name) {
    return Sprite::Find(name);
}

void RenderSystem::DrawSprite(const Sprite* sprite, const Affine& m, Color tint) {
    if (!sprite || tint.a <= 0 || !ok()) return;
    const Rect lb = sprite->localBounds();
    // Counted before culling, so the sprites in `culled` are included in this figure as well.
    ++_stats.spriteDraws;
    const float W = static_cast<float>(_width), H = static_cast<float>(_height);
    if (std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f) {
        // Upright: one blit of a texture made at this scale, mirrored as the signs say.
        float pxW = std::fabs(m.a) * lb.w * _ppu;
        float pxH = std::fabs(m.d) * lb.h * _ppu;
        // Less than a twentieth of a pixel would not show, and no texture is requested for it.
        if (pxW < 0.05f || pxH < 0.05f) return;
        float x0 = m.a * lb.x, x1 = m.a * (lb.x + lb.w);
        float y0 = m.d * lb.y, y1 = m.d * (lb.y + lb.h);
        // A negative scale swaps the sides, so the minimum and maximum pick the true left and top
        // edges.
        SDL_FPoint tl = ToPixels({m.tx + std::min(x0, x1), m.ty + std::max(y0, y1)});
        if (tl.x > W || tl.y > H || tl.x + pxW < 0 || tl.y + pxH < 0) {
            ++_stats.culled;
            return;
        }
        const SpriteTextures::Entry* e = _textures->Get(*sprite, pxW, pxH, m.a < 0, m.d < 0);
        if (!e) return;
        // When the texture is less than a pixel off the wanted size, its own size is used, so it
        // is copied without resampling. The line that builds `dst` spreads the difference evenly:
        // 63.4 wanted and 64 held moves the left edge by 0.3 before snapping.
        float w = std::fabs(pxW - static_cast<float>(e->width)) < 1 ? static_cast<float>(e->width) : pxW;
        float h = std::fabs(pxH - static_cast<float>(e->height)) < 1 ? static_cast<float>(e->height) : pxH;
        SDL_FRect dst{Snap(tl.x + (pxW - w) * 0.5f), Snap(tl.y + (pxH - h) * 0.5f), w, h};
        Copy(*e, nullptr, dst, tint);
        return;
    }
    // Rotated or sheared: a textured quad.
    float pxW = std::hypot(m.a, m.b) * lb.w * _ppu;
    float pxH = std::hypot(m.c, m.d) * lb.h * _ppu;
    if (pxW < 0.05f || pxH < 0.05f) return;
    // Same corner order as Quad expects: top left, top right, bottom right, bottom left, with y up
    // in the sprite's own frame.
    const Vec2 local[4] = {
        {lb.x, lb.y + lb.h}, {lb.x + lb.w, lb.y + lb.h}, {lb.x + lb.w, lb.y}, {lb.x, lb.y}};
    SDL_FPoint corners[4];
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int i = 0; i < 4; ++i) {
        Vec3 w = m.Apply({local[i].x, local[i].y, 0});
        corners[i] = ToPixels({w.x, w.y});
        minX = std::min(minX, corners[i].x);
        maxX = std::max(maxX, corners[i].x);
        minY = std::min(minY, corners[i].y);
        maxY = std::max(maxY, corners[i].y);
    }
    // Tests the box around the turned corners, so a sprite that only passes near a screen corner
    // may still be drawn.
    if (minX > W || minY > H || maxX < 0 || maxY < 0) {
        ++_stats.culled;
        return;
    }
    if (_soft) {
        // A raster made at this angle blits upright: sharper edges, and much cheaper than mapping.
        Vec2 ex{corners[1].x - corners[0].x, corners[1].y - corners[0].y};
        Vec2 ey{corners[3].x - corners[0].x, corners[3].y - corners[0].y};
        // With rows counted downwards, the top edge crossed with the left edge is positive for a
        // normal image; a negative value means it is mirrored.
        float cross = ex.x * ey.y - ex.y * ey.x;
        // Right angles are needed because a rotated raster cannot show shear. The tolerance scales
        // with both edge lengths, so large and small sprites are judged alike.
        bool square = std::fabs(Vec2::Dot(ex, ey)) < 1e-3f * ex.Length() * ey.Length();
        if (square) {
            // The angle is measured in pixel space with y down, so a world turn of 30 degrees
            // anticlockwise comes out as -30.
            float degrees = std::atan2(ex.y, ex.x) * kRad2Deg;
            if (const SpriteTextures::Entry* r =
                    _textures->GetRotated(*sprite, pxW, pxH, degrees, cross < 0)) {
                // Shifts the raster so that its origin pixel falls on the snapped first corner. If
                // no rotated raster is returned, the mapped quad below is used instead.
                _soft->Blit(*r->image, static_cast<int>(Snap(corners[0].x)) - r->originX,
                            static_cast<int>(Snap(corners[0].y)) - r->originY, tint);
                return;
            }
        }
    }
    // No mirror flags are passed, since the order of the corners already carries any mirroring.
    const SpriteTextures::Entry* e = _textures->Get(*sprite, pxW, pxH);
    if (!e) return;
    Quad(*e, corners, tint);
}

// Positions are in world units and pass through ToPixels. Indices are handed on unchecked, so each
// must be below `vertexCount`. Without a sprite the vertex colours are drawn plain.
void RenderSystem::DrawTriangles(const Sprite* sprite, float texelsPerUnit, const MeshVertex* vertices,
                                 int vertexCount, const int* indices, int indexCount) {
    if (!ok() || vertexCount < 3 || indexCount < 3 || !vertices || !indices) return;
    const SpriteTextures::Entry* e = nullptr;
    if (sprite) {
        // The texture is requested at the sprite's size times the density; the floor keeps a zero
        // or negative density from asking for an empty one.
        Vec2 size = sprite->size() * std::max(texelsPerUnit, 0.01f);
        e = _textures->Get(*sprite, size.x, size.y);
        if (!e) return;
    }
    _verts.clear();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int i = 0; i < vertexCount; ++i) {
        const MeshVertex& mv = vertices[i];
        // Whole pixels: SDL's software path turns upright quads into blits, and shared edges must meet.
        SDL_FPoint p = ToPixels(mv.position);
        p = {Snap(p.x), Snap(p.y)};
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
        _verts.push_back(SDL_Vertex{p, ToSdl(mv.color), SDL_FPoint{mv.uv.x, mv.uv.y}});
    }
    if (minX > static_cast<float>(_width) || minY > static_cast<float>(_height) || maxX < 0 || maxY < 0)
        return;
    // An incomplete last triangle is dropped: 8 indices draw as 6.
    Geometry(e, _verts.data(), vertexCount, indices, indexCount - indexCount % 3);
}

void RenderSystem::DrawWorldText(std::string_view utf8, const Affine& world, float height,
                                 const TextStyle& style) {
    if (!ok() || utf8.empty()) return;
    // Only a length and the position are taken from `world`, so the text stays upright when its
    // object turns.
    float scale = std::hypot(world.c, world.d);
    TextStyle s = style;
    // Height 0.5 at scale 2 and 100 pixels per unit gives a font size of 100 pixels. Sizes under 2
    // are skipped just below as too small to read.
    s.fontSize = height * scale * _ppu;
    s.wrap = false;
    if (s.fontSize < 2) return;
    SDL_FPoint p = ToPixels({world.tx, world.ty});
    // The text's extent is not known yet, so the test allows a wide margin around the screen
    // instead of risking the loss of a long line that starts outside.
    if (p.x < -4096 || p.y < -4096 || p.x > static_cast<float>(_width) + 4096 ||
        p.y > static_cast<float>(_height) + 4096)
        return;
    _text->Draw(utf8, p.x, p.y, 0, 0, s);
}

void RenderSystem::PushScreenSpace() {
    _savedViews.push_back(View{_camPos, _ppu, _view});
    // One pixel per unit with the camera at the screen's centre turns ToPixels into x, height - y.
    // World drawing calls then work in pixels counted from the bottom left.
    _ppu = 1;
    _camPos = {static_cast<float>(_width) * 0.5f, static_cast<float>(_height) * 0.5f};
    _view = {0, 0, static_cast<float>(_width), static_cast<float>(_height)};
}

void RenderSystem::PopScreenSpace() {
    // An unmatched pop is ignored, and the camera's view stays in force.
    if (_savedViews.empty()) return;
    const View& v = _savedViews.back();
    _camPos = v.camPos;
    _ppu = v.ppu;
    _view = v.view;
    _savedViews.pop_back();
}

// --- UI painting ---------------------------------------------------------------------------------

void RenderSystem::ApplyClip() {
    // An empty clip is kept as a flag, because the SDL branch below leaves the old rectangle in
    // place in that case. The UI calls test the flag and draw nothing.
    _clipEmpty = !_clips.empty() && (_clips.back().w <= 0 || _clips.back().h <= 0);
    if (_soft) {
        if (_clips.empty()) {
            _soft->SetClip(nullptr);
        } else {
            const SDL_Rect& r = _clips.back();
            IntRect c{r.x, r.y, r.x + r.w, r.y + r.h};
            _soft->SetClip(&c);
        }
        return;
    }
    if (!_renderer) return;
    if (_clips.empty())
        SDL_RenderSetClipRect(_renderer, nullptr);
    else if (!_clipEmpty)
        SDL_RenderSetClipRect(_renderer, &_clips.back());
}

void RenderSystem::PushClip(const Rect& r) {
    // Rounds outwards, so pixels the rectangle only partly covers remain visible. With height 600,
    // a rectangle at y = 100 and 50 high becomes rows 450 to 500.
    int x0 = static_cast<int>(std::floor(r.x));
    int x1 = static_cast<int>(std::ceil(r.x + r.w));
    int y0 = static_cast<int>(std::floor(static_cast<float>(_height) - r.y - r.h));
    int y1 = static_cast<int>(std::ceil(static_cast<float>(_height) - r.y));
    if (!_clips.empty()) {
        // A nested clip is cut to the one around it and so cannot widen it. The outermost one is
        // cut to the screen.
        const SDL_Rect& o = _clips.back();
        x0 = std::max(x0, o.x);
        y0 = std::max(y0, o.y);
        x1 = std::min(x1, o.x + o.w);
        y1 = std::min(y1, o.y + o.h);
    } else {
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, _width);
        y1 = std::min(y1, _height);
    }
    // Rectangles that do not meet give negative sizes; clamping them to 0 makes ApplyClip mark the
    // clip as empty.
    _clips.push_back(SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    ApplyClip();
}

void RenderSystem::PopClip() {
    if (!_clips.empty()) _clips.pop_back();
    ApplyClip();
}

void RenderSystem::FillRect(const Rect& r, Color c) {
    if (!ok() || _clipEmpty || c.a <= 0 || r.w <= 0 || r.h <= 0) return;
    // The size is the difference of the snapped edges, not a snapped width, so adjoining
    // rectangles meet with neither gap nor overlap.
    SDL_FRect dst{Snap(r.x), Snap(static_cast<float>(_height) - r.y - r.h), Snap(r.x + r.w) - Snap(r.x),
                  Snap(static_cast<float>(_height) - r.y) - Snap(static_cast<float>(_height) - r.y - r.h)};
    Fill(dst, c);
}

// Points are in pixels, and the polygon must be visible as a whole from its first point. `_verts`
// and `_indices` are shared scratch and are overwritten here.
void RenderSystem::SubmitFan(const SpriteTextures::Entry* e, const Vec2* pts, const Vec2* uvs, int count,
                             Color tint) {
    if (count < 3) return;
    SDL_Color c = ToSdl(tint);
    _verts.clear();
    _indices.clear();
    for (int i = 0; i < count; ++i)
        _verts.push_back(SDL_Vertex{SDL_FPoint{pts[i].x, pts[i].y}, c, SDL_FPoint{uvs[i].x, uvs[i].y}});
    // Five points give the triangles 0 1 2, 0 2 3 and 0 3 4.
    for (int i = 1; i + 1 < count; ++i) {
        _indices.push_back(0);
        _indices.push_back(i);
        _indices.push_back(i + 1);
    }
    Geometry(e, _verts.data(), count, _indices.data(), static_cast<int>(_indices.size()));
}

namespace {

// The filled part of an image as a polygon in the unit square (s right, t up), star-shaped from its
// first point. Returns the point count (at most 8).
int FillPolygon(const ImageFill* fill, Vec2 out[8]) {
    // No fill means the whole square, taken through the horizontal branch with amount 1.
    float amount = fill ? Clamp01(fill->amount) : 1;
    FillMethod method = fill ? fill->method : FillMethod::Horizontal;
    int origin = fill ? fill->origin : 0;
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
        if (method == FillMethod::Horizontal) {
            // Origin 1 fills from the far side: an amount of 0.25 then shows s from 0.75 to 1.
            if (origin == 1)
                s0 = 1 - amount;
            else
                s1 = amount;
        } else {
            if (origin == 1)
                t0 = 1 - amount;
            else
                t1 = amount;
        }
        // DrawSprite reads points 0 and 2 as opposite corners of the shown part, so this order
        // must stay.
        out[0] = {s0, t0};
        out[1] = {s1, t0};
        out[2] = {s1, t1};
        out[3] = {s0, t1};
        return 4;
    }
    // `fill` cannot be null here, since null selected the horizontal method and returned above.
    const bool cw = fill->clockwise;
    Vec2 pivot;
    float start = 0, range = 0;  // radians, y up
    if (method == FillMethod::Radial360) {
        pivot = {0.5f, 0.5f};
        static constexpr float kStart[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
        // The mask keeps an origin outside 0..3 within the tables.
        start = kStart[origin & 3];
        range = 2 * kPi;
    } else if (method == FillMethod::Radial180) {
        static constexpr Vec2 kPivot[4] = {
            {0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};  // bottom, left, top, right
        static constexpr float kNormal[4] = {kPi / 2, 0, -kPi / 2, kPi};
        pivot = kPivot[origin & 3];
        // The pivot sits mid-edge and the normal points inwards. Starting a quarter turn to one
        // side makes the half-turn sweep across the square: from the bottom, clockwise, it begins
        // at the left and ends at the right.
        start = kNormal[origin & 3] + (cw ? kPi / 2 : -kPi / 2);
        range = kPi;
    } else {
        static constexpr Vec2 kPivot[4] = {
            {0, 0}, {0, 1}, {1, 1}, {1, 0}};  // bottom-left, top-left, top-right, bottom-right
        static constexpr float kDiagonal[4] = {kPi / 4, -kPi / 4, -3 * kPi / 4, 3 * kPi / 4};
        pivot = kPivot[origin & 3];
        // The diagonal points into the square, and 45 degrees to one side lies along an edge. From
        // the bottom left, clockwise, the sweep goes from straight up to the right.
        start = kDiagonal[origin & 3] + (cw ? kPi / 4 : -kPi / 4);
        range = kPi / 2;
    }
    const float sweep = amount * range;
    const float sign = cw ? -1.0f : 1.0f;
    // Follows a ray from the pivot to the nearest side in its direction: from the centre at angle
    // 0 that is (1, 0.5). Directions almost parallel to a side skip it, and the clamps absorb
    // rounding.
    auto boundary = [&](float a) {
        Vec2 d{std::cos(a), std::sin(a)};
        float t = 1e9f;
        if (d.x > 1e-6f) t = std::min(t, (1 - pivot.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, -pivot.x / d.x);
        if (d.y > 1e-6f) t = std::min(t, (1 - pivot.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, -pivot.y / d.y);
        t = std::max(t, 0.0f);
        return Vec2{Clamp01(pivot.x + d.x * t), Clamp01(pivot.y + d.y * t)};
    };
    int n = 0;
    out[n++] = pivot;
    out[n++] = boundary(start);
    struct Corner {
        float rel;
        Vec2 p;
    } corners[4];
    int nc = 0;
    static constexpr Vec2 kCorners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (Vec2 c : kCorners) {
        Vec2 d = c - pivot;
        if (d.SqrLength() < 1e-8f) continue;
        // Measures the corner's angle in the direction of the sweep and wraps it to 0..2 pi, so
        // one comparison works for both directions.
        float rel = (std::atan2(d.y, d.x) - start) * sign;
        rel = std::fmod(rel, 2 * kPi);
        if (rel < 0) rel += 2 * kPi;
        // Corners inside the sweep become vertices, or the outline would cut across them. Those
        // level with the start or end are left out, since `boundary` already gives these points.
        if (rel > 1e-5f && rel < sweep - 1e-5f) corners[nc++] = {rel, c};
    }
    for (int i = 1; i < nc; ++i)  // at most four: insertion order
        for (int j = i; j > 0 && corners[j].rel < corners[j - 1].rel; --j)
            std::swap(corners[j], corners[j - 1]);
    for (int i = 0; i < nc; ++i) out[n++] = corners[i].p;
    // Half of a clockwise 360 fill from the top gives the centre, (0.5, 1), (1, 1), (1, 0) and
    // (0.5, 0), which is the right half. With four corners the count reaches 7.
    out[n++] = boundary(start + sign * sweep);
    return n;
}

}  // namespace

// `r` is in pixels with y up from the bottom of the screen. A null sprite draws plain colour. The
// cases are a 9-slice, an upright crop and, for what remains, a triangle fan.
void RenderSystem::DrawSprite(const Sprite* sprite, const Rect& r, Color tint, float degrees,
                              const ImageFill* fill) {
    if (!ok() || _clipEmpty || tint.a <= 0 || r.w <= 0 || r.h <= 0) return;
    if (fill && Clamp01(fill->amount) <= 0) return;
    const float H = static_cast<float>(_height);
    const bool rectFill =
        !fill || fill->method == FillMethod::Horizontal || fill->method == FillMethod::Vertical;

    // 9-slice: corners keep their size, edges and middle stretch.
    if (sprite && sprite->hasBorder() && !fill && degrees == 0) {
        const float* b = sprite->border();
        Vec2 canvas = sprite->canvas();
        // Borders are drawn at one pixel per canvas unit on a screen 720 high and 1.5 on one of
        // 1080. The scale shrinks when two opposite borders would not fit: 20 + 20 in a width of
        // 30 gives 0.75.
        float k = static_cast<float>(_height) / 720.0f;
        if (b[0] + b[2] > 0) k = std::min(k, r.w / (b[0] + b[2]));
        if (b[1] + b[3] > 0) k = std::min(k, r.h / (b[1] + b[3]));
        const SpriteTextures::Entry* e = _textures->Get(*sprite, canvas.x * k, canvas.y * k);
        if (!e) return;
        float sx = static_cast<float>(e->width) / canvas.x, sy = static_cast<float>(e->height) / canvas.y;
        // Texture columns and rows (y down), and the matching screen ones.
        int tc[4] = {0, static_cast<int>(std::lround(b[0] * sx)),
                     e->width - static_cast<int>(std::lround(b[2] * sx)), e->width};
        int tr[4] = {0, static_cast<int>(std::lround(b[3] * sy)),
                     e->height - static_cast<int>(std::lround(b[1] * sy)), e->height};
        float top = H - r.y - r.h;
        // The outer cells take as many screen pixels as they have texels, measured from the
        // rectangle's own edges, and what is left between them stretches.
        float dc[4] = {Snap(r.x), Snap(r.x + static_cast<float>(tc[1])),
                       Snap(r.x + r.w - static_cast<float>(e->width - tc[2])), Snap(r.x + r.w)};
        float dr[4] = {Snap(top), Snap(top + static_cast<float>(tr[1])),
                       Snap(top + r.h - static_cast<float>(e->height - tr[2])), Snap(top + r.h)};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                SDL_Rect src{tc[col], tr[row], tc[col + 1] - tc[col], tr[row + 1] - tr[row]};
                SDL_FRect dst{dc[col], dr[row], dc[col + 1] - dc[col], dr[row + 1] - dr[row]};
                // The middle cells have no room when the borders take up the whole rectangle.
                if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
                Copy(*e, &src, dst, tint);
            }
        return;
    }

    const SpriteTextures::Entry* e = sprite ? _textures->Get(*sprite, r.w, r.h) : nullptr;
    // A sprite whose texture cannot be had draws nothing; going on would paint a solid block in
    // its place.
    if (sprite && !e) return;
    Vec2 poly[8];
    int n = FillPolygon(fill, poly);

    if (degrees == 0 && rectFill) {
        // Crop, never squash: the shown part of the rect takes the same part of the texture.
        float s0 = poly[0].x, s1 = poly[2].x, t0 = poly[0].y, t1 = poly[2].y;
        Rect part{r.x + r.w * s0, r.y + r.h * t0, r.w * (s1 - s0), r.h * (t1 - t0)};
        if (!e) {
            FillRect(part, tint);
            return;
        }
        // Edges are snapped one by one, so a partly filled image meets its neighbours without a
        // seam.
        float left = Snap(part.x), right = Snap(part.x + part.w);
        float top = Snap(H - part.y - part.h), bottom = Snap(H - part.y);
        bool whole = s0 == 0 && s1 == 1 && t0 == 0 && t1 == 1;
        // Whole images within a pixel of the texture size blit unscaled.
        float w = right - left, h = bottom - top;
        if (whole && std::fabs(w - static_cast<float>(e->width)) <= 1) w = static_cast<float>(e->width);
        if (whole && std::fabs(h - static_cast<float>(e->height)) <= 1) h = static_cast<float>(e->height);
        SDL_FRect dst{left, top, w, h};
        // Texture rows count downwards while t counts upwards, hence 1 - t. A horizontal fill of
        // 0.25 on a 64-pixel texture takes columns 0 to 16.
        SDL_Rect src{static_cast<int>(std::lround(s0 * static_cast<float>(e->width))),
                     static_cast<int>(std::lround((1 - t1) * static_cast<float>(e->height))), 0, 0};
        src.w = static_cast<int>(std::lround(s1 * static_cast<float>(e->width))) - src.x;
        src.h = static_cast<int>(std::lround((1 - t0) * static_cast<float>(e->height))) - src.y;
        if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
        Copy(*e, whole ? nullptr : &src, dst, tint);
        return;
    }

    // Rotated or radial: a fan of triangles, rotated about the rect's centre.
    Vec2 pts[8], uvs[8];
    Vec2 c = r.Center();
    float cs = std::cos(degrees * kDeg2Rad), sn = std::sin(degrees * kDeg2Rad);
    for (int i = 0; i < n; ++i) {
        // The rotation is done about the centre with y still up, so positive degrees turn
        // anticlockwise; the flip to pixel rows comes after it.
        Vec2 p{r.x + r.w * poly[i].x - c.x, r.y + r.h * poly[i].y - c.y};
        Vec2 q{c.x + p.x * cs - p.y * sn, c.y + p.x * sn + p.y * cs};
        pts[i] = {q.x, H - q.y};
        uvs[i] = {poly[i].x, 1 - poly[i].y};
    }
    SubmitFan(e, pts, uvs, n, tint);
}

void RenderSystem::DrawText(std::string_view utf8, const Rect& r, const TextStyle& style) {
    if (!ok() || _clipEmpty || utf8.empty()) return;
    // Turns the box's bottom-left corner with y up into the top-left corner with y down that the
    // text renderer is given.
    _text->Draw(utf8, r.x, static_cast<float>(_height) - r.y - r.h, r.w, r.h, style);
}

Vec2 RenderSystem::MeasureText(std::string_view utf8, const TextStyle& style, float maxWidth) {
    return _text->Measure(utf8, style, maxWidth);
}

// --- Screenshots ---------------------------------------------------------------------------------

void RenderSystem::RequestScreenshot(std::string path, std::optional<uint64_t> frame) {
    // A new request replaces the pending one and clears its outcome. Leaving out the frame defers
    // the picture to FinishScreenshot.
    _shotPath = std::move(path);
    _shotFrame = frame;
    _shotDone = false;
    _shotFailed = false;
}

void RenderSystem::TakeScheduledScreenshot() {
    std::string error;
    // Set before the write, so a failed one is not repeated; FinishScreenshot reports it through
    // `_shotFailed`.
    _shotDone = true;
    if (SaveScreenshot(_shotPath, error)) {
        Log::Info("screenshot written: ", _shotPath);
    } else {
        _shotFailed = true;
        Log::Error("cannot write the screenshot: ", error);
    }
}

// Returns true when no picture was asked for or when it has been written, and false after a failed
// write or a frame that was never reached.
bool RenderSystem::FinishScreenshot() {
    if (_shotPath.empty()) return true;
    if (!_shotDone) {
        if (_shotFrame) {
            // A picture of some other frame would pass for the one asked for.
            Log::Error("the run ended before frame ", *_shotFrame, ": no screenshot written");
            return false;
        }
        // No frame was named, so the current state is drawn anew and that picture is saved.
        DrawFrame();
        TakeScheduledScreenshot();
    }
    return !_shotFailed;
}

bool RenderSystem::SaveScreenshot(const std::string& path, std::string& error) {
    if (!ok()) {
        error = _error.empty() ? "nothing to read back" : _error;
        return false;
    }
    // Four bytes a pixel in the order R, G, B, A, with the top row first and no padding between
    // rows.
    _readback.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4);
    if (_soft) {
        for (int y = 0; y < _height; ++y) {
            // Rows are stepped by the surface's pitch, which may be larger than the width.
            const uint32_t* row = _soft->pixels() + static_cast<std::ptrdiff_t>(y) * _soft->pitchWords();
            uint8_t* out = &_readback[static_cast<size_t>(y) * static_cast<size_t>(_width) * 4];
            for (int x = 0; x < _width; ++x) {
                uint32_t p = row[x];
                out[4 * x + 0] = static_cast<uint8_t>(p >> 16);
                out[4 * x + 1] = static_cast<uint8_t>(p >> 8);
                out[4 * x + 2] = static_cast<uint8_t>(p);
                out[4 * x + 3] = 255;
            }
        }
    } else {
        if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, _readback.data(), _width * 4) !=
            0) {
            error = std::string("cannot read the frame back: ") + SDL_GetError();
            return false;
        }
        // Alpha is forced to opaque, as in the software branch, so the picture does not depend on
        // what the target holds there.
        for (size_t i = 3; i < _readback.size(); i += 4) _readback[i] = 255;
    }
    return WritePng(path, _width, _height, _readback.data(), error);
}

// `y` counts from the bottom: on a screen 600 high, y = 0 reads row 599. Points outside and failed
// reads both give the clear colour.
Color RenderSystem::ReadPixel(int x, int y) {
    if (!ok() || x < 0 || y < 0 || x >= _width || y >= _height) return Color::Clear();
    if (_soft) {
        uint32_t p = _soft->pixels()[static_cast<std::ptrdiff_t>(_height - 1 - y) * _soft->pitchWords() + x];
        // The shift moves red to the top byte and drops the stored alpha: 0xFF102030 becomes
        // 0x102030FF.
        return Color::FromRGBA8((p << 8) | 0xFF);
    }
    uint8_t px[4] = {0, 0, 0, 0};
    SDL_Rect at{x, _height - 1 - y, 1, 1};
    if (SDL_RenderReadPixels(_renderer, &at, SDL_PIXELFORMAT_RGBA32, px, 4) != 0) return Color::Clear();
    return Color::FromRGBA8((uint32_t{px[0]} << 24) | (uint32_t{px[1]} << 16) | (uint32_t{px[2]} << 8) |
                            px[3]);
}

}  // namespace mc
