#pragma once
// Our software compositor: draws premultiplied images, rectangles, glyph masks and textured
// triangles onto an ARGB8888 surface. It is what headless runs, tests and benchmarks draw with, and
// what a window without a GPU renderer shows. Images carry per-row runs of opaque and translucent
// pixels, so upright blits copy opaque runs whole and skip clear pixels.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Surface;
struct SDL_Vertex;

namespace mc {

/// A premultiplied ARGB image with its runs of visible pixels.
struct SoftImage {
    struct Run {
        uint16_t x;
        uint16_t length;
        bool opaque;
    };
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, premultiplied
    std::vector<Run> runs;
    std::vector<uint32_t> rowRuns;  // runs of row y: [rowRuns[y], rowRuns[y + 1])

    /// Takes straight-alpha ARGB words, premultiplies them and finds the runs.
    void Set(int w, int h, const uint32_t* straightArgb);
};

/// An 8-bit coverage mask (glyphs).
struct SoftMask {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
};

struct IntRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) x [y0, y1)
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

class SoftCanvas {
public:
    /// Draws onto `target` (ARGB8888, kept by the caller).
    explicit SoftCanvas(SDL_Surface* target);

    int width() const { return _w; }
    int height() const { return _h; }
    /// Pixel rows, row 0 at the top, y down.
    const uint32_t* pixels() const { return _px; }
    int pitchWords() const { return _pitch; }

    void Clear(Color c);
    /// Later calls only touch pixels inside `r` (cut to the canvas); null for the whole canvas.
    void SetClip(const IntRect* r);
    void FillRect(IntRect r, Color c);
    /// The whole image with its top-left corner at (x, y), tinted.
    void Blit(const SoftImage& img, int x, int y, Color tint);
    /// Part `src` of the image stretched over `dst` (nearest texel).
    void BlitScaled(const SoftImage& img, IntRect src, IntRect dst, Color tint);
    /// The image mapped through an affine transform: `corners` are where its top-left, top-right and
    /// bottom-left corners land, in pixels.
    void BlitAffine(const SoftImage& img, const Vec2 corners[3], Color tint);
    /// Triangles (every three indices), textured (nearest texel) or plain, with vertex colours.
    void Triangles(const SoftImage* img, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                   int indexCount);
    void Glyph(const SoftMask& mask, int x, int y, Color c);

private:
    uint32_t* Row(int y) { return _px + static_cast<std::ptrdiff_t>(y) * _pitch; }
    void Triangle(const SoftImage* img, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);

    uint32_t* _px;
    int _w;
    int _h;
    int _pitch;  // in 32-bit words
    IntRect _clip;
};

}  // namespace mc
