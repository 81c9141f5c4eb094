/*
 * Composites on the CPU in premultiplied ARGB, writing straight into the surface's pixel memory,
 * which must outlive the canvas. SoftImage::Set premultiplies an image once and records its runs,
 * so it has to fill an image before that image is drawn. Each draw call turns its colour into a
 * premultiplied value or a Tint, cuts its area to _clip, and blends source plus destination times
 * (255 - source alpha). That cut is what keeps writes inside the surface, since Row and the pixel
 * loops check no bounds. Blit walks the runs, while the scaled, affine and triangle paths sample
 * the pixels directly.
 */
#include "engine/render/SoftCanvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mc {

namespace {

// x * y / 255, rounded, for 0..255 inputs.
inline uint32_t Mul(uint32_t x, uint32_t y) {
    // Rounds without a division: 100 * 128 + 128 is 12928, adding its own high byte 50 gives
    // 12978, and the shift leaves 50, as 12800 / 255 rounds to.
    uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}
// Two channels packed at bits 0 and 16, each times k / 255.
inline uint32_t ScalePair(uint32_t pair, uint32_t k) {
    // With k at most 255 a lane peaks at 255 * 255 + 128 + 254 = 65407, which fits 16 bits, so the
    // lower channel never carries into the upper one. The masks drop bits that the shifts move
    // across lanes.
    uint32_t t = pair * k + 0x00800080u;
    return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}
// Every channel times k / 255.
inline uint32_t Scale(uint32_t px, uint32_t k) {
    // Red and blue are scaled in place; alpha and green are shifted down into the same two lanes
    // and back up afterwards.
    return ScalePair(px & 0x00FF00FFu, k) | (ScalePair((px >> 8) & 0x00FF00FFu, k) << 8);
}
// Premultiplied source over destination.
inline uint32_t Over(uint32_t s, uint32_t d) {
    uint32_t a = s >> 24;
    if (a == 255) return s;
    if (a == 0) return d;
    // A plain add cannot carry between channels: a premultiplied source channel is at most a, and
    // the scaled destination is at most 255 - a. Straight-alpha input would break this.
    return s + Scale(d, 255 - a);
}

// A run of premultiplied pixels over the destination, four at a time where the CPU allows.
void OverRow(const uint32_t* s, uint32_t* d, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi32(255);
    const __m128i half = _mm_set1_epi16(128);
    for (; i + 4 <= n; i += 4) {
        __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        // Each 32-bit lane gets 255 - alpha, which is then copied to its upper half and doubled by
        // the unpacks, giving one 16-bit factor for each of a pixel's four channels.
        __m128i keep = _mm_sub_epi32(full, _mm_srli_epi32(src, 24));
        keep = _mm_or_si128(keep, _mm_slli_epi32(keep, 16));
        __m128i keepLo = _mm_unpacklo_epi32(keep, keep), keepHi = _mm_unpackhi_epi32(keep, keep);
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), keepLo), half);
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), keepHi), half);
        // The same rounding as Mul, so a pixel comes out the same here as in the scalar loop
        // below. Products plus 128 stay within unsigned 16 bits.
        lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_adds_epu8(src, _mm_packus_epi16(lo, hi)));
    }
#endif
    // Finishes the last zero to three pixels, or does the whole run when SSE2 is not available.
    for (; i < n; ++i) d[i] = s[i] + Scale(d[i], 255 - (s[i] >> 24));
}

// A multiplier for premultiplied image pixels. The two flags let the drawing loops skip work:
// plain needs no multiplication, white needs one factor for all four channels.
struct Tint {
    uint32_t r = 255, g = 255, b = 255, a = 255;  // colour channels already times alpha
    bool plain = true;                            // white and opaque: the image as it is
    bool white = true;                            // only alpha changes
};

// Clamps first, then rounds to the nearest step: 0.5 becomes 128, and values outside 0..1 become 0
// or 255.
uint32_t Byte(float v) {
    return static_cast<uint32_t>(Clamp01(v) * 255.0f + 0.5f);
}

