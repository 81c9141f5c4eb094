#pragma once
// Our own anti-aliased rasteriser for vector sprites. Everything here works in pixel space with
// row 0 at the top and y growing downwards; pixel (x, y) covers [x, x+1] x [y, y+1].
//
// Fills accumulate the exact signed area each edge leaves in every pixel (non-zero winding, clamped),
// so a fill's edge pixels hold their true coverage. Strokes use the distance to the polyline, which
// gives round joins and caps for free.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace mc::raster {

/// What a shape is painted with: one colour or a gradient, evaluated at pixel centres.
struct Paint {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    Color color;
    Vec2 from, to;  // linear: 0 at `from`, 1 at `to`
    Vec2 center;    // radial: 0 at the centre, 1 at `radius`
    float radius = 1;
    std::vector<float> stops;  // ascending positions in 0..1, one per colour
    std::vector<Color> colors;

    static Paint Solid(Color c) {
        Paint p;
        p.color = c;
        return p;
    }
    Color At(Vec2 p) const;
};

/// Premultiplied RGBA in 0..1, 4 floats per pixel. It may hold only a band of the image's rows
/// (large sprites are painted a band at a time, so the float image never needs the whole height);
/// every pixel comes out exactly as it would in the whole image.
struct Canvas {
    int width = 0;
    int height = 0;
    int top = 0;   // first row held
    int rows = 0;  // rows held
    std::vector<float> px;

    /// The whole image.
    void Reset(int w, int h);
    /// Rows [top, top + rows) of a w x h image.
    void ResetBand(int w, int h, int top, int rows);
    /// Straight-alpha colour of a pixel (tests, tools); clear outside the rows held.
    Color At(int x, int y) const;
    /// Source-over of `paint` at coverage `cov` (0..1) times `opacity`; (x, y) must be held.
    void Blend(int x, int y, const Paint& paint, float cov, float opacity);
    /// Packs to straight-alpha ARGB8888 words, row 0 first.
    void ToARGB(std::vector<uint32_t>& out, bool flipX = false, bool flipY = false) const;
    /// Packs the rows held into their places in a width x height buffer.
    void ToARGB(uint32_t* out, bool flipX, bool flipY) const;
};

/// Accumulates closed outlines and hands out per-pixel coverage.
class Coverage {
public:
    void Reset(int w, int h) { ResetBand(w, h, 0, h); }
    /// Only rows [top, top + rows) of a w x h image are kept.
    void ResetBand(int w, int h, int top, int rows);
    void AddEdge(Vec2 a, Vec2 b);
    /// A closed contour (the last point joins the first).
    void AddContour(std::span<const Vec2> points);
    /// Calls f(x, y, coverage) for every pixel with coverage above zero, then clears.
    template <class F>
    void Resolve(F&& f) {
        const int stride = _w + 1;
        for (int y = _minRow; y <= _maxRow; ++y) {
            float* row = &_acc[static_cast<size_t>(y - _top) * static_cast<size_t>(stride)];
            float sum = 0;
            for (int x = 0; x < _w; ++x) {
                sum += row[x];
                row[x] = 0;
                float c = std::fabs(sum);
                if (c > 1e-4f) f(x, y, c > 1 ? 1.0f : c);
            }
            row[_w] = 0;
        }
        _minRow = _h;
        _maxRow = -1;
    }
    int width() const { return _w; }
    int height() const { return _h; }
    int top() const { return _top; }
    int rows() const { return _rows; }

private:
    void AddSpan(float* row, float xl, float xr, float d);
    int _w = 0;
    int _h = 0;
    int _top = 0;
    int _rows = 0;
    int _minRow = 0;
    int _maxRow = -1;
    std::vector<float> _acc;  // (w + 1) per row held: differences whose running sum is the coverage
};

/// Fills the contours (non-zero winding) into the canvas.
void Fill(Canvas& canvas, Coverage& scratch, std::span<const std::vector<Vec2>> contours, const Paint& paint,
          float opacity = 1);

/// Strokes a polyline of `width` pixels, round joins and caps.
void Stroke(Canvas& canvas, std::vector<float>& scratch, std::span<const Vec2> points, bool closed,
            float width, const Paint& paint, float opacity = 1);

// Outlines of the basic shapes as point lists; `tolerance` is the largest gap, in pixels, allowed
// between a curve and its chords.
void AppendEllipse(std::vector<Vec2>& out, Vec2 center, Vec2 radii, float tolerance = 0.2f);
void AppendRoundRect(std::vector<Vec2>& out, Vec2 min, Vec2 max, float radius, float tolerance = 0.2f);

}  // namespace mc::raster