Tint MakeTint(Color c) {
    Tint t;
    t.a = Byte(c.a);
    uint32_t r = Byte(c.r), g = Byte(c.g), b = Byte(c.b);
    // Judged before alpha is multiplied in, because white at alpha 128 is stored as 128, 128, 128
    // and would no longer look white.
    t.white = r == 255 && g == 255 && b == 255;
    t.plain = t.white && t.a == 255;
    t.r = Mul(r, t.a);
    t.g = Mul(g, t.a);
    t.b = Mul(b, t.a);
    return t;
}

// Pixel and tint channels each already contain their own alpha, so their product is premultiplied
// by both and can go straight to Over.
inline uint32_t Apply(uint32_t s, const Tint& t) {
    if (t.white) return t.a == 255 ? s : Scale(s, t.a);
    return (Mul(s >> 24, t.a) << 24) | (Mul((s >> 16) & 255, t.r) << 16) | (Mul((s >> 8) & 255, t.g) << 8) |
           Mul(s & 255, t.b);
}

// Premultiplied ARGB of a straight colour.
uint32_t Premultiplied(Color c) {
    uint32_t a = Byte(c.a);
    return (a << 24) | (Mul(Byte(c.r), a) << 16) | (Mul(Byte(c.g), a) << 8) | Mul(Byte(c.b), a);
}

// Rectangles that do not overlap give an inverted result rather than zeros; empty() recognises it,
// and loops over it do not run.
IntRect Intersect(IntRect a, IntRect b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

}  // namespace

void SoftImage::Set(int w, int h, const uint32_t* straight) {
    width = std::max(w, 0);
    height = std::max(h, 0);
    // Multiplied as size_t so that a large image does not overflow int.
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    pixels.resize(count);
    runs.clear();
    // One entry more than there are rows, so the last row also has an end to its range of runs.
    rowRuns.assign(static_cast<size_t>(height) + 1, 0);
    for (int y = 0; y < height; ++y) {
        rowRuns[static_cast<size_t>(y)] = static_cast<uint32_t>(runs.size());
        const uint32_t* src = straight + static_cast<size_t>(y) * static_cast<size_t>(width);
        uint32_t* dst = &pixels[static_cast<size_t>(y) * static_cast<size_t>(width)];
        int x = 0;
        while (x < width) {
            uint32_t a = src[x] >> 24;
            if (a == 0) {
                // A clear pixel is stored as 0 whatever colour it carried, and belongs to no run.
                dst[x++] = 0;
                continue;
            }
            // A run holds either opaque or translucent pixels, not both. Alphas 0, 255, 255, 128,
            // 0 give an opaque run at 1 of length 2 and a translucent run at 3 of length 1.
            bool opaque = a == 255;
            int start = x;
            while (x < width && x - start < 65535) {
                uint32_t p = src[x], pa = p >> 24;
                if (pa == 0 || (pa == 255) != opaque) break;
                dst[x] = opaque ? p
                                : (pa << 24) | (Mul((p >> 16) & 255, pa) << 16) |
                                      (Mul((p >> 8) & 255, pa) << 8) | Mul(p & 255, pa);
                ++x;
            }
            runs.push_back(Run{static_cast<uint16_t>(start), static_cast<uint16_t>(x - start), opaque});
        }
    }
    rowRuns[static_cast<size_t>(height)] = static_cast<uint32_t>(runs.size());
}

// SDL gives the pitch in bytes, while Row steps in 32-bit words. The pitch can exceed the width
// when rows are padded, so rows must be reached through Row, not by multiplying by _w.
SoftCanvas::SoftCanvas(SDL_Surface* target)
    : _px(static_cast<uint32_t*>(target->pixels)), _w(target->w), _h(target->h), _pitch(target->pitch / 4) {
    _clip = {0, 0, _w, _h};
}

// Replaces the previous clip instead of narrowing it, so nested clips must be intersected by the
// caller. Cutting to the canvas here keeps _clip within bounds for the draw calls.
void SoftCanvas::SetClip(const IntRect* r) {
    IntRect all{0, 0, _w, _h};
    _clip = r ? Intersect(*r, all) : all;
}

void SoftCanvas::Clear(Color c) {
    // Ignores both the colour's alpha and the current clip: the whole canvas becomes opaque.
    uint32_t v = 0xFF000000u | (Byte(c.r) << 16) | (Byte(c.g) << 8) | Byte(c.b);
    for (int y = 0; y < _h; ++y) std::fill_n(Row(y), _w, v);
}

void SoftCanvas::FillRect(IntRect r, Color c) {
    r = Intersect(r, _clip);
    if (r.empty()) return;
    uint32_t s = Premultiplied(c);
    uint32_t a = s >> 24;
    if (a == 0) return;
    for (int y = r.y0; y < r.y1; ++y) {
        uint32_t* d = Row(y);
        if (a == 255) {
            std::fill(d + r.x0, d + r.x1, s);
        } else {
            // Over written out, since the alpha is the same for the whole rectangle and its
            // special cases were settled above.
            for (int x = r.x0; x < r.x1; ++x) d[x] = s + Scale(d[x], 255 - a);
        }
    }
}

void SoftCanvas::Blit(const SoftImage& img, int x, int y, Color tint) {
    const Tint t = MakeTint(tint);
    if (t.a == 0) return;
    // Rows cut off at the top are skipped in the source too, through sy = yy - y.
    const int y0 = std::max(y, _clip.y0), y1 = std::min(y + img.height, _clip.y1);
    for (int yy = y0; yy < y1; ++yy) {
        const int sy = yy - y;
        const uint32_t* srow = &img.pixels[static_cast<size_t>(sy) * static_cast<size_t>(img.width)];
        uint32_t* drow = Row(yy);
        for (uint32_t k = img.rowRuns[static_cast<size_t>(sy)]; k < img.rowRuns[static_cast<size_t>(sy) + 1];
             ++k) {
            const SoftImage::Run& run = img.runs[k];
            // Cuts the run to the clip in canvas coordinates. With the image at x = -4, a run at 2
            // of length 5 covers -2 to 3; a clip starting at 0 leaves a = 0, b = 3, and reading
            // starts at source pixel 4.
            int a = std::max(x + run.x, _clip.x0);
            int b = std::min(x + run.x + run.length, _clip.x1);
            if (a >= b) continue;
            const uint32_t* s = srow + (a - x);
            uint32_t* d = drow + a;
            const int n = b - a;
            if (t.plain) {
                // Without a tint an opaque run replaces the destination outright, so it can be
                // copied. A tint changes the pixels, so that path blends them one by one.
                if (run.opaque)
                    std::memcpy(d, s, static_cast<size_t>(n) * 4);
                else
                    OverRow(s, d, n);
            } else {
                for (int i = 0; i < n; ++i) d[i] = Over(Apply(s[i], t), d[i]);
            }
        }
    }
}

void SoftCanvas::BlitScaled(const SoftImage& img, IntRect src, IntRect dst, Color tint) {
    const Tint t = MakeTint(tint);
    // Cutting src leaves dst unchanged, so the part of src inside the image is stretched over all
    // of dst.
    src = Intersect(src, {0, 0, img.width, img.height});
    if (t.a == 0 || src.empty() || dst.empty()) return;
    const IntRect out = Intersect(dst, _clip);
    if (out.empty()) return;
    // The scale comes from the full dst rather than the clipped area, so clipping hides pixels
    // without shifting which texels the others show.
    const int dw = dst.x1 - dst.x0, dh = dst.y1 - dst.y0;
    const int sw = src.x1 - src.x0, sh = src.y1 - src.y0;
    // Texels per canvas pixel in 16.16 fixed point. Two texels over four pixels give a step of
    // 0.5; starting half a step in, the positions 0.25, 0.75, 1.25, 1.75 pick texels 0, 0, 1, 1.
    const uint32_t step =
        static_cast<uint32_t>((static_cast<uint64_t>(sw) << 16) / static_cast<uint64_t>(dw));
    for (int yy = out.y0; yy < out.y1; ++yy) {
        // Samples at the row's centre in whole numbers: with sh = 2 and dh = 4, rows 0 to 3 give
        // 2/8, 6/8, 10/8, 14/8, so source rows 0, 0, 1, 1.
        int sy = src.y0 + static_cast<int>((static_cast<int64_t>(yy - dst.y0) * 2 + 1) * sh / (2 * dh));
        const uint32_t* srow = &img.pixels[static_cast<size_t>(sy) * static_cast<size_t>(img.width)];
        uint32_t* d = Row(yy);
        uint32_t fx =
            (static_cast<uint32_t>(src.x0) << 16) + step / 2 + static_cast<uint32_t>(out.x0 - dst.x0) * step;
        for (int xx = out.x0; xx < out.x1; ++xx, fx += step) {
            uint32_t s = srow[std::min(static_cast<int>(fx >> 16), src.x1 - 1)];
            if ((s >> 24) == 0) continue;
            d[xx] = Over(t.plain ? s : Apply(s, t), d[xx]);
        }
    }
}

void SoftCanvas::BlitAffine(const SoftImage& img, const Vec2 corners[3], Color tint) {
    const Tint t = MakeTint(tint);
    if (t.a == 0 || img.width == 0 || img.height == 0) return;
    const Vec2 p0 = corners[0];
    // ex and ey are how far one texel to the right and one texel down move on the canvas.
    const Vec2 ex = (corners[1] - p0) / static_cast<float>(img.width);
    const Vec2 ey = (corners[2] - p0) / static_cast<float>(img.height);
    const float det = ex.x * ey.y - ex.y * ey.x;
    // The corners lie almost on a line, so the mapping has no usable inverse and there is nothing
    // to fill.
    if (std::fabs(det) < 1e-9f) return;
    // The fourth corner completes the parallelogram; without it the bounding box could cut off
    // part of a rotated image.
    const Vec2 p3 = corners[1] + corners[2] - p0;
    float minX = std::min({p0.x, corners[1].x, corners[2].x, p3.x}),
          maxX = std::max({p0.x, corners[1].x, corners[2].x, p3.x});
    float minY = std::min({p0.y, corners[1].y, corners[2].y, p3.y}),
          maxY = std::max({p0.y, corners[1].y, corners[2].y, p3.y});
    IntRect box{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
                static_cast<int>(std::ceil(maxX)), static_cast<int>(std::ceil(maxY))};
    box = Intersect(box, _clip);
    if (box.empty()) return;
    // Texel coordinates of a pixel centre: u = ua x + ub(y), v = va x + vb(y).
    const float ua = ey.y / det, uc = -ey.x / det;
    const float va = -ex.y / det, vc = ex.x / det;
    const float W = static_cast<float>(img.width), H = static_cast<float>(img.height);
    for (int yy = box.y0; yy < box.y1; ++yy) {
        const float py = static_cast<float>(yy) + 0.5f - p0.y;
        const float ub = uc * py - ua * p0.x, vb = vc * py - va * p0.x;
        // Range of x (pixel centres) where 0 <= u < W and 0 <= v < H.
        float lo = static_cast<float>(box.x0) + 0.5f, hi = static_cast<float>(box.x1) + 0.5f;
        // Narrows lo..hi to where 0 <= a * x + b < top. With a = 0.5, b = -5, top = 16 that is x
        // from 10 to 42. A negative slope swaps the ends; a slope near zero keeps the coordinate
        // constant, so the row is kept or dropped whole.
        auto limit = [&](float a, float b, float top) {
            if (std::fabs(a) < 1e-12f) {
                if (b < 0 || b >= top) hi = lo;
                return;
            }
            float x0 = (0 - b) / a, x1 = (top - b) / a;
            if (a < 0) std::swap(x0, x1);
            lo = std::max(lo, x0);
            hi = std::min(hi, x1);
        };
        limit(ua, ub, W);
        limit(va, vb, H);
        if (hi <= lo) continue;
        // Pixel xx has its centre at xx + 0.5, so this takes the first centre at or after lo, and
        // xb is the first at or after hi, left out. A range of 10 to 42 gives pixels 10 to 41.
        int xa = std::max(box.x0, static_cast<int>(std::ceil(lo - 0.5f)));
        int xb = std::min(box.x1, static_cast<int>(std::ceil(hi - 0.5f)));
        if (xa >= xb) continue;
        uint32_t* d = Row(yy);
        // 16.16 fixed point along the row; the range above keeps it inside the image.
        const float cx = static_cast<float>(xa) + 0.5f;
        // Float rounding at the edge can give a slightly negative coordinate, which max lifts to
        // 0.
        int32_t fu = static_cast<int32_t>(std::max(0.0f, ua * cx + ub) * 65536.0f);
        int32_t fv = static_cast<int32_t>(std::max(0.0f, va * cx + vb) * 65536.0f);
        const int32_t du = static_cast<int32_t>(ua * 65536.0f), dv = static_cast<int32_t>(va * 65536.0f);
        const uint32_t wm = static_cast<uint32_t>(img.width - 1), hm = static_cast<uint32_t>(img.height - 1);
        const uint32_t* px = img.pixels.data();
        const size_t stride = static_cast<size_t>(img.width);
        for (int xx = xa; xx < xb; ++xx, fu += du, fv += dv) {
            // The min keeps the read inside the image even if fixed-point rounding strays, as a
            // negative value turns into a large unsigned one.
            uint32_t iu = std::min(static_cast<uint32_t>(fu) >> 16, wm);
            uint32_t iv = std::min(static_cast<uint32_t>(fv) >> 16, hm);
            uint32_t src = px[iv * stride + iu];
            uint32_t a = src >> 24;
            if (a == 0) continue;
            if (!t.plain) {
                src = Apply(src, t);
                a = src >> 24;
            }
            d[xx] = a == 255 ? src : src + Scale(d[xx], 255 - a);
        }
    }
}

void SoftCanvas::Triangles(const SoftImage* img, const SDL_Vertex* v, int vertexCount, const int* indices,
                           int indexCount) {
    // One or two leftover indices are ignored, and a triangle with an index outside the vertex
    // array is skipped while the others are still drawn.
    for (int i = 0; i + 2 < indexCount; i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
        Triangle(img, v[a], v[b], v[c]);
    }
}

void SoftCanvas::Triangle(const SoftImage* img, const SDL_Vertex& va, const SDL_Vertex& vb0,
                          const SDL_Vertex& vc0) {
    const SDL_Vertex* pa = &va;
    const SDL_Vertex* pb = &vb0;
    const SDL_Vertex* pc = &vc0;
    auto cross = [](float ax, float ay, float bx, float by) { return ax * by - ay * bx; };
    // Twice the signed area. Its sign tells the winding, and near zero the triangle has no
    // interior and inv would blow up.
    float area = cross(pb->position.x - pa->position.x, pb->position.y - pa->position.y,
                       pc->position.x - pa->position.x, pc->position.y - pa->position.y);
    if (std::fabs(area) < 1e-6f) return;
    if (area < 0) {
        // Swapping two corners makes the winding positive, so both windings draw and inside means
        // w >= 0 for each edge. Swapping pointers takes colour and texture coordinates along.
        std::swap(pb, pc);
        area = -area;
    }
    const SDL_FPoint A = pa->position, B = pb->position, C = pc->position;
    IntRect box{static_cast<int>(std::floor(std::min({A.x, B.x, C.x}))),
                static_cast<int>(std::floor(std::min({A.y, B.y, C.y}))),
                static_cast<int>(std::ceil(std::max({A.x, B.x, C.x}))),
                static_cast<int>(std::ceil(std::max({A.y, B.y, C.y})))};
    box = Intersect(box, _clip);
    if (box.empty()) return;
    // Edge k is opposite corner k; its function is positive inside. A pixel on a shared edge goes to
    // exactly one of the two triangles (the edge runs opposite ways in them).
    struct Edge {
        // Here dx and dy are the factors of x and y in the edge function, not the edge's
        // direction.
        float dx, dy,
            c;  // E(p) = dx * (p.y - from.y) - dy * (p.x - from.x)... stored as E = ex * x + ey * y + c
        // Whether a pixel centre exactly on this edge is drawn.
        bool owns;
    };
    // In y-down pixels an edge from (0, 0) to (4, 0) gives E = 4 * y, positive below it, and owns
    // its pixels. The neighbour walks it from (4, 0) to (0, 0), where dx is negative, and does
    // not, so a shared pixel is blended once.
    auto edge = [&](SDL_FPoint from, SDL_FPoint to) {
        float dx = to.x - from.x, dy = to.y - from.y;
        // cross(to - from, p - from) = dx * (p.y - from.y) - dy * (p.x - from.x)
        Edge e{-dy, dx, dy * from.x - dx * from.y, dy < 0 || (dy == 0 && dx > 0)};
        return e;
    };
    // Inside, w0, w1 and w2 add up to area, so multiplying by inv gives the weights of corners A,
    // B and C, which sum to 1.
    const Edge e0 = edge(B, C), e1 = edge(C, A), e2 = edge(A, B);
    const float inv = 1.0f / area;
    auto col = [](const SDL_Color& c) {
        return Color{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
    };
    const Color ca = col(pa->color), cb = col(pb->color), cc = col(pc->color);
    // With three equal vertex colours the fill and the tint are worked out once, not interpolated
    // at each pixel.
    const bool flat = std::memcmp(&pa->color, &pb->color, sizeof(SDL_Color)) == 0 &&
                      std::memcmp(&pa->color, &pc->color, sizeof(SDL_Color)) == 0;
    const uint32_t flatPremul = Premultiplied(ca);
    const Tint flatTint = MakeTint(ca);
    const float W = img ? static_cast<float>(img->width) : 0, H = img ? static_cast<float>(img->height) : 0;
    for (int yy = box.y0; yy < box.y1; ++yy) {
        const float py = static_cast<float>(yy) + 0.5f;
        uint32_t* d = Row(yy);
        for (int xx = box.x0; xx < box.x1; ++xx) {
            const float px = static_cast<float>(xx) + 0.5f;
            float w0 = e0.dx * px + e0.dy * py + e0.c;
            float w1 = e1.dx * px + e1.dy * py + e1.c;
            float w2 = e2.dx * px + e2.dy * py + e2.c;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            if ((w0 == 0 && !e0.owns) || (w1 == 0 && !e1.owns) || (w2 == 0 && !e2.owns)) continue;
            const float l0 = w0 * inv, l1 = w1 * inv, l2 = w2 * inv;
            uint32_t s;
            if (img) {
                float u = (l0 * pa->tex_coord.x + l1 * pb->tex_coord.x + l2 * pc->tex_coord.x) * W;
                float v = (l0 * pa->tex_coord.y + l1 * pb->tex_coord.y + l2 * pc->tex_coord.y) * H;
                // A coordinate of 1 lands on W, one past the last texel; clamping also repeats the
                // border texel for coordinates outside 0..1.
                int iu = std::clamp(static_cast<int>(u), 0, img->width - 1);
                int iv = std::clamp(static_cast<int>(v), 0, img->height - 1);
                s = img->pixels[static_cast<size_t>(iv) * static_cast<size_t>(img->width) +
                                static_cast<size_t>(iu)];
                if ((s >> 24) == 0) continue;
                if (flat) {
                    if (!flatTint.plain) s = Apply(s, flatTint);
                } else {
                    // Colours are interpolated with straight alpha and premultiplied afterwards by
                    // MakeTint.
                    Color c{ca.r * l0 + cb.r * l1 + cc.r * l2, ca.g * l0 + cb.g * l1 + cc.g * l2,
                            ca.b * l0 + cb.b * l1 + cc.b * l2, ca.a * l0 + cb.a * l1 + cc.a * l2};
                    s = Apply(s, MakeTint(c));
                }
            } else if (flat) {
                s = flatPremul;
            } else {
                s = Premultiplied({ca.r * l0 + cb.r * l1 + cc.r * l2, ca.g * l0 + cb.g * l1 + cc.g * l2,
                                   ca.b * l0 + cb.b * l1 + cc.b * l2, ca.a * l0 + cb.a * l1 + cc.a * l2});
            }
            d[xx] = Over(s, d[xx]);
        }
    }
}

void SoftCanvas::Glyph(const SoftMask& mask, int x, int y, Color c) {
    const uint32_t s = Premultiplied(c);
    if ((s >> 24) == 0) return;
    const int y0 = std::max(y, _clip.y0), y1 = std::min(y + mask.height, _clip.y1);
    const int x0 = std::max(x, _clip.x0), x1 = std::min(x + mask.width, _clip.x1);
    for (int yy = y0; yy < y1; ++yy) {
        const uint8_t* m = &mask.alpha[static_cast<size_t>(yy - y) * static_cast<size_t>(mask.width)];
        uint32_t* d = Row(yy);
        for (int xx = x0; xx < x1; ++xx) {
            uint32_t k = m[xx - x];
            if (k == 0) continue;
            // Coverage scales all four channels, which keeps the colour premultiplied: opaque
            // white at coverage 128 becomes 0x80808080.
            d[xx] = Over(k == 255 ? s : Scale(s, k), d[xx]);
        }
    }
}

}  // namespace mc
